// Changing the language while a game runs: the world goes through memory under new definitions.
#pragma once

#include <cstdint>

#include "platform/stream.hpp"

// Reads the definition file def in place of old, the one the running world was made with.
// The world is saved to memory with the save code, every definition is cleared and read
// again from def (the status texts first, as at start-up), and the world is loaded back:
// both language files define the same ids, biomes and recipes in the same order, so the
// saved world is valid under either. What the player had that a save file does not keep
// (the random generator, the wind, the tick rate, the music's pause, the castaway's warning
// latches) is carried over. 1 when the world now runs under def; 0 when the world could not
// be saved or its load under def was refused, and then old is read again and the world is
// loaded back as it was. With an empty world only the definitions are read; before there
// is a world, only the status texts.
int32_t rereaddefinitions(const tstreamref& def, const tstreamref& old);
