// What the definition file gives the screens below the world, as one value.
#pragma once

#include <vector>

#include "environment/tsnd.hpp"
#include "platform/platform.hpp"

// A part of the definitions in force: a new reading starts from a new value, so a language
// switch leaves no sound read twice and no picture of the other file.
struct tenvdefs {
    timage titleimg;               // the title picture over the loading bar ("titlefile")
    std::vector<tsmp> menusounds;  // the message box's opening sounds ("menusound")
    bool operator==(const tenvdefs&) const = default;
};

// The part of the definitions in force (kept with the world's definitions, which own it).
tenvdefs& envdefs();
