// Fuzz target: the "general" section alone, read by a new world as start-up reads it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzzsections.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"
#include "world/tworlddefs.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzreadgame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lists the general keys add to start empty, as they do before start-up reads them.
    renewworlddefs();
    game = std::make_shared<tgame>();
    game->init(fuzzsection("general", data, size));
    return 0;
}
