// Animals: their records, hits and loot, harm, walking around walls, the daily refill,
// generation and the definitions the game cannot use.
#include <cmath>
#include <string>

#include "creatures/tnpcastar.hpp"
#include "creatures/tnpcbird.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "objects/ttreeobj.hpp"
#include "support/encodings.hpp"
#include "support/trnd.hpp"

namespace {

// Item ids that the animal block refers to as loot and as the found item.
constexpr int32_t meat = 39, wool = 23;

// Gull, Goat and Boar: a bird, a distance walker and a speed walker. Only the goat yields wool
// (finditem) and only the boar has strength, so it alone can hurt.
std::string animals() {
    return "new=npcbird\nid=60\nname=\"Gull\"\nallowedbiomes=11111\nspeed=2.5, 2\ngrowthrate=2\nmaxage=30\n"
           "pause=0.5\n"
           "new=npcastardist\nid=62\nname=\"Goat\"\nallowedbiomes=100\nspeed=2, 8\ngrowthrate=5\n"
           "maxage=40\npause=3\nlootid=39\nfinditem=23\nstrength=0\nhealth=3\n"
           "new=npcastarspeed\nid=65\nname=\"Boar\"\nallowedbiomes=100\nspeed=4, 8\ngrowthrate=5\n"
           "maxage=30\npause=3\nlootid=39\nstrength=0.06\nhealth=6\nmodes=[0, 100][1, 20]\n";
}

class Animals : public tplayertest {
protected:
    std::shared_ptr<tplayerobj> castaway;

    void SetUp() override {
        tplayertest::SetUp();
        // The items are registered before the block is read, so checkdefs finds the loot and wool
        // ids and keeps the goat and the boar.
        for (const int32_t id : {meat, wool}) {
            auto item = std::make_shared<titem>();
            item->id = id;
            titem::itemdefs().push_back(item);
        }
        readblock(animals());
        tnpcobj::checkdefs(nullptr);
        castaway = makeplayer(6, 6);
    }

    // Places a copy of definition id on tile (c, r) in the game's bucket. The default growth of 2
    // counts as grown; the tests use growth >= 1 as the grown threshold.
    template <typename T>
    std::shared_ptr<T> make(int32_t id, int32_t c, int32_t r, float growth = 2.0f) {
        const tobjref def = tobj::def(id);
        auto a = std::static_pointer_cast<T>(tobj::newcopy(def, game->bucket, c, r, 0));
        a->set(c, r);
        a->growth = growth;
        return a;
    }

