// The active backend and how a backend attaches its pieces.
#include "platform/platform.hpp"

#include <cstdio>
#include <cstdlib>

namespace {
// A function-local static, so it exists on first use. plat_set replaces it, and any previous
// backend is destroyed at that point.
std::unique_ptr<tplatform>& active() {
    static std::unique_ptr<tplatform> backend;
    return backend;
}
}  // namespace

tplatform& plat() {
    if (!active()) {
        // Any use of the backend before plat_set ends the process here.
        std::fprintf(stderr, "sandreef: no platform backend was set\n");
        std::abort();
    }
    return *active();
}

void tplatform::attach(tgfx* drawing, taudio* sound, twindows* wins, tsystem* sys) {
    gfx = drawing;
    audio = sound;
    windows = wins;
    system = sys;
    // The gadget store follows the same window system as the backend.
    gadgets.setwindows(wins);
}

void plat_set(std::unique_ptr<tplatform> backend) { active() = std::move(backend); }

bool plat_active() { return active() != nullptr; }
