// Crafting recipes: two items of the inventory combined, and an item used at a building.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "platform/stream.hpp"

class tinventory;

// An id a recipe names, with the definition line that named it: recipes are read before the
// items and objects, so they are checked once everything is read.
struct tnamedid {
    std::string key, value;  // the line
    int32_t id = 0;
    bool object = false;     // an object kind; else an item
};

// Two items dragged one onto the other, in either order, make `craft`. Each ingredient is
// used up or kept according to `destroy`; the result takes the place of one used up, or
// the first free cell when both are kept.
class tcombination {
public:
    tcombination() = default;
    virtual ~tcombination() = default;

    int32_t craft = 0;                  // id of the item produced
    int32_t duration = 0;               // ticks
    int32_t unique = 0;                 // not while the inventory holds a `craft` already
    std::array<int32_t, 2> item{};      // ids of the two ingredients
    std::array<int32_t, 2> destroy{};   // 1: the ingredient is used up
    tsmp smp;                           // when the crafting starts
    int32_t uses = 0;                   // "use" lines read
    std::vector<tnamedid> named;        // ids to check, with their lines

    // Class-wide: the recipes in file order, and the refusal while swimming (message,
    // buttons).
    static std::vector<std::shared_ptr<tcombination>>& combinations();
    // The settings every recipe shares, read from the definition blocks.
    struct tkinddefs {
        std::array<std::string, 2> msgnocraft;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // Reads the sections "combinations" and "worldcraft".
    static void init(const tstreamref& s);
    // Once items and objects are read: every recipe naming an id that no definition has
    // (or lacking an ingredient) is reported on stderr and dropped.
    static void check(const tstreamref& s);

    // The first recipe, in file order, with the dragged item's id as ingredient j and the
    // target's as ingredient 1 - j (j = 0 tried before 1); a unique recipe whose result
    // `inv` already holds does not count. Null when none matches.
    static std::shared_ptr<tcombination> match(int32_t dragged, int32_t target, const tinventory& inv, int32_t& j);
};

// An item used (or dropped outside the inventory) while standing at one of the buildings
// becomes `craft`.
class tworldcombi {
public:
    tworldcombi() = default;
    virtual ~tworldcombi() = default;

    int32_t craft = 0;               // id of the item produced
    int32_t duration = 0;            // ticks
    int32_t item = 0;                // id of the item used
    std::vector<int32_t> building;   // ids of the object kinds where it can be used
    tsmp smp;                        // when the crafting starts
    std::vector<tnamedid> named;     // ids to check, with their lines

    static std::vector<std::shared_ptr<tworldcombi>>& worldcombinations();
};
