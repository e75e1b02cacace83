// The castaway's movement states: steps, the shore, the deep sea, sitting down and sleeping.
#include <cmath>

#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/triverobj.hpp"
#include "support/codes.hpp"

namespace {

// Builds one castaway at (5, 5), then turns message boxes off so that states can be driven by
// ticks alone.
class States : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        readblock();
        p = makeplayer(5, 5);
        settings.msgson = 0;  // warnings pass as quick messages and never stop the keys
    }
    int32_t stateof() const {
        for (size_t k = 0; k < p->playerstates.size(); ++k)
            if (p->playerstates[k] == p->currentstate) return static_cast<int32_t>(k);
        return -1;
    }
    // One tick of the world with the arrow key held (0: none).
    void tick(int32_t key = 0) {
        // The key is held for this one update only and released afterwards, so the next tick
        // starts with no key.
        if (key) holdkey(key, true);
        game->updt();
        if (key) holdkey(key, false);
    }
    std::shared_ptr<tplayerobj> p;
};

TEST_F(States, AStepIsNeverLongerThanEight) {
    struct tcase {
        float dx, dy;  // asked for
        float wantx, wanty;
    };
    // Asking for (8, 8), a length of 11.31, is scaled down to a length of 8, or 5.657 on each
    // axis. Asking for -12 gives -8, and shorter steps pass unchanged.
    const tcase cases[] = {{8, 8, 5.657f, 5.657f}, {4, 0, 4, 0}, {-12, 0, -8, 0}, {0, 0.5f, 0, 0.5f}};
    for (const auto& c : cases) {
        p->set(5, 5);
        const float x0 = p->x, y0 = p->y;
        // Move returns 1 when the step was taken.
        EXPECT_EQ(p->currentstate->move(c.dx, c.dy, 1), 1);
        EXPECT_NEAR(p->x - x0, c.wantx, 0.001f) << c.dx << ", " << c.dy;
        EXPECT_NEAR(p->y - y0, c.wanty, 0.001f) << c.dx << ", " << c.dy;
    }
}

TEST_F(States, HeldKeysStepByTheGroundsSpeedAndFaceTheWay) {
    // Sand's speed of 0.5 times the step of 8 gives the 4 pixels expected below.
    ground(5, 5, sand);  // speed 0.5: steps of 4
    const float x0 = p->x, y0 = p->y;
    tick(key_left);
    EXPECT_FLOAT_EQ(p->x, x0 - 4);
    EXPECT_FLOAT_EQ(p->y, y0);
    // Facing is in degrees: left is -90, and down with right held is 135.
    EXPECT_FLOAT_EQ(p->rot, -90);
    holdkey(key_down, true);
    holdkey(key_right, true);
    tick();
    EXPECT_FLOAT_EQ(p->rot, 135);
    // Walking doubles what the tick costs in thirst, hunger and rest.
    EXPECT_FLOAT_EQ(need(tplayerobj::mthirst).modifier, 0.02f);
}

TEST_F(States, TheShoreSwitchesBetweenWalkingAndSwimming) {
    ground(6, 5, shallows);
    // From 60 pixels into the 64-pixel tile, a step of 8 crosses into column 6.
    p->x = game->g[5][5].x + 60;  // the right edge of the tile
    ASSERT_EQ(stateof(), tplayerobj::swalk);
    EXPECT_EQ(p->currentstate->move(8, 0, 1), 1);
    EXPECT_EQ(p->ox, 6);
    EXPECT_EQ(stateof(), tplayerobj::sswim);
    EXPECT_EQ(p->currentstate->move(-8, 0, 1), 1);
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    // Stepping ashore leaves the tick at its waking rate.
    EXPECT_EQ(tickrate, awakerate);
}

TEST_F(States, TheDeepSeaRefusesAndSaysSoOncePerGame) {
    settings.msgson = 1;
    ground(6, 5, deepsea);
    ground(5, 6, deepsea);
    game->g[4][5].impassable = 1;
    p->x = game->g[5][5].x + 60;
    p->y = game->g[5][5].y + 60;
    const float x0 = p->x, y0 = p->y;
    // Move returns 0 when it refuses, and the castaway stays where it was.
    EXPECT_EQ(p->currentstate->move(8, 0, 1), 0);
    EXPECT_FLOAT_EQ(p->x, x0);
    EXPECT_EQ(p->ox, 5);
    EXPECT_EQ(game->msg->open, 1);
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"Too deep"});
    game->msg->close();
    EXPECT_EQ(p->currentstate->move(0, 8, 1), 0);  // deep sea again: silent
    EXPECT_FLOAT_EQ(p->y, y0);
    EXPECT_EQ(game->msg->open, 0);
    p->x = game->g[5][5].x + 2;
    // The blocked tile is impassable, not deep sea, so it brings no message.
    EXPECT_EQ(p->currentstate->move(-8, 0, 1), 0);  // a rock or a building: never a word
    EXPECT_EQ(game->msg->open, 0);
    // Only the swim bit was set, by the single refusal that was reported.
    EXPECT_EQ(game->msgcasted, tgame::castswim);
}

