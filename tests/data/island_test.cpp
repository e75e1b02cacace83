// The shipped biomes and masks, laid by the game's own generator, make a whole island.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fixtures/worldfixture.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"

namespace {

namespace fs = std::filesystem;

// Fixture that reads the shipped English definitions from the data directory, builds the tile
// textures from them and lays islands on a square grid through generate. Tests that need objects
// such as trees, boulders or the wreck call tobj::init themselves with the same text.
class Island : public tworldtest {
protected:
    fs::path workdir;

    // The definition file names its pictures relative to the game directory.
    void SetUp() override {
        tworldtest::SetUp();
        // The old working directory is kept so TearDown can restore it; otherwise later tests
        // would resolve relative paths against the data directory.
        workdir = fs::current_path();
        fs::current_path(SANDREEF_DATA_DIR);
        // Binary mode hands the bytes to the reader without newline translation.
        std::ifstream in("lang/english.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Kept as a member so tests can pass the same text to tobj::init later.
        definitions = text.str();
        ttileobj::init(tstream::frommemory(definitions));
        // Counted after ttileobj::init; tests assert it is 10 before relying on any count derived
        // from it.
        biomes = static_cast<int32_t>(tbiome::list().size());
    }

    void TearDown() override {
        // Undoes SetUp in reverse order: the directory first, then the base fixture.
        fs::current_path(workdir);
        tworldtest::TearDown();
    }

    // The generator's random source is seeded just before generate, so an island depends on size,
    // seed and settings, which the repeat tests rely on.
    void generate(int32_t size, uint32_t seed) {
        grid(size, size);
        rnd->seed = seed;
        game->generate();
    }

    // Objects of a definition id on the grid, with their tiles.
    std::vector<const ttileobj*> tileswith(int32_t id) const {
        std::vector<const ttileobj*> out;
        for (const auto& column : game->g)
            for (const ttileobj& t : column)
                for (const auto& o : t.o)
                    if (o->id == id) out.push_back(&t);
        return out;
    }

    std::string definitions;
    int32_t biomes = 0;
};

}  // namespace

// 10 + 5 * 9 + 8 = 63 textures, well under the 256 that one byte can index.
TEST_F(Island, TheTextureListHoldsEveryBlendAndFitsAByte) {
    ASSERT_EQ(biomes, 10);
    // Plain biomes, five masks per neighbouring pair, one climbing tile per triple.
    EXPECT_EQ(ttiletex::list().size(), size_t(10 + 5 * 9 + 8));
}

TEST_F(Island, EveryTileMeetsItsNeighboursAndTheLandClimbsToTheHills) {
    ASSERT_EQ(biomes, 10);
    for (uint32_t seed : {1u, 77u, 4242u}) {
        generate(150, seed);
        int32_t mismatched = 0, corners = 0, land = 0;
        std::set<int32_t> seen;
        bool shallows = false;
        // Starting at 1 gives every checked tile both a left and an upper neighbour.
        for (int32_t i = 1; i < game->columns(); ++i)
            for (int32_t j = 1; j < game->rows(); ++j) {
                const ttileobj& t = game->g[i][j];
                const ttileobj& l = game->g[i - 1][j];
                const ttileobj& u = game->g[i][j - 1];
                // Shared corners must agree: this tile's corners 1 and 3 against the left tile's 0
                // and 2, and its corner 0 against the upper tile's 2.
                if (t.corner(1) != l.corner(0) || t.corner(3) != l.corner(2) || t.corner(0) != u.corner(2))
                    ++mismatched;
                for (int32_t k = 0; k < 4; ++k) {
                    seen.insert(t.corner(k));
                    ++corners;
                    // A corner value of 2 or more counts as land. With 150 columns and rows, 149 *
                    // 149 tiles give 88804 corners, and land must be 15 to 45 percent of them.
                    if (t.corner(k) >= 2) ++land;
                }
                if (t.tex->num == 1) shallows = true;  // where the wreck is put
            }
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(mismatched, 0);
        EXPECT_EQ(seen.size(), size_t(biomes)) << "every biome from the sea to the hills appears";
        EXPECT_TRUE(shallows);
        double share = double(land) / corners;
        EXPECT_GT(share, 0.15) << "too little land";
        EXPECT_LT(share, 0.45) << "too much land";
    }
}

TEST_F(Island, TheSmallestIslandStillHasABeachToStartOn) {
    ASSERT_EQ(biomes, 10);
    generate(40, 5);
    bool beach = false;
    for (const auto& column : game->g)
        for (const ttileobj& t : column) beach = beach || (t.tex->biomes & 4);
    EXPECT_TRUE(beach);
}

TEST_F(Island, RiversReachTheSeaBouldersAreScatteredAndTheWreckLiesInTheShallows) {
    tobj::init(tstream::frommemory(definitions));
    for (uint32_t seed : {3u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generate(150, seed);
        // Object id 23 is checked as a river mouth and 125 as the wreck.
        std::vector<const ttileobj*> mouths = tileswith(23), wrecks = tileswith(125);
        EXPECT_FALSE(mouths.empty());
        for (const ttileobj* t : mouths) {
            // A mouth passes if its texture's water value is at least 2 or it sits on the grid's
            // border.
            bool edge = t->ox == 0 || t->oy == 0 || t->ox == game->columns() - 1 || t->oy == game->rows() - 1;
            EXPECT_TRUE(t->tex->water >= 2 || edge) << "a river ends on dry land at " << t->ox << ", " << t->oy;
        }
        // Objects of ids 20, 21 and 22 together must be at least as many as the mouths.
        EXPECT_GE(tileswith(20).size() + tileswith(21).size() + tileswith(22).size(), mouths.size());
        // trunc(sqrt(150 * 150)) >> 3 boulders, each on a dry tile of grass or hills.
        EXPECT_EQ(tileswith(104).size(), 18u);
        // Exactly one wreck, on the texture numbered 1.
        ASSERT_EQ(wrecks.size(), 1u);
        EXPECT_EQ(wrecks[0]->tex->num, 1);
    }
}

namespace {

// Every tree of the island as generation left it.
struct ttreerow {
    int32_t c, r, id, flips, active;
    float growth, nextseed;
    // The defaulted == compares every field, the floats exactly, so the repeat test needs
    // bit-identical growth and seed times.
    bool operator==(const ttreerow&) const = default;
};

std::vector<ttreerow> trees() {
    std::vector<ttreerow> out;
    // Grid order fixes the row order, so two walks of the same island compare equal with ==.
    for (const auto& column : game->g)
        for (const ttileobj& t : column)
            for (const auto& o : t.o)
                if (auto tree = std::dynamic_pointer_cast<ttreeobj>(o))
                    out.push_back({t.ox, t.oy, tree->id, tree->flips, tree->active, tree->growth, tree->nextseed});
    return out;
}

}  // namespace

TEST_F(Island, OneSeedGivesTheSameTreesAndCastawayAndTheTreeCountBecomesTheLimit) {
    tobj::init(tstream::frommemory(definitions));
    generate(150, 11);
    const std::vector<ttreerow> first = trees();
    ASSERT_TRUE(player);
    const std::pair<int32_t, int32_t> beach{player->ox, player->oy};
    ASSERT_GT(first.size(), 500u);
    EXPECT_EQ(game->treecount, int32_t(first.size()));
    // After generation the tree limit is set to the number of trees just planted.
    EXPECT_EQ(game->treelimit, game->treecount);
    std::set<int32_t> kinds;
    int32_t grownwithfruit = 0, fruit = 0;
    for (const ttreerow& t : first) {
        kinds.insert(t.id);
        const auto def = std::static_pointer_cast<ttreeobj>(tobj::def(t.id));
        EXPECT_GE(t.growth, 0);
        EXPECT_LE(t.growth, float(def->maxage));
        // nextseed lies in [growth, growth + seedage); the 1e-3 allows for float rounding at the
        // top.
        EXPECT_GE(t.nextseed, t.growth);
        EXPECT_LT(t.nextseed, t.growth + def->seedage + 1e-3f);
        // Only trees with growth of at least 1 whose kind has more than one frame may bear fruit;
        // every other tree must have active 0.
        if (t.growth >= 1 && def->frames() > 1) {
            ++grownwithfruit;
            fruit += t.active;
        } else {
            EXPECT_EQ(t.active, 0);
        }
    }
    EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4}));
    // active values are summed, so the ratio must fall within 0.05 of one third.
    EXPECT_NEAR(double(fruit) / grownwithfruit, 1.0 / 3, 0.05);  // one in three

    // Regenerating seed 11 on the same fixture must give the same trees and start tile, and seed
    // 12 different trees.
    generate(150, 11);
    EXPECT_EQ(trees(), first);
    ASSERT_TRUE(player);
    EXPECT_EQ(std::make_pair(player->ox, player->oy), beach);
    generate(150, 12);
    EXPECT_NE(trees(), first);
    // A second island starts its count afresh.
    EXPECT_EQ(game->treecount, int32_t(trees().size()));
}

