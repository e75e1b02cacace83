// The desktop backend's events: queue order, tick schedules and real rates, SDL input, hot keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.hpp"
#include "platform/sysclock.hpp"

namespace {

constexpr int64_t ms = 1'000'000;  // nanoseconds

// The desktop backend, active for one test.
struct tactivedesktop {
    bool ok = false;
    tactivedesktop() {
        std::string error;
        std::unique_ptr<tplatform> b = desktop_create(0, nullptr, error);
        EXPECT_TRUE(b) << error;
        ok = b != nullptr;
        if (b) plat_set(std::move(b));
    }
    ~tactivedesktop() {
        if (ok) plat_set(nullptr);
    }
    tactivedesktop(const tactivedesktop&) = delete;
    tactivedesktop& operator=(const tactivedesktop&) = delete;
};

TEST(DesktopEvents, EmittedEventsArriveInOrderAndLaterOnesWait) {
    tactivedesktop desktop;
    ASSERT_TRUE(desktop.ok);
    std::vector<int32_t> seen;
    evt_hook([&](const tevent& e) {
        seen.push_back(e.kind);
        if (e.kind == ev_user + 1) evt_emit(tevent{ev_user + 9});  // raised while handling
    });
    for (int32_t i = 0; i < 5; ++i) evt_emit(tevent{ev_user + i, 7, i});
    sys_wait();
    EXPECT_EQ(seen, (std::vector<int32_t>{ev_user}));  // one event per wait
    sys_poll();
    EXPECT_EQ(seen, (std::vector<int32_t>{ev_user, ev_user + 1, ev_user + 2, ev_user + 3, ev_user + 4}));
    sys_poll();
    EXPECT_EQ(seen.back(), ev_user + 9);
}

TEST(DesktopEvents, DropMoveRemovesOnlyTheNewestMouseMove) {
    teventqueue q;
    q.push({ev_mousemove, 1, 0, 0, 1, 1});
    q.push({ev_keydown, 1, 65});
    q.push({ev_mousemove, 1, 0, 0, 2, 2});
    q.push({ev_keyup, 1, 65});
    q.dropmove();
    std::vector<tevent> out;
    for (tevent e; q.pop(e);) out.push_back(e);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 1);
    EXPECT_EQ(out[1].kind, ev_keydown);
    EXPECT_EQ(out[2].kind, ev_keyup);
}

// Runs fake time from 0 to `until` in steps of `step`, collecting the ticks.
struct tfakeclock {
    ttimerset timers;
    std::vector<std::pair<int32_t, int32_t>> ticks;  // handle, count
    void run(int64_t from, int64_t until, int64_t step) {
        for (int64_t t = from; t <= until; t += step)
            timers.fire(t, [](int32_t) { return false; },
                        [&](int32_t h, int32_t n) { ticks.push_back({h, n}); });
    }
};

TEST(DesktopTimers, TicksFollowTheScheduleWithoutDrift) {
    tfakeclock c;
    c.timers.create(1, 400, 0);
    c.timers.create(2, 20, 0);
    c.timers.create(3, 3, 0);  // a period of 333.33 ms that no millisecond grid hits
    c.run(0, 10'000 * ms, ms);
    int n400 = 0, n20 = 0, n3 = 0;
    for (auto [h, n] : c.ticks) (h == 1 ? n400 : h == 2 ? n20 : n3)++;
    EXPECT_EQ(n400, 4000);
    EXPECT_EQ(n20, 200);
    EXPECT_EQ(n3, 30);
    EXPECT_EQ(c.timers.ticks(1), 4000);
}

TEST(DesktopTimers, FallingBehindSkipsInsteadOfFlooding) {
    tfakeclock c;
    c.timers.create(1, 400, 0);
    c.run(1000 * ms, 1000 * ms, ms);  // a second without a look at the timers
    EXPECT_EQ(c.ticks.size(), 1u);
    EXPECT_GT(c.timers.nextdeadline(), 1000 * ms);
    // A tick still waiting in the queue is not joined by another.
    bool pending = true;
    int emitted = 0;
    c.timers.fire(2000 * ms, [&](int32_t) { return pending; }, [&](int32_t, int32_t) { ++emitted; });
    EXPECT_EQ(emitted, 0);
    EXPECT_EQ(c.timers.ticks(1), 1);
}

TEST(DesktopTimers, RecreatedEveryTickTheFrameTimerKeepsItsRate) {
    // The game stops its frame timer on each tick, works, and creates a new one carrying
    // the count over. One second at 400 Hz with 1 ms of work per tick still gives 400 ticks.
    ttimerset timers;
    int32_t handle = 1;
    timers.create(handle, 400, 0);
    int32_t last = 0;
    for (int64_t t = 0; t <= 1000 * ms; t += ms / 4) {
        int32_t ticked = 0;
        timers.fire(t, [](int32_t) { return false; }, [&](int32_t, int32_t n) { ticked = n; });
        if (!ticked) continue;
        last = ticked;
        timers.stop(handle, t);
        t += ms;  // the update
        timers.create(++handle, 400, t);
        timers.setticks(handle, ticked);
    }
    EXPECT_GE(last, 399);
    EXPECT_LE(last, 401);
}

TEST(DesktopTimers, TheTimerStoppedLastStillTellsItsCount) {
    // The world reads the frame timer's count during the update the timer is stopped for
    // (thunder keeps time by it), as the headless backend's stopped timers tell theirs.
    ttimerset timers;
    timers.create(1, 20, 0);
    timers.setticks(1, 255);
    timers.stop(1, 0);
    EXPECT_EQ(timers.ticks(1), 255);
    timers.create(2, 20, 0);
    timers.setticks(2, 255);
    EXPECT_EQ(timers.ticks(1), 255);
    EXPECT_EQ(timers.ticks(2), 255);
    EXPECT_EQ(timers.ticks(3), 0);
}

TEST(DesktopTimers, RealTimersKeepTheirRatesAt20And400Hz) {
    tactivedesktop desktop;
    ASSERT_TRUE(desktop.ok);
    int32_t slow = tmr_create(20), fast = tmr_create(400);
    ASSERT_NE(slow, fast);
    int n20 = 0, n400 = 0, last400 = 0;
    evt_hook([&](const tevent& e) {
        if (e.kind != ev_timertick) return;
        if (e.source == slow) ++n20;
        if (e.source == fast) {
            ++n400;
            last400 = e.data;
        }
    });
    int32_t start = sys_millisecs();
    while (sys_millisecs() - start < 1000) sys_wait();
    // Counted, with room for a busy machine (the exact schedule is checked on a fake clock
    // above): never more than the rate allows, and no timer silently stalled.
    EXPECT_GE(n20, 10);
    EXPECT_LE(n20, 21);
    EXPECT_GE(n400, 200);
    EXPECT_LE(n400, 401);
    EXPECT_EQ(last400, n400);
    EXPECT_GE(tmr_ticks(fast), n400);  // one more may be queued, not yet handled
    EXPECT_LE(tmr_ticks(fast), n400 + 1);

    tmr_stop(fast);
    int32_t again = tmr_create(400);
    tmr_setticks(again, 1000);
    int32_t first = 0;
    evt_hook([&](const tevent& e) {
        if (e.kind == ev_timertick && e.source == again && !first) first = e.data;
    });
    while (!first) sys_wait();
    EXPECT_EQ(first, 1001);
}

}  // namespace

