// The headless backend: event order, injected time and timers, gadget actions, channels, drawing.
#include "platform/headless.hpp"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh theadless installed as the backend. hl keeps a raw pointer for injecting
// input and time, and the hook records every dispatched event into seen.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<theadless>();
        // The pointer must be taken before the move, because b is empty once ownership passes to
        // plat_set.
        hl = b.get();
        plat_set(std::move(b));
        evt_hook([this](const tevent& e) { seen.push_back(e); });
    }
    // Clearing the backend destroys the theadless, so hl is not valid past this point.
    void TearDown() override { plat_set(nullptr); }

    std::vector<int32_t> kinds() const {
        std::vector<int32_t> k;
        for (const tevent& e : seen) k.push_back(e.kind);
        return k;
    }

    theadless* hl = nullptr;
    std::vector<tevent> seen;
};

// Emitted and injected events share one queue. sys_wait dispatches only the first, and sys_poll
// drains the rest in arrival order.
TEST_F(Headless, EventsArriveInOrderOnePerWait) {
    evt_emit({ev_user + 1, 7});
    hl->inject({ev_keydown, 0, 65});
    evt_emit({ev_user + 2});
    sys_wait();
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ev_user + 1}));
    EXPECT_EQ(seen[0].source, 7);
    sys_poll();
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ev_user + 1, ev_keydown, ev_user + 2}));
    sys_wait();  // nothing queued: returns at once
    EXPECT_EQ(seen.size(), 3u);
}

// Events raised by a hook during a poll wait for the following poll. Since this hook answers every
// event, draining them in the same poll would never end.
TEST_F(Headless, EventsRaisedDuringPollWaitForTheNextOne) {
    evt_hook([this](const tevent& e) {
        seen.push_back(e);
        evt_emit({e.kind + 1});  // a hook that always answers
    });
    evt_emit({ev_user});
    sys_poll();
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ev_user}));
    sys_poll();
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ev_user, ev_user + 1}));
}

// The hotkey turns an Alt+88 keydown into ev_user+5 with source 3. evt_dropmove removes the queued
// move made after the mousedown, while the earlier move at 1,1 stays.
TEST_F(Headless, HotKeysReplaceTheirKeyAndDropMoveTakesTheNewestMove) {
    evt_hotkey(88, mod_alt, ev_user + 5, 3);
    hl->inject({ev_keydown, 0, 88, mod_alt});
    hl->inject({ev_keydown, 0, 88, 0});  // without Alt it stays a key
    hl->inject({ev_mousemove, 0, 0, 0, 1, 1});
    hl->inject({ev_mousedown, 0, 1});
    hl->inject({ev_mousemove, 0, 0, 0, 2, 2});
    evt_dropmove();
    sys_poll();
    EXPECT_EQ(kinds(), (std::vector<int32_t>{ev_user + 5, ev_keydown, ev_mousemove, ev_mousedown}));
    EXPECT_EQ(seen[0].source, 3);
    EXPECT_EQ(seen[2].x, 1);
}

// The number given to tmr_create is ticks per second, and ticks come only from advance. Over 1000
// ms that gives 20 + 400 = 420 tick events, ordered by due time. Each event's data is the timer's
// count after that tick.
TEST_F(Headless, TimersTickOnlyWithInjectedTime) {
    const int32_t frame = tmr_create(20);
    const int32_t fast = tmr_create(400);
    EXPECT_EQ(sys_millisecs(), 0);
    sys_poll();
    EXPECT_TRUE(seen.empty());

    hl->advance(1000);
    EXPECT_EQ(sys_millisecs(), 1000);
    EXPECT_EQ(tmr_ticks(frame), 20);
    EXPECT_EQ(tmr_ticks(fast), 400);
    sys_poll();
    ASSERT_EQ(seen.size(), 420u);
    EXPECT_EQ(seen[0].source, fast);  // 2.5 ms comes before 50 ms
    int32_t last = 0;
    for (const tevent& e : seen) {
        if (e.source != frame) continue;
        EXPECT_EQ(e.kind, ev_timertick);
        EXPECT_EQ(e.data, ++last);  // the running count rides along
    }
}

// At 20 per second a tick is 50 ms. Ten steps of 15 ms add up to 150 ms, so 3 ticks, which proves
// the remainder of each step is carried over. tmr_setticks overwrites the count, hl->tick adds to
// it directly, and a stopped timer no longer counts.
TEST_F(Headless, TimerTicksCarryFractionsAcrossSteps) {
    const int32_t t = tmr_create(20);  // one tick per 50 ms
    for (int i = 0; i < 10; ++i) hl->advance(15);
    EXPECT_EQ(tmr_ticks(t), 3);  // 150 ms
    tmr_setticks(t, 100);
    hl->tick(t, 2);
    EXPECT_EQ(tmr_ticks(t), 102);
    tmr_stop(t);
    hl->advance(1000);
    EXPECT_EQ(tmr_ticks(t), 102);
}

