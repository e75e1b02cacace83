// The item kinds' settings of the definitions in force, and each kind's way to them.
#include "items/titemdefs.hpp"

#include <memory>

namespace {

std::unique_ptr<titemdefs>& current() {
    static std::unique_ptr<titemdefs> defs = std::make_unique<titemdefs>();
    return defs;
}

}  // namespace

titemdefs& itemkinddefs() { return *current(); }

void renewitemkinddefs() { current() = std::make_unique<titemdefs>(); }

titemhand::tkinddefs& titemhand::cls() { return itemkinddefs().hand; }
titemaxe::tkinddefs& titemaxe::cls() { return itemkinddefs().axe; }
titemfishing::tkinddefs& titemfishing::cls() { return itemkinddefs().fishing; }
titemhammer::tkinddefs& titemhammer::cls() { return itemkinddefs().hammer; }
titemdemolish::tkinddefs& titemdemolish::cls() { return itemkinddefs().demolish; }
titembuilding::tkinddefs& titembuilding::cls() { return itemkinddefs().building; }
titemfood::tkinddefs& titemfood::cls() { return itemkinddefs().food; }
titemtorch::tkinddefs& titemtorch::cls() { return itemkinddefs().torch; }
titemclothing::tkinddefs& titemclothing::cls() { return itemkinddefs().clothing; }
titemseed::tkinddefs& titemseed::cls() { return itemkinddefs().seed; }
tcombination::tkinddefs& tcombination::cls() { return itemkinddefs().recipe; }
