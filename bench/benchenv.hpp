// What every benchmark shares: one backend for the whole run and islands of the game's own data.
#pragma once

#include <cstdint>

constexpr int32_t benchcanvasw = 1280, benchcanvash = 720;

// The desktop backend with a hidden main window and a 1280 x 720 canvas (the global `canvas`)
// when OpenGL works, else the headless backend with a canvas record of that size. Chosen
// once: a second backend in the same run would orphan the pictures the first one made.
// True when the desktop backend runs.
bool benchdesktop();

// An n x n island generated from the English definition file (read once, with the game's
// own start-up readers) at the options panel's default densities: rivers, boulders, trees,
// the wreck and the castaway, whom the camera follows at zoom 1.
void benchisland(int32_t n, uint32_t seed);
// One world tick of an unattended island: any box that waits for an answer is answered first.
void benchtick();
// Every tile revealed, as if the castaway had explored the whole island.
void benchrevealall();

// Objects on the grid and in the bucket, and the trees among them.
int64_t benchobjects();
int64_t benchtrees();
