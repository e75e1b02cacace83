// The dispatcher: frame contract at 20 and 400 Hz and paused, pause and map keys, hot keys,
// quick save and load, window events.
#include <gtest/gtest.h>

#include "app/config.hpp"
#include "app/startup.hpp"
#include "app/tcontrol.hpp"
#include "app/tbot.hpp"
#include "app/tmainapplet.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tenvdefs.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/appfixture.hpp"
#include "support/codes.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"
#include "support/tslide.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

// The world as the dispatcher sees it: only how often each step ran.
class tcountgame final : public tgame {
public:
    // Each counter goes up by one per call of its step. The tests reset the counters between table
    // rows and compare them with the schedule the dispatcher should keep.
    int32_t updts = 0, updss = 0, draws = 0, updkeys = 0;
    void updt() override { ++updts; }
    void upds() override { ++updss; }
    void draw() override { ++draws; }
    void updkey() override { ++updkeys; }
};

class MainApplet : public tappfixture {
protected:
    // The globals are all set before applet.run(): key bindings, control, world and frame timer.
    void SetUp() override {
        tappfixture::SetUp();
        buildmain();
        keybind = std::make_shared<tkeybind>();
        adddefaultkeys(*keybind);
        addhotkeys();
        control = std::make_shared<tcontrol>();
        world = std::make_shared<tcountgame>();
        // The counting world becomes the global game that the dispatcher drives. The fixture keeps
        // it typed as world so the tests can read its counters.
        game = world;
        // The frame timer starts at the waking rate. Later retime calls and tickrate changes
        // replace it with a new timer.
        frametimer = ttimer2::create(static_cast<float>(awakerate));
        applet.run();
    }
    // n ticks of the frame timer, each dispatched with the paint event it asks for.
    void ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            hl().tick(frametimer->t);
            hl().sys_poll();
            // The first poll handles the timer tick, which asks for a paint. The second poll
            // handles that paint, so the tick's draw is already counted when ticks returns.
            hl().sys_poll();
        }
    }
    void key(int32_t code) {
        hl().inject(oncanvas(ev_keydown, code));
        hl().inject(oncanvas(ev_keyup, code));
        hl().sys_poll();
    }
    // The headless draw log is never cleared here, so callers store the count first and compare
    // the difference afterwards.
    int32_t presents() {
        int32_t n = 0;
        for (const tdrawrecord& d : hl().draws) n += d.op == tdrawop::present;
        return n;
    }
    std::shared_ptr<tcountgame> world;
    tmainapplet applet;
};

}  // namespace

TEST_F(MainApplet, FrameContractPerSecond) {
    struct row {
        const char* name;
        int32_t hz, isrunning;
        int32_t ticks, updts, draws, updss;
    };
    // Each row is one second of ticks at its rate. At 20 Hz every tick updates and draws, with 10
    // slow updates. Asleep at 400 Hz the world still updates on each tick, but only 10 frames and
    // 10 slow updates come out. Paused, nothing updates, yet every tick still draws.
    const row rows[] = {
        {"20 Hz", 20, 1, 20, 20, 20, 10},
        {"asleep at 400 Hz", 400, 1, 400, 400, 10, 10},
        {"paused", 20, 0, 20, 0, 20, 0},
    };
    for (const row& r : rows) {
        tickrate = r.hz;
        running = r.isrunning;
        tmainapplet::retime(r.hz);
        // The world outlives the rows, so its counts start again from zero for each row.
        world->updts = world->updss = world->draws = 0;
        // Only presents made during this row are counted.
        const int32_t before = presents();
        ticks(r.ticks);
        EXPECT_EQ(world->updts, r.updts) << r.name;
        EXPECT_EQ(world->draws, r.draws) << r.name;
        EXPECT_EQ(presents() - before, r.draws) << r.name;
        EXPECT_EQ(world->updss, r.updss) << r.name;
        EXPECT_EQ(frametimer->hz, r.hz) << r.name;
    }
}

