// The class-wide settings of every item kind, read from the "items" section, as one value.
#pragma once

#include "items/tcombination.hpp"
#include "items/titembuilding.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemhammer.hpp"
#include "items/titemseed.hpp"
#include "items/titemtools.hpp"
#include "items/titemtorch.hpp"
#include "support/tdeflist.hpp"

// Each kind reaches its own part through its `cls()`. A new reading of the definitions starts
// from a new value (`renewitemkinddefs`), so nothing of an earlier file is left over or read twice,
// and a kind that gains a setting needs no reset of its own.
struct titemdefs {
    tdeflist<titem> defs;                // every definition, in file order (`titem::itemdefs()`)
    tdeflist<tcombination> recipes;      // the section "combinations", in file order
    tdeflist<tworldcombi> worldrecipes;  // the section "worldcraft", in file order
    int32_t cellsize = 64;               // an inventory cell's pixels (`tinventory::cellsize`)
    titemhand::tkinddefs hand;
    titemaxe::tkinddefs axe;
    titemfishing::tkinddefs fishing;
    titemhammer::tkinddefs hammer;
    titemdemolish::tkinddefs demolish;
    titembuilding::tkinddefs building;
    titemfood::tkinddefs food;
    titemtorch::tkinddefs torch;
    titemclothing::tkinddefs clothing;
    titemseed::tkinddefs seed;
    tcombination::tkinddefs recipe;

    bool operator==(const titemdefs&) const = default;
};

// The settings of the definitions in force (a part of `definitions()`).
titemdefs& itemkinddefs();
// Puts a new, empty value in place of the old one, before the definitions are read again.
void renewitemkinddefs();
