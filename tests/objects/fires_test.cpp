// Fires: a bonfire's warmth, light and rescue value come and go with it however it ends; a
// wild fire burns the castaway and leaves an empty tile; smoke rises on screen and fades.
#include <functional>

#include "creatures/tmeter.hpp"
#include "environment/twind.hpp"
#include "fixtures/playerfixture.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tfireobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/trockobj.hpp"
#include "support/globals.hpp"
#include "world/tcam.hpp"
#include "world/tworlddefs.hpp"

namespace {

class Fires : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        readblock("new=emitter\nid=103\nfile=\"" + picture("puff.png", 200, 200, 200) +
                  "\"\nrespawntime=2\nspeed=0.5, -1\ngrowth=0.1, 0.01\ndecay=-0.25\nrotspeed=2\n"
                  "new=light\nid=109\n"
                  "new=bonfire\nid=50\nrescue=0.8\nwarmth=12\nradius=3\nlight=110\nlightradius=4\n"
                  "smoke=true\nlife=2\n"
                  "new=fire\nid=110\nallowedbiomes=0000000100\nradius=4\nlight=140\n"
                  "new=rock\nid=104\nallowedbiomes=1111111111\n");
        p = makeplayer(8, 8);
        cam = std::make_shared<tcam>();
        cmaxx = cmaxy = 4096;
    }
    tobjref def(int32_t id) const { return tobj::def(id); }
    template <class T>
    std::shared_ptr<T> place(int32_t id, int32_t c, int32_t r) {
        return std::dynamic_pointer_cast<T>(tobj::newcopy(def(id), game->g[c][r], c, r, 0));
    }
    ttileobj& tile(int32_t c, int32_t r) { return game->g[c][r]; }
    // The castaway's hand on a tile: every object is used; 1 when any reacted.
    int32_t use(int32_t c, int32_t r) {
        int32_t any = 0;
        for (const auto& o : tile(c, r).o) any |= o->toggle(p);
        return any;
    }
    int32_t total(int32_t ttileobj::*field) const {
        int32_t sum = 0;
        for (const auto& column : game->g)
            for (const auto& t : column) sum += t.*field;
        return sum;
    }
    std::shared_ptr<tplayerobj> p;
};

TEST_F(Fires, ABonfireGivesBackItsWarmthLightAndRescueHoweverItEnds) {
    struct tending {
        const char* how;
        std::function<void(tbonfireobj&)> end;
    };
    const tending endings[] = {
        {"put out by hand", [&](tbonfireobj& b) { EXPECT_EQ(use(b.ox, b.oy), 1); }},
        {"burnt out", [&](tbonfireobj& b) {
             b.life = 1.0f / 17280;
             b.updt();
             EXPECT_FLOAT_EQ(b.life, 0);
         }},
        {"destroyed while lit", [&](tbonfireobj& b) { b.destroy(); }},
        {"struck with everything on its tile", [&](tbonfireobj& b) {
             for (const auto& o : tile(b.ox, b.oy).o) o->destroy();
         }},
    };
    for (const tending& e : endings) {
        SCOPED_TRACE(e.how);
        auto b = place<tbonfireobj>(50, 3, 3);
        ASSERT_TRUE(b);
        ASSERT_EQ(tile(3, 3).o.size(), 3u);  // with its smoke and its light, all unlit
        auto l = std::dynamic_pointer_cast<tlightobj>(tile(3, 3).o[2]);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->radius, 4);
        EXPECT_EQ(l->light, 110);
        EXPECT_FLOAT_EQ(game->rescue, 0);
        EXPECT_EQ(total(&ttileobj::warmth) + total(&ttileobj::light), 0);

        EXPECT_EQ(use(3, 3), 1);
        EXPECT_EQ(tile(3, 3).warmth, 12);
        EXPECT_EQ(tile(4, 3).warmth, 8);   // (3 - 1) * 12 / 3
        EXPECT_EQ(tile(3, 3).light, 110);
        EXPECT_EQ(tile(6, 3).light, 27);   // the light reaches further than the warmth
        EXPECT_EQ(tile(6, 3).warmth, 0);
        EXPECT_FLOAT_EQ(game->rescue, 0.8f);
        EXPECT_EQ(std::static_pointer_cast<temitterobj>(tile(3, 3).o[1])->active, 1);

        e.end(*b);
        EXPECT_EQ(total(&ttileobj::warmth), 0);
        EXPECT_EQ(total(&ttileobj::light), 0);
        EXPECT_NEAR(game->rescue, 0, 1e-6);
        // The next round starts on a clear tile.
        for (const auto& o : tile(3, 3).o) o->destroy();
        game->cleanup();
        EXPECT_TRUE(tile(3, 3).o.empty());
        EXPECT_EQ(total(&ttileobj::warmth) + total(&ttileobj::light), 0);
        EXPECT_NEAR(game->rescue, 0, 1e-6);
    }
}

