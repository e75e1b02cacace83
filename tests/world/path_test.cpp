// The path searches on small hand-drawn grids: routes, refusals, the bound and clean tiles.
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/worldfixture.hpp"

namespace {

constexpr int32_t land = 2;  // the biome mask of the searches: biome 1

// A grid drawn as rows of characters: '.' land, ':' slow land, '#' impassable land, '~' water
// (outside the mask), 'S' the start and 'G' the goal (both on land).
class Path : public tworldtest {
protected:
    int32_t sc = 0, sr = 0, gc = 0, gr = 0;

    void SetUp() override {
        tworldtest::SetUp();
        auto kind = [](int32_t num, int32_t biomes, float speed) {
            auto t = std::make_shared<ttiletex>();
            t->num = num;
            t->biomes = biomes;
            t->speed = speed;
            return t;
        };
        ttiletex::list() = {kind(0, 1, 0.5f), kind(1, land, 1.0f), kind(2, land, 0.2f)};
    }

    void draw(const std::vector<std::string>& rows) {
        grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                ttileobj& t = game->g[c][r];
                const char k = rows[r][c];
                t.tex = ttiletex::list()[k == '~' ? 0 : k == ':' ? 2 : 1];
                t.impassable = k == '#';
                if (k == 'S') sc = int32_t(c), sr = int32_t(r);
                if (k == 'G') gc = int32_t(c), gr = int32_t(r);
            }
    }

    tpath find(bool weighted) {
        tpath p;
        if (weighted) game->findpath(p, gc, gr, sc, sr, land);
        else game->findpathq(p, gc, gr, sc, sr, land);
        return p;
    }

    // Every tile's scratch fields are back at 0.
    bool clean() const {
        for (const auto& column : game->g)
            for (const ttileobj& t : column)
                if (t.queued || t.steps || t.dist != 0 || t.cost != 0) return false;
        return true;
    }

    // A walkable path: goal first, start last, each step to a neighbour, only enterable tiles.
    std::string broken(const tpath& p) const {
        if (p.front() != tpathstep{gc, gr}) return "does not begin at the goal";
        if (p.back() != tpathstep{sc, sr}) return "does not end at the start";
        for (size_t k = 0; k < p.size(); ++k) {
            if (!tgame::enterable(game->g[size_t(p[k].ox)][size_t(p[k].oy)], land)) return "enters a closed tile";
            if (k && std::max(std::abs(p[k].ox - p[k - 1].ox), std::abs(p[k].oy - p[k - 1].oy)) != 1)
                return "jumps at step " + std::to_string(k);
        }
        return "";
    }
};

struct tcase {
    const char* name;
    std::vector<std::string> map;
    size_t longest;  // 0: no path; else the most tiles a found path may have
};

TEST_F(Path, SearchesFindWalkableRoutesOrNoneAndLeaveTheTilesClean) {
    const std::vector<tcase> cases = {
        {"straight", {".......", "S.....G", "......."}, 7},
        {"around a wall", {"...#...", "...#...", "S..#..G", "...#...", "......."}, 9},
        {"through a gap", {"...#...", "S..#..G", "...#...", "###.###"}, 9},
        {"walled in", {"..#....", "S.#...G", "..#...."}, 0},
        {"water is not land", {"..~....", "S.~..G.", "..~...."}, 0},
        {"diagonal", {"S....", ".....", ".....", "....G"}, 5},
    };
    for (const tcase& c : cases) {
        for (const bool weighted : {false, true}) {
            draw(c.map);
            const tpath p = find(weighted);
            const std::string what = std::string(c.name) + (weighted ? " (weighted)" : " (quick)");
            if (c.longest == 0) {
                EXPECT_TRUE(p.empty()) << what;
            } else {
                ASSERT_FALSE(p.empty()) << what;
                EXPECT_EQ(broken(p), "") << what;
                EXPECT_LE(p.size(), c.longest) << what;
            }
            EXPECT_TRUE(clean()) << what;
        }
    }
}

TEST_F(Path, NothingIsSearchedForABadRequest) {
    draw({"#....", "S...G", "....."});
    struct trequest {
        const char* name;
        int32_t gc, gr, sc, sr, mask;
    };
    const std::vector<trequest> requests = {
        {"goal is the start", 0, 1, 0, 1, land},
        {"start impassable", 4, 1, 0, 0, land},
        {"start outside the mask", 4, 1, 0, 1, 1},
        {"goal off the grid", 5, 1, 0, 1, land},
        {"start off the grid", 4, 1, -1, 1, land},
    };
    for (const trequest& q : requests) {
        tpath p = {{9, 9}};
        EXPECT_EQ(game->findpathq(p, q.gc, q.gr, q.sc, q.sr, q.mask), 0) << q.name;
        EXPECT_TRUE(p.empty()) << q.name;
        EXPECT_EQ(game->findpath(p, q.gc, q.gr, q.sc, q.sr, q.mask), 0) << q.name;
        EXPECT_TRUE(clean()) << q.name;
    }
}

TEST_F(Path, SearchGivesUpOnceMoreThanTheBoundIsQueued) {
    // A corridor queues one tile per step: 250 tiles are walked, 251 are too many.
    for (const int32_t length : {250, 251, 300}) {
        draw({"S" + std::string(size_t(length - 2), '.') + "G"});
        const tpath quick = find(false), weighted = find(true);
        EXPECT_EQ(quick.empty(), length > 250) << length;
        EXPECT_EQ(weighted.empty(), length > 250) << length;
        EXPECT_TRUE(clean()) << length;
    }
    // In the open the frontier fills long before a far goal is near.
    draw(std::vector<std::string>(120, std::string(120, '.')));
    sc = 0, sr = 0, gc = 119, gr = 119;
    EXPECT_TRUE(find(false).empty());
    EXPECT_TRUE(clean());
}

TEST_F(Path, WeightedTraceKeepsOffSlowGroundThatTheQuickOneCrosses) {
    // Above the land row lies mud, equally near the goal at every step.
    draw({"::::::", "S....G"});
    auto mud = [&](const tpath& p) {
        int32_t n = 0;
        for (const tpathstep& s : p) n += s.oy == 0;
        return n;
    };
    const tpath weighted = find(true), quick = find(false);
    ASSERT_EQ(weighted.size(), 6u);
    EXPECT_EQ(mud(weighted), 0);
    EXPECT_GT(mud(quick), 0);
}

TEST_F(Path, NearestAnimalIsNoneWithoutAnimals) {
    draw({"S.G"});
    tobj o;
    int32_t steps = 0;
    float units = 0;
    EXPECT_EQ(game->getnearestnpcoxy(o, steps), nullptr);
    EXPECT_EQ(steps, 2147483647);
    EXPECT_EQ(game->getnearestnpc(o, units), nullptr);
    EXPECT_EQ(units, 2147480064.0f);
}

TEST_F(Path, PathRecordKeepsTheTilesAndRefusesTilesOffTheGrid) {
    draw({"S..", "..G"});
    const tpath p = {{2, 1}, {1, 0}, {0, 0}};
    tstreamref s = tstream::frommemory(std::string());
    tgame::savepath(s, p);
    tgame::savepath(s, {{2, 1}, {7, 0}});
    s->seek(0);
    tpath back;
    game->loadpath(s, back);
    EXPECT_EQ(back, p);
    game->loadpath(s, back);
    EXPECT_TRUE(back.empty());
}

}  // namespace
