// The frame contract's schedule.
#include "app/tschedule.hpp"

#include <algorithm>

#include "support/globals.hpp"
#include "world/tgame.hpp"

void tschedule::tick(int64_t tick, int32_t hz) const {
    if (running) {
        if (play) play();
        if (game) game->updt();
        // The rate read after the update replaces the caller's hz, so the frame and slow checks
        // below follow a rate change within the same tick.
        hz = rate();
        if (retime) retime(hz, tick);
    }
    if (frame) frame(framedue(hz, tick));
    if (!slowdue(hz, tick)) return;
    if (running && game) game->upds();
    if (slow) slow();
}

int32_t tschedule::rate() { return game && game->held() ? awakerate : tickrate; }

// At hz 200 a frame falls on every tenth tick, 20 a second; max keeps the divisor at 1 or more for
// rates under 20.
bool tschedule::framedue(int32_t hz, int64_t tick) { return tick % std::max(1, hz / (hz == sleeprate ? 10 : 20)) == 0; }

bool tschedule::slowdue(int32_t hz, int64_t tick) { return tick % std::max(1, hz / 10) == 0; }
