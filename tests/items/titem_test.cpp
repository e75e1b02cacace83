// Item definitions: the "items" reader, kinds, bad ids, the picture's fit and drawing.
#include "fixtures/itemsfixture.hpp"

#include "items/thover.hpp"
#include "items/titemtools.hpp"
#include "support/timganim.hpp"
#include "support/timgbox.hpp"

namespace {

class ItemReader : public titemsfixture {
protected:
    void SetUp() override {
        titemsfixture::SetUp();
        // Registers the "probe" kind, so that definitions with new=probe are made as probe items.
        titem::addkind("probe", [] { return std::make_shared<tprobeitem>(); });
    }
    // Reads an "items" section from a file, so that warnings can name it.
    std::string read(const std::string& section) {
        const std::string path = temp("items.ini");
        // The section is wrapped in an [items] header and followed by an [objects] section, so the
        // reader must stop at the next section; the text goes into a file so that warnings carry
        // the file's path.
        writetext(path, "[items]\n" + section + "[objects]\nnew=rock\nid=9\n");
        testing::internal::CaptureStderr();
        titem::init(file_read(path));
        return testing::internal::GetCapturedStderr();
    }
    static void writetext(const std::string& path, const std::string& text) {
        const tstreamref s = file_write(path);
        s->writestring(text);
        ASSERT_TRUE(file_close(s));
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& d : titem::itemdefs()) out.push_back(std::to_string(d->id) + " " + d->name);
        return out;
    }
    // A frame box whose corner picture is `corner` pixels wide.
    void framebox(int32_t corner) {
        savepicture("frame c.png", corner, corner, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
        savepicture("frame s.png", corner, corner, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
        box = std::make_shared<timgbox>();
        box->load(temp("frame.png"));
    }
};

}  // namespace

TEST_F(ItemReader, KindsAndBaseKeys) {
    const std::string err = read(
        "id=77\nname=\"Before any new\"\n"
        "new=probe\nid=3\nname=\"Probe\"\nduration=5\nsound=sfx/x.ogg\n"
        "new = \"PROBE\"\nid=4\n"
        "new=axe\nid=5\nname=\"Stone axe\"\nduration=30\nmsgchop=\"Chopping...\"\n"
        "new=whatever\nid=6\nname=\"Stick\"\n"
        "new=transform\nid=7\nnew=transform\nid=8\nnew=demolish\nid=9\n");
    EXPECT_EQ(err, "");
    ASSERT_EQ(names(), (std::vector<std::string>{"3 Probe", "4 ", "5 Stone axe", "6 Stick", "7 ", "8 ", "9 "}));
    const auto& d = titem::itemdefs();
    EXPECT_TRUE(std::dynamic_pointer_cast<tprobeitem>(d[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<tprobeitem>(d[1])) << "kinds are compared in lower case";
    const titem& built = *d[2];
    const titem& plain = *d[3];
    EXPECT_EQ(typeid(built), typeid(titemaxe)) << "a built kind makes its own class";
    EXPECT_EQ(typeid(plain), typeid(titem)) << "any other value is a plain item";
    struct tcase {
        size_t def;
        int32_t duration;
    };
    // duration=5 reads as 60 and duration=30 as 360, twelve times the value; id 4, which has no
    // duration line, also ends with 60.
    for (const auto& c : std::vector<tcase>{{0, 60}, {1, 60}, {2, 360}}) EXPECT_EQ(d[c.def]->duration, c.duration) << c.def;
    EXPECT_EQ(tprobeitem::keys, (std::vector<std::string>{"new=probe", "id=3", "name=\"Probe\"", "duration=5",
                                                          "sound=sfx/x.ogg", "new=\"PROBE\"", "id=4"}))
        << "every line of a kind's definitions reaches its initin, base keys too, and no line before the first new";
    // Two transform definitions: the later one, id 8, the sixth definition, is the one kept.
    EXPECT_EQ(transformitem(), d[5]) << "the last transform";
    EXPECT_EQ(demolishitem(), d[6]);

    // titem::find gives a definition's position counted from 1: id 5 is the third definition, so
    // 3; 0 when no definition has the id.
    EXPECT_EQ(titem::find(5), 3);
    EXPECT_EQ(titem::find(10), 0);
    EXPECT_EQ(titem::findname(6), "Stick");
    EXPECT_EQ(titem::findname(10), "");
}

TEST_F(ItemReader, BadIdsSkipTheirDefinitionWithOneLineEach) {
    struct tcase {
        std::string lines;
        std::string warning;  // what follows the file name; empty: accepted
    };
    // Ids outside 1 to 255, a repeated id and a missing id are each skipped with one warning;
    // "$FF" is read as hex 255 and accepted, which makes three definitions.
    for (const auto& c : std::vector<tcase>{
             {"new=probe\nid=0\n", "[items] id = 0: an item id lies between 1 and 255; the definition is skipped\n"},
             {"new=probe\nid=256\n", "[items] id = 256: an item id lies between 1 and 255; the definition is skipped\n"},
             {"new=probe\nid=-3\n", "[items] id = -3: an item id lies between 1 and 255; the definition is skipped\n"},
             {"new=probe\nid=$FF\n", ""},
             {"new=probe\nid=1\n", "[items] id = 1: an earlier item has this id; the definition is skipped\n"},
             {"new=probe\nname=\"Nameless\"\n", "[items] new = probe: the definition has no id; it is skipped\n"},
         }) {
        titem::itemdefs().clear();
        tprobeitem::keys.clear();
        // The bad definition's later line, name "Lost", must go with it, while the next new starts
        // afresh.
        const std::string err = read("new=probe\nid=1\nname=\"First\"\n" + c.lines + "name=\"Lost\"\nnew=probe\nid=2\nname=\"Next\"\n");
        if (c.warning.empty()) {
            EXPECT_EQ(err, "") << c.lines;
            EXPECT_EQ(titem::itemdefs().size(), 3u) << c.lines;
            continue;
        }
        EXPECT_EQ(err, "sandreef: " + temp("items.ini") + " " + c.warning) << c.lines;
        EXPECT_EQ(names(), (std::vector<std::string>{"1 First", "2 Next"})) << "skipped, and its later lines with it: " << c.lines;
    }
}

TEST_F(ItemReader, APictureIsFittedIntoTheCellInsideItsFrame) {
    struct tcase {
        int32_t w, h, corner;
        int32_t hx, hy;
        float sc;
    };
    // The cases fit this rule: s is half the larger side, halved as an integer, and the scale is
    // 32 / s only when s is above 32; each handle is that side / 2 - max(s, 32) - corner, so 40 by
    // 20 with corner 8 gives 20 - 32 - 8 = -20 and 10 - 32 - 8 = -30.
    for (const auto& c : std::vector<tcase>{{128, 96, 0, 0, -16, 0.5f},
                                            {128, 96, 8, -8, -24, 0.5f},
                                            {40, 20, 0, -12, -22, 1},
                                            {40, 20, 8, -20, -30, 1},
                                            {64, 64, 8, -8, -8, 1},
                                            {66, 10, 0, 0, -28, 32.0f / 33.0f},
                                            {65, 9, 0, 0, -28, 1},  // s = 32: not above 32
                                            {0, 0, 8, -40, -40, 1}}) {
        titem it;
        it.fit(c.w, c.h, c.corner);
        EXPECT_EQ(it.hndlx, c.hx) << c.w << " x " << c.h << " corner " << c.corner;
        EXPECT_EQ(it.hndly, c.hy) << c.w << " x " << c.h << " corner " << c.corner;
        EXPECT_FLOAT_EQ(it.sc, c.sc) << c.w << " x " << c.h;
    }

    // Through the reader: the frame of a strip counts, and the shared frame box's corner.
    framebox(6);
    savepicture("torch.png", 160, 96, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    // The text file beside the picture makes it a strip of 2 frames, so each frame is 80 wide and
    // the fit uses 80 by 96: s = 48, the scale 32 / 48.
    writetext(temp("torch.txt"), "frames=2\n");
    read("new=probe\nid=20\nfile=" + temp("torch.png") + "\n");
    ASSERT_EQ(titem::itemdefs().size(), 1u);
    const titem& torch = *titem::itemdefs()[0];
    ASSERT_TRUE(torch.img->img);
    EXPECT_EQ(torch.img->frames, 2);
    EXPECT_EQ(torch.hndlx, 80 / 2 - 48 - 6);
    EXPECT_EQ(torch.hndly, 96 / 2 - 48 - 6);
    EXPECT_FLOAT_EQ(torch.sc, 32.0f / 48.0f);
}

TEST_F(ItemReader, ACopyDrawsTheSharedPictureAtItsFitAndPutsTheHandleBack) {
    framebox(8);
    savepicture("stone.png", 40, 20, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    read("new=probe\nid=11\nname=\"Stone\"\nfile=" + temp("stone.png") + "\n");
    const titemref def = titem::itemdefs().at(0);
    def->dragable = 0;
    const titemref copy = titem::newcopy(def);
    ASSERT_TRUE(std::dynamic_pointer_cast<tprobeitem>(copy)) << "a copy has its definition's class";
    EXPECT_EQ(copy->img->img, def->img->img) << "the picture is shared";
    EXPECT_NE(copy->img, def->img) << "the animation is its own";
    EXPECT_EQ(copy->name, "Stone");
    // The definition's dragable is 0, yet the copy has 1: newcopy does not take that field from
    // the definition.
    EXPECT_EQ(copy->dragable, 1) << "dragable keeps the new item's own value";
    EXPECT_FALSE(titem::newcopy(nullptr));

    // The shared picture's handle, kept to check that drawing a copy restores it.
    const float hx = def->img->img->hx, hy = def->img->img->hy;
    hl().draws.clear();
    copy->draw(100, 50);
    const auto images = recorded(tdrawop::image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0].x, 100);
    EXPECT_FLOAT_EQ(images[0].y, 50);
    // The copy's fitted handle for 40 by 20 with corner 8 is in force while it draws: -12 - 8 and
    // -22 - 8.
    EXPECT_FLOAT_EQ(images[0].hx, -12 - 8) << "centred in the 64 area, inside the frame";
    EXPECT_FLOAT_EQ(images[0].hy, -22 - 8);
    EXPECT_FLOAT_EQ(images[0].state.scalex, 1);
    EXPECT_FLOAT_EQ(def->img->img->hx, hx) << "the picture's own handle is back";
    EXPECT_FLOAT_EQ(def->img->img->hy, hy);

    copy->sc = 0.5f;
    hl().draws.clear();
    copy->draw(0, 0);
    EXPECT_FLOAT_EQ(recorded(tdrawop::image)[0].state.scalex, 0.5f);
    // The copy's scale of 0.5 reaches the recorded image, and the drawing state's scale is back to
    // 1 afterwards.
    EXPECT_FLOAT_EQ(hl().state.scalex, 1) << "the scale is reset after drawing";

    copy->hoverinfo();
    EXPECT_EQ(game->hover->txt, std::vector<std::string>{"Stone"});
    // 16777215 is 0xFFFFFF, the colour the name is shown in.
    EXPECT_EQ(game->hover->col, std::vector<int32_t>{16777215});
}
