// Where generation puts the player's beach and the river source, and which draws it makes.
#include "fixtures/worldfixture.hpp"
#include "support/trnd.hpp"

namespace {

using Placement = tworldtest;

}  // namespace

TEST_F(Placement, TheMiddleColumnOfAnOddGridWalksRight) {
    loadtiles(3);
    const auto& beach = ttiletex::list()[2];  // biome 2's plain texture
    for (const int32_t width : {3, 5, 41, 4, 40}) {
        grid(width, 6);
        const int32_t middle = width / 2;
        for (int32_t r = 0; r < 6; ++r) {
            game->g[middle - 1][r].tex = beach;
            game->g[middle + 1][r].tex = beach;
        }
        // The top row joins both strips into one land; the walk goes along another row.
        game->g[middle][0].tex = beach;
        // Step the generator on until the walk's first draw is the middle column.
        auto walksmiddle = [&](trnd probe) { return probe.rndint(width) == middle && probe.rndint(6) != 0; };
        while (!walksmiddle(*rnd)) rnd->rndnext();
        int32_t c = -1, r = -1;
        ASSERT_TRUE(game->findbeach(c, r)) << width;
        // columns / 2 is a real number: the middle of an odd width lies left of its centre.
        EXPECT_EQ(c, width % 2 ? middle + 1 : middle - 1) << width << " columns";
    }
}

TEST_F(Placement, WithoutRiverDefinitionsTheSourceAndHeadsAreStillDrawn) {
    loadtiles(8, true);
    grid(50, 50);
    tobj::init(text("[objects]\nnew=counter\nid=105\n"));
    rnd->seed = 21;
    game->generate();
    int32_t sources = 0;
    for (const auto& column : game->g)
        for (const ttileobj& t : column)
            for (const auto& o : t.o) sources += o->id == 105;
    EXPECT_EQ(sources, 1);

    // The heads take their two draws even when there is nothing to lay.
    const uint32_t before = rnd->seed;
    int32_t placed = 0;
    game->riverwalk(25, 25, {}, 0, [&](const tobjref&, int32_t, int32_t, int32_t) { ++placed; });
    EXPECT_EQ(rnd->seed - before, 2u);
    EXPECT_EQ(placed, 0);
}