// Each press, setvalue or choose queues one ev_gadgetaction carrying the gadget and its new value.
// Pressing radiob clears radioa in the same window, but radioa's event still carries the 1 it had
// when pressed.
TEST_F(Headless, GadgetActionsUpdateTheTableAndQueueEvents) {
    const tgadget win = gui_window("Options", 0, 0, 300, 200, 0, win_titlebar | win_hidden);
    const tgadget check = gui_button("Sound", 10, 10, 80, 20, win, but_checkbox);
    const tgadget radioa = gui_button("A", 10, 40, 80, 20, win, but_radio);
    const tgadget radiob = gui_button("B", 10, 70, 80, 20, win, but_radio);
    const tgadget slider = gui_slider(10, 100, 100, 20, win, 0);
    const tgadget combo = gui_combo(10, 130, 100, 20, win, 0);
    gui_additem(combo, "null");
    gui_additem(combo, "directsound");
    EXPECT_EQ(gui_hidden(win), 1);

    hl->press(check);
    hl->press(radioa);
    hl->press(radiob);
    hl->setvalue(slider, 42);
    hl->choose(combo, 1);
    sys_poll();

    EXPECT_EQ(gui_state(check), 1);
    EXPECT_EQ(gui_state(radioa), 0);
    EXPECT_EQ(gui_state(radiob), 1);
    EXPECT_EQ(gui_getvalue(slider), 42);
    EXPECT_EQ(gui_selecteditem(combo), 1);
    EXPECT_EQ(gui_itemtext(combo, 1), "directsound");
    const std::vector<std::pair<tgadget, int32_t>> want = {
        {check, 1}, {radioa, 1}, {radiob, 1}, {slider, 42}, {combo, 1}};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].kind, ev_gadgetaction);
        EXPECT_EQ(seen[i].source, want[i].first);
        EXPECT_EQ(seen[i].data, want[i].second);
    }

    gui_free(win);
    // Freeing the window also removes its children, so the whole table is empty.
    EXPECT_TRUE(hl->gadgets.empty());
    EXPECT_EQ(gui_state(check), 0);  // unknown handles answer blank
}

TEST_F(Headless, ChannelsStopAfterTheirSoundInInjectedTime) {
    // 441 frames at 44100 per second last 10 ms. At rate 0.5 the one-shot lasts 20 ms, so it still
    // plays at 19 ms and stops at 20 ms, while the looping copy never ends.
    const tsound raw = snd_sample(441, 44100);  // 10 ms
    const tsound once = snd_load(raw, 0);
    const tsound loop = snd_load(raw, 1);
    const tchannel a = snd_channel();
    const tchannel b = snd_channel();
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);

    snd_cue(once, a);
    chn_rate(a, 0.5f);  // twice as long
    snd_cue(loop, b);
    EXPECT_EQ(chn_playing(a), 0);  // cued means paused
    chn_resume(a);
    chn_resume(b);
    hl->advance(19);
    EXPECT_EQ(chn_playing(a), 1);
    hl->advance(1);
    EXPECT_EQ(chn_playing(a), 0);
    hl->advance(10000);
    EXPECT_EQ(chn_playing(b), 1);
    chn_stop(b);
    EXPECT_EQ(chn_playing(b), 0);

    // Music kept as its file lasts as long as its samples would.
    auto music = std::make_shared<tsnddata>();
    music->rate = 44100;
    music->channels = 2;
    music->encoded = std::make_shared<const std::vector<uint8_t>>();
    music->encodedframes = 441 * 3;
    snd_cue(music, b);
    chn_resume(b);
    hl->advance(29);
    EXPECT_EQ(chn_playing(b), 1);
    hl->advance(1);
    EXPECT_EQ(chn_playing(b), 0);

    // Volume and pan are kept on the channel record that hl->channel exposes. An unknown channel
    // such as 99 reports not playing.
    chn_volume(a, 0.25f);
    chn_pan(a, -1);
    EXPECT_EQ(hl->channel(a)->volume, 0.25f);
    EXPECT_EQ(hl->channel(a)->pan, -1.0f);
    EXPECT_EQ(chn_playing(99), 0);
}

// Only "null" is offered. Choosing a name outside that list returns 0, and an offered name returns
// 1.
TEST_F(Headless, DriversAreTheOfferedList) {
    EXPECT_EQ(snd_drivers(), (std::vector<std::string>{"null"}));
    EXPECT_EQ(snd_driver("directsound"), 0);
    EXPECT_EQ(snd_driver("null"), 1);
}

// State calls such as colour, alpha, transform and xor record nothing; each draw call records a
// snapshot of the state at that moment. That is why draws[0] keeps xormode false, and why vw is
// 640 from the canvas. The null image at the end is still recorded.
TEST_F(Headless, DrawingIsRecordedWithItsState) {
    const tgadget win = gui_window("Game", 0, 0, 640, 480, 0, win_titlebar);
    const tgadget canvas = gui_canvas(0, 0, 640, 480, win, 0);
    int32_t w = 0, h = 0;
    gui_graphics(canvas, w, h);
    EXPECT_EQ(w, 640);
    const timage img = img_create(8, 4);

    gfx_colour(10, 20, 30);
    gfx_alpha(0.5f);
    gfx_transform(90, 2, 3);
    gfx_image(img, 5, 6, 0);
    gfx_xor(true);
    gfx_rect(1, 2, 3, 4);
    gfx_line(1, 2, 3, 4);
    gfx_image(nullptr, 0, 0);

    ASSERT_EQ(hl->draws.size(), 4u);
    const tdrawrecord& r = hl->draws[0];
    EXPECT_EQ(r.op, tdrawop::image);
    EXPECT_EQ(r.img, img);
    EXPECT_EQ(r.w, 8);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.state.g, 20);
    EXPECT_EQ(r.state.alpha, 0.5f);
    EXPECT_EQ(r.state.rotation, 90);
    EXPECT_EQ(r.state.scaley, 3);
    EXPECT_EQ(r.state.vw, 640);
    EXPECT_FALSE(r.state.xormode);
    EXPECT_TRUE(hl->draws[1].state.xormode);
    EXPECT_EQ(hl->draws[2].y2, 4);
    EXPECT_FALSE(hl->draws[3].img);
}

}  // namespace
