// Changing the language during play: the whole game takes the new texts and the world stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/startup.hpp"
#include "app/tcontrol.hpp"
#include "environment/tstatus.hpp"
#include "environment/twind.hpp"
#include "fixtures/savefixture.hpp"
#include "items/titemdefs.hpp"
#include "objects/tobjdefs.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/twin.hpp"

namespace {

namespace fs = std::filesystem;

std::string filetext(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game directory is the scratch directory, with both language files of the game and its
// pictures and sounds; the panel is open and was started in English.
class LanguageSwitch : public tsavefixture {
protected:
    // Builds the game directory inside the scratch directory before anything reads from it. The
    // two language files are copied, because a later test writes more files beside them. The
    // picture, sound and music folders are linked only when the data directory has them. The event
    // hook sends every injected event to control->upd, which is the only way choose() reaches the
    // panel. show() comes last, so every test starts with the panel open.
    void SetUp() override {
        tsavefixture::SetUp();
        fs::create_directory(dir / "lang");
        for (const char* f : {"english.ini", "deutsch.ini"})
            fs::copy_file(fs::path(SANDREEF_DATA_DIR) / "lang" / f, dir / "lang" / f);
        for (const char* d : {"gfx", "sfx", "music"})
            if (fs::exists(fs::path(SANDREEF_DATA_DIR) / d)) fs::create_directory_symlink(fs::path(SANDREEF_DATA_DIR) / d, dir / d);
        status = std::make_shared<tstatus>();
        const tstreamref english = file_read("lang/english.ini");
        status->init(english);
        control = std::make_shared<tcontrol>();
        control->init1();
        control->init(english);
        control->usedefinitions(english);
        hl().evt_hook([](const tevent& e) { control->upd(e); });
        island(40, 11);
        furnish();
        live(1);
        control->show();
    }

    // Gives the position of file in control->langfiles, which choose() uses as the combo entry to
    // pick, or -1 when the name is not listed.
    int32_t language(const std::string& file) const {
        for (size_t i = 0; i < control->langfiles.size(); ++i)
            if (control->langfiles[i] == file) return static_cast<int32_t>(i);
        return -1;
    }
    // The poll right after the selection lets the event pass through the hook to control->upd, so
    // the switch has finished before the caller checks anything.
    void choose(const std::string& file) {
        hl().choose(control->langcombo->g, language(file));
        hl().sys_poll();
    }
    // Every name the world's objects and the castaway's items carry, in order.
    static std::vector<std::string> names() {
        // Collects the names in a fixed walk: grid columns, then tiles, then each tile's objects,
        // then the inventory grid, skipping empty slots. The fixed order is what lets two
        // snapshots be compared entry by entry.
        std::vector<std::string> out;
        for (const auto& column : game->g)
            for (const auto& t : column)
                for (const auto& o : t.o) out.push_back(o->name);
        for (const auto& column : player->inventory->g)
            for (const auto& it : column)
                if (it) out.push_back(it->name);
        return out;
    }
};

TEST_F(LanguageSwitch, ItemsAndObjectsTakeTheNewNamesWhileTheWorldStaysObjectForObject) {
    const std::vector<std::string> before = describe();
    const std::vector<std::string> english = names();
    // The generator is copied by value, so a random draw made during the switch would show as a
    // different n1 afterwards.
    const trnd generator = *rnd;
    const float wind = game->wind->wind;
    ASSERT_EQ(titem::findname(1), "Hands");

    choose("deutsch.ini");
    EXPECT_EQ(difference(describe(), before), "");
    EXPECT_EQ(titem::findname(1), "H\xe4nde");
    const std::vector<std::string> german = names();
    ASSERT_EQ(german.size(), english.size());
    size_t changed = 0;
    for (size_t k = 0; k < german.size(); ++k) changed += german[k] != english[k] ? 1 : 0;
    // More than half must differ, which shows the names really came from the German file rather
    // than staying in English.
    EXPECT_GT(changed, german.size() / 2) << "most names differ between the two languages";
    for (const auto& column : game->g)
        for (const auto& t : column)
            for (const auto& o : t.o) EXPECT_EQ(o->name, tobj::findname(o->id)) << o->id;
    EXPECT_EQ(statusmsg("msggameloaded"), "Spiel geladen.");
    EXPECT_EQ(hl().gadget(control->but->gadget(but_quit)).text, "Beenden");
    EXPECT_EQ(control->w->hidden, 0) << "the panel stays open";
    EXPECT_EQ(rnd->n1, generator.n1);
    EXPECT_EQ(game->wind->wind, wind);
    EXPECT_TRUE(hl().notices.empty());

    choose("english.ini");
    EXPECT_EQ(difference(describe(), before), "");
    // Switching back must give the English names again exactly, entry for entry, not just the same
    // count.
    EXPECT_EQ(names(), english);
}

// The kinds' settings a file gives, read from nothing as at start-up.
struct tkindsettings {
    tobjdefs objects;
    titemdefs items;
    bool operator==(const tkindsettings&) const = default;
};

// Reads the file through the same reader start-up uses, then snapshots the object and item kind
// definitions it produced.
tkindsettings freshreading(const std::string& file) {
    readgamedefinitions(file_read(file));
    return {objdefs(), itemkinddefs()};
}

TEST_F(LanguageSwitch, ReadingAFileAgainOrSwitchingBackGivesTheSameDefinitionsAndNoSoundTwice) {
    choose("deutsch.ini");
    choose("english.ini");
    const tkindsettings switched{objdefs(), itemkinddefs()};
    // Two entries after a switch away and back means the sounds were not added a second time.
    EXPECT_EQ(switched.objects.chest.sounds.size(), 2u) << "closing and opening, once each";
    EXPECT_EQ(switched.objects.bonfire.togglesounds.size(), 2u);
    EXPECT_EQ(switched.items.torch.sounds.size(), 2u);
    const tkindsettings first = freshreading("lang/english.ini");
    EXPECT_TRUE(first == switched);
    // Reading the same file twice in a row must give equal definitions, so reading does not pile
    // onto what is already there.
    EXPECT_TRUE(freshreading("lang/english.ini") == first);
    EXPECT_FALSE(freshreading("lang/deutsch.ini") == first) << "the texts differ";
}

TEST_F(LanguageSwitch, AFailedChangeKeepsTheLanguageAndTheWorld) {
    const std::string german = filetext(dir / "lang/deutsch.ini");
    // Without the object definitions the castaway has none: the saved world is refused.
    const std::string broken = german.substr(0, german.find("[objects]"));
    std::ofstream(dir / "lang/kaputt.ini", std::ios::binary) << broken;
    std::ofstream(dir / "lang/gone.ini", std::ios::binary) << german;
    // The combo is replaced and the file list emptied before init1 runs again, while both extra
    // files exist. The loop below can then choose them through language().
    control->langcombo = newcombo(0, 0, 100, 24, control->w->g, 0);
    control->langfiles.clear();
    control->init1();
    control->usedefinitions(file_read("lang/english.ini"));
    // gone.ini is deleted after the list was built, so the panel offers a file that no longer
    // exists.
    fs::remove(dir / "lang/gone.ini");
    const std::vector<std::string> before = describe();
    const std::vector<std::string> english = names();

    for (const char* file : {"gone.ini", "kaputt.ini"}) {
        // Notices are cleared on each pass, so the count of one belongs to this choice alone.
        hl().notices.clear();
        choose(file);
        EXPECT_EQ(control->langfile(), "english.ini") << file;
        ASSERT_EQ(hl().notices.size(), 1u) << file;
        EXPECT_EQ(hl().notices[0].first, "The language could not be changed. The game goes on in the old one.") << file;
        EXPECT_EQ(difference(describe(), before), "") << file;
        EXPECT_EQ(names(), english) << file;
        EXPECT_EQ(titem::findname(1), "Hands") << file;
        // Comparing the castaway pointer shows the world object was not replaced by a reload.
        EXPECT_EQ(player, game->playerobj()) << file;
    }
    choose("deutsch.ini");
    EXPECT_EQ(titem::findname(1), "H\xe4nde") << "a good file after bad ones still switches";
    EXPECT_EQ(difference(describe(), before), "");
}

}  // namespace
