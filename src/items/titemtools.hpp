// Tools that act on the castaway's tile: the bare hand, the axe, the fishing rod and the weapon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

class tobj;
class ttileobj;

// Most tools check the tile in `use()`, play a sound and start a timed wait with a caption;
// `afterwait()` then gives the result. Their settings are class-wide: any definition of the
// kind sets them, the last line wins.

// The bare hand: uses what stands on the tile, else drinks where there is water, else
// searches the tile (its tree, or the ground of its four corners).
class titemhand final : public titem {
public:
    // The settings of the hands, read from their definition block.
    struct tkinddefs {
        tsmp searchsound, drinksound;
        tsmp ahhsound;          // a drink done (the axe plays it too)
        int32_t drinkduration = 0;  // ticks
        float thirst = 0;       // added to the thirst meter's value by one drink
        std::string msgfinditem, msgnofinditem, msgdrink, msgsearch;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void use() override;
    void afterwait() override;

    // The castaway can drink from this object: a river, a well (wind pump, spring) or a
    // watered irrigation channel.
    static bool drinkable(const tobj& o);

private:
    void searchground(const ttileobj& t);
};

// The axe fells the tile's standing tree: its wood, and from some trees a drink.
class titemaxe final : public titem {
public:
    // The settings every axe shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;
        std::string msgsmallplant, msgfinditem, msgchop;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void use() override;
    void afterwait() override;
};

// The fishing rod catches from the sea, the shallows or a river.
class titemfishing final : public titem {
public:
    // The settings every fishing rod shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;
        std::vector<int32_t> finditem;  // pairs (item id, percent), tried last first
        std::string msgfishing, msgnofishing, msgcatch, msgnocatch;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force
    // Once every item is read: catches no definition has are reported on stderr and left out.
    static void checkdefs(const tstreamref& s);

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void use() override;
    void afterwait() override;
};

// The weapon: the castaway strikes.
class titemweapon final : public titem {
public:
    titemref newinstance() const override;
    void use() override;
};

// Shared by the tools.
namespace tooluse {
// The castaway's tile, or null (no castaway, or off the grid).
ttileobj* tile();
// The objects of the tile as they stand now, minus those already on their way out. Uses
// may add objects to the tile (a lit bonfire puts up its light): callers walk this copy.
std::vector<std::shared_ptr<tobj>> standing(const ttileobj& t);
// The item goes to the castaway's inventory and the message, with "@1" the item's name,
// tells of it with menu sound 1; with full hands nothing is taken and the castaway is told so.
void found(int32_t id, const std::string& msg);
}  // namespace tooluse
