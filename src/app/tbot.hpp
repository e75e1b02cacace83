// The scripted castaway: a player made of code that walks, searches, drinks, eats, sleeps,
// crafts and builds through the user's own keys and mouse.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/tbothands.hpp"
#include "world/tgame.hpp"

class tcombination;
class tconstructionobj;
class titembuilding;
class ttreeobj;

// Tiles the scripted castaway gave up on, each for a game day of the world's clock: the
// island changes around them (a boulder is cleared, a fire burns out, a site comes down),
// and a long run keeps going everywhere.
class tgiveups {
public:
    using ttile = std::pair<int32_t, int32_t>;
    static constexpr int64_t forget = tgame::ticksperday;  // world ticks a tile stays given up

    void insert(const ttile& t);
    // 1 while the tile is given up, 0 once it never was or has been forgotten.
    size_t count(const ttile& t) const;
    size_t size() const { return until.size(); }

private:
    static int64_t now();  // the world's clock in ticks
    std::map<ttile, int64_t> until;
};

// Plays the castaway of the global world one tick at a time: `step` looks at the world as a
// player looks at the screen and sends the input of this tick through its hands. It keeps
// its needs up (drinks at water, eats what it found, sleeps in a warm place at night), and
// otherwise builds the plans of its list one after the other: it finds each material where
// the ground, the trees or the recipes give it most readily, crafts the tools it needs,
// places the construction site and delivers with the hammer. A plan with no place to stand
// within reach (a sluice far from any river) is passed over. Ripe fields are reaped by hand.
// It walks along the world's path finding.
class tbot {
public:
    explicit tbot(tbothands::tsend send) : hands(std::move(send)) {}

    // Plays for the long run, as the soak and the game's autoplay do: a tent to sleep in, a
    // bonfire for the night, a chest, a farm where a river is near and signs for the ships,
    // over and over, with a spear at hand against the animals and the nights spent warm.
    void steady();

    tbothands hands;
    std::vector<int32_t> plans;  // building plan ids (items), built in this order
    std::vector<int32_t> tools;  // item ids to have at hand after the first building (a weapon, say)
    bool again = false;          // start the list again once it is done
    bool nights = false;         // go to a warm place for the night and sleep there

    // What it has done so far, by kind.
    struct tcounts {
        int32_t searches = 0, drinks = 0, meals = 0, sleeps = 0, crafts = 0, fellings = 0,
                sites = 0, deliveries = 0, built = 0, thrown = 0, fires = 0, plants = 0,
                harvests = 0, skipped = 0, torches = 0, clothes = 0, stored = 0, cooked = 0,
                baskets = 0, drums = 0, buildcrafts = 0;
    };
    tcounts done;
    std::string doing;           // what it is at now, in words
    int32_t builtplan = 0;       // the plan of the last building that was finished

    // This tick's input, sent before the world's tick. A frame must be drawn after the tick
    // while `gesturing` (the pointer's cells are known only from drawing).
    void step();
    bool gesturing() const { return hands.busy(); }
    // The plans of the list are all built and `again` is off.
    bool finished() const { return !again && next >= plans.size(); }

private:
    static constexpr int32_t landmask = 0x3FC;  // tiles with a corner of land
    static constexpr int32_t passmask = 0x3FE;  // every tile but the open sea's own
    // Steps between two tiles, diagonal ones counting one.
    static int32_t distance(int32_t c0, int32_t r0, int32_t c1, int32_t r1);

    // Where one more of an item can come from, and what that costs in ticks.
    enum class tway { none, ground, tree, fell, craft };
    struct tsource {
        tway way = tway::none;
        int32_t c = 0, r = 0;
        double cost = 0;
        const tcombination* recipe = nullptr;
    };

    // ---- Looking at the world
    bool boxontop() const;
    bool waiting() const;
    bool menuontop() const;
    int32_t carried(int32_t id) const;
    int32_t freecells() const;
    double searchticks() const;
    double walkticks(int32_t c, int32_t r) const;
    // The chance that one search by hand on the tile gives the item.
    double groundchance(const ttileobj& t, int32_t id) const;
    double treechance(const ttreeobj& tree, int32_t id) const;
    std::shared_ptr<ttreeobj> searchabletree(const ttileobj& t) const;
    tsource source(int32_t id, int32_t depth) const;
    std::shared_ptr<tconstructionobj> siteof(int32_t planid) const;
    std::map<int32_t, int32_t> wanted() const;
    std::map<int32_t, int32_t> planned() const;

    // ---- Deciding
    void decide();
    bool flee();
    bool fight();
    bool forage();
    bool equip();
    bool drink();
    bool eat();
    bool rest();
    bool light();
    bool throwjunk();
    bool build();
    bool obtain(int32_t id, int32_t depth);
    bool placesite(int32_t planid);

    // ---- The farm and where buildings go (tbot_farm.cpp)
    bool harvest();
    // The nearest tile within reach where the plan's building may stand and serves: a sluice
    // on a river with room for a channel beside it, a channel beside watered irrigation, a
    // field beside water (a watered channel before a river). False when there is none.
    bool sitefor(const titembuilding& plan, tobj& building, int32_t& c, int32_t& r) const;
    double farmcost(const titembuilding& plan, const tobj& building, const ttileobj& t) const;
    bool freeland(int32_t c, int32_t r) const;

    // ---- Acting (walking is in tbot_walk.cpp)
    void use(int32_t id);        // the item's cell chosen with the keys, then the use key
    void craft(const tcombination& recipe);
    void clickplan(int32_t planid);
    void throwaway(int32_t cell);
    void walkto(int32_t c, int32_t r);
    bool planpath();
    void walkstep();
    void stopwalking();
    bool at(int32_t c, int32_t r) const;
    // A pointer position over a cell of an inventory, in canvas pixels.
    static std::pair<int32_t, int32_t> cellpoint(const tinventory& inv, int32_t index);

    size_t next = 0;             // the plan of the list being built
    size_t passed = 0;           // plans passed over in a row for want of a place
    int32_t pendingplan = 0;     // the build menu was opened for this plan
    bool placed = false;         // a site of the plan in hand was placed at (sitec, siter)
    int32_t sitec = -1, siter = -1;
    bool wasasleep = false;      // asleep at the last tick
    int32_t litday = -1;         // the day whose evening a bonfire was lit
    bool drinking = false;       // drinks until the thirst is gone
    bool walking = false;
    bool fleeing = false;        // the walk is away from what hurts
    int32_t goalc = 0, goalr = 0;
    tpath path;
    float lastx = 0, lasty = 0;  // where the castaway stood last tick (stuck walking)
    int32_t stuck = 0, replans = 0, nudge = 0;
    int32_t pause = 0;           // ticks until the next decision
    tgiveups unreachable;        // tiles the walker gave up on, for a while
};
