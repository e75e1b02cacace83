// Fuzz target: the "items" section alone, in place of the game's items, with the checks that
// follow it at start-up against the game's own objects.
#include <cstddef>
#include <cstdint>

#include "app/startup.hpp"
#include "fuzz/fuzzsections.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "items/titemdefs.hpp"
#include "items/titemtools.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzreadgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    renewitemkinddefs();
    const tstreamref def = fuzzsection("items", data, size);
    titem::init(def);
    titembuilding::checkdefs(def);
    titemfishing::checkdefs(def);
    return 0;
}
