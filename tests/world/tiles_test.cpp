// Tile textures composed from biomes and masks, corner matching and tile clean-up.
#include <set>
#include <vector>

#include "environment/tsnd.hpp"
#include "fixtures/worldfixture.hpp"
#include "support/tev.hpp"

namespace {

using tlink = std::array<int32_t, 4>;

class Tiles : public tworldtest {};

std::vector<tlink> links() {
    std::vector<tlink> l;
    for (const auto& t : ttiletex::list()) l.push_back(t->link);
    return l;
}

TEST_F(Tiles, ComposedListFollowsBiomeAndMaskOrder) {
    struct tcase {
        int biomes;
        std::vector<tlink> want;
    };
    // Masks: a left-side mask, the "first" mask (all corners) and the "post" mask (left).
    const tcase cases[] = {
        {1, {{0, 0, 0, 0}}},
        {2, {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}}},
        {3,
         {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2},
          {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 2, 0, 2},
          {1, 2, 1, 2}, {2, 2, 2, 2}}},
    };
    for (const auto& c : cases) {
        loadtiles(c.biomes);
        EXPECT_EQ(links(), c.want) << c.biomes << " biomes";
        EXPECT_EQ(tbiome::list().size(), size_t(c.biomes));
    }
}

TEST_F(Tiles, FinishedTexturesAverageTheirCorners) {
    loadtiles(3);
    const auto& l = ttiletex::list();
    struct tcase {
        int tex;
        int water;
        float speed, temperature;
        int biomes;
    };
    // Speeds 40, 60, 80 and temperatures 0, 10, 20; biome 0 is watered.
    const tcase cases[] = {
        {0, 4, 0.4f, 0.0f, 1},   // plain sea
        {1, 0, 0.6f, 10.0f, 2},  // plain beach
        {3, 2, 0.5f, 5.0f, 3},   // sea/beach, two watered corners
        {5, 2, 0.6f, 10.0f, 5},  // sea/grass three-biome texture
    };
    for (const auto& c : cases) {
        const ttiletex& t = *l[size_t(c.tex)];
        EXPECT_EQ(t.water, c.water) << c.tex;
        EXPECT_FLOAT_EQ(t.speed, c.speed) << c.tex;
        EXPECT_FLOAT_EQ(t.temperature, c.temperature) << c.tex;
        EXPECT_EQ(t.biomes, c.biomes) << c.tex;
        EXPECT_EQ(t.num, c.tex);
    }
    // The running average of a plain colour settles one below it.
    EXPECT_EQ(l[0]->col, (std::array<int32_t, 4>{0, 199, 99, 254}));
}

TEST_F(Tiles, BlendShowsSecondBiomeWhereTheMaskIsOpaque) {
    loadtiles(2);
    const timage& img = ttiletex::list()[2]->img;  // sea/beach through the left-half mask
    ASSERT_TRUE(img);
    auto px = [&](int x, int y) { return img->pix[0].data() + (y * img->w + x) * 4; };
    EXPECT_NEAR(px(0, 10)[0], 30, 2);    // left: beach (30, 180, 100)
    EXPECT_NEAR(px(0, 10)[1], 180, 2);
    EXPECT_EQ(px(63, 10)[0], 0);         // right: sea (0, 200, 100)
    EXPECT_NEAR(px(63, 10)[1], 200, 1);
}

TEST_F(Tiles, DefinitionWithoutBiomesOrMasksStillStarts) {
    ttileobj::init(text("[biomes]\nspeed=5\n[biometransitions]\nlink=1,1,1,1\n"));
    EXPECT_TRUE(ttiletex::list().empty());
    ttileobj::init(text("[biomes]\nbiomefile=\"missing.png\"\nbiomefile=\"missing2.png\"\nbiomefile=\"x.png\"\n"));
    EXPECT_EQ(ttiletex::list().size(), 3u);  // no masks: only the plain textures
}

TEST_F(Tiles, ChecktileMatchesLeftAndUpperNeighbours) {
    loadtiles(3);
    grid(3, 3);
    struct tcase {
        int ltex, lflips, utex, uflips, tex;
        std::set<int32_t> want;
    };
    // Texture 3 is sea on its right corners (0, 2) and beach on its left ones (1, 3).
    const tcase cases[] = {
        {1, 0, 0, 0, 3, {0, 2}},        // beach to the left, sea above
        {3, 1, 0, 0, 3, {0, 2}},        // the same seen through a mirrored neighbour
        {3, 0, 1, 0, 3, {1, 3}},        // sea to the left, beach above
        {0, 0, 0, 0, 1, {4}},           // beach cannot touch plain sea
        {0, 0, 0, 0, 0, {0, 1, 2, 3}},  // sea fits sea any way round
    };
    for (const auto& c : cases) {
        game->g[0][1].tex = ttiletex::list()[size_t(c.ltex)];
        game->g[0][1].flips = c.lflips;
        game->g[1][0].tex = ttiletex::list()[size_t(c.utex)];
        game->g[1][0].flips = c.uflips;
        std::set<int32_t> seen;
        for (int k = 0; k < 40; ++k) seen.insert(game->checktile(c.tex, 1, 1));
        EXPECT_EQ(seen, c.want) << "left " << c.ltex << " up " << c.utex << " tex " << c.tex;
    }
}

