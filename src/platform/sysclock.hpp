// The desktop's time: the steady clock, periodic timers feeding the event queue, the end.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/events.hpp"
#include "platform/system.hpp"

// Periodic timers on one clock (nanoseconds, any origin). Deadlines are computed from the
// start so the rate never drifts; when the program falls behind, missed ticks are skipped
// instead of queued. A timer created at the same rate right after another was stopped
// continues the stopped one's schedule: the game re-creates its frame timer on every tick,
// and starting each one a full period after its creation would slow the frame rate by the
// time the game spends per tick. The timer stopped last still tells the count it stopped
// at: the game reads its frame timer's count during the update it stops the timer for.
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
        bool valid = false; // its schedule may still be continued
        int32_t handle = 0; // the timer stopped last, and its count
        int32_t ticks = 0;
    };
    std::map<int32_t, ttimer> timers;
    tstopped laststop;
};

// The steady clock and a timer set whose ticks go into the event queue.
class tsysclock final : public tsystem {
public:
    explicit tsysclock(tevents& events) : events(events) {}

    int64_t nowns() const;  // nanoseconds of the steady clock
    // Queues the ticks that fell due; a timer whose previous tick still waits skips one.
    void fire();
    int64_t nextdeadline() const { return timers.nextdeadline(); }  // INT64_MAX: none

    int32_t sys_millisecs() override;
    int32_t tmr_create(float hz) override;
    void tmr_stop(int32_t timer) override;  // its queued ticks go too: it never ticks again
    int32_t tmr_ticks(int32_t timer) override;
    void tmr_setticks(int32_t timer, int32_t ticks) override;
    void sys_end(int32_t code) override;

private:
    tevents& events;
    ttimerset timers;
};
