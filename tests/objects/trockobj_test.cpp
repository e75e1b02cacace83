// Rocks: impassable, permanent, and drawn with their shadow first.
#include "fixtures/worldfixture.hpp"
#include "objects/trockobj.hpp"

namespace {

class Rocks : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        loadtiles(2);
        grid(10, 10);
        std::string pic = picture("rock.png", 90, 90, 90);
        // A center of 0.5, 0.75 sets the handle at half the width and three quarters of the
        // height, which the first test expects as 32 and 48.
        tobj::init(text("[objects]\nnew=rock\nid=104\nfile=\"" + pic + "\"\ncenter=0.5, 0.75\nrot=-20\n"));
    }
    std::shared_ptr<trockobj> place(int c, int r) {
        return std::static_pointer_cast<trockobj>(tobj::newcopy(tobj::defs()[0], game->g[c][r], c, r, 0));
    }
};

TEST_F(Rocks, DefinitionKeysAndCopies) {
    auto def = std::static_pointer_cast<trockobj>(tobj::defs()[0]);
    ASSERT_TRUE(def->tex);
    EXPECT_FLOAT_EQ(def->tex->hx, 32);
    EXPECT_FLOAT_EQ(def->tex->hy, 48);
    EXPECT_FLOAT_EQ(def->rot, -20);
    // Rocks sort with order 6, the same as trees.
    EXPECT_EQ(def->sortorder, 6);
    std::set<int32_t> flips;
    // The twenty copies span two rows. Each shares the definition's texture and its -20 turn, and
    // across them both mirror directions, -1 and 1, must appear.
    for (int k = 0; k < 20; ++k) {
        auto r = place(k % 10, k / 10);
        EXPECT_EQ(r->tex, def->tex);
        EXPECT_FLOAT_EQ(r->rot, -20);
        flips.insert(r->flips);
    }
    EXPECT_EQ(flips, (std::set<int32_t>{-1, 1}));
}

TEST_F(Rocks, ImpassableAndSurviveDemolition) {
    auto r = place(4, 4);
    // Placing a rock marks its tile impassable.
    EXPECT_EQ(game->g[4][4].impassable, 1);
    r->destroy();
    // Neither destroy nor the cleanup that follows removes the rock or clears its tile.
    game->cleanup();
    EXPECT_EQ(r->destroyed, 0);
    EXPECT_EQ(game->g[4][4].impassable, 1);
    ASSERT_EQ(game->g[4][4].o.size(), 1u);
    // A loaded rock is not re-initialised until the world rebuilds its tiles.
    tobj::newcopy(tobj::defs()[0], game->g[5][5], 5, 5, 1);
    // Copied with the loaded flag (last argument 1), the tile is left passable.
    EXPECT_EQ(game->g[5][5].impassable, 0);
}

TEST_F(Rocks, ShadowThenShadedPicture) {
    auto r = place(2, 2);
    r->flips = -1;
    game->brightness = 180;
    // With the light at 100 and the brightness at 180, the shade is capped at white, which the
    // test expects as red 255.
    game->g[2][2].light = 100;  // lit beyond white stays white
    game->shadowrot = 30;
    game->shadowlen = 1.5f;
    game->shadowalpha = 0.25f;
    auto& hl = static_cast<theadless&>(plat());
    hl.draws.clear();
    r->draw();
    ASSERT_EQ(hl.draws.size(), 2u);
    const auto& shadow = hl.draws[0].state;
    EXPECT_EQ(shadow.r, 0);
    EXPECT_FLOAT_EQ(shadow.alpha, 0.25f);
    // The shadow turn is the rock's -20 plus shadowrot 30, giving 10. Its x scale carries the flip
    // (-1), its y scale is shadowlen, and it is drawn black at shadowalpha.
    EXPECT_FLOAT_EQ(shadow.rotation, 10);
    EXPECT_FLOAT_EQ(shadow.scalex, -1);
    EXPECT_FLOAT_EQ(shadow.scaley, 1.5f);
    const auto& lit = hl.draws[1].state;
    EXPECT_EQ(lit.r, 255);
    EXPECT_FLOAT_EQ(lit.alpha, 1);
    // The picture is drawn second, at the rock's own turn, with no vertical stretch, at the
    // object's x and y.
    EXPECT_FLOAT_EQ(lit.rotation, -20);
    EXPECT_FLOAT_EQ(lit.scaley, 1);
    EXPECT_FLOAT_EQ(hl.draws[1].x, r->x);
    EXPECT_FLOAT_EQ(hl.draws[1].y, r->y);
}

}  // namespace