TEST_F(Tiles, CleanupFillsHolesWithTheLastLiveObject) {
    struct tcase {
        std::vector<int> dead;  // flags per object a, b, c, d
        std::string want;
    };
    const tcase cases[] = {
        {{1, 0, 0}, "cb"},
        {{0, 1, 0}, "ac"},
        {{1, 0, 1}, "b"},
        {{0, 0, 0, 1}, "abc"},
        {{1, 1, 0, 0}, "cd"},
        {{1, 1, 1}, ""},
    };
    for (const auto& c : cases) {
        ttileobj tile;
        for (size_t k = 0; k < c.dead.size(); ++k) {
            auto o = std::make_shared<tcountobj>();
            o->name = std::string(1, char('a' + k));
            o->destroyed = c.dead[k];
            tile.o.push_back(o);
        }
        tile.cleanup();
        std::string got;
        for (const auto& o : tile.o) got += o->name;
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(Tiles, AmbientSoundsFollowTheCornersOfThePlayersTile) {
    loadtiles(2);
    snd = std::make_shared<tsnd>();
    snd->init(4);
    tsound sample = snd_sample(1000, 11025);
    ASSERT_TRUE(sample);
    sample->raw8.assign(1000, 128);
    for (auto& b : tbiome::list()) b->snd.smp = snd_load(sample, 1);
    tbiome& sea = *tbiome::list()[0];
    tbiome& beach = *tbiome::list()[1];

    ttileobj tile;
    tile.tex = ttiletex::list()[2];  // two sea corners, two beach corners
    settings.soundson = 0;
    tile.playsnd();
    EXPECT_FALSE(snd->playing(sea.chn, sea.snd)) << "sounds off: nothing starts";
    settings.soundson = 1;
    tile.playsnd();
    ASSERT_TRUE(snd->playing(sea.chn, sea.snd));
    ASSERT_TRUE(snd->playing(beach.chn, beach.snd));
    EXPECT_NE(sea.chn, beach.chn);
    EXPECT_FLOAT_EQ(snd->chn[size_t(sea.chn)].vol, 0.5f);
    EXPECT_FLOAT_EQ(snd->chn[size_t(beach.chn)].vol, 0.5f);

    tile.tex = ttiletex::list()[0];  // open sea: the beach fades out, the sea to full
    tile.playsnd();
    EXPECT_FLOAT_EQ(snd->chn[size_t(sea.chn)].fadeto, 1.0f);
    EXPECT_FLOAT_EQ(snd->chn[size_t(beach.chn)].fadeto, 0.0f);
    EXPECT_EQ(snd->count(), 2);  // nothing new started
    settings.soundson = 1;
}

// Counts hover calls.
class thoverobj final : public tobj {
public:
    int32_t hovers = 0;
    void hoverinfo() override { ++hovers; }
};

TEST_F(Tiles, DrawMirrorsIntoTheSameSquareAndAsksForHover) {
    loadtiles(2);
    auto& hl = static_cast<theadless&>(plat());
    input = std::make_shared<tevs>();
    struct tcase {
        int flips;
        float sx, sy, hx, hy;
    };
    const tcase cases[] = {{0, 1, 1, 0, 0}, {1, -1, 1, 64, 0}, {2, 1, -1, 0, 64}, {3, -1, -1, 64, 64}};
    for (const auto& c : cases) {
        ttileobj tile;
        tile.tex = ttiletex::list()[2];
        tile.flips = c.flips;
        tile.x = 100;
        tile.y = 50;
        auto o = std::make_shared<thoverobj>();
        tile.o.push_back(o);
        input->x = 120;
        input->y = 60;
        hl.draws.clear();
        tile.draw(64);
        ASSERT_FALSE(hl.draws.empty());
        const tdrawrecord& d = hl.draws.back();
        EXPECT_EQ(d.op, tdrawop::image);
        EXPECT_EQ(d.img, tile.tex->img);
        EXPECT_FLOAT_EQ(d.x, 100);
        EXPECT_FLOAT_EQ(d.y, 50);
        EXPECT_FLOAT_EQ(d.state.scalex, c.sx);
        EXPECT_FLOAT_EQ(d.state.scaley, c.sy);
        EXPECT_FLOAT_EQ(tile.tex->img->hx, c.hx);
        EXPECT_FLOAT_EQ(tile.tex->img->hy, c.hy);
        EXPECT_EQ(o->hovers, 1);
        input->x = 20;  // off the tile
        tile.draw(64);
        EXPECT_EQ(o->hovers, 1);
    }
}

}  // namespace