TEST_F(Fires, ABonfireBurnsItsLifeOnlyWhileLit) {
    auto forever = place<tbonfireobj>(50, 3, 3);
    forever->life = tbonfireobj::forever;
    use(3, 3);
    for (int32_t k = 0; k < 3 * 17280; ++k) forever->updt();
    EXPECT_EQ(forever->destroyed, 0);

    auto unlit = place<tbonfireobj>(50, 5, 3);
    for (int32_t k = 0; k < 100; ++k) unlit->updt();
    EXPECT_FLOAT_EQ(unlit->life, 2);

    // Without a "life" the first tick after lighting clears the tile.
    std::static_pointer_cast<tbonfireobj>(def(50))->life = 0;
    auto brief = place<tbonfireobj>(50, 7, 3);
    use(7, 3);
    brief->updt();
    for (const auto& o : tile(7, 3).o) EXPECT_EQ(o->destroyed, 1);
}

TEST_F(Fires, AWildFireBurnsTheCastawayAndLeavesAnEmptyTile) {
    const int32_t deep = deepsea;
    ground(2, 2, deep);
    ground(2, 4, deep);
    place<trockobj>(104, 2, 4);
    place<tlightobj>(109, 3, 4);
    ground(3, 4, deep);
    auto firedef = def(110);
    EXPECT_EQ(firedef->placeable(5, 5), 1);  // bare beach, which the fire allows
    EXPECT_EQ(firedef->placeable(2, 2), 0);  // bare sea
    EXPECT_EQ(firedef->placeable(2, 4), 1);  // a rock in the sea still burns
    EXPECT_EQ(firedef->placeable(3, 4), 0);  // a light is nothing to burn

    auto f = place<tfireobj>(110, 8, 8);
    EXPECT_EQ(f->life, tfireobj::burntime);
    EXPECT_EQ(tile(8, 8).light, 140);
    EXPECT_EQ(use(8, 8), 0);  // neither its smoke nor its light can be switched off
    EXPECT_EQ(tile(8, 8).light, 140);

    p->preupdt();
    f->updt();
    EXPECT_FLOAT_EQ(player->meter(tplayerobj::mhealth).modifier, -0.25f);
    EXPECT_EQ(player->agony, 1);

    p->set(6, 6);
    p->preupdt();
    for (int32_t k = 1; k < tfireobj::burntime; ++k) f->updt();
    EXPECT_FLOAT_EQ(player->meter(tplayerobj::mhealth).modifier, 0);
    for (const auto& o : tile(8, 8).o) EXPECT_EQ(o->destroyed, 1);
    game->cleanup();
    EXPECT_TRUE(tile(8, 8).o.empty());
    EXPECT_EQ(total(&ttileobj::light), 0);
}

