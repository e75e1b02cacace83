// The whole survival loop once, played through the user's keys and mouse on the headless
// backend: from the bare hands to a standing tent on a fixed island of the shipped data.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/startup.hpp"
#include "app/tbot.hpp"
#include "app/tmainapplet.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/basefixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "objects/tobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t tentplan = 60;  // the plan's item id in the shipped definitions
constexpr uint32_t seed = 7;

// The game as the program starts it, in the game directory; its configuration file goes to
// the scratch directory.
class WholeLoop : public tbasefixture {
protected:
    void SetUp() override {
        tbasefixture::SetUp();
        oldcwd = std::filesystem::current_path();
        std::filesystem::current_path(SANDREEF_DATA_DIR);
        applet = startgame((dir / "sandreef").string());
        // Nothing is written into the game directory.
        settings.autosave = 0;
    }
    void TearDown() override {
        applet.reset();
        std::filesystem::current_path(oldcwd);
        tbasefixture::TearDown();
    }
    // One tick as the program runs it: the input of the tick, the frame timer's tick (the
    // world's update), then the frame it asks for.
    void tick(tbot& bot) {
        bot.step();
        hl().tick(frametimer->t);
        hl().sys_poll();
        hl().sys_poll();
        hl().draws.clear();
    }
    // The objects of a definition id standing on the grid.
    static int32_t standing(int32_t id) {
        int32_t n = 0;
        for (const auto& column : game->g)
            for (const auto& t : column)
                for (const auto& o : t.o) n += o->id == id && !o->destroyed;
        return n;
    }

    static int32_t carried(int32_t id) {
        const tinventory& inv = *player->inventory;
        int32_t n = 0;
        for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) n += inv.at(i) && inv.at(i)->id == id;
        return n;
    }
    // The world's count of an item still missing on construction sites.
    static int32_t outstanding(int32_t id) {
        const auto& m = game->allmaterial;
        for (size_t k = 0; k + 1 < m.size(); k += 2)
            if (m[k] == titem::find(id) - 1) return m[k + 1];
        return 0;
    }

    std::filesystem::path oldcwd;
    std::shared_ptr<tmainapplet> applet;
};

}  // namespace

TEST_F(WholeLoop, FromBareHandsToAStandingTent) {
    ASSERT_TRUE(applet && game && player);
    rnd->seed = seed;
    game->generate();
    ASSERT_TRUE(player);
    const tinventory& inv = *player->inventory;
    // Only the hands to begin with.
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i)
        if (const auto it = inv.at(i)) {
            EXPECT_EQ(it->id, item_hand) << "cell " << i;
        }
    const int32_t n = titem::find(tentplan);
    ASSERT_NE(n, 0);
    const auto plan = std::dynamic_pointer_cast<titembuilding>(titem::itemdefs()[static_cast<size_t>(n - 1)]);
    ASSERT_TRUE(plan);
    const std::vector<int32_t> before = game->allmaterial;
    const int32_t tents = standing(plan->buildid);

    tbot bot([this](const tevent& e) { hl().inject(e); });
    bot.hands.source = canvas->g;
    bot.plans = {tentplan};
    constexpr int32_t limit = 2 * 17280;  // two game days
    int32_t ticks = 0;
    // Whatever the site stops waiting for left the inventory in the same tick.
    std::map<int32_t, int32_t> delivered;
    for (; ticks < limit && !bot.finished() && player->alive; ++ticks) {
        std::map<int32_t, std::pair<int32_t, int32_t>> was;
        for (size_t k = 0; k + 1 < plan->material.size(); k += 2)
            was[plan->material[k]] = {carried(plan->material[k]), outstanding(plan->material[k])};
        tick(bot);
        for (const auto& [id, counts] : was) {
            const int32_t into = counts.second - outstanding(id);
            if (into <= 0) continue;
            EXPECT_EQ(counts.first - carried(id), into) << titem::findname(id) << " at tick " << ticks;
            delivered[id] += into;
        }
    }

    ASSERT_TRUE(bot.finished()) << "after " << ticks << " ticks the castaway is " << bot.doing;
    EXPECT_TRUE(player->alive);
    EXPECT_EQ(standing(plan->buildid), tents + 1);
    EXPECT_EQ(game->allmaterial, before);
    EXPECT_EQ(bot.done.built, 1);
    EXPECT_GE(bot.done.crafts, 1);      // the hammer at least
    EXPECT_GE(bot.done.searches, 11);   // every stick and leaf was searched for by hand
    EXPECT_GE(bot.done.deliveries, 2);  // more than one load: the tent needs more than fits
    // Every material of the plan went from the inventory into the tent; the hammer stays.
    for (size_t k = 0; k + 1 < plan->material.size(); k += 2)
        EXPECT_EQ(delivered[plan->material[k]], plan->material[k + 1]) << titem::findname(plan->material[k]);
    EXPECT_NE(inv.find(item_hammer), 0);
}
