// The definitions in force, and each family's way to its part.
#include "world/tdefinitions.hpp"

#include <memory>

namespace {

std::unique_ptr<tdefinitions>& current() {
    // Created on first use, so definitions() works before any file is read.
    static std::unique_ptr<tdefinitions> defs = std::make_unique<tdefinitions>();
    return defs;
}

}  // namespace

tdefinitions& definitions() { return *current(); }

// The old object is destroyed here, so references taken earlier through these accessors must not
// be used afterwards.
void renewdefinitions() { current() = std::make_unique<tdefinitions>(); }

tobjdefs& objdefs() { return definitions().objects; }

void renewobjdefs() { definitions().objects = tobjdefs(); }

titemdefs& itemkinddefs() { return definitions().items; }

void renewitemkinddefs() { definitions().items = titemdefs(); }

tworlddefs& worlddefs() { return definitions().world; }

// The screen settings are renewed along with the world part.
void renewworlddefs() {
    definitions().world = tworlddefs();
    definitions().screens = tenvdefs();
}

tenvdefs& envdefs() { return definitions().screens; }

train::tkinddefs& train::cls() { return worlddefs().weather; }
