// The message box, quick messages and the loading screen.
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/supportfixture.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/timgbox.hpp"
#include "support/tkeybind.hpp"

namespace {

// Each test starts with a closed box on the fixture's default canvas; hit() presses a key for a
// single updkey and then releases it, so later calls do not see it again.
class Messages : public tsupportfixture {
protected:
    void SetUp() override {
        tsupportfixture::SetUp();
        messageinput();
        mb.reset();  // the world re-centres its box once the canvas exists
    }
    void hit(int32_t key) {
        input->key = key;
        mb.updkey();
        input->key = 0;
    }

    tmsg mb;
};

}  // namespace

TEST_F(Messages, TheBoxStaysOnTheCanvasAtEveryInterfaceSize) {
    struct tcase {
        int32_t w, h;
        float ui;
    };
    // The box is 500 by 200, so on a 400-wide canvas the scale must drop to 0.8 or less whatever
    // is asked; 1600 by 1000 fits 1000 by 400 at 2, so the asked scale is kept there.
    for (const tcase c : {tcase{800, 700, 1}, {800, 700, 1.5f}, {800, 700, 2}, {400, 300, 1}, {400, 300, 2},
                          {1600, 1000, 2}, {3840, 2160, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.ui));
        setcanvas(c.w, c.h);
        settings.setuiscale(c.ui);
        mb.reset();
        const float s = mb.scale();
        EXPECT_LE(s, c.ui);
        EXPECT_GE(mb.x * s, 0);
        EXPECT_GE(mb.y * s, 0);
        EXPECT_LE((mb.x + static_cast<float>(mb.w)) * s, static_cast<float>(c.w));
        EXPECT_LE((mb.y + static_cast<float>(mb.h)) * s, static_cast<float>(c.h));
        if (c.w >= 1600) {
            EXPECT_FLOAT_EQ(s, c.ui) << "shrunk only where it must";
        }
    }
}

TEST_F(Messages, ButtonGeometry) {
    struct tcase {
        std::string buttons;
        int32_t butw;
        std::vector<int32_t> butx;
    };
    // With 480 pixels and 10-pixel gaps, butw is (480 - 10 * (n - 1)) / n, truncated: three
    // buttons give 460 / 3 = 153, and butx steps by butw + 10 from 10, giving 10, 173, 336.
    for (const auto& c : std::vector<tcase>{{"Yes|No|Maybe", 153, {10, 173, 336}},
                                            {"Ok", 480, {10}},
                                            {"Yes|No", 235, {10, 255}}}) {
        mb.close();
        mb.set("line one|line two", c.buttons, 0, 0, 0, 0);
        EXPECT_EQ(mb.butw, c.butw) << c.buttons;
        EXPECT_EQ(mb.butx, c.butx) << c.buttons;
        EXPECT_EQ(mb.buton, static_cast<int32_t>(c.butx.size()) - 1) << "the last button is selected";
    }
    // Checked only after the loop: each set() splits the text at '|' again.
    EXPECT_EQ(mb.txt, (std::vector<std::string>{"line one", "line two"}));
    EXPECT_FLOAT_EQ(mb.x, 150);
    EXPECT_FLOAT_EQ(mb.y, 270);
    EXPECT_TRUE(tquickmsg::quickmsgs.empty());
}

TEST_F(Messages, KeysAndMouseChoose) {
    mb.set("Really?", "Yes|No|Maybe", 0, 1, 0, 0);
    int32_t confirmed = 0;
    mb.onconfirm = [&] { ++confirmed; };
    // 39 and 37 move right and left, stopping at the ends; 13 confirms. updkey returns the chosen
    // button counted from 1 and closes the box.
    hit(39);
    EXPECT_EQ(mb.buton, 2) << "not past the last button";
    hit(37);
    hit(37);
    hit(37);
    EXPECT_EQ(mb.buton, 0) << "not before the first";
    input->key = 13;
    EXPECT_EQ(mb.updkey(), 1);
    EXPECT_EQ(mb.open, 0);
    EXPECT_EQ(confirmed, 1) << "the first button runs the waiting action";

    mb.set("Really?", "Yes|No|Maybe", 0, 1, 0, 0);
    input->key = 0;
    // The buttons sit 60 pixels above the bottom of the 200-high box at x 150 + butx. Hovering
    // sets butover (counted from 1) and buton (counted from 0).
    input->x = 150 + 173 + 5;  // inside the middle button
    input->y = 270 + 200 - 60 + 5;
    mb.updtkey();
    EXPECT_EQ(mb.butover, 2);
    EXPECT_EQ(mb.buton, 1);
    EXPECT_EQ(mb.updkey(), 0) << "hovering alone chooses nothing";
    input->down = 1;
    EXPECT_EQ(mb.updkey(), 2);
    // Choosing the middle button does not run onconfirm again: only the first button does.
    EXPECT_EQ(confirmed, 1);
}

