// The game on the desktop: a controller walking the castaway, fullscreen and its memory, the
// window's icon and screenshots, on a small island of the shipped data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "app/config.hpp"
#include "app/startup.hpp"
#include "app/tmainapplet.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/basefixture.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "support/userfiles.hpp"
#include "world/tgame.hpp"

namespace fs = std::filesystem;

namespace {

class Desktop : public tbasefixture {
protected:
    void SetUp() override {
        tbasefixture::SetUp();
        oldcwd = fs::current_path();
        fs::current_path(SANDREEF_DATA_DIR);
        toptions opts;
        opts.size = 60;
        opts.seeded = true;
        opts.seed = 7;
        applet = startgame((dir / "sandreef").string(), opts);
        settings.autosave = 0;  // nothing is written into the game directory
        game->msg->close();
        ticks(2);
    }
    void TearDown() override {
        applet.reset();
        fs::current_path(oldcwd);
        tbasefixture::TearDown();
    }
    void ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            hl().tick(frametimer->t);
            hl().sys_poll();
            hl().sys_poll();
            hl().draws.clear();
        }
    }
    // How far the castaway went over n ticks.
    float walked(int32_t n) {
        const float x = player->x, y = player->y;
        ticks(n);
        return std::hypot(player->x - x, player->y - y);
    }
    void hit(int32_t key, int32_t mods = 0) {
        hl().inject(tevent{ev_keydown, canvas->g, key, mods, 0, 0});
        hl().inject(tevent{ev_keyup, canvas->g, key, mods, 0, 0});
        hl().sys_poll();
    }

    fs::path oldcwd;
    std::shared_ptr<tmainapplet> applet;
};

}  // namespace

TEST_F(Desktop, AControllerWalksTheCastawayAndUnpluggingLeavesTheKeyboard) {
    ASSERT_TRUE(player);
    hl().pads.added(1);
    hl().pads.axis(1, tpadinput::axis_leftx, -30000);  // the stick to the left
    EXPECT_GT(walked(20), 1.0f);
    hl().pads.axis(1, tpadinput::axis_leftx, 0);
    hl().pads.button(1, pad_dpright - pad_a, true);  // the d-pad walks too
    EXPECT_GT(walked(20), 1.0f);
    hl().pads.removed(1);  // pulled out with the d-pad held: the castaway stops
    ticks(2);
    EXPECT_FLOAT_EQ(walked(20), 0.0f);
    hl().inject(tevent{ev_keydown, canvas->g, key_left, 0, 0, 0});  // the keyboard works alone
    EXPECT_GT(walked(20), 1.0f);
    hl().inject(tevent{ev_keyup, canvas->g, key_left, 0, 0, 0});
}

TEST_F(Desktop, F11AndAltEnterToggleFullscreenAndTheChoiceIsRemembered) {
    EXPECT_EQ(hl().gadget(mainwin->g).icon, "gfx/icon/sandreef128.png");
    EXPECT_TRUE(fs::is_regular_file(fs::path(SANDREEF_DATA_DIR) / "gfx/icon/sandreef128.png"));
    const int32_t x = mainwin->x, y = mainwin->y, w = mainwin->w, h = mainwin->h;
    hl().inject(tevent{ev_keydown, 0, key_f11, 0, 0, 0});  // a hot key, whatever has the focus
    hl().sys_poll();
    EXPECT_EQ(gui_isfullscreen(mainwin->g), 1);
    // The monitor's size arrives as the window's; the file keeps the window's own rectangle.
    hl().inject(tevent{ev_windowsize, mainwin->g, 0, 0, 1920, 1080});
    hl().sys_poll();
    ASSERT_EQ(cfgsave(), 1);
    hit(key_return, mod_alt);
    EXPECT_EQ(gui_isfullscreen(mainwin->g), 0);
    EXPECT_EQ(fullscreen.on, 0);
    EXPECT_EQ(std::vector<int32_t>({mainwin->x, mainwin->y, mainwin->w, mainwin->h}),
              std::vector<int32_t>({x, y, w, h}));
    // The file written while fullscreen brings the choice and the window's own rectangle back.
    mainwin->x = mainwin->y = 0;
    cfgload(0);
    EXPECT_EQ(fullscreen.on, 1);
    EXPECT_EQ(std::vector<int32_t>({mainwin->x, mainwin->y, mainwin->w, mainwin->h}),
              std::vector<int32_t>({x, y, w, h}));
}

TEST_F(Desktop, F12WritesAPictureOfTheCanvasNamedWithDateAndTimeAndSaysSo) {
    picturefolder = (dir / "pictures").string() + "/";
    hit(key_f12);
    ticks(1);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "pictures")) names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(sandreef-\d{4}-\d\d-\d\d-\d{6}\.png)"))) << names[0];
    const timage shot = img_load((dir / "pictures" / names[0]).string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, canvas->w);
    EXPECT_EQ(shot->h, canvas->h);
    ASSERT_FALSE(tquickmsg::quickmsgs.empty());
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "Picture saved: " + names[0] + " in " + (dir / "pictures").string());
    // A second picture in the same second does not replace the first.
    const std::string when = names[0].substr(9, 17);
    EXPECT_EQ(tmainapplet::screenshotname(picturefolder, when), "sandreef-" + when + "-2.png");
}
