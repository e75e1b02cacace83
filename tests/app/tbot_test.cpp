// The scripted castaway: its memory of tiles it gave up on, and its decisions on small
// hand-drawn islands of the shipped definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tbot.hpp"
#include "app/tsim.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/worldfixture.hpp"
#include "world/ttiletex.hpp"

namespace {

class GiveUps : public tworldtest {};

TEST_F(GiveUps, ATileGivenUpIsForgottenAfterADayOfTheWorldsClock) {
    game->days = 3;
    game->time = 40000;
    tgiveups tiles;
    tiles.insert({4, 5});
    EXPECT_EQ(tiles.count({4, 5}), 1u);
    EXPECT_EQ(tiles.count({5, 4}), 0u);
    game->days = 4;
    game->time = 39995;  // a tick short of a day later
    EXPECT_EQ(tiles.count({4, 5}), 1u);
    game->time = 40000;
    EXPECT_EQ(tiles.count({4, 5}), 0u) << "the island may have changed around it";
    tiles.insert({7, 7});
    EXPECT_EQ(tiles.size(), 1u) << "what was forgotten is dropped, so a long run stays small";
}

// An island of the shipped definitions, redrawn from rows of letters at the grid's corner;
// everything else is open sea. Each letter is a tile wholly of one biome, with what stands
// on it:
//   ~ shallows   . beach   - beach with a corner of shallows   m meadow   g grassland
//   j jungle     h hills   # boulders on grassland              B a grown wild boar on grassland
//   T a tent on beach      @ the castaway on beach                 G the castaway on grassland
class BotMaps : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        args.data = SANDREEF_DATA_DIR;
        args.size = 40;
        args.seed = 1;
        sim = std::make_unique<tsim>(args);
        std::string error;
        ASSERT_TRUE(sim->setup(error)) << error;
        bot = std::make_unique<tbot>([](const tevent&) {});
        bot->steady();
        game->time = 10 * 3600;
    }

    static std::shared_ptr<ttiletex> plain(std::array<int32_t, 4> link) {
        for (const auto& t : ttiletex::list())
            if (t->link == link) return t;
        return nullptr;
    }

    // A tile of beach with a corner or two of shallows.
    static std::shared_ptr<ttiletex> wetbeach() {
        for (const auto& t : ttiletex::list())
            if (t->biomes == 6 && std::count(t->link.begin(), t->link.end(), 2) >= 2) return t;
        return nullptr;
    }

    static void place(int32_t id, int32_t c, int32_t r) {
        tobj::newcopy(tobj::def(id), game->g[c][r], c, r, 0);
    }

    void draw(const std::vector<std::string>& rows) {
        for (const auto& a : game->npcs) a->destroyed = 1;
        for (auto& column : game->g)
            for (auto& t : column) {
                t.o.clear();
                t.tex = plain({0, 0, 0, 0});
                t.warmth = 0;
                t.impassable = 0;
            }
        for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r)
            for (int32_t c = 0; c < static_cast<int32_t>(rows[r].size()); ++c) {
                const char k = rows[r][c];
                const std::string biomes = "~.mgjh";
                const int32_t b[] = {1, 2, 4, 5, 8, 9};
                auto& t = game->g[c][r];
                t.tex = k == '-' ? wetbeach()
                        : biomes.find(k) != std::string::npos ? plain({b[biomes.find(k)], b[biomes.find(k)], b[biomes.find(k)], b[biomes.find(k)]})
                        : k == '#' || k == 'B' || k == 'G' ? plain({5, 5, 5, 5})
                                               : plain({2, 2, 2, 2});
                ASSERT_TRUE(t.tex) << k;
                if (k == '#') place(104, c, r);
                if (k == 'T') place(40, c, r);
                if (k == '@' || k == 'G') player->set(c, r);
                if (k == 'B') {
                    auto boar = std::static_pointer_cast<tnpcobj>(tobj::newcopy(tobj::def(65), game->bucket, c, r, 0));
                    boar->set(c, r);
                    boar->growth = 2;
                }
            }
    }

    tsimargs args;
    std::unique_ptr<tsim> sim;
    std::unique_ptr<tbot> bot;
};

TEST_F(BotMaps, NoSearchStartsBesideAGrownBoar) {
    // Stones lie in the hills; the nearest hill tiles are beside the boar.
    draw({
        "@ggggg",
        "ggBhgg",
        "gghhgg",
        "gggggh",
    });
    int32_t c = -1, r = -1;
    ASSERT_TRUE(bot->searchplace(11, c, r));
    EXPECT_GT(tbot::distance(c, r, 2, 1), 1) << c << "," << r;
    EXPECT_EQ(c, 5);
    EXPECT_EQ(r, 3);
}

