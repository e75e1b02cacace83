// The world's settings of the "general" section (sea, sky, music, limits, weather), as one value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "environment/tsnd.hpp"
#include "platform/platform.hpp"
#include "support/timganim.hpp"
#include "world/train.hpp"
#include "world/ttiletex.hpp"

// A new reading of the definitions starts from a new value (`renewworlddefs`), so nothing of
// an earlier file is left over or read twice.
struct tworlddefs {
    std::shared_ptr<timganim2> wateranim;  // the sea
    timage skyimg;                         // sky clock disc
    int32_t skyhalfw = 0, skyhalfh = 0;    // half size of the sky disc (its handle)
    std::vector<tsmp> musicsounds;         // music pieces
    int32_t maxrain = 0;                   // rain drops at most
    int32_t maxparticles = 0;              // particles at most
    train::tkinddefs weather;
    std::vector<ttiletexref> tiletextures;  // `ttiletex::list()`
    std::vector<tbiomeref> biomes;          // `tbiome::list()`
};

// The settings of the definitions in force (a part of `definitions()`).
tworlddefs& worlddefs();
// Puts a new, empty value in place of the old one and of the screens' part (`envdefs`), which
// the same section fills, before the definitions are read again.
void renewworlddefs();
