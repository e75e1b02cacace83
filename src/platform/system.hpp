// The time and system interface: clock, periodic timers and the program's end.
#pragma once

#include <cstdint>

// Implemented by the desktop's real clock (tsysclock) and by the headless backend, whose
// time moves only when a test says so. Timer ticks arrive as ev_timertick events whose data
// is the timer's running count.
class tsystem {
public:
    virtual ~tsystem() = default;

    virtual int32_t sys_millisecs() = 0;
    // A timer emitting hz ticks a second; its handle is the source of its events.
    virtual int32_t tmr_create(float hz) = 0;
    virtual void tmr_stop(int32_t timer) = 0;
    virtual int32_t tmr_ticks(int32_t timer) = 0;
    virtual void tmr_setticks(int32_t timer, int32_t ticks) = 0;
    virtual void sys_end(int32_t code) = 0;  // ends the program (headless: records the request)
};
