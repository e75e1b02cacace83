// Fuzz target: the "biomes" and "biometransitions" sections (two parts of the input), read in
// place of the game's; the tile textures are not composed from them (the whole-file target
// composes them).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzzsections.hpp"
#include "world/ttileobj.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzreadgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tbiometransref> masks;
    int32_t first = -1, post = -1;
    ttileobj::readbiomes(fuzzsections("biomes", "biometransitions", data, size), masks, first, post);
    return 0;
}
