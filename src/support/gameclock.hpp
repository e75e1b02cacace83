// The game clock's units, for the world that keeps the time and for whatever turns a length
// of time in a definition file into ticks.
#pragma once

#include <cstdint>

namespace gameclock {

inline constexpr int32_t secondspertick = 5;  // a tick is five seconds of the day
inline constexpr int32_t secondsperday = 86400;
inline constexpr int32_t ticksperminute = 60 / secondspertick;
inline constexpr int32_t ticksperhour = 3600 / secondspertick;
inline constexpr int32_t ticksperday = secondsperday / secondspertick;

}  // namespace gameclock