    // Compares pointers, so only this very animal counts, not one of the same kind.
    static bool listed(const tnpcref& a) {
        for (const auto& n : game->npcs)
            if (n == a) return true;
        return false;
    }
};

// dir -1 and 1 are written as (dir + 1) / 2 in the last byte, so 0 and 1. Loading must map them
// back and restore time and the targets.
TEST_F(Animals, BirdStoresItsCirclingDirectionAsZeroOrOne) {
    for (const int32_t dir : {-1, 1}) {
        auto bird = make<tnpcbird>(60, 3, 4);
        bird->dir = dir;
        bird->time = 17;
        tstreamref s = tstream::frommemory(std::string());
        bird->save(s);
        EXPECT_EQ(s->bytes().back(), (dir + 1) / 2) << dir;

        const tobjref def = tobj::def(60);
        auto back = std::static_pointer_cast<tnpcbird>(tobj::newcopy(def, game->bucket, 0, 0, 1));
        s->seek(0);
        back->load(s);
        EXPECT_EQ(back->dir, dir);
        EXPECT_EQ(back->time, 17);
        EXPECT_EQ(back->tox, bird->tox);
        EXPECT_EQ(back->toy, bird->toy);
        EXPECT_EQ(back->tx, bird->tx);
    }
}

// With the target on its own tile, the first update starts circling for between 1 and pause ticks.
// Each later tick turns grot by one degree, seen as 359 after wrapping when dir is negative. The
// last tick returns 1.
TEST_F(Animals, BirdOverItsTargetCirclesOneDegreeATickThenFliesOn) {
    auto bird = make<tnpcbird>(60, 3, 4);
    bird->tox = 3, bird->toy = 4;
    EXPECT_EQ(bird->aiupdt(), 0);
    ASSERT_GE(bird->time, 1);
    ASSERT_LE(bird->time, bird->pause);
    const int32_t circling = bird->time;
    for (int32_t k = 1; k < circling; ++k) {
        const float before = bird->grot;
        EXPECT_EQ(bird->aiupdt(), 0);
        EXPECT_FLOAT_EQ(std::fmod(bird->grot - before + 360.0f, 360.0f), bird->dir > 0 ? 1.0f : 359.0f);
    }
    EXPECT_EQ(bird->aiupdt(), 1);  // the world then picks a new target
}

// Three strikes take health 3 to 0. Meat drops only for the grown goat (2.0); the young one (0.5)
// leaves none. Within 30 updates the dead goat must leave both the npc list and the bucket.
TEST_F(Animals, KilledAnimalLeavesLootOnlyWhenGrownAndThenLeavesTheWorld) {
    for (const float growth : {2.0f, 0.5f}) {
        castaway->inventory->reset(4, 2);
        auto goat = make<tnpcastar>(62, 6, 6, growth);
        for (int32_t k = 0; k < 3; ++k) {
            // Cleared before each strike so the next one is not blocked by the last.
            player->striking = 0;
            castaway->strike();
        }
        EXPECT_EQ(goat->health, 0) << growth;
        EXPECT_FALSE(goat->living());
        EXPECT_EQ(castaway->inventory->find(meat) != 0, growth >= 1) << growth;
        goat->hit();  // a dying animal ignores hits
        for (int32_t k = 0; k < 30; ++k) game->updt();
        EXPECT_FALSE(listed(goat)) << growth;
        for (const auto& o : game->bucket.o) EXPECT_NE(o, goat) << growth;
    }
}

// near and beside share tile (6, 6), but beside is shifted 30 units away. Only near loses health,
// 3 → 2, and its hittingtime is 0.
TEST_F(Animals, StrikeReachesOnlyTheNearestAnimalWithinReach) {
    auto near = make<tnpcastar>(62, 6, 6);
    auto beside = make<tnpcastar>(62, 6, 6);
    beside->x += 30;
    auto far = make<tnpcastar>(62, 8, 6);
    castaway->strike();
    EXPECT_EQ(near->health, 2);
    EXPECT_EQ(beside->health, 3);
    EXPECT_EQ(far->health, 3);
    EXPECT_EQ(near->hittingtime, 0);
}

// The hand takes wool only from the grown goat, and the goat stays alive. Destroying it and
// updating clears the tile before the next case.
TEST_F(Animals, HandTakesWoolFromAGrownGoatOnTheTileAndTheGoatStays) {
    const titemref hand = titem::newcopy(titem::def(1));
    for (const float growth : {0.5f, 2.0f}) {
        castaway->inventory->reset(4, 2);
        auto goat = make<tnpcastar>(62, 6, 6, growth);
        hand->use();
        EXPECT_EQ(castaway->inventory->find(wool) != 0, growth >= 1) << growth;
        EXPECT_TRUE(goat->living());
        game->resetactions();  // the young goat's tile was searched instead
        goat->tobj::destroy();
        game->updt();
    }
}

// Harm 0.06 comes only from the grown boar on the castaway's tile (6, 6). Being young, on tile 7,
// or a goat with strength 0 gives none. agony mirrors whether any harm was done.
TEST_F(Animals, OnlyAGrownAnimalWithStrengthHurtsTheCastawayOnItsTile) {
    struct tcase {
        int32_t id;
        float growth;
        int32_t c;
        float harm;
    } cases[] = {{65, 2.0f, 6, 0.06f}, {65, 0.5f, 6, 0}, {65, 2.0f, 7, 0}, {62, 2.0f, 6, 0}};
    for (const tcase& k : cases) {
        auto a = make<tnpcastar>(k.id, k.c, 6, k.growth);
        castaway->preupdt();
        const float before = need(tplayerobj::mhealth).modifier;
        a->updt();
        EXPECT_FLOAT_EQ(before - need(tplayerobj::mhealth).modifier, k.harm) << k.id << " " << k.growth << " " << k.c;
        EXPECT_EQ(player->agony, k.harm > 0 ? 1 : 0);
        a->tobj::destroy();
    }
}

// The goat may keep standing on its built-over start tile (3, 3), but any other tile it stands on
// must be passable. Column 6 is closed except row 11 until tick 5000, when that gap closes too.
// Rests are cut to one tick so it walks often.
TEST_F(Animals, WalkerLeavesATileBuiltOverAndNeverEntersAClosedOne) {
    auto goat = make<tnpcastar>(62, 3, 3);
    game->g[3][3].impassable = 1;  // a building went up under it
    for (int32_t r = 0; r < 12; ++r) game->g[6][r].impassable = r != 11;
    int32_t walks = 0;
    for (int32_t tick = 0; tick < 20000; ++tick) {
        if (goat->time > 0) goat->time = 1;  // no long rests
        goat->updt();
        if (!goat->path.empty()) ++walks;
        ASSERT_TRUE(game->ingrid(goat->ox, goat->oy));
        const ttileobj& t = game->g[size_t(goat->ox)][size_t(goat->oy)];
        if (goat->ox != 3 || goat->oy != 3) {
            ASSERT_FALSE(t.impassable) << goat->ox << "," << goat->oy;
        }
        // A wall built across the way once it walks: it turns back to the tile it was leaving.
        if (tick == 5000) game->g[6][11].impassable = 1;
    }
    EXPECT_GT(walks, 0);
}

// Mode 1 makes the Charger chase the castaway; mode 2 makes the Raider go for fruit trees. The
// loop stops once both have happened or after 3000 ticks. A raid counts when the monkey, in its
// use mode off its start tile, stands on a tree that is no longer active.
TEST_F(Animals, BoarChargesTheCastawayAndMonkeyEatsTheFruitOfTheTreeItRaids) {
    tobj::init(text("[objects]\nnew=npcastarspeed\nid=66\nname=\"Charger\"\nallowedbiomes=100\nspeed=8, 20\n"
                    "growthrate=1\nmaxage=30\npause=0.01\nstrength=0.06\nhealth=2\nmodes=[1, 100]\n"
                    "new=npcastarspeed\nid=67\nname=\"Raider\"\nallowedbiomes=100\nspeed=8, 20\n"
                    "growthrate=1\nmaxage=30\npause=0.01\nhealth=2\nmodes=[2, 100]\n"
                    "new=tree\nid=5\nname=\"Fruit tree\"\nallowedbiomes=11111\nitemfruit=39\n"));
    // Every tile bears a fruiting tree, so wherever the raid's scan starts it finds one.
    const tobjref treedef = tobj::def(5);
    for (int32_t c = 0; c < 12; ++c)
        for (int32_t r = 0; r < 12; ++r) {
            auto tree = std::static_pointer_cast<ttreeobj>(tobj::newcopy(treedef, game->g[c][r], c, r, 0));
            tree->growth = 2;
            tree->active = tree->cantoggle = 1;
        }
    castaway->set(9, 9);
    auto boar = make<tnpcastar2>(66, 1, 1);
    auto monkey = make<tnpcastar2>(67, 1, 10);
    bool hurt = false, ate = false;
    for (int32_t tick = 0; tick < 3000 && !(hurt && ate); ++tick) {
        castaway->preupdt();
        boar->updt();
        monkey->updt();
        hurt = hurt || player->agony;
        if (monkey->path.empty() && monkey->mode == tnpcastar2::muse && !(monkey->ox == 1 && monkey->oy == 10)) {
            const auto tree = game->g[size_t(monkey->ox)][size_t(monkey->oy)].findtree();
            ate = ate || (tree && !tree->active);
        }
    }
    EXPECT_TRUE(hurt) << "the boar never reached the castaway";
    EXPECT_TRUE(ate) << "the monkey never ate";
    EXPECT_EQ(castaway->inventory->find(meat), 0);  // the fruit went to the monkey
}

// Six goats, two destroyed, leave four after one update. Setting time 5 short of 86400 makes the
// next update cross the day change, which refills to npclimit 6. Every goat must then be alive and
// inside the grid.
TEST_F(Animals, DayChangeRefillsThePopulationToItsLimit) {
    for (int32_t k = 0; k < 6; ++k) make<tnpcastar>(62, k, 2);
    game->npclimit = 6;
    game->npcs[1]->tobj::destroy();
    game->npcs[4]->tobj::destroy();
    game->updt();
    EXPECT_EQ(game->npcs.size(), 4u);
    settings.autosave = 0;  // the day change would save the island into the working directory
    game->time = 86400 - 5;
    game->updt();
    ASSERT_EQ(game->npcs.size(), 6u);
    for (const auto& a : game->npcs) {
        EXPECT_TRUE(a->living());
        EXPECT_TRUE(game->ingrid(a->ox, a->oy));
    }
    EXPECT_EQ(tnpcobj::livingcount(), 6);
}

// Each case pairs a faulty Odd with a valid Fine. The report must name the line and say why, and
// only Fine may be left among the definitions.
TEST_F(Animals, UnusableDefinitionsAreReportedAndLeftOut) {
    struct tcase {
        std::string lines, report;
    } cases[] = {
        {"lootid=77\n", "[objects] lootid = 77: no item has this id; the animal \"Odd\" is left out"},
        {"sound=nosuch.ogg\n", "[objects] sound = nosuch.ogg: the sound did not load"},
        {"modes=[0, 50][7, 10]\n", "[objects] modes = [0, 50][7, 10]: mode 7 is no behaviour"},
        {"modes=[0, 50][1]\n", "[objects] modes = [0, 50][1]: a mode without its percent"},
    };
    for (const tcase& k : cases) {
        tnpcobj::npcdefs().clear();
        testing::internal::CaptureStderr();
        tobj::init(text("[objects]\nnew=npcastarspeed\nid=66\nname=\"Odd\"\nhealth=2\n" + k.lines +
                        "new=npcastardist\nid=67\nname=\"Fine\"\nlootid=39\n"));
        tnpcobj::checkdefs(nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(k.report), std::string::npos) << err;
        ASSERT_EQ(tnpcobj::npcdefs().size(), 1u) << k.lines;
        EXPECT_EQ(tnpcobj::npcdefs()[0]->name, "Fine");
    }
}

using AnimalIsland = tworldtest;

// Seed 5 must give the same id, tile and growth list twice. On 64 x 64, 16 animals are placed and
// npclimit is set to match. animalfactor scales the count: 0.5 gives 8 and 0 gives none.
TEST_F(AnimalIsland, OneSeedGivesTheSameAnimalsAndTheirNumberFollowsTheDensity) {
    loadtiles(8, true);
    grid(64, 64);
    tobj::init(text("[objects]\n" + animals()));
    auto island = [&] {
        rnd->seed = 5;
        game->generate();
        std::string s;
        for (const auto& a : game->npcs)
            s += std::to_string(a->id) + "@" + std::to_string(a->ox) + "," + std::to_string(a->oy) + ":" +
                 std::to_string(a->growth) + " ";
        return s;
    };
    const std::string first = island();
    EXPECT_EQ(island(), first);
    EXPECT_EQ(game->npcs.size(), 16u);  // 64 >> 2
    EXPECT_EQ(game->npclimit, 16);
    settings.animalfactor = 0.5f;
    island();
    EXPECT_EQ(game->npcs.size(), 8u);
    settings.animalfactor = 0;
    island();
    EXPECT_TRUE(game->npcs.empty());
}

}  // namespace
