// The simulation: its command line, and the day table its lines and CSV file share.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/tsim.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/worldfixture.hpp"
#include "support/codes.hpp"
#include "world/tgame.hpp"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char c : line + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

TEST(SimArguments, AllOptionsAreRead) {
    tsimargs a;
    std::string error;
    ASSERT_TRUE(tsim::parse(words("--days 10 --lang deutsch --seed 4294967295 --size 1000 --data /g --csv t.csv"), a, error)) << error;
    EXPECT_EQ(a.csv, "t.csv");
    EXPECT_EQ(a.data, "/g");
    EXPECT_EQ(a.lang, "deutsch");
    EXPECT_EQ(a.size, 1000);
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_EQ(a.days, 10);
    tsimargs b;
    // No day at all: the island as generated, for a save of it.
    ASSERT_TRUE(tsim::parse(words("--size 150 --seed 1 --days 0"), b, error));
    EXPECT_EQ(b.days, 0);
    EXPECT_EQ(b.data, ".");
    EXPECT_EQ(b.lang, "english");
    EXPECT_EQ(b.csv, "");
    tsimargs c;
    ASSERT_TRUE(tsim::parse(words("--load in.gam --days 3 --save out.gam"), c, error)) << error;
    EXPECT_EQ(c.load, "in.gam");
    EXPECT_EQ(c.save, "out.gam");
    EXPECT_EQ(c.days, 3);
}

TEST(SimArguments, BadOrMissingArgumentsAreRefusedWithAReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"--seed 1 --days 2", "missing --size"},
        {"--size 40 --days 2", "missing --seed"},
        {"--size 40 --seed 1", "missing --days"},
        {"--size 0 --seed 1 --days 2", "--size 0 is not a number in range"},
        {"--size 1001 --seed 1 --days 2", "--size 1001 is not a number in range"},
        {"--size 4x --seed 1 --days 2", "--size 4x is not a number in range"},
        {"--size 40 --seed -1 --days 2", "--seed -1 is not a number in range"},
        {"--size 40 --seed 1 --days -1", "--days -1 is not a number in range"},
        {"--size 40 --seed 1 --days 99999999999", "--days 99999999999 is not a number in range"},
        {"--size 40 --seed 1 --days 2 --fast 1", "unknown option --fast"},
        {"--size 40 --seed 1 --days", "--days needs a value"},
        {"--size 40 --seed 1 --days 2 --csv", "--csv needs a value"},
        {"--load a.gam --size 40 --days 2", "--size does not go with --load: the saved game has its island"},
        {"--load a.gam --seed 1 --days 2", "--seed does not go with --load: the saved game has its island"},
        {"--load a.gam", "missing --days"},
        {"40 --seed 1 --days 2", "unexpected argument 40"},
    };
    for (const auto& c : cases) {
        tsimargs a;
        std::string error;
        EXPECT_FALSE(tsim::parse(words(c.line), a, error)) << c.line;
        EXPECT_EQ(error, c.reason) << c.line;
    }
}

}  // namespace

namespace {

class SimTable : public tworldtest {
protected:
    // The cells of a table row, quotes removed (no cell of ours holds a quote).
    static std::vector<std::string> cells(const std::string& row) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (const char c : row) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                out.emplace_back();
            } else {
                out.back() += c;
            }
        }
        return out;
    }
};

TEST_F(SimTable, RowAndDayLineShowTheSameColumns) {
    grid(6, 6);
    tsimargs args;
    tsim sim(args);
    sim.day = 3;
    sim.weather = {1000, 250, 2, 1};
    auto fire = putcounter(2, 2);
    fire->id = obj_lightningfire;
    const auto& columns = tsim::columns();

    // Without a castaway its cells stay empty and the day line leaves them out.
    std::vector<std::string> row = cells(sim.csvrow());
    ASSERT_EQ(row.size(), columns.size());
    EXPECT_EQ(cells(sim.csvheader()).size(), columns.size());
    std::string line;
    for (size_t k = 0; k < columns.size(); ++k)
        if (!row[k].empty()) line += (line.empty() ? "" : " ") + columns[k].name + "=" + row[k];
    EXPECT_EQ(sim.dayline(), line);
    EXPECT_EQ(line.find("health="), std::string::npos);
    EXPECT_NE(line.find("player=none"), std::string::npos);
    EXPECT_NE(line.find("rain=0.25 thunder=2 lightning=1 fires=1"), std::string::npos);

    // The castaway's place holds a comma: its cell is quoted.
    player = std::make_shared<tplayerobj>();
    player->ox = 3;
    player->oy = 4;
    EXPECT_NE(sim.csvrow().find(",\"3,4\","), std::string::npos);
    EXPECT_NE(sim.dayline().find(" at=3,4 "), std::string::npos);
    EXPECT_EQ(cells(sim.csvrow()).size(), columns.size());
}