TEST_F(Fires, AWildFireBurnsDownATickAtATimeWhereverItStands) {
    settings.range = 2;
    struct tcase {
        const char* where;
        int32_t c, r;
    };
    for (const tcase& w : {tcase{"in range", 8, 10}, tcase{"far off", 1, 1}}) {
        SCOPED_TRACE(w.where);
        auto f = place<tfireobj>(110, w.c, w.r);
        ASSERT_EQ(game->inwindow(settings.range, w.c, w.r), w.c == 8);
        ASSERT_GT(total(&ttileobj::light), 0);
        f->life = 3;
        game->updt();
        game->updt();
        EXPECT_EQ(f->life, 1);
        game->updt();
        EXPECT_EQ(f->destroyed, 1);
        EXPECT_TRUE(tile(w.c, w.r).o.empty()) << "its light and smoke went with it";
        EXPECT_EQ(total(&ttileobj::light), 0);
        EXPECT_EQ(total(&ttileobj::warmth), 0);
    }
}

TEST_F(Fires, TheCracklingStaysBetweenSilenceAndFullVolume) {
    struct tcase {
        int32_t d, radius;
        float volume;
    };
    const tcase cases[] = {
        {0, 4, 1}, {1, 4, 1}, {2, 4, 2.0f / 3}, {4, 4, 0}, {9, 4, 0},
        {0, 1, 1}, {1, 1, 0}, {0, 0, 0}, {3, -2, 0},
    };
    for (const tcase& c : cases)
        EXPECT_FLOAT_EQ(tfireobj::cracklevolume(c.d, c.radius), c.volume) << c.d << " tiles, radius " << c.radius;
}

TEST_F(Fires, SmokeRisesOnScreenDriftsWithTheWindAndFades) {
    worlddefs().maxparticles = 3;
    auto e = place<temitterobj>(103, 4, 4);
    EXPECT_EQ(e->toggle(p), 1);
    game->wind->wind = 10;  // drift 3 to the right on top of the spread of +-0.5
    for (int32_t k = 0; k < 20; ++k) e->updt();
    EXPECT_EQ(game->particles, 3);
    std::vector<std::shared_ptr<tparticleobj>> puffs;
    for (const auto& o : game->bucket.o)
        if (auto q = std::dynamic_pointer_cast<tparticleobj>(o)) puffs.push_back(q);
    ASSERT_EQ(puffs.size(), 3u);
    for (const auto& q : puffs) {
        EXPECT_GE(q->xs, 2.5f);
        EXPECT_LE(q->xs, 3.5f);
        EXPECT_FLOAT_EQ(q->ys, -1);
    }

    // At night a puff over the fire's light is lit by it, as the ground there.
    game->brightness = 24;
    tile(4, 4).light = 110;
    hl().draws.clear();
    puffs[0]->draw();
    ASSERT_EQ(hl().draws.size(), 1u);
    EXPECT_EQ(hl().draws[0].state.r, 134);
    tile(4, 4).light = 0;

    // Puffs fade within four ticks (alpha at most 1, decay 0.25); the emitter is off now.
    e->toggle(p);
    for (int32_t k = 0; k < 4; ++k)
        for (const auto& q : puffs) q->updt();
    EXPECT_EQ(game->particles, 0);
    game->updt();  // the tick's end clears the bucket of them
    for (const auto& o : game->bucket.o) EXPECT_FALSE(std::dynamic_pointer_cast<tparticleobj>(o));

    // Off screen nothing is emitted and the countdown waits; with no room the countdown runs.
    e->toggle(p);
    e->time = 2;
    cam->x = -100000;
    e->updt();
    EXPECT_EQ(e->time, 2);
    cam->x = 0;
    worlddefs().maxparticles = 0;
    for (int32_t k = 0; k < 3; ++k) e->updt();
    EXPECT_EQ(e->time, 2);  // 2, 1, 0 and a new countdown, without a puff
    EXPECT_EQ(game->particles, 0);
}

}  // namespace
