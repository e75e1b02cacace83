// Each item kind's way to its settings in the definitions in force.
#include "items/titemdefs.hpp"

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