namespace {

SDL_Window* windowtitled(const char* title) {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            if (std::string(SDL_GetWindowTitle(w)) == title) return w;
    return nullptr;
}

void pushkey(SDL_Window* w, Uint32 type, SDL_Keycode key, SDL_Scancode scan, Uint16 mod, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = static_cast<Uint8>(repeat);
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushtext(SDL_Window* w, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(w);
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    SDL_PushEvent(&e);
}

TEST(DesktopInput, SdlKeysTextMouseAndHotKeysBecomeGameEvents) {
    tactivedesktop desktop;
    ASSERT_TRUE(desktop.ok);
    tgadget win = gui_window("input test", 0, 0, 320, 200, 0, win_titlebar);
    tgadget can = gui_canvas(0, 0, 320, 200, win, 0);
    SDL_Window* w = windowtitled("input test");
    ASSERT_NE(w, nullptr);
    constexpr int32_t togglepanel = ev_user + 0x100;
    evt_hotkey(88, mod_alt, ev_windowclose, win);
    evt_hotkey(27, 0, togglepanel, can);
    std::vector<tevent> seen;
    evt_hook([&](const tevent& e) {
        if (e.kind != ev_windowactivate && e.kind != ev_gadgetpaint && e.kind != ev_mouseenter)
            seen.push_back(e);
    });
    sys_poll();
    seen.clear();

    pushkey(w, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    pushkey(w, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 1);
    pushtext(w, "\xc3\xa9\xe2\x82\xac");  // é is typed, the euro sign has no Latin-1 code
    pushkey(w, SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0);
    pushkey(w, SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);  // hot key: no key, no 'x'
    pushtext(w, "x");
    pushkey(w, SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    pushkey(w, SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0);
    pushkey(w, SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0);
    pushkey(w, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);  // Enter types a character too
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.windowID = SDL_GetWindowID(w);
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 30;
    m.button.y = 40;
    SDL_PushEvent(&m);
    sys_poll();

    struct twant {
        int32_t kind, source, data, mods;
    } want[] = {
        {ev_keydown, can, 'A', mod_shift},   {ev_keyrepeat, can, 'A', mod_shift},
        {ev_keychar, can, 0xE9, 0},          {ev_keyup, can, 'A', 0},
        {ev_windowclose, win, 'X', mod_alt}, {togglepanel, can, 27, 0},
        {ev_keydown, can, 13, 0},            {ev_keychar, can, 13, 0},
        {ev_mousedown, can, 2, -1},
    };
    ASSERT_EQ(seen.size(), std::size(want));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, want[i].kind) << i;
        EXPECT_EQ(seen[i].source, want[i].source) << i;
        EXPECT_EQ(seen[i].data, want[i].data) << i;
        if (want[i].mods >= 0) {
            EXPECT_EQ(seen[i].mods, want[i].mods) << i;
        }
    }
    EXPECT_EQ(seen.back().x, 30);
    EXPECT_EQ(seen.back().y, 40);
}

TEST(DesktopInput, CanvasFollowsTheMainWindowAndPaintsOnRequest) {
    tactivedesktop desktop;
    ASSERT_TRUE(desktop.ok);
    tgadget win = gui_window("paint test", 0, 0, 320, 200, 0, win_titlebar | win_resizable);
    tgadget can = gui_canvas(0, 0, 320, 200, win, 0);
    gui_layout(can, edge_aligned, edge_aligned, edge_aligned, edge_aligned);
    int paints = 0;
    evt_hook([&](const tevent& e) { paints += e.kind == ev_gadgetpaint && e.source == can; });
    sys_poll();
    paints = 0;
    gui_redraw(can);
    gui_redraw(can);  // requests made before the paint arrives make one paint
    sys_poll();
    EXPECT_EQ(paints, 1);
    gui_shape(win, 0, 0, 400, 260);
    int32_t cw = 0, ch = 0;
    gui_graphics(can, cw, ch);
    EXPECT_EQ(cw, 400);
    EXPECT_EQ(ch, 260);
}

}  // namespace
