// Fuzz target: the "combinations" and "worldcraft" sections (two parts of the input), in place
// of the game's recipes, checked against the game's own items and buildings.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzsections.hpp"
#include "items/tcombination.hpp"
#include "items/tinventory.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzreadgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's items stay; only the recipes start empty.
    tcombination::combinations().clear();
    tworldcombi::worldcombinations().clear();
    const tstreamref def = fuzzsections("combinations", "worldcraft", data, size);
    tinventory::init(def);
    tcombination::check(def);
    return 0;
}