TEST_F(Messages, BecomesQuickWhenMutedOrBusy) {
    settings.msgson = 0;
    mb.set("Saved|again", "Ok", 0, 0, 0, 0);
    EXPECT_EQ(mb.open, 0);
    ASSERT_EQ(tquickmsg::quickmsgs.size(), 1u);
    // In a quick message, the '|' line breaks become spaces.
    EXPECT_EQ(tquickmsg::quickmsgs[0].txt, "Saved again");
    mb.set("Rescued", "Ok", 0, 0, 1, 0);
    EXPECT_EQ(mb.open, 1) << "force shows the box anyway";
    mb.set("Another", "Ok", 0, 0, 1, 0);
    EXPECT_EQ(mb.txt, (std::vector<std::string>{"Rescued"})) << "an open box turns the next into a quick one";
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "Another");

    // With the world's mode stack joined in, the box asks it and pushes and pops through it.
    mb.close();
    int32_t pushed = 0, popped = 0;
    // The box counts as on top while there have been more pushes than pops.
    tmsg::modes.ontop = [&] { return pushed > popped; };
    tmsg::modes.push = [&](tmsg&) { ++pushed; };
    tmsg::modes.pop = [&] { ++popped; };
    settings.msgson = 1;
    mb.set("A", "Ok", 0, 0, 0, 0);
    EXPECT_EQ(pushed, 1);
    input->key = 13;
    mb.updkey();
    EXPECT_EQ(popped, 1);
}

