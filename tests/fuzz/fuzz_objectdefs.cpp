// Fuzz target: the "objects" section alone, in place of the game's object kinds, with the
// checks that follow it at start-up (the castaway's block, the animals, the buildings).
#include <cstddef>
#include <cstdint>

#include "app/startup.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "fuzz/fuzzsections.hpp"
#include "items/titembuilding.hpp"
#include "objects/tobj.hpp"
#include "objects/tobjdefs.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzreadgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    renewobjdefs();
    const tstreamref def = fuzzsection("objects", data, size);
    tobj::init(def);
    tplayerobj::checkdefs(def);
    tnpcobj::checkdefs(def);
    titembuilding::checkdefs(def);
    return 0;
}
