// The desktop backend's event queue and its periodic timers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "platform/platform.hpp"

// Events in arrival order, waiting to be passed to the game's hook.
class teventqueue final {
public:
    void push(const tevent& e) { q.push_back(e); }
    bool pop(tevent& e);
    bool empty() const { return q.empty(); }
    size_t size() const { return q.size(); }
    bool contains(int32_t kind, int32_t source) const;
    void remove(int32_t kind, int32_t source);  // every queued event of that kind and source
    void dropmove();                            // the newest queued mouse move, if any

private:
    std::deque<tevent> q;
};

// Periodic timers on one clock (nanoseconds, any origin). Deadlines are computed from the
// start so the rate never drifts; when the program falls behind, missed ticks are skipped
// instead of queued. A timer created at the same rate right after another was stopped
// continues the stopped one's schedule: the game re-creates its frame timer on every tick,
// and starting each one a full period after its creation would slow the frame rate by the
// time the game spends per tick.
class ttimerset final {
public:
    void create(int32_t handle, float hz, int64_t now);
    void stop(int32_t handle, int64_t now);
    bool exists(int32_t handle) const { return timers.count(handle) != 0; }
    int32_t ticks(int32_t handle) const;
    void setticks(int32_t handle, int32_t ticks);

    // Passes every due tick to emit(handle, tick count). A timer whose previous tick still
    // waits in the queue (pending says so) skips this one.
    void fire(int64_t now, const std::function<bool(int32_t)>& pending,
              const std::function<void(int32_t, int32_t)>& emit);
    // The earliest deadline, or INT64_MAX without timers.
    int64_t nextdeadline() const;

private:
    struct ttimer {
        double period = 0;   // nanoseconds
        int64_t start = 0;   // time of tick 0 of the schedule
        int64_t index = 1;   // number of the next scheduled tick
        int32_t ticks = 0;   // ticks emitted (or set)
        float hz = 0;
        int64_t next() const { return start + static_cast<int64_t>(static_cast<double>(index) * period); }
    };
    struct tstopped {
        float hz = 0;
        int64_t at = 0;     // when it was stopped
        int64_t next = 0;   // its next deadline
        bool valid = false;
    };
    std::map<int32_t, ttimer> timers;
    tstopped laststop;
};
