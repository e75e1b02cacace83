// The scripted castaway: a player made of code that walks, searches, drinks, eats, sleeps,
// crafts and builds through the user's own keys and mouse.
#pragma once

#include <cstdint>
#include <functional>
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
class tnpcobj;
class titembuilding;
class ttreeobj;

// Tiles (or steps between two) the scripted castaway gave up on, each for a while of the
// world's clock, a game day unless told otherwise: the island changes around them (a boulder
// is cleared, a fire burns out, a site comes down, an animal walks off), and a long run keeps
// going everywhere.
class tgiveups {
public:
    using ttile = std::pair<int32_t, int32_t>;
    explicit tgiveups(int64_t forget = tgame::ticksperday) : forget(forget) {}
    const int64_t forget;  // world ticks a tile stays given up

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

    // Plays for the long run, as the soak and the game's autoplay do, as the manual's steady
    // builder: a tent where the boars do not walk, a bonfire kept burning, then signs for the
    // ships with the drum, the wind pump and the tree house between them, a spear at hand,
    // the nights spent warm, and once in a while a torch, a cape, the fish basket and the chest.
    void steady();

    tbothands hands;
    std::vector<int32_t> plans;  // building plan ids (items), built in this order
    std::vector<int32_t> tools;  // item ids to have at hand after the first building (a weapon, say)
    bool again = false;          // start the list again once it is done
    bool nights = false;         // go to a warm place for the night and sleep there
    // Choose each next plan as a steady builder does (`steadyplan`) instead of the list's order.
    bool steadybuilder = false;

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

    // ---- Decisions, open to the tests of hand-drawn islands
    // Steps between two tiles, diagonal ones counting one.
    static int32_t distance(int32_t c0, int32_t r0, int32_t c1, int32_t r1);
    // Biomes where an animal that hurts may walk (a tile with a corner of one is theirs).
    static int32_t animalground();
    // A grown, living animal that hurts a castaway on its tile.
    static bool harmful(const tnpcobj& a);
    // A grown animal that hurts stands within `radius` steps of the tile.
    static bool animalnear(int32_t c, int32_t r, int32_t radius);
    // The tile where a search by hand most readily finds the item, none beside an animal.
    bool searchplace(int32_t id, int32_t& c, int32_t& r) const;
    // Where a building of the plan would go: see sitefor.
    bool siteforplan(int32_t planid, int32_t& c, int32_t& r) const;
    // The tile for the night: a shelter or fire's warmth first, else dry warm ground away
    // from the animals' ground, else the warmest dry ground; never one with a corner in the
    // water. False when there is none within reach.
    bool nightplace(int32_t& c, int32_t& r) const;
    // Rest takes over now: the castaway is tired and there is a place to rest; tired by day
    // with no warm place yet, it goes on building the shelter instead.
    bool wantsrest() const;
    // The way to (c, r), goal first: see route.
    bool wayto(tpath& out, int32_t c, int32_t r) const { return route(out, c, r); }
    // The plan the steady builder takes up next.
    int32_t steadyplan() const;

    // This tick's input, sent before the world's tick. A frame must be drawn after the tick
    // while `gesturing` (the pointer's cells are known only from drawing).
    void step();
    bool gesturing() const { return hands.busy(); }
    // The plans of the list are all built and `again` is off.
    bool finished() const { return !again && next >= plans.size(); }

private:
    static constexpr int32_t landmask = 0x3FC;  // tiles with a corner of land
    static constexpr int32_t passmask = 0x3FE;  // every tile but the open sea's own
    static bool walkable(int32_t c, int32_t r);
    // A step between two tiles as a key of `failing`.
    static tgiveups::ttile stepkey(int32_t c0, int32_t r0, int32_t c1, int32_t r1);
    static bool night();  // from 21 to 5 o'clock
    static bool dusk();   // from 19 to 21 o'clock: time to fill up before the night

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
    bool cook();
    bool douse();
    bool basket();
    bool chores();
    bool store();
    bool gotonight();
    bool drum();
    bool throwjunk();
    bool nearestwith(int32_t radius, const std::function<bool(const tobj&)>& is, int32_t& c, int32_t& r) const;
    bool goingto(int32_t c, int32_t r, const std::string& what);
    static bool cookable(int32_t id);  // a burning fire makes a meal of it
    bool carriesraw() const;
    bool build();
    bool obtain(int32_t id, int32_t depth);
    bool makeroom(int32_t id);
    bool deliver();
    bool placesite(int32_t planid);
    bool adoptsite(const titembuilding& plan);

    // ---- The farm and where buildings go (tbot_farm.cpp)
    bool harvest();
    bool ripefield(int32_t& c, int32_t& r) const;  // the nearest, false when none is
    // The nearest tile within reach where the plan's building may stand and serves: a sluice
    // on a river with room for a channel beside it, a channel beside watered irrigation, a
    // field beside water (a watered channel before a river). False when there is none.
    bool sitefor(const titembuilding& plan, tobj& building, int32_t& c, int32_t& r) const;
    double farmcost(const titembuilding& plan, const tobj& building, const ttileobj& t) const;
    bool freeland(int32_t c, int32_t r) const;
    bool fieldland(const ttileobj& t) const;
    bool shelternear(int32_t& c, int32_t& r) const;

    // ---- Acting (walking is in tbot_walk.cpp)
    void use(int32_t id);        // the item's cell chosen with the keys, then the use key
    void craft(const tcombination& recipe);
    void clickplan(int32_t planid);
    void throwaway(int32_t cell);
    void walkto(int32_t c, int32_t r);
    // The cheapest way from the castaway to (c, r), goal first; false when there is none.
    bool route(tpath& out, int32_t c, int32_t r) const;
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
    bool drinking = false;       // drinks until the thirst is gone
    bool walking = false;
    bool fleeing = false;        // the walk is away from what hurts
    int32_t goalc = 0, goalr = 0;
    tpath path;
    float best = 0;              // the nearest the castaway came to the next tile, in pixels
    int32_t stuck = 0, replans = 0;
    int32_t pause = 0;           // ticks until the next decision
    int32_t basketday = -1;      // the day the fish basket was emptied
    int32_t homec = -1, homer = -1;  // the warm place the castaway last went to rest
    int32_t pursuing = 0;        // the item it set out to get last
    int64_t lastbite = -100000;  // the world's tick an animal last began to hurt the castaway
    std::map<int32_t, int32_t> skippedday;  // plans passed over for want of a place, and the day
    tgiveups unreachable;        // tiles the walker gave up on, for a while
    tgiveups failing{720};       // steps that failed lately (`stepkey`), for a game hour
    tgiveups avoided{720};       // tiles left because an animal came, for a game hour
};
