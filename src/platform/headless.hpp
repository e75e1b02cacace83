// The headless backend: no display and no sound device. Drawing is recorded, time, input and
// timer ticks are injected by the test that owns it.
#pragma once

#include "platform/platform.hpp"
// (the helper that builds this backend fills in the class; see its brief)
