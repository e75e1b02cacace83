// Each item kind's way to its settings in the definitions in force.
#include "items/titemdefs.hpp"

#include "items/titemtransform.hpp"

// The definition and recipe lists live inside the value in force, so renewing that value empties
// them all.
std::vector<titemref>& titem::itemdefs() { return itemkinddefs().defs; }
std::vector<std::shared_ptr<tcombination>>& tcombination::combinations() { return itemkinddefs().recipes; }
std::vector<std::shared_ptr<tworldcombi>>& tworldcombi::worldcombinations() { return itemkinddefs().worldrecipes; }

namespace {

// The last definition of class T, null when none.
template <class T>
titemref lastof() {
    // Searches from the back, so the later definition wins. dynamic_pointer_cast also matches
    // kinds derived from T.
    const auto& defs = titem::itemdefs();
    for (auto it = defs.rbegin(); it != defs.rend(); ++it)
        if (std::dynamic_pointer_cast<T>(*it)) return *it;
    return nullptr;
}

}  // namespace

// Both return null when no definition of that kind was read.
titemref transformitem() { return lastof<titemtransform>(); }
titemref demolishitem() { return lastof<titemdemolish>(); }

// Each accessor returns its kind's part of the value in force. initin writes through these, so a
// renewed value restarts every kind from its defaults.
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