// Land tiles (passable, not all water) joined side by side to tile (c, r), counting it.
int32_t landreach(int32_t c, int32_t r) {
    const int32_t cols = game->columns(), rs = game->rows();
    auto land = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= cols || y >= rs) return false;
        const ttileobj& t = game->g[x][y];
        return t.tex && !t.impassable && (t.tex->biomes & ~3) != 0;
    };
    std::set<std::pair<int32_t, int32_t>> seen{{c, r}};
    std::vector<std::pair<int32_t, int32_t>> todo{{c, r}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& next : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}})
            if (land(next.first, next.second) && seen.insert(next).second) todo.push_back(next);
    }
    return int32_t(seen.size());
}

int32_t landtiles() {
    int32_t n = 0;
    for (const auto& column : game->g)
        for (const ttileobj& t : column) n += t.tex && !t.impassable && (t.tex->biomes & ~3) != 0;
    return n;
}

}  // namespace

// Islands as the programs make them: seed 3 once woke its castaway on a sand islet of the
// lagoon, a long swim in cold water from the land.
TEST_F(SimTable, TheCastawayWakesOnTheMainLandNotAnIslet) {
    for (const uint32_t s : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(s));
        tsimargs args;
        args.data = SANDREEF_DATA_DIR;
        args.size = 150;
        args.seed = s;
        tsim sim(args);
        std::string error;
        ASSERT_TRUE(sim.setup(error)) << error;
        ASSERT_TRUE(player);
        EXPECT_GT(2 * landreach(player->ox, player->oy), landtiles());
    }
}

// What the castaway died of: each tick's loss goes to the emptied needs and the cold at their
// known rates, the rest to what else hurt; the death goes to the cause that took the most
// lately.
TEST_F(SimTable, ADeathIsPutDownToWhatTookTheMostHealthLately) {
    tsimargs args;
    args.data = SANDREEF_DATA_DIR;
    args.size = 40;
    args.seed = 1;
    tsim sim(args);
    std::string error;
    ASSERT_TRUE(sim.setup(error)) << error;
    tplayerobj& p = *player;
    tmeter& health = p.meter(tplayerobj::mhealth);
    auto hurt = [&](int32_t ticks, float loss) {
        for (int32_t k = 0; k < ticks; ++k) {
            const float before = health.pos;
            health.pos -= loss;
            sim.harm.tick(p, before);
        }
    };
    p.meter(tplayerobj::mwarmth).pos = 20;
    p.meter(tplayerobj::mthirst).pos = p.meter(tplayerobj::mthirst).mi;
    hurt(500, 0.04f);  // 20 to thirst
    p.meter(tplayerobj::mthirst).pos = 50;
    hurt(1, 15);       // a collapse
    p.meter(tplayerobj::mwarmth).pos = 5;
    hurt(100, 0.1f);   // 10 to the cold
    EXPECT_EQ(sim.harm.death, "") << "alive";
    p.alive = 0;
    hurt(1, 0);
    EXPECT_EQ(sim.harm.death, "thirst");
    hurt(1000, 0.5f);
    EXPECT_EQ(sim.harm.death, "thirst") << "the dead are hurt no more";

    // Cold with a shortfall the known rate does not cover: the rest was something else.
    sim.harm = tsimharm();
    p.alive = 1;
    health.pos = 80;
    hurt(100, 0.3f);
    p.alive = 0;
    hurt(1, 0);
    EXPECT_EQ(sim.harm.death, "other") << "20 of 30 are not the cold's";
}
