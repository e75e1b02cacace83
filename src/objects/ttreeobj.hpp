// Trees: growth from a sapling, fruit, seedlings nearby, old age and the fall, sway and shadow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// A tree grows while `growth` < 1, then counts the days since it grew up on top of that 1.
// Each time growth passes `nextseed` it may bear fruit and drop a seedling nearby (while the
// island has fewer trees than its limit); past `maxage` it falls. A fall runs for some ticks
// (`chopped` is its speed) before the tree leaves the world.
class ttreeobj final : public tobj {
public:
    ttreeobj();
    ~ttreeobj() override;

    std::shared_ptr<timganim2> img;  // frame 0 plain, frame 1 with fruit; shared per definition
    int32_t flips = 1;               // +1 or -1: mirrored at random when placed
    int32_t probability = 0;         // percent per tile that generation places this kind
    int32_t maxage = 0;              // growth at which the tree falls
    float nextseed = 1.0f;           // growth of the next seeding
    float seedage = 0;               // growth between seedings; infinite: seeds once
    float growthrate = 0;            // growth per tick while a sapling
    float growth = 0;                // 0..1 growing; then 1 + days since it grew up
    int32_t chopitem = 0;            // item id a felled grown tree gives; 0 none
    int32_t fruititem = 0;           // item id of the fruit
    int32_t thirst = 0;              // added to the thirst meter's modifier when felled grown
    std::vector<int32_t> finditem;   // pairs (item id, percent) for a search by hand
    float chopped = 0;               // 0 standing; the fall's speed once falling
    float rot = 0;                   // degrees: sway while standing, the fall's angle after

    // Class-wide settings; for each, the last definition that sets it wins.
    static std::vector<std::shared_ptr<ttreeobj>>& treedefs();  // every tree definition
    // The settings every tree shares, read from the definition blocks.
    struct tkinddefs {
        tsmp timbersound;        // a tree starts to fall
        int32_t soundradius = 4;  // tiles (Manhattan) within which the fall is heard
        int32_t seeds = 0;        // seedings in a tree's adult life, for later "maxage"
        int32_t seeditem = 0;     // item id a search gives when it finds nothing else
        std::string msgsmallplant, msgfinditem, msgnofinditem;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // The day change: one tree of a random kind on the first free tile of a random row.
    static void nightupd();

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void destroy() override;  // starts the fall; the tree goes when the fall ends
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updt() override;
    void draw() override;

    // The bare-hand search of this tile's tree by the user (the player or an animal). A
    // sapling gives nothing; fruit goes first (an animal eats it); the player may then find
    // one of `finditem`, else a seedling (the class-wide seed item). What the player finds
    // goes to the inventory, with a message; with full hands it stays where it was (the fruit
    // on the tree) and the player is told so. Returns the item id found, 0 for none.
    int32_t harvest(const tobjref& user);

    int32_t frames() const;           // frames of the picture; 0 without one
    // Moves `nextseed` past the seedings a tree of its `growth` has already had (a tree
    // that generation gives an age).
    void catchup();

private:
    void seed();                      // one seeding: fruit, and a seedling nearby
    void fall();                      // one tick of the fall
};
