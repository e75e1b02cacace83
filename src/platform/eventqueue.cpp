// The desktop backend's event queue and periodic timers.
#include "platform/eventqueue.hpp"

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

bool teventqueue::pop(tevent& e) {
    if (q.empty()) return false;
    e = q.front();
    q.pop_front();
    return true;
}

bool teventqueue::contains(int32_t kind, int32_t source) const {
    return std::any_of(q.begin(), q.end(),
                       [&](const tevent& e) { return e.kind == kind && e.source == source; });
}

void teventqueue::remove(int32_t kind, int32_t source) {
    std::erase_if(q, [&](const tevent& e) { return e.kind == kind && e.source == source; });
}

void teventqueue::dropmove() {
    auto it = std::find_if(q.rbegin(), q.rend(),
                           [](const tevent& e) { return e.kind == ev_mousemove; });
    if (it != q.rend()) q.erase(std::next(it).base());
}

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
    laststop = {it->second.hz, now, it->second.next(), true};
    timers.erase(it);
}

int32_t ttimerset::ticks(int32_t handle) const {
    auto it = timers.find(handle);
    return it == timers.end() ? 0 : it->second.ticks;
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