// The simulation counts the frame timer's ticks by hand and runs the same schedule: the same
// updates, frames and slow updates a second; a box waiting for an answer sets the waking pace.
TEST_F(MainApplet, TheScheduleCountedByHandKeepsTheSameContract) {
    const struct {
        int32_t hz, ticks, frames, slows;
    } rows[] = {{20, 20, 20, 10}, {400, 400, 10, 10}};
    for (const auto& r : rows) {
        tickrate = r.hz;
        world->updts = world->updss = 0;
        int32_t frames = 0;
        tschedule schedule;
        // The callback runs on every tick with a flag. Only the due calls are added up, which
        // gives the frames the schedule would draw.
        schedule.frame = [&frames](bool due) { frames += due; };
        // The schedule is given the tick count from 1 and the rate as tschedule::rate() reads it
        // now, which here follows tickrate.
        for (int32_t k = 1; k <= r.ticks; ++k) schedule.tick(k, tschedule::rate());
        EXPECT_EQ(world->updts, r.ticks) << r.hz;
        EXPECT_EQ(frames, r.frames) << r.hz;
        EXPECT_EQ(world->updss, r.slows) << r.hz;
    }
    // Asleep, the rate is the tickrate of 400. The open box below brings it back to awakerate.
    EXPECT_EQ(tschedule::rate(), 400);
    world->resetactions();
    world->msg->set("Thirsty", "OK", 0, 0, 1, 0);
    EXPECT_EQ(tschedule::rate(), awakerate);
}

TEST_F(MainApplet, TheTimerIsRecreatedOnEveryRunningTickWithItsCount) {
    ticks(3);
    // The first timer's handle is kept to check that a new rate brings a new timer, and to queue a
    // stale tick at the end.
    const int32_t t = frametimer->t;
    EXPECT_EQ(frametimer->ticks(), 3);
    tickrate = 400;  // falling asleep takes effect at the next tick
    ticks(1);
    EXPECT_NE(frametimer->t, t);
    EXPECT_EQ(frametimer->hz, 400);
    // The count carries over from the replaced timer: 3 before plus 1 now.
    EXPECT_EQ(frametimer->ticks(), 4);
    // Ticks still queued by a replaced timer are not the frame timer's.
    hl().tick(t);
    hl().sys_poll();
    // Still 4: the stale handle's tick ran no update.
    EXPECT_EQ(world->updts, 4);
}

TEST_F(MainApplet, APaintWithoutADueFrameDrawsNothing) {
    // A paint with no due frame behind it, as the window system may send.
    hl().inject(tevent{ev_gadgetpaint, canvas->g, 0, 0, 0, 0});
    hl().sys_poll();
    EXPECT_EQ(world->draws, 0);
    ticks(1);
    EXPECT_EQ(world->draws, 1);
    // The frame of the tick is drawn and clears the pending redraw.
    EXPECT_EQ(redrawpending, 0);
}

TEST_F(MainApplet, PausingWhileAsleepDrawsAt20AndResumingRestoresTheRate) {
    tickrate = 400;
    tmainapplet::retime(400);
    ticks(7);
    key(key_p);
    EXPECT_EQ(running, 0);
    // Paused, the timer runs at 20 Hz so the screen still redraws. The count of 7 ticks carries
    // over.
    EXPECT_EQ(frametimer->hz, 20);
    EXPECT_EQ(frametimer->ticks(), 7);
    key(key_pause);
    EXPECT_EQ(running, 1);
    // Resuming restores the sleeping tickrate of 400.
    EXPECT_EQ(frametimer->hz, 400);
    EXPECT_EQ(frametimer->ticks(), 7);
    EXPECT_EQ(mapshown, 0);
    key(key_m);
    key(key_f2);
    key(key_m);
    // Three presses starting from 0 end at 1, so F2 flips the map just as M does.
    EXPECT_EQ(mapshown, 1);
    EXPECT_EQ(world->updkeys, 8);  // key events reach the world only while it runs
}

TEST_F(MainApplet, EscapeAndF4ToggleThePanelFromEitherWindow) {
    EXPECT_EQ(control->w->hidden, 1);
    hl().inject(tevent{ev_keydown, 0, key_escape, 0, 0, 0});  // hot keys work whatever has the focus
    hl().sys_poll();
    EXPECT_EQ(control->w->hidden, 0);
    EXPECT_TRUE(hl().gadget(control->w->g).shown);
    // Showing the panel leaves the focus on the canvas.
    EXPECT_EQ(hl().focused, canvas->g);
    // F4 is aimed at the panel's own window and still reaches the hot keys.
    hl().inject(tevent{ev_keydown, control->w->g, key_f4, 0, 0, 0});
    hl().sys_poll();
    EXPECT_EQ(control->w->hidden, 1);
    EXPECT_FALSE(hl().gadget(control->w->g).shown);
}

