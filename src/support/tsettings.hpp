// The player's settings: the options panel and the configuration file write them, the game reads them.
#pragma once

#include <cstdint>

// A plain record, so that no part of the game below the panel ever reads one of its widgets.
// The defaults are the panel's own; they hold while there is no panel (tests, benchmarks).
struct tsettings {
    int32_t range = 50;         // radius of the world's update window around the player, in tiles
    int32_t autosave = 1;       // save automatically at each day change
    int32_t soundson = 1;       // sounds switch
    int32_t msgson = 1;         // messages switch: off, message boxes become quick messages
    float volume = 1.0f;        // master volume, 0 to 1
    float treefactor = 1.0f;    // tree density of generation, 0 to 1
    float animalfactor = 1.0f;  // animal density of generation, 0 to 1
    float uiscale = 1.0f;       // interface scale, 0.5 to 2
    float uiscaleinv = 1.0f;    // 1 / uiscale

    void setuiscale(float scale) {
        uiscale = scale;
        uiscaleinv = 1.0f / scale;
    }
};
