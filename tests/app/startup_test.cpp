// Start-up end to end on the headless backend: globals, window, panel, bindings, hot keys,
// definition file, first island, then the running loop until the window closes.
#include <gtest/gtest.h>

#include "app/buildinfo.hpp"
#include "app/startup.hpp"
#include "app/tcontrol.hpp"
#include "app/tmainapplet.hpp"
#include "fixtures/appfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "support/codes.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

using Startup = tappfixture;

TEST_F(Startup, StartUpBuildsEverythingAndTheLoopRunsUntilClose) {
    // english.ini holds the strings checked below: the New button's text, the status line with its
    // two @ values, and the material with id 10 named Stone.
    writefile("lang/english.ini",
              "[general]\nlanguage=English\nmsggadgetnew=\"New island\"\n"
              "[statusmessages]\nmsgstatus=\"Animals: @1 of @2\"\n"
              "[items]\nnew=material\nid=10\nname=\"Stone\"\n");
    // A second language file with a different New text shows which file start-up takes, since the
    // check on the New button expects the English text.
    writefile("lang/other.ini", "[general]\nlanguage=Other\nmsggadgetnew=\"Wrong file\"\n");
    auto applet = sandreef_start((dir / "sandreef").string());
    ASSERT_TRUE(applet);
    EXPECT_FALSE(sandreef_start((dir / "sandreef").string()));  // a second entry does nothing

    EXPECT_EQ(hl().apptitle, buildtitle());
    const tgadgetrec& win = hl().gadget(mainwin->g);
    EXPECT_EQ(win.text, buildtitle());
    EXPECT_EQ(win.style, 195);
    EXPECT_TRUE(win.shown);
    EXPECT_EQ(mainwin->kid, canvas->g);
    const tgadgetrec& can = hl().gadget(canvas->g);
    EXPECT_EQ(std::vector<int32_t>(can.layout, can.layout + 4),
              (std::vector<int32_t>{edge_aligned, edge_aligned, edge_aligned, edge_aligned}));
    EXPECT_EQ(input->dragxy, 5);
    // The key bindings hold 26 fixed keys plus one for each key reported by padkeycount.
    EXPECT_EQ(keybind->keys.size(), 26u + static_cast<size_t>(padkeycount()));
    ASSERT_TRUE(frametimer);
    EXPECT_EQ(frametimer->hz, 20);
    ASSERT_TRUE(game);
    EXPECT_TRUE(cam);
    EXPECT_EQ(titem::findname(10), "Stone");
    // The build menu holds 12 cells, however it is split into columns and rows.
    EXPECT_EQ(game->buildmenu->columns() * game->buildmenu->rows(), 12);
    EXPECT_TRUE(hl().state.linesmooth);
    EXPECT_FALSE(hl().state.xormode);  // only the illness overlays draw in XOR

    EXPECT_EQ(control->langfile(), "english.ini");
    EXPECT_EQ(hl().gadget(control->but->gadget(but_new)).text, "New island");
    EXPECT_EQ(control->w->hidden, 0);
    EXPECT_EQ(hl().gadget(control->w->g).statustext, "Animals: 0 of 0");
    EXPECT_EQ(settings.soundson, 1);
    EXPECT_EQ(settings.msgson, 1);

    // Escape toggles the panel from shown to hidden. The ten advance-and-poll steps of 50 give the
    // 20 Hz frame timer time for at least 9 ticks.
    hl().inject(tevent{ev_keydown, 0, key_escape, 0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        hl().advance(50);
        hl().sys_poll();
    }
    EXPECT_EQ(control->w->hidden, 1);
    EXPECT_GE(frametimer->ticks(), 9);

    // Closing the main window ends the loop. It sets the applet's quit flag, leaves the exit code
    // at 0 and has written the configuration file by the time the check runs.
    hl().inject(tevent{ev_windowclose, mainwin->g, 0, 0, 0, 0});
    hl().sys_poll();
    EXPECT_EQ(applet->quit, 1);
    EXPECT_EQ(hl().endcode, 0);
    EXPECT_TRUE(exists("sandreef.cfg"));
}
