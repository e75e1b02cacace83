// Every kind family's settings read from a definition file, owned in one place.
#pragma once

#include "environment/tenvdefs.hpp"
#include "items/titemdefs.hpp"
#include "objects/tobjdefs.hpp"
#include "world/tworlddefs.hpp"

// Everything read from a definition file lives here, lists and settings alike: a new reading
// starts from a new value, and a new world made from them starts clean by construction. The
// families reach their parts through `objdefs`, `itemkinddefs`, `worlddefs` and `envdefs`; a
// family read again alone (a fuzz entry, a test) renews only its own part.
struct tdefinitions {
    tobjdefs objects;
    titemdefs items;
    tworlddefs world;
    tenvdefs screens;
};

// The definitions in force.
tdefinitions& definitions();
// Puts a new, empty value in place of the old one, before a definition file is read again:
// nothing of the earlier file is left over or read twice.
void renewdefinitions();
