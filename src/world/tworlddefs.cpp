// The world's settings of the definitions in force.
#include "world/tworlddefs.hpp"

namespace {

std::unique_ptr<tworlddefs>& current() {
    static std::unique_ptr<tworlddefs> defs = std::make_unique<tworlddefs>();
    return defs;
}

}  // namespace

tworlddefs& worlddefs() { return *current(); }

void renewworlddefs() { current() = std::make_unique<tworlddefs>(); }

train::tkinddefs& train::cls() { return worlddefs().weather; }
