// The class-wide settings of every object kind, read from the "objects" section, as one value.
#pragma once

#include <cstdint>

#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tcornfieldobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tfishbasketobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/ttaikodrumobj.hpp"
#include "objects/ttentobj.hpp"
#include "objects/ttreehouseobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/tdeflist.hpp"

// Each kind reaches its own part through its `cls()`. A new reading of the definitions starts
// from a new value (`renewobjdefs`), so nothing of an earlier file is left over or read twice,
// and a kind that gains a setting needs no reset of its own.
struct tobjdefs {
    tdeflist<tobj> defs;        // every definition, in file order (`tobj::defs()`)
    tdeflist<ttreeobj> trees;   // the tree definitions (`ttreeobj::treedefs()`)
    tdeflist<tnpcobj> npcs;     // the usable animal definitions (`tnpcobj::npcdefs()`)
    int32_t defaultbiomes = 0;      // "defaultbiomes" of the section
    int32_t defaultwaterlevel = 0;  // "defaultwaterlevel" of the section
    tbonfireobj::tkinddefs bonfire;
    tinventoryobj::tkinddefs inventory;
    tchestobj::tkinddefs chest;
    tconstructionobj::tkinddefs construction;
    tcornfieldobj::tkinddefs cornfield;
    temitterobj::tkinddefs emitter;
    tfishbasketobj::tkinddefs fishbasket;
    tirrigationobj::tkinddefs irrigation;
    tlightobj::tkinddefs light;
    triverobj::tkinddefs river;
    ttaikodrumobj::tkinddefs drum;
    ttentobj::tkinddefs tent;
    ttreehouseobj::tkinddefs treehouse;
    ttreeobj::tkinddefs tree;
    tplayerobj::tkinddefs player;

    bool operator==(const tobjdefs&) const = default;
};

// The settings of the definitions in force (a part of `definitions()`).
tobjdefs& objdefs();
// Puts a new, empty value in place of the old one, before the definitions are read again.
void renewobjdefs();
