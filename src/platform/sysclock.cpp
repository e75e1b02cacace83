// The desktop's time: steady clock, timers and the program's end.
#include "platform/sysclock.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

int64_t tsysclock::nowns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void tsysclock::fire() {
    timers.fire(
        nowns(), [this](int32_t h) { return events.queue.contains(ev_timertick, h); },
        [this](int32_t h, int32_t ticks) { events.push(ev_timertick, h, ticks); });
}

int32_t tsysclock::sys_millisecs() {
    return static_cast<int32_t>(static_cast<uint32_t>(nowns() / 1'000'000));
}

int32_t tsysclock::tmr_create(float hz) {
    const int32_t h = events.newhandle();
    timers.create(h, hz, nowns());
    return h;
}

void tsysclock::tmr_stop(int32_t timer) {
    timers.stop(timer, nowns());
    events.queue.remove(ev_timertick, timer);
}

int32_t tsysclock::tmr_ticks(int32_t timer) { return timers.ticks(timer); }
void tsysclock::tmr_setticks(int32_t timer, int32_t ticks) { timers.setticks(timer, ticks); }

void tsysclock::sys_end(int32_t code) {
    std::fflush(nullptr);
    std::exit(code);  // the backend itself is torn down with the other statics
}

// ---------------------------------------------------------------------------------------
// The timer set

void ttimerset::create(int32_t handle, float hz, int64_t now) {
    if (!(hz > 0)) hz = 1;  // a zero or negative rate would never tick; keep the timer alive
    ttimer t;
    t.hz = hz;
    t.period = 1e9 / hz;
    t.start = now;
    // Continue the schedule of a timer of the same rate stopped less than a period ago.
    if (laststop.valid && laststop.hz == hz && now - laststop.at <= t.period &&
        now - laststop.next < t.period)
        t.start = laststop.next - static_cast<int64_t>(t.period);
    laststop.valid = false;
    timers[handle] = t;
}

void ttimerset::stop(int32_t handle, int64_t now) {
    auto it = timers.find(handle);
    if (it == timers.end()) return;
    laststop = {it->second.hz, now, it->second.next(), true, handle, it->second.ticks};
    timers.erase(it);
}

int32_t ttimerset::ticks(int32_t handle) const {
    auto it = timers.find(handle);
    if (it != timers.end()) return it->second.ticks;
    return handle != 0 && handle == laststop.handle ? laststop.ticks : 0;
}

void ttimerset::setticks(int32_t handle, int32_t ticks) {
    auto it = timers.find(handle);
    if (it != timers.end()) it->second.ticks = ticks;
}

void ttimerset::fire(int64_t now, const std::function<bool(int32_t)>& pending,
                     const std::function<void(int32_t, int32_t)>& emit) {
    // Handles first: emit may stop or create timers.
    std::vector<int32_t> due;
    for (auto& [handle, t] : timers)
        if (now >= t.next()) due.push_back(handle);
    for (int32_t handle : due) {
        auto it = timers.find(handle);
        if (it == timers.end()) continue;
        ttimer& t = it->second;
        bool skip = pending(handle);
        ++t.index;
        if (t.next() <= now)  // more than one period behind: skip to the next deadline ahead
            t.index = static_cast<int64_t>(static_cast<double>(now - t.start) / t.period) + 1;
        if (skip) continue;
        ++t.ticks;
        emit(handle, t.ticks);
    }
}

int64_t ttimerset::nextdeadline() const {
    int64_t best = INT64_MAX;
    for (auto& [handle, t] : timers) best = std::min(best, t.next());
    return best;
}
