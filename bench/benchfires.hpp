// Bonfires for the benchmarks: lit, in view, with their smoke risen.
#pragma once

#include <cstdint>

// The 150 x 150 benchmark island (benchisland, seed 1) with n lit bonfires that never burn
// out on a lattice of every second tile around the castaway (10 across, 5 down: all in a
// 1280 x 720 view at zoom 1), every tile revealed, the smoke risen, at 22:00.
void benchbonfires(int32_t n);
// Smoke puffs alive.
int32_t benchparticles();