namespace {

// Everything generation lays before the castaway: the ground, the objects but the wreck (it
// follows the castaway), the trees' ages and the animals, folded into one number.
uint64_t islanddigest() {
    // FNV-1a offset basis and prime, folding whole 64-bit values rather than single bytes.
    uint64_t h = 1469598103934665603ull;
    auto fold = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    for (const auto& column : game->g)
        for (const ttileobj& t : column) {
            // A tile with no texture folds as -1.
            fold(t.tex ? t.tex->num : -1);
            fold(t.flips);
            for (const auto& o : t.o) {
                // The wreck is skipped because its place follows the castaway's.
                if (o->id == 125) continue;
                fold(o->id);
                // Growth is scaled by 1000 and truncated, so changes under a thousandth leave the
                // digest unchanged.
                if (auto tree = std::dynamic_pointer_cast<ttreeobj>(o)) fold(static_cast<int64_t>(tree->growth * 1000));
            }
        }
    // Animals are folded in list order, id then position.
    for (const auto& a : game->npcs) {
        fold(a->id);
        fold(a->ox);
        fold(a->oy);
    }
    return h;
}

}  // namespace

// The digests were taken from islands of the rule before: the castaway's dry start changes
// where it wakes and where its wreck lies, and nothing else of a seed's island.
TEST_F(Island, TheCastawayWakesOnDryBeachAndTheIslandStaysTheSeeds) {
    tobj::init(tstream::frommemory(definitions));
    // Any change to what generation lays before the castaway changes these digests.
    const std::pair<uint32_t, uint64_t> cases[] = {
        {1, 12376755007487652791ull}, {2, 7782099046071539941ull}, {3, 16858079941954595135ull},
        {4, 531211556925277134ull}, {5, 6012053212932432642ull}, {6, 14521468534264282717ull},
        {7, 7200319955208770139ull}, {8, 4501318077465521534ull}, {9, 648058260582203610ull},
        {10, 7945758856183827527ull}, {11, 6883702361959752613ull}, {12, 14299278068859729928ull},
    };
    for (const auto& [seed, digest] : cases) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generate(150, seed);
        EXPECT_EQ(islanddigest(), digest);
        ASSERT_TRUE(player);
        const ttileobj& start = game->g[player->ox][player->oy];
        EXPECT_NE(start.tex->biomes & 4, 0);
        // No water bit, 1 or 2, may be set on the start tile.
        EXPECT_EQ(start.tex->biomes & 3, 0) << "water in a corner of the start tile";
        // Generation leaves the clock at morning.
        EXPECT_EQ(game->time, tgame::morning);
    }
}

