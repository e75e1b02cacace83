// The whole survival loop once, played through the user's keys and mouse on the headless
// backend: from the bare hands to a standing tent on a fixed island of the shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// Plans' and items' ids in the shipped definitions.
constexpr int32_t tentplan = 60, sluiceplan = 66, channelplan = 67, fieldplan = 68;
constexpr int32_t corn = 43, plank = 17, stone = 11;
constexpr uint32_t seed = 1;  // a river runs near the start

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

// The farm through the build menu and the hammer, with the hard-won materials at hand: a
// sluice on the river, channels that carry its water, a field beside a watered channel, and
// its crop reaped by hand.
TEST_F(WholeLoop, CarriedMaterialsBecomeAWateredFieldThatIsReaped) {
    ASSERT_TRUE(applet && game && player);
    rnd->seed = seed;
    game->generate();
    ASSERT_TRUE(player);
    const auto plan = [](int32_t id) {
        return std::dynamic_pointer_cast<titembuilding>(titem::def(id));
    };
    const std::vector<int32_t> farm = {sluiceplan, channelplan, channelplan, fieldplan};
    // What takes longest to come by (the planks want an axe and driftwood, corn is rare), as
    // much as fits; the rest the castaway finds.
    const std::map<int32_t, int32_t> materials = {{item_hammer, 1}, {plank, 3}, {corn, 2}, {stone, 1}};
    for (const auto& [id, count] : materials)
        for (int32_t n = 0; n < count; ++n) player->inventory->add(id);
    for (const auto& [id, count] : materials) ASSERT_EQ(carried(id), count) << titem::findname(id);
    const int32_t sluice = plan(sluiceplan)->buildid, channel = plan(channelplan)->buildid;
    const int32_t field = plan(fieldplan)->buildid;
    ASSERT_EQ(standing(sluice) + standing(channel) + standing(field), 0);
    // A tent near by, built earlier: the castaway sleeps well and has its days for the farm.
    const auto tent = tobj::def(plan(tentplan)->buildid);
    int32_t tc = player->ox, tr = player->oy;
    ASSERT_TRUE(game->nearesttile(tc, tr, [&](int32_t c, int32_t r) {
        const ttileobj& t = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)];
        return std::abs(c - player->ox) + std::abs(r - player->oy) > 3 && tgame::enterable(t, 0x3FC) && tent->placeable(c, r);
    }));
    tobj::newcopy(tent, game->g[static_cast<size_t>(tc)][static_cast<size_t>(tr)], tc, tr, 0);

    tbot bot([this](const tevent& e) { hl().inject(e); });
    bot.hands.source = canvas->g;
    bot.plans = farm;
    bot.nights = true;
    constexpr int32_t day = 17280;
    int32_t ticks = 0;
    for (; ticks < 2 * day && !bot.finished() && player->alive; ++ticks) tick(bot);
    ASSERT_TRUE(bot.finished()) << "after " << ticks << " ticks the castaway is " << bot.doing;
    EXPECT_EQ(bot.done.built, 4);
    EXPECT_EQ(bot.done.skipped, 0);
    EXPECT_EQ(game->allmaterial, std::vector<int32_t>());
    EXPECT_EQ(carried(item_hammer), 1);

    // Everything stands where it serves: the sluice on the river, the channels watered, the
    // field beside one of them.
    std::vector<tobjref> channels;
    tobjref sown;
    for (const auto& column : game->g)
        for (const auto& t : column)
            for (const auto& o : t.o) {
                if (o->destroyed) continue;
                if (o->id == sluice) {
                    EXPECT_TRUE(std::any_of(t.o.begin(), t.o.end(), [](const tobjref& r) { return tobj::iskind(*r, "river"); }));
                }
                if (o->id == channel) channels.push_back(o);
                if (o->id == field) sown = o;
            }
    EXPECT_EQ(standing(sluice), 1);
    ASSERT_EQ(channels.size(), 2u);
    for (const auto& c : channels) EXPECT_TRUE(c->active) << "channel at " << c->ox << "," << c->oy;
    ASSERT_TRUE(sown);
    EXPECT_TRUE(std::any_of(channels.begin(), channels.end(), [&](const tobjref& c) {
        return std::abs(c->ox - sown->ox) + std::abs(c->oy - sown->oy) == 1;
    }));
    EXPECT_FALSE(sown->active);

    // Within a day the field ripens, and the castaway reaps it: the corn goes into the
    // inventory in the tick of the harvest.
    const int32_t sowntick = ticks;
    int32_t reaped = 0;
    for (; ticks < sowntick + day + day / 4 && bot.done.harvests == 0 && player->alive; ++ticks) {
        const int32_t before = carried(corn);
        const bool ripe = sown->active;
        tick(bot);
        if (bot.done.harvests > 0) {
            EXPECT_TRUE(ripe);
            reaped = carried(corn) - before;
        }
    }
    ASSERT_EQ(bot.done.harvests, 1) << "after " << ticks - sowntick << " ticks the castaway is " << bot.doing;
    EXPECT_EQ(reaped, 1);
    EXPECT_FALSE(sown->active);
    EXPECT_FALSE(sown->destroyed);
    EXPECT_TRUE(player->alive);
}
