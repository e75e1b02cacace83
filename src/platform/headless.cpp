// The headless backend: injected time, timers and input; gadgets that are records only.
#include "platform/headless.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

// The sound recorder reads the injected millisecs clock, and the pads read the current graphics
// target.
theadless::theadless() : tsoundrecorder([this] { return millisecs; }) {
    attach(this, this, this, this);
    pads.source = [this] { return target; };
}

// The records go while this view still exists.
theadless::~theadless() { gadgets.clear(); }

// ---------------------------------------------------------------------------------------
// Test controls

void theadless::advance(int32_t ms) {
    // Each running timer with a positive rate gains ms of elapsed time. Tick k falls due k*1000/hz
    // ms after the timer started, and every tick up to the new elapsed time is queued with its
    // time inside this interval. At 60 Hz, going from 0 to 20 ms gives last=1, so tick 1 at 16.67
    // ms; the next 20 ms gives tick 2 at 33.33-20=13.33 ms.
    if (ms <= 0) return;
    struct tdue {
        double at;  // ms into this interval
        int32_t timer;
    };
    std::vector<tdue> due;
    for (auto& [handle, t] : timers) {
        if (!t.running || t.hz <= 0) continue;
        const int64_t start = t.elapsed;
        t.elapsed += ms;
        const auto last = static_cast<int64_t>(std::floor(static_cast<double>(t.elapsed) * t.hz / 1000.0));
        for (int64_t k = t.scheduled + 1; k <= last; ++k) {
            due.push_back({static_cast<double>(k) * 1000.0 / t.hz - static_cast<double>(start), handle});
        }
        // max keeps the count of scheduled ticks from going backwards.
        t.scheduled = std::max(t.scheduled, last);
    }
    // Ticks of several timers interleave as they would in real time.
    std::stable_sort(due.begin(), due.end(), [](const tdue& a, const tdue& b) { return a.at < b.at; });
    for (const tdue& d : due) tick(d.timer, 1);
    // The clock moves only after the ticks are queued; refresh then runs at the new time.
    millisecs += ms;
    refresh();
}

void theadless::tick(int32_t timer, int32_t n) {
    const auto it = timers.find(timer);
    if (it == timers.end()) return;
    // Each tick raises the timer's count and queues that count as the event's data; an unknown
    // timer is ignored.
    for (int32_t i = 0; i < n; ++i) events.push(ev_timertick, timer, ++it->second.ticks);
}

void theadless::inject(const tevent& e) {
    // A key-down that matches a hot key is consumed, as the GTK windows do; everything else is
    // queued.
    if (e.kind == ev_keydown && events.hotkey(e.data, e.mods)) return;
    events.queue.push(e);
}

void theadless::press(tgadget g) {
    const tgadgetrec* r = gadgets.find(g);
    if (!r) return;
    // A checkbox flips its state, a record for which radio() holds is set to 1, and anything else
    // is clicked. An unknown handle is ignored.
    if (r->kind == tgadgetkind::button && r->buttonkind() == but_checkbox) {
        gadgets.userstate(g, r->state ? 0 : 1);
    } else if (r->radio()) {
        gadgets.userstate(g, 1);
    } else {
        gadgets.userclick(g);
    }
}

void theadless::setvalue(tgadget g, int32_t v) { gadgets.uservalue(g, v); }
void theadless::choose(tgadget g, int32_t index) { gadgets.userselect(g, index); }
void theadless::type(tgadget g, const std::string& text) { gadgets.usertext(g, text); }

tgadgetrec& theadless::gadget(tgadget g) {
    if (tgadgetrec* r = gadgets.find(g)) return *r;
    // An unknown handle gives a shared blank record that is reset on each such call, so writes to
    // it are lost.
    blank = tgadgetrec{};
    return blank;
}

// ---------------------------------------------------------------------------------------
// Window system and gadget view

tgadgetview* theadless::viewfor(const tgadgetrec&) { return this; }

void theadless::unmade(tgadgetrec& r) {
    // Clears the target and the focus if they refer to the removed record.
    if (target == r.handle) target = 0;
    if (focused == r.handle) focused = 0;
}

void theadless::update(tgadgetrec& r, tgadgetpart part) {
    switch (part) {
        case tgadgetpart::focus:
            focused = r.handle;
            break;
        case tgadgetpart::graphics:
            target = r.handle;
            // The viewport follows the record's size only while it is still 0x0.
            if (state.vw == 0 && state.vh == 0) gfx_viewport(0, 0, r.w, r.h);
            break;
        case tgadgetpart::maximized:  // takes the work area, as a window on the desktop would
            // The record takes the whole injected work area.
            r.x = workarea.left;
            r.y = workarea.top;
            r.w = workarea.right - workarea.left;
            r.h = workarea.bottom - workarea.top;
            break;
        default:
            break;
    }
}

void theadless::ptr_move(int32_t x, int32_t y) {
    ptrx = x;
    ptry = y;
}
void theadless::ptr_show(bool on) { ptrshown = on; }
tworkarea theadless::sys_workarea() { return workarea; }

void theadless::sys_notify(const std::string& text, bool serious) {
    notices.emplace_back(text, serious);
}

std::string theadless::sys_requestfile(const std::string& title, const std::string& filter,
                                       bool save, const std::string& path) {
    requests.push_back(tfilerequest{title, filter, path, save});
    return requestpath;
}

void theadless::gui_settitle(const std::string& title) { apptitle = title; }

// ---------------------------------------------------------------------------------------
// Clock and timers

int32_t theadless::sys_millisecs() {
    // Unless realclock is set, the clock is the injected count that advance moves.
    if (!realclock) return millisecs;
    // From the first reading on, so the count stays small for weeks.
    static const auto start = std::chrono::steady_clock::now();
    const auto since = std::chrono::steady_clock::now() - start;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int32_t theadless::tmr_create(float hz) {
    const int32_t handle = events.newhandle();
    ttimer t;
    t.hz = hz;
    timers[handle] = t;
    return handle;
}

// Stopping keeps the tick count, which tmr_ticks still reports.
void theadless::tmr_stop(int32_t timer) {
    const auto it = timers.find(timer);
    if (it != timers.end()) it->second.running = false;
}

int32_t theadless::tmr_ticks(int32_t timer) {
    const auto it = timers.find(timer);
    return it == timers.end() ? 0 : it->second.ticks;
}

void theadless::tmr_setticks(int32_t timer, int32_t ticks) {
    const auto it = timers.find(timer);
    if (it != timers.end()) it->second.ticks = ticks;
}

// The exit code is only recorded.
void theadless::sys_end(int32_t code) { endcode = code; }
