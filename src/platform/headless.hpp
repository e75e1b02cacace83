// The headless backend: no display and no sound device. Drawing and sound are recorded,
// time, input and timer ticks are injected by the test that owns it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawrecorder.hpp"
#include "platform/padinput.hpp"
#include "platform/platform.hpp"
#include "platform/soundrecorder.hpp"

struct tfilerequest {
    std::string title, filter, path;
    bool save = false;
};

// Its drawing layer is the recorder, its sound the channel recorder; it is its own window
// system (every gadget is a record only, shown nowhere) and its own clock.
class theadless final : public tplatform,
                        public tdrawrecorder,
                        public tsoundrecorder,
                        private twindows,
                        private tgadgetview,
                        private tsystem {
public:
    theadless();
    ~theadless() override;

    // ---- What tests read, set and clear (draws, state: tdrawrecorder; drivers, driver,
    // channels, channel(): tsoundrecorder)
    tgadget target = 0;                 // canvas made current by gui_graphics
    tgadget focused = 0;
    int32_t millisecs = 0;              // sys_millisecs; advance() moves it and ticks timers
    // sys_millisecs reads the steady clock instead: a program that runs headless for real
    // (the simulation) measures its own speed.
    bool realclock = false;
    std::string requestpath;            // what sys_requestfile answers
    std::vector<tfilerequest> requests; // every sys_requestfile call
    std::vector<std::pair<std::string, bool>> notices;  // sys_notify text and serious flag
    std::optional<int32_t> endcode;     // set by sys_end
    std::string apptitle;               // gui_settitle
    int32_t ptrx = 0, ptry = 0;
    bool ptrshown = true;
    tworkarea workarea{0, 0, 1920, 1040};
    // Game controllers: a test plugs them in, presses, pushes and pulls them out here; their
    // key events come from the canvas made current by gui_graphics.
    tpadinput pads{events};

    // ---- Test controls
    // Moves the clock on; every running timer queues the ticks that fall due, in time order.
    void advance(int32_t ms);
    // Queues n ticks of a timer at once, whatever its rate.
    void tick(int32_t timer, int32_t n = 1);
    // Queues an event as if it came from the system (hot keys are translated here).
    void inject(const tevent& e);
    // A user's action on a gadget: the model follows, then the gadget-action event is queued.
    void press(tgadget g);                          // button; check boxes and radios toggle
    void setvalue(tgadget g, int32_t v);            // slider
    void choose(tgadget g, int32_t index);          // combo
    void type(tgadget g, const std::string& text);  // text field
    size_t pending() const { return events.queue.size(); }
    // The gadget's record; a blank scratch record for an unknown handle.
    tgadgetrec& gadget(tgadget g);
    // The game's own calls, for tests that hold the backend rather than the free functions.
    void sys_poll() { ::sys_poll(); }
    void evt_hook(std::function<void(const tevent&)> hook) { ::evt_hook(std::move(hook)); }

private:
    struct ttimer {
        float hz = 0;
        int32_t ticks = 0;      // the count tmr_ticks reports (tmr_setticks changes it)
        int64_t elapsed = 0;    // ms run since creation
        int64_t scheduled = 0;  // ticks emitted on schedule since creation
        bool running = true;
    };

    // twindows: input comes only from the test, so there is never anything to wait for.
    tgadgetview* viewfor(const tgadgetrec& r) override;
    void pump() override {}
    bool block() override { return false; }
    void ptr_move(int32_t x, int32_t y) override;
    void ptr_show(bool on) override;
    tworkarea sys_workarea() override;
    void sys_notify(const std::string& text, bool serious) override;
    std::string sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                const std::string& path) override;
    void gui_settitle(const std::string& title) override;

    // tgadgetview: the records are all there is; only focus, target and maximize act.
    void made(tgadgetrec&) override {}
    void unmade(tgadgetrec& r) override;
    void update(tgadgetrec& r, tgadgetpart part) override;

    // tsystem
    int32_t sys_millisecs() override;
    int32_t tmr_create(float hz) override;
    void tmr_stop(int32_t timer) override;
    int32_t tmr_ticks(int32_t timer) override;
    void tmr_setticks(int32_t timer, int32_t ticks) override;
    void sys_end(int32_t code) override;

    std::map<int32_t, ttimer> timers;
    tgadgetrec blank;  // what gadget() hands out for an unknown handle
};
