// Island generation: one seed gives one island, corners agree, and sizes from tiny to huge run.
#include <cmath>

#include "creatures/tplayerobj.hpp"
#include "fixtures/worldfixture.hpp"
#include "items/tinventory.hpp"
#include "items/tmeth.hpp"
#include "world/tcam.hpp"
#include "support/trnd.hpp"

namespace {

class Generate : public tworldtest {
protected:
    struct tisland {
        std::vector<int32_t> tex, flips;
        bool operator==(const tisland&) const = default;
    };

    // Generates from the given seed and flattens the grid column by column into texture numbers
    // (-1 where a tile has none) and flip bits, so two islands compare with a single ==.
    tisland island(uint32_t seed) {
        rnd->seed = seed;
        game->generate();
        tisland s;
        for (const auto& column : game->g)
            for (const auto& t : column) {
                s.tex.push_back(t.tex ? t.tex->num : -1);
                s.flips.push_back(t.flips);
            }
        return s;
    }

    // The corner the tile at (c, r) shows at screen corner k.
    int32_t shown(int c, int r, int k) const { return game->g[c][r].corner(k); }
};

TEST_F(Generate, SameSeedSameIsland) {
    loadtiles(8, true);
    grid(60, 50);
    tisland a = island(1234);
    EXPECT_EQ(game->seed, 1235);  // reseeding advances the generator once
    tisland b = island(1234);
    EXPECT_EQ(a, b);
    tisland c = island(99);
    // Only the textures are compared; a different seed must give different terrain.
    EXPECT_NE(a.tex, c.tex);
}

// Defining object kinds must not shift the terrain's draws: the same seed gives the same tiles
// with or without them.
TEST_F(Generate, LaterKindsNeverChangeTheTerrain) {
    loadtiles(8, true);
    grid(50, 50);
    tisland bare = island(7);
    tobj::init(text("[objects]\ndefaultbiomes=0110\nnew=counter\nid=104\nnew=counter\nid=125\n"
                    "new=counter\nid=105\n"));
    tisland full = island(7);
    EXPECT_EQ(bare, full);
}

TEST_F(Generate, BorderIsSeaAndCornersAgree) {
    loadtiles(8, true);
    grid(70, 45);
    island(5);
    // The first row and the first column are always texture 0, the sea.
    for (int i = 0; i < game->columns(); ++i) EXPECT_EQ(game->g[i][0].tex->num, 0);
    for (int j = 0; j < game->rows(); ++j) EXPECT_EQ(game->g[0][j].tex->num, 0);
    int land = 0, mismatched = 0;
    // Starting at 1 gives every checked tile a left and an upper neighbour to match corners with.
    for (int i = 1; i < game->columns(); ++i)
        for (int j = 1; j < game->rows(); ++j) {
            if (game->g[i][j].tex->num != 0) ++land;
            // Screen corners: 1 top-left shares the left tile's top-right (0) and the upper
            // tile's bottom-left (3); 3 bottom-left shares the left tile's bottom-right (2).
            bool fits = shown(i, j, 1) == shown(i - 1, j, 0) && shown(i, j, 3) == shown(i - 1, j, 2) &&
                        shown(i, j, 0) == shown(i, j - 1, 2);
            if (!fits) ++mismatched;
        }
    EXPECT_GT(land, 100);
    EXPECT_EQ(mismatched, 0);
    // (35, 22) is the middle of a 70x45 grid.
    EXPECT_NE(game->g[35][22].tex->num, 0);  // the land rises to the centre
}

TEST_F(Generate, PlacesTheScatteredAndStartObjects) {
    loadtiles(8, true);
    grid(64, 64);
    // Kind 104 is scattered with the default biomes, and kind 125 may go on any biome.
    tobj::init(text("[objects]\ndefaultbiomes=0110\nnew=counter\nid=104\n"
                    "new=counter\nid=125\nallowedbiomes=1111\n"));
    island(3);
    int scattered = 0, start = 0;
    int32_t firstbeach = -1;
    for (int i = 0; i < game->columns(); ++i)
        for (int j = 0; j < game->rows(); ++j) {
            const ttileobj& t = game->g[i][j];
            // i * 1000 + j names a tile uniquely while rows stay under 1000; the scan runs column
            // by column, so this is the first beach tile in that order.
            if (firstbeach < 0 && t.tex->num == 1) firstbeach = i * 1000 + j;
            for (const auto& o : t.o) {
                if (o->id == 104) {
                    ++scattered;
                    // A scattered object sits on a tile with biome bit 2 or 4 and no water.
                    EXPECT_NE(t.tex->biomes & 6, 0);
                    EXPECT_EQ(t.tex->water, 0);
                }
                if (o->id == 125) {
                    ++start;
                    // The start object goes on the first beach tile found by the scan.
                    EXPECT_EQ(i * 1000 + j, firstbeach);
                }
            }
        }
    EXPECT_EQ(scattered, 8);  // sqrt(64 * 64) >> 3
    // The start object exists only if some beach tile does.
    EXPECT_EQ(start, firstbeach >= 0 ? 1 : 0);
    EXPECT_EQ(game->days, 1);
    EXPECT_EQ(game->dodestroy, 0);
}

TEST_F(Generate, BeginsInTheMorningAndResetsTheRest) {
    loadtiles(2);
    grid(40, 40);
    // Stale state from an earlier game, all of which generate must reset.
    game->time = 5000;
    game->days = 9;
    game->rescue = 12;
    game->rescuetime = 300;
    game->msgcasted = 0x200;
    game->allmaterial = {1, 2};
    game->g[3][3].light = 7;
    game->bucket.o.push_back(std::make_shared<tcountobj>());
    island(1);
    EXPECT_EQ(game->time, tgame::morning);  // "you wake up", whatever hour the last island had
    EXPECT_EQ(game->days, 1);
    EXPECT_EQ(game->rescue, 0);
    EXPECT_EQ(game->rescuetime, 0);
    EXPECT_EQ(game->msgcasted, 0);
    EXPECT_TRUE(game->allmaterial.empty());
    EXPECT_EQ(game->g[3][3].light, 0);
    EXPECT_TRUE(game->bucket.o.empty());
    // The build menu is rebuilt as 4 columns by 3 rows.
    EXPECT_EQ(game->buildmenu->columns(), 4);
    EXPECT_EQ(game->buildmenu->rows(), 3);
    EXPECT_EQ(game->meth->d.size(), 1u) << "the play mode";
}

TEST_F(Generate, DegenerateDefinitionsStillGenerate) {
    struct tcase {
        int biomes;
        int w, h;
        float step;
    };
    // Cases: no textures at all, one biome, a zero tile step, and grids of 1x1, 2x3 and 0x0.
    const tcase cases[] = {
        {0, 40, 40, 64}, {1, 40, 40, 64}, {2, 40, 40, 0}, {3, 1, 1, 64}, {3, 2, 3, 64}, {3, 0, 0, 64},
    };
    for (const auto& c : cases) {
        if (c.biomes) {
            loadtiles(c.biomes, true);
        } else {
            // An empty texture list stands for "no biomes".
            ttiletex::list().clear();
        }
        game->szx = game->szy = c.step;
        game->setgridsize(c.w, c.h);
        island(11);
        EXPECT_EQ(game->columns(), c.w);
        for (const auto& column : game->g)
            for (const auto& t : column) {
                // Tile positions must stay finite even with a zero step or an empty grid.
                EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
                if (c.biomes == 1) {
                    // With one biome there is nothing but sea.
                    EXPECT_EQ(t.tex->num, 0);
                }
            }
    }
}

TEST_F(Generate, LargestGridGenerates) {
    loadtiles(8, true);
    grid(1000, 1000);
    island(2);
    // The last tile's row index still fits at the largest size.
    EXPECT_EQ(game->g[999][999].oy, 999);
    EXPECT_NE(game->g[500][500].tex->num, 0);
}

TEST_F(Generate, FindbeachReachesAnOpenBeachTile) {
    loadtiles(8, true);
    grid(80, 60);
    island(4);
    for (int k = 0; k < 50; ++k) {
        int32_t c = -1, r = -1;
        ASSERT_TRUE(game->findbeach(c, r));
        EXPECT_NE(game->g[c][r].tex->biomes & 4, 0);
        // Marking each found tile impassable forces 50 different beach tiles in turn.
        game->g[c][r].impassable = 1;  // the next search must go elsewhere
    }
    for (auto& column : game->g)
        for (auto& t : column) t.tex = ttiletex::list()[0];
    int32_t c = -1, r = -1;
    EXPECT_FALSE(game->findbeach(c, r));
    EXPECT_EQ(c, -1);
}

TEST_F(Generate, TheCastawayNeedsABeachAndOnlyItsSurroundingsShow) {
    cam = std::make_shared<tcam>();
    tobj::init(text("[objects]\nnew=player\nid=100\nwaterlevel=-3\n"));
    loadtiles(8, true);
    grid(60, 60);
    island(4);  // no wreck: some beach
    ASSERT_TRUE(player);
    EXPECT_NE(game->g[player->ox][player->oy].tex->biomes & 4, 0);
    EXPECT_EQ(cam->follow, player);
    int32_t shown = 0;
    for (const auto& column : game->g)
        for (const auto& t : column) shown += t.revealed;
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, 49);
    loadtiles(1);  // nothing but sea
    grid(20, 20);
    island(4);
    EXPECT_FALSE(player);
    EXPECT_FALSE(cam->follow);
    for (const auto& column : game->g)
        for (const auto& t : column) EXPECT_EQ(t.revealed, 0);
}

TEST_F(Generate, FindtileinradStaysInTheGrid) {
    grid(10, 10);
    auto o = putcounter(0, 9);
    for (int k = 0; k < 200; ++k) {
        int32_t c = -1, r = -1;
        game->findtileinrad(o, 3, c, r);
        EXPECT_TRUE(c >= 0 && c <= 2 && r >= 6 && r <= 9) << c << "," << r;
    }
}

}  // namespace