TEST_F(Island, WithoutTreeDensityNoTreeIsPlanted) {
    tobj::init(tstream::frommemory(definitions));
    // With density 0 no tree is planted and the limit is 0, while boulders (104) are still laid.
    settings.treefactor = 0;
    generate(80, 3);
    EXPECT_TRUE(trees().empty());
    EXPECT_EQ(game->treelimit, 0);
    EXPECT_FALSE(tileswith(104).empty());
}

TEST_F(Island, TheWreckLiesInTheShallowsNearestTheCastaway) {
    tobj::init(tstream::frommemory(definitions));
    // The camera exists before generate, so generation can point its follow at the castaway.
    cam = std::make_shared<tcam>();
    for (uint32_t seed : {1u, 77u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generate(150, seed);
        ASSERT_TRUE(player);
        EXPECT_EQ(cam->follow, player);
        const ttileobj& beach = game->g[player->ox][player->oy];
        EXPECT_NE(beach.tex->biomes & 4, 0);
        EXPECT_EQ(beach.tex->biomes & 3, 0) << "the castaway wakes on dry sand";
        EXPECT_EQ(beach.revealed, 1);
        const ttileobj* wreck = tileswith(125).at(0);
        EXPECT_EQ(wreck->tex->num, 1);
        auto dist = [&](const ttileobj& t) {
            return (t.ox - player->ox) * (t.ox - player->ox) + (t.oy - player->oy) * (t.oy - player->oy);
        };
        // dist is squared, so 64 means within 8 tiles in a straight line.
        EXPECT_LE(dist(*wreck), 64) << "the wreck is in sight of the castaway";
        for (const auto& column : game->g)
            for (const ttileobj& t : column)
                if (t.tex->num == 1) {
                    // No texture-1 tile is nearer the castaway than the wreck; ties are allowed.
                    EXPECT_GE(dist(t), dist(*wreck));
                }
        const int32_t c = player->ox, r = player->oy;
        // The same seed must put the castaway back on the same tile.
        generate(150, seed);
        EXPECT_EQ(player->ox, c);
        EXPECT_EQ(player->oy, r);
    }
}