TEST_F(States, AStepWithinTheTileRevealsNothingNew) {
    ground(9, 5, beach);
    game->g[9][5].revealed = 0;
    // A step of 4 from the tile's centre stays inside column 5.
    EXPECT_EQ(p->currentstate->move(4, 0, 1), 1);
    EXPECT_EQ(game->g[9][5].revealed, 0);
    // At 62 pixels, a step of 4 reaches 66 and crosses into column 6.
    p->x = game->g[5][5].x + 62;
    EXPECT_EQ(p->currentstate->move(4, 0, 1), 1);  // onto column 6: three more columns show
    EXPECT_EQ(game->g[9][5].revealed, 1);
}

TEST_F(States, StandingStillOnAWarmTileSitsDownAfter96Ticks) {
    struct tcase {
        const char* where;
        int32_t warmth;
        bool river;
        bool sits;
    };
    // Warmth 5 is warm enough to sit and 0 is not. The river on the tile stops sitting even when
    // the tile is warm.
    const tcase cases[] = {{"warm", 5, false, true}, {"cold", 0, false, false}, {"warm river bank", 5, true, false}};
    for (const auto& c : cases) {
        p->setstate(tplayerobj::swalk);
        // The countdown is reset each case, so ticks left over from the last case don't count.
        p->currentstate->reset();
        auto& t = game->g[5][5];
        t.warmth = c.warmth;
        t.o.clear();
        if (c.river) t.o.push_back(std::make_shared<triverobj>());
        // After 95 still ticks the castaway is still standing. The 96th tick decides.
        for (int k = 0; k < 95; ++k) tick();
        EXPECT_EQ(stateof(), tplayerobj::swalk) << c.where;
        tick();
        EXPECT_EQ(stateof(), c.sits ? tplayerobj::ssit : tplayerobj::swalk) << c.where;
        tick(key_up);
        EXPECT_EQ(stateof(), tplayerobj::swalk) << c.where << ": a key stands up";
    }
}

TEST_F(States, ATiredSitterFallsAsleepUnlessAnActionRuns) {
    game->g[5][5].warmth = 5;
    p->setstate(tplayerobj::ssit);
    need(tplayerobj::msleep).pos = 20;
    game->wait->reset(50, "Busy", nullptr);
    game->meth->add(game->wait->mode());
    // The countdown waits while the action runs (it ends in its 50th tick, before the
    // castaway's update), then runs its 96 ticks.
    for (int k = 0; k < 49; ++k) tick();
    EXPECT_EQ(stateof(), tplayerobj::ssit);
    for (int k = 0; k < 95; ++k) tick();
    EXPECT_EQ(stateof(), tplayerobj::ssit);
    tick();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    // Falling asleep switches the tick to the sleep rate.
    EXPECT_EQ(tickrate, sleeprate);
}

TEST_F(States, SleepingOutInTheOpenEndsWhenRestedEnough) {
    // At 29 rest the castaway sleeps on, and at 30 it wakes, when sleeping where warmth is low.
    need(tplayerobj::msleep).pos = 29;
    p->setstate(tplayerobj::ssleep);
    tick();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    need(tplayerobj::msleep).pos = 30;
    tick();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    EXPECT_EQ(tickrate, awakerate);
    // By a fire the castaway sleeps on until full rest.
    game->g[5][5].warmth = 12;
    p->setstate(tplayerobj::ssleep);
    tick();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    need(tplayerobj::msleep).pos = 99.999f;
    tick();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
}

TEST_F(States, ARestedPlayerIsNotSentToSleepDuringAnAction) {
    game->wait->reset(50, "Busy", nullptr);
    game->meth->add(game->wait->mode());
    // Rest is still at its starting value of 100, so with an action running the request is
    // refused.
    p->setstate(tplayerobj::ssleep);
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    need(tplayerobj::msleep).pos = 10;
    // At 10 rest, the same request is taken even with the action running.
    p->setstate(tplayerobj::ssleep);
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
}

}  // namespace