TEST_F(Messages, DrawsThePanelAndTheSelectedButton) {
    // The corner picture is 4 by 4 and the side picture 8 by 3, so the panel is inset 4 pixels
    // across and 3 down: 500 - 8 by 200 - 6.
    savepicture("frame c.png", 4, 4, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    savepicture("frame s.png", 8, 3, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    box = std::make_shared<timgbox>();
    box->load(temp("frame.png"));
    ASSERT_TRUE(box->corner && box->side);
    mb.set("a|b", "Yes|No", 0, 0, 0, 0);
    hl().draws.clear();
    mb.draw();
    std::vector<tdrawrecord> rects;
    for (const auto& d : hl().draws) {
        if (d.op == tdrawop::rect) rects.push_back(d);
    }
    ASSERT_EQ(rects.size(), 2u) << "the panel and the selected button's background";
    EXPECT_FLOAT_EQ(rects[0].x, 150 + 4);
    EXPECT_FLOAT_EQ(rects[0].w, 500 - 8);
    EXPECT_FLOAT_EQ(rects[0].h, 200 - 6);
    EXPECT_EQ(rects[0].state.r, 0);
    EXPECT_FLOAT_EQ(rects[0].state.alpha, 0.7f);
    EXPECT_FLOAT_EQ(rects[1].x, 150 + 255 + 4) << "the last button starts selected";
    // The button row starts 140 pixels into the box (200 - 60), plus the 3-pixel inset.
    EXPECT_FLOAT_EQ(rects[1].y, 270 + 140 + 3);
    EXPECT_EQ(rects[1].state.r, 128);
    // Drawing puts the colour and alpha back to full white, so later drawing is not tinted.
    EXPECT_EQ(hl().state.r, 255);
    EXPECT_FLOAT_EQ(hl().state.alpha, 1.0f);
}

TEST_F(Messages, QuickMessagesDeduplicateAndSlide) {
    // Two identical messages are kept; the third in a row is dropped.
    tquickmsg::create("a");
    tquickmsg::create("a");
    tquickmsg::create("a");
    EXPECT_EQ(tquickmsg::quickmsgs.size(), 2u) << "a third identical message is dropped";
    tquickmsg::create("b");
    tquickmsg::create("a");
    ASSERT_EQ(tquickmsg::quickmsgs.size(), 4u);
    EXPECT_EQ(tquickmsg::quickmsgs[0].x, 800) << "starts just outside the right edge";
    // With no font a message is 20 high (just the margins) and sits 20 above the bottom; each one
    // above it is 60 higher, i.e. 20 of height plus 40 of spacing.
    EXPECT_EQ(tquickmsg::quickmsgs[0].y, 600 - 20 - 40);
    EXPECT_EQ(tquickmsg::quickmsgs[1].y, 600 - 2 * 60) << "stacks upwards";
    EXPECT_EQ(tquickmsg::quickmsgs[0].w, 20) << "no font: just the margins";

    int32_t frames = 0;
    // Stops at the first removal, with 1000 frames as a guard against a message that never leaves.
    while (tquickmsg::quickmsgs.size() == 4 && frames < 1000) {
        tquickmsg::updt();
        ++frames;
    }
    // 3 frames to slide in, 60 waiting, then 8 steps of 8 pixels down past the bottom.
    EXPECT_EQ(frames, 3 + 60 + 8);
    EXPECT_EQ(tquickmsg::quickmsgs.size(), 3u);
    EXPECT_EQ(tquickmsg::quickwait, tquickmsg::timen);
}

TEST_F(Messages, AQuickMessageWiderThanTheCanvasTakesMoreLines) {
    font = std::make_shared<pngfont>();
    ASSERT_EQ(font->load(SANDREEF_DATA_DIR "/gfx/font.png", 1), 1);
    const std::string warning =
        "You are freezing! The cold costs health and brings a cold. Sit by a fire, dress warmly, sleep in shelter. Drink, eat and rest before the night falls.";
    ASSERT_GT(font->width(warning), 800);
    tquickmsg::create(warning);
    tquickmsg::create("Saved");
    const tquickmsg& first = tquickmsg::quickmsgs[0];
    ASSERT_GT(first.lines.size(), 1u);
    for (const auto& line : first.lines) EXPECT_LE(font->width(line) + 20 + 20, 800) << line;
    // Height is lines times textheight plus 20, and the next message stacks textheight + 40 above
    // its top.
    EXPECT_EQ(first.height(), static_cast<int32_t>(first.lines.size()) * textheight + 20);
    EXPECT_EQ(first.y, 600 - first.height() - 20) << "the taller box still ends above the bottom";
    EXPECT_EQ(tquickmsg::quickmsgs[1].y, first.y - textheight - 40) << "the next stacks above all its lines";
    font = nullptr;
}

TEST_F(Messages, StatusProgressAndRedrawPacing) {
    tstatus st;
    st.init(tstream::frommemory(std::string(
        "[statusmessages]\nmsgloading = \"Loading...\"\nmsggameloadbox = \"Load game\" \"Games:gam\"\nmsgbogus = \"x\"\n")));
    EXPECT_EQ(st.msg("msgloading"), "Loading...");
    EXPECT_EQ(st.msg("msggameloadbox"), "Load game");
    EXPECT_EQ(st.msg2("msggameloadbox"), "Games:gam");
    EXPECT_EQ(st.msg("msgbogus"), "");

    hl().draws.clear();
    st.reset("Loading...", 2);
    auto presents = [&] {
        return std::count_if(hl().draws.begin(), hl().draws.end(), [](const tdrawrecord& d) { return d.op == tdrawop::present; });
    };
    EXPECT_EQ(presents(), 1) << "reset draws at once";
    st.upd();
    EXPECT_EQ(presents(), 1) << "not again within 100 ms";
    // The clock is moved past the 100 ms pacing; the second upd falls within the new 100 ms again,
    // so only one more present happens.
    hl().millisecs += 101;
    st.upd();
    st.upd();
    EXPECT_EQ(presents(), 2);
    EXPECT_EQ(st.pos, 2) << "never beyond count";
    const auto& bar = *std::find_if(hl().draws.rbegin(), hl().draws.rend(), [](const tdrawrecord& d) { return d.op == tdrawop::rect; });
    // After two of two steps the bar is full: 400 pixels, half of the 800 canvas.
    EXPECT_FLOAT_EQ(bar.w, 400) << "a full bar is half the canvas wide";

    st.reset("...", 0);  // nothing to count must not divide by zero
    st.upd();
    EXPECT_EQ(st.pos, 0);
}

TEST_F(Messages, CountFilesKeepsTheStreamPosition) {
    auto s = tstream::frommemory(std::string(
        "[general]\nfont = \"f.png\"\ntitlefile=t.png\n; soundfile = x\nmenusound=[a]\n[items]\nname=x\nFileName = y\n"));
    s->seek(10);
    // Only file-naming keys count, in any letter case; the line commented out with ';' and font
    // are not counted, and the stream goes back to where it was.
    EXPECT_EQ(tstatus::countfiles(s), 3) << "titlefile, menusound, FileName";
    EXPECT_EQ(s->pos(), 10);
}