TEST_F(MainApplet, TheScriptedCastawayPlaysUntilTheUserPressesAKeyOrAButton) {
    for (const int32_t kind : {ev_keydown, ev_mousedown}) {
        // Autoplay starts again on each pass, because the press in the previous pass handed
        // control back.
        tmainapplet::startautoplay();
        ticks(3);
        ASSERT_TRUE(tmainapplet::autopilot) << "it plays on while nobody touches anything";
        const int32_t keys = world->updkeys;
        // The key is F5; the click is mouse button 1.
        hl().inject(oncanvas(kind, kind == ev_keydown ? key_f5 : 1));
        hl().sys_poll();
        EXPECT_FALSE(tmainapplet::autopilot) << "the user has the castaway back";
        EXPECT_GT(world->updkeys, keys) << "and the press itself counts";
    }
}

TEST_F(MainApplet, F3ResetsTheInterfaceScaleAndItsSlider) {
    settings.uiscale = 2.0f;
    settings.uiscaleinv = 0.5f;
    // "@1" in the caption is filled with the scale in percent, which gives "Size 100" after the
    // reset.
    control->tipuisize = "Size @1";
    key(key_f3);
    EXPECT_FLOAT_EQ(settings.uiscale, 1.0f);
    EXPECT_FLOAT_EQ(settings.uiscaleinv, 1.0f);
    EXPECT_EQ(control->uisld->pos, 33);
    EXPECT_EQ(hl().gadget(control->uisld->g).tooltip, "Size 100") << "as the slider's caption says it";
}

TEST_F(MainApplet, QuickLoadWithoutAFileReportsFailureAndQuickSaveNeedsALivingPlayer) {
    status = std::make_shared<tstatus>();
    // Status texts come from memory, so the key msggamenotloaded turns into readable text.
    status->init(tstream::frommemory("[statusmessages]\nmsggamenotloaded=\"No game to load\"\n"));
    snd = std::make_shared<tsnd>();
    snd->init(4);
    tsmp failure;
    failure.smp = std::make_shared<tsnddata>();
    // This registered menu sound becomes the failure cue that the test then finds on exactly one
    // channel.
    envdefs().menusounds.push_back(failure);
    // The panel is open before F8, and the test checks that the failed quick load hides it again.
    control->show();
    key(key_f8);
    EXPECT_EQ(lastquickmsg, "msggamenotloaded");
    ASSERT_EQ(tquickmsg::quickmsgs.size(), 1u);
    EXPECT_EQ(tquickmsg::quickmsgs[0].txt, "No game to load");
    int32_t cued = 0;
    for (const tchannelrec& c : hl().channels) cued += c.snd == failure.smp;
    EXPECT_EQ(cued, 1);
    EXPECT_EQ(control->w->hidden, 1);
    lastquickmsg.clear();
    key(key_f5);  // no castaway, nothing happens
    EXPECT_EQ(lastquickmsg, "");
    player = std::make_shared<tplayerobj>();
    player->alive = 0;
    key(key_f5);  // nor for a dead one
    EXPECT_EQ(lastquickmsg, "");
    // No quick save has been written for a missing or dead castaway.
    EXPECT_FALSE(exists("quick.gam"));
    player->alive = 1;
    key(key_f5);  // a living one is saved (not yet in this build: it says so)
    EXPECT_EQ(lastquickmsg, "msggamenotsaved");
}

TEST_F(MainApplet, WindowEvents) {
    hl().inject(tevent{ev_windowactivate, mainwin->g, 0, 0, 0, 0});
    hl().sys_poll();
    EXPECT_EQ(focusrequest, 1);
    hl().focused = 0;
    // The next tick acts on the focus request and gives the canvas its focus back.
    ticks(1);
    EXPECT_EQ(focusrequest, 0);
    EXPECT_EQ(hl().focused, canvas->g);

    // The canvas gadget keeps 640×480 while the window grows to 660×500. The canvas takes its size
    // from the gadget, not from the window event.
    hl().gadget(canvas->g).w = 640;
    hl().gadget(canvas->g).h = 480;
    hl().inject(tevent{ev_windowsize, mainwin->g, 0, 0, 660, 500});
    hl().sys_poll();
    EXPECT_EQ(mainwin->w, 660);
    EXPECT_EQ(canvas->w, 640);
    EXPECT_EQ(canvas->ch, 240);

    hl().inject(tevent{ev_keydown, 0, key_x, mod_alt, 0, 0});  // Alt+X closes
    hl().sys_poll();
    // Quitting ends with code 0 and writes the configuration file on the way out.
    EXPECT_EQ(applet.quit, 1);
    EXPECT_EQ(hl().endcode, 0);
    EXPECT_TRUE(exists("sandreef.cfg"));
}