TEST_F(BotMaps, TheTentGoesWhereAnimalsCannotWalkWhenThereIsSuchGround) {
    const struct {
        const char* why;
        std::vector<std::string> rows;
        bool offground;   // on ground the boars do not walk
        int32_t reach;    // steps from the castaway at most
    } cases[] = {
        {"beach a few steps farther than the grass", {"~~~~~~~~", "~......~", "~.gggg.~", "~.g@gg.~", "~.gggg.~", "~......~", "~~~~~~~~"}, true, 2},
        {"no beach: the grass beside the castaway", {"gggg", "gGgg", "gggg"}, false, 1},
        {"sand only at the water's edge: the grass", {"----", "gGgg", "gggg"}, false, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        draw(k.rows);
        int32_t c = -1, r = -1;
        ASSERT_TRUE(bot->siteforplan(60, c, r));
        const ttiletex& tex = *game->g[c][r].tex;
        EXPECT_EQ((tex.biomes & tbot::animalground()) == 0, k.offground) << c << "," << r;
        EXPECT_EQ(tex.water, 0) << c << "," << r;
        EXPECT_LE(tbot::distance(c, r, player->ox, player->oy), k.reach) << c << "," << r;
    }
}

TEST_F(BotMaps, AWayNeverCutsTheCornerOfABoulder) {
    const struct {
        const char* why;
        std::vector<std::string> rows;
        size_t steps;  // tiles of the way, both ends counted
    } cases[] = {
        {"open ground: straight across", {"@gg", "ggg", "ggg"}, 3},
        {"a boulder beside the diagonal: round it", {"@#g", "ggg", "ggg"}, 4},
        {"boulders on both sides: the long way", {"@#g", "#gg", "ggg"}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        draw(k.rows);
        tpath way;
        const bool found = bot->wayto(way, 2, 2);
        EXPECT_EQ(found, k.steps > 0);
        EXPECT_EQ(way.size(), k.steps);
        for (size_t n = 1; n < way.size(); ++n) {
            const auto& a = way[n - 1];
            const auto& b = way[n];
            if (a.ox != b.ox && a.oy != b.oy) {
                EXPECT_FALSE(game->g[a.ox][b.oy].impassable) << "cuts past " << a.ox << "," << b.oy;
                EXPECT_FALSE(game->g[b.ox][a.oy].impassable) << "cuts past " << b.ox << "," << a.oy;
            }
        }
    }
}

TEST_F(BotMaps, TiredWithoutAShelterTheCastawayBuildsRatherThanStands) {
    const struct {
        const char* why;
        std::vector<std::string> rows;
        float rest;
        int32_t time;
        bool rests;
    } cases[] = {
        {"tired by day, no warm place: build the tent", {"...", ".@.", "..."}, 20, 12, false},
        {"tired by day, a tent near: sleep", {"...", ".@.", "..T"}, 20, 12, true},
        {"rested by day: build", {"...", ".@.", "..T"}, 80, 12, false},
        {"night, rested: work on where the night is mild", {"...", ".@.", "..."}, 80, 23, false},
        {"night, tired, no tent: stay put on dry sand", {"...", ".@.", "..."}, 38, 23, true},
        {"night, tired, grass beside a wet beach: still a place", {"---", "gGg", "ggg"}, 38, 23, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        draw(k.rows);
        player->meter(tplayerobj::msleep).pos = k.rest;
        game->time = k.time * 3600;
        EXPECT_EQ(bot->wantsrest(), k.rests);
    }
}

TEST_F(BotMaps, TheNightIsSpentInTheShelterElseOnDrySandAwayFromTheWater) {
    game->time = 23 * 3600;
    int32_t c = -1, r = -1;
    // The castaway stands on the grass; the sand beside it touches the water.
    draw({"------", "-@--gg", "-..ggg", "gggggg"});
    player->set(4, 2);
    ASSERT_TRUE(bot->nightplace(c, r));
    EXPECT_EQ(game->g[c][r].tex->link, (std::array<int32_t, 4>{2, 2, 2, 2})) << c << "," << r;
    draw({"------", "-@--gg", "-..ggT", "gggggg"});
    player->set(4, 2);
    ASSERT_TRUE(bot->nightplace(c, r));
    EXPECT_EQ(c, 5);
    EXPECT_EQ(r, 2) << "the tent's warmth lets the castaway sleep";
    // Standing at the water's edge, with no dry sand at all.
    draw({"------", "g----g", "gggggg"});
    player->set(2, 1);
    ASSERT_TRUE(bot->nightplace(c, r));
    EXPECT_EQ(game->g[c][r].tex->water, 0) << "the grass is colder, but a wet corner is deadly";
}

}  // namespace
