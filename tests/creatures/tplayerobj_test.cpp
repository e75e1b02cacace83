// The castaway: its definition block, need warnings, collapse, death, strikes, the map it
// uncovers and its record in the save file.
#include <cmath>

#include "creatures/tillness.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tobjdefs.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {

// Builds one castaway at tile (5, 5) from the fixture's block before each test and keeps it in p,
// which the tests then compare with the global player.
class Castaway : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        readblock();
        p = makeplayer(5, 5);
    }
    // The index of the current state among the castaway's own states, found by pointer, so a state
    // object that belongs to another castaway gives -1.
    int32_t stateof() const {
        for (size_t k = 0; k < p->playerstates.size(); ++k)
            if (p->playerstates[k] == p->currentstate) return static_cast<int32_t>(k);
        return -1;
    }
    std::shared_ptr<tplayerobj> p;
};

TEST_F(Castaway, TheBlockFeedsEachSubDefinitionInTurn) {
    renewobjdefs();
    // Stderr is captured across both init and checkdefs, because the complaints checked at the end
    // are written there rather than returned.
    testing::internal::CaptureStderr();
    tobj::init(text("[objects]\nnew=player\nid=100\nmsgday=\"Day \"\nnewmeter=health\nminmax=0, 100\n"
                    "newmeter=thirst\nmetername=\"Thirst\", \"%\"\nnewmeter=spirit\nlohi=20, 80\n"
                    "newstate=walk\nstillframe=3\nnewstate=fly\nstillframe=4\n"
                    "newillness=\"Cold\"\nillnessid=4\nmsgtime=\"Time \"\nnew=rock\nmsgtime=\"Wrong \"\n"));
    // The checks run after the whole block is read, so they see the finished definition and report
    // what it lacks.
    tplayerobj::checkdefs(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(tobj::defs().empty());
    const auto& def = *std::static_pointer_cast<tplayerobj>(tobj::defs()[0]);
    const auto& meters = def.meters;
    ASSERT_EQ(meters.size(), 2u);  // "spirit" makes no meter: its lines go to thirst
    EXPECT_FLOAT_EQ(meters[0]->ma, 100);
    // The thirst meter comes back as a tmeterrev, and its "metername" and "lohi" lines fill it in.
    EXPECT_NE(dynamic_cast<tmeterrev*>(meters[1].get()), nullptr);
    EXPECT_EQ(meters[1]->name, "Thirst");
    EXPECT_FLOAT_EQ(meters[1]->hi, 80);
    ASSERT_EQ(def.playerstates.size(), 1u);
    // The single state has a stillframe of 4, not 3: "fly" made no state, so its stillframe line
    // went on to the walk state.
    EXPECT_EQ(std::static_pointer_cast<tstatewalk>(def.playerstates[0])->stillframe, 4);
    ASSERT_EQ(def.illnessdefs.size(), 1u);
    EXPECT_EQ(def.illnessdefs[0]->name, "Cold");
    EXPECT_EQ(tplayerobj::cls().msgday, "Day ");
    EXPECT_EQ(tplayerobj::cls().msgtime, "Time ");  // class lines still count after sub-definitions
    // The rules need five of each, and the cold the freezing castaway catches.
    EXPECT_NE(err.find("newmeter"), std::string::npos) << err;
    EXPECT_NE(err.find("newstate"), std::string::npos) << err;
    EXPECT_NE(err.find("[objects] illnesscoldid = 0"), std::string::npos) << err;
    // After reporting "illnesscoldid = 0", the check leaves the class value at -1.
    EXPECT_EQ(tplayerobj::cls().illnesscoldid, -1);
}

TEST_F(Castaway, ANewCastawayStartsRestedWithTheStartMessage) {
    EXPECT_EQ(player, p);
    EXPECT_FLOAT_EQ(need(tplayerobj::mhealth).pos, 80);
    EXPECT_FLOAT_EQ(need(tplayerobj::msleep).pos, 100);
    EXPECT_FLOAT_EQ(need(tplayerobj::mwarmth).pos, 20);  // the ground's temperature
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    // Placing the castaway at tile 5 puts it at the tile's centre: 5 * 64 + 32 = 352.
    EXPECT_FLOAT_EQ(p->x, 5 * 64 + 32);
    ASSERT_TRUE(p->dynlight);
    // The castaway has its light from the start, but the light starts switched off.
    EXPECT_EQ(p->dynlight->active, 0);
    EXPECT_EQ(game->bucket.o.size(), 2u);  // the castaway and its light
    EXPECT_TRUE(game->playeralive());
    EXPECT_EQ(p->inventory->columns(), 4);
    EXPECT_EQ(p->inventory->rows(), 2);
    EXPECT_EQ(p->inventory->find(1), 1);  // the hands
}

TEST_F(Castaway, UsingAnItemWakesTheSleeperAndTheDeadUseNothing) {
    auto use = [&] {
        input->key = 13;
        game->updkey();
        input->key = 0;
    };
    need(tplayerobj::msleep).pos = 10;
    p->setstate(tplayerobj::ssleep);
    // Cell 0 holds the hands, so cell 1 is empty here.
    p->inventory->onx = 1;  // an empty cell: the sleeper sleeps on
    use();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    // Using the hands is a use that does something, so it wakes the sleeper.
    p->inventory->onx = 0;
    use();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    // Both the flag and the dead state are set, and after that a use leaves the state unchanged.
    p->alive = 0;
    p->setstate(tplayerobj::sdead);
    use();
    EXPECT_EQ(stateof(), tplayerobj::sdead);
}

TEST_F(Castaway, EachWarningOnceAnExcursionItsBoxOnceAGame) {
    struct tcase {
        const char* what;
        int32_t meter;
        float inside, outside;  // positions in and out of the normal band
        int32_t bit;
        const char* text;
    };
    // Heat and cold share the warmth meter: 20 is inside the band, 5 is too cold and 59 is too
    // hot.
    const tcase cases[] = {{"thirst", tplayerobj::mthirst, 80, 20, tgame::castthirst, "Thirsty"},
                           {"hunger", tplayerobj::mhunger, 80, 20, tgame::casthunger, "Hungry"},
                           {"rest", tplayerobj::msleep, 80, 20, tgame::castsleep, "Tired"},
                           {"cold", tplayerobj::mwarmth, 20, 5, tgame::castcold, "Cold"},
                           {"heat", tplayerobj::mwarmth, 20, 59, tgame::casthot, "Hot above 50"}};
    for (const auto& c : cases) {
        // The msgcasted bits carry over from one case to the next, but each case tests only its
        // own bit.
        tquickmsg::clear();
        auto enter = [&](float pos) {
            need(c.meter).pos = pos;
            game->updt();
        };
        // The first excursion both opens the box and sets the case's bit.
        enter(c.outside);
        EXPECT_EQ(game->msg->txt, std::vector<std::string>{c.text}) << c.what;
        EXPECT_TRUE(game->msgcasted & c.bit) << c.what;
        game->msg->close();
        // The meter is still outside the band, so this is the same excursion and says nothing.
        enter(c.outside);
        EXPECT_EQ(tquickmsg::quickmsgs.size(), 0u) << c.what << ": once an excursion";
        // Going back into the band ends the excursion, so the next step outside counts as a new
        // one.
        enter(c.inside);
        enter(c.outside);
        EXPECT_EQ(game->msg->open, 0) << c.what << ": the box once a game";
        ASSERT_EQ(tquickmsg::quickmsgs.size(), 1u) << c.what;
        EXPECT_EQ(tquickmsg::quickmsgs[0].txt, c.text) << c.what;
        // Each case ends inside the band. This matters for heat: it follows cold on the same
        // meter, so it must not start in the middle of an excursion.
        enter(c.inside);
    }
}

TEST_F(Castaway, EmptyNeedsCostHealthAndFreezingBringsTheCold) {
    // Message boxes are off, so warnings go out as quick messages and don't hold up the ticks.
    settings.msgson = 0;
    struct tcase {
        const char* what;
        int32_t meter;
        float pos;
        float loss;  // health per tick beyond the others
    };
    const tcase cases[] = {{"thirst", tplayerobj::mthirst, 0, 0.04f}, {"hunger", tplayerobj::mhunger, 0, 0.06f}};
    for (const auto& c : cases) {
        need(c.meter).pos = c.pos;
        need(tplayerobj::mhealth).pos = 50;
        game->updt();
        EXPECT_NEAR(need(tplayerobj::mhealth).pos, 50 - c.loss, 1e-4) << c.what;
        // The need is filled again, so the next case measures only its own loss.
        need(c.meter).pos = 80;
    }
    EXPECT_TRUE(p->currentillness.empty());
    // At warmth 5 a single tick is enough to bring illness 1.
    need(tplayerobj::mwarmth).pos = 5;
    game->updt();
    ASSERT_EQ(p->currentillness.size(), 1u);
    EXPECT_EQ(p->currentillness[0]->id, 1);
}

TEST_F(Castaway, ExhaustionAbandonsTheActionAndSleepsWithThePenalty) {
    settings.msgson = 0;
    // Counts the calls to afterwait, to show whether the abandoned action ever finishes.
    struct tdone final : titem {
        int32_t n = 0;
        void afterwait() override { ++n; }
    };
    auto item = std::make_shared<tdone>();
    game->wait->reset(100, "Digging", item);
    game->meth->add(game->wait->mode());
    // Rest is just above empty when the action is running.
    need(tplayerobj::msleep).pos = 0.001f;
    need(tplayerobj::mhealth).pos = 50;
    game->updt();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    EXPECT_FALSE(game->meth->ontop(twait::modedraw()));
    // The collapse takes 15 health: 50 falls to 35.
    EXPECT_NEAR(need(tplayerobj::mhealth).pos, 35, 0.01);
    for (int k = 0; k < 200; ++k) game->updt();
    // Two hundred more ticks would have run past the 100-tick wait, yet afterwait was never
    // called.
    EXPECT_EQ(item->n, 0);
}

TEST_F(Castaway, OnlyHealthBelowItsMinimumKills) {
    settings.msgson = 0;
    // Health exactly at 0 with nothing draining it is not below the minimum, so the castaway lives
    // on.
    need(tplayerobj::mhealth).pos = 0;
    game->updt();
    EXPECT_EQ(p->alive, 1);
    need(tplayerobj::mhealth).pos = 0.01f;
    need(tplayerobj::mthirst).pos = 0;  // costs 0.04 this tick
    // Tickrate is set to the sleep rate first, so the test can see death put it back to the waking
    // rate.
    tickrate = sleeprate;
    game->updt();
    // Health 0.01 less the 0.04 that empty thirst costs gives -0.03, which is below the minimum.
    EXPECT_EQ(p->alive, 0);
    EXPECT_EQ(stateof(), tplayerobj::sdead);
    EXPECT_EQ(tickrate, awakerate);
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"Dead"});  // forced, whatever the switch
    EXPECT_FALSE(game->playeralive());
    // The dead stay where they are, whatever asks.
    const float thirst = need(tplayerobj::mthirst).pos;
    // Each of the three states asks in turn, and the dead state refuses all of them.
    for (int32_t n : {tplayerobj::swalk, tplayerobj::ssit, tplayerobj::ssleep}) p->setstate(n);
    EXPECT_EQ(stateof(), tplayerobj::sdead);
    game->msg->close();
    // The box is closed and a key is held, so nothing stops the update except death itself.
    holdkey(37, true);
    const float x = p->x;
    game->updt();
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_FLOAT_EQ(need(tplayerobj::mthirst).pos, thirst);
}

TEST_F(Castaway, OnlyTheLivingStrike) {
    struct tcase {
        const char* what;
        int32_t alive, state;
        bool strikes;
    };
    const tcase cases[] = {{"walking", 1, tplayerobj::swalk, true},
                           {"seated", 1, tplayerobj::ssit, true},
                           {"swimming", 1, tplayerobj::sswim, false},
                           {"dead", 0, tplayerobj::sdead, false}};
    for (const auto& c : cases) {
        // Alive is set back to 1 before setstate, so that after the dead case the next state can
        // still be taken.
        p->alive = 1;
        p->setstate(c.state);
        p->alive = c.alive;
        player->striking = 0;
        p->strike();
        EXPECT_EQ(player->striking, c.strikes ? 1 : 0) << c.what;
        // A seated castaway that strikes is expected back in the walk state. Castaways that can't
        // strike stay where they were.
        EXPECT_EQ(stateof(), c.strikes ? tplayerobj::swalk : c.state) << c.what;
    }
}

TEST_F(Castaway, HoldingTheActionKeyStrikesOnlyWithAWeaponInTheInventory) {
    // The start message box is closed first, since an open box would hold up the keys.
    game->msg->close();
    p->setstate(tplayerobj::swalk);
    holdkey(32, true);
    player->striking = 0;
    p->updtkey();
    EXPECT_EQ(player->striking, 0) << "bare hands";
    // The weapon goes in a cell other than the hands, to show that any cell counts.
    p->inventory->g[1][1] = std::make_shared<titemweapon>();
    p->updtkey();
    EXPECT_EQ(player->striking, 1) << "a spear anywhere in the inventory";
    holdkey(32, false);
}

TEST_F(Castaway, AgonyIsReportedOncePerRun) {
    settings.msgson = 0;
    // Agony is cleared before preupdt and set only before postupdt, so the update sees it begin
    // within a single tick.
    auto hurt = [&](bool on) {
        game->g[5][5].warmth = 0;
        player->agony = 0;
        player->preupdt();
        player->agony = on ? 1 : 0;
        player->postupdt();
    };
    hurt(true);
    // A second tick with the agony still running adds no message.
    hurt(true);
    EXPECT_EQ(tquickmsg::quickmsgs.size(), 1u);
    // A tick without agony ends the run, so the next agony is reported again.
    hurt(false);
    hurt(true);
    EXPECT_EQ(tquickmsg::quickmsgs.size(), 2u);
}

TEST_F(Castaway, TheMapOpensDownhillOnly) {
    // Every tile is hidden first, so every revealed flag checked below comes from reveal alone.
    for (auto& column : game->g)
        for (auto& t : column) t.revealed = 0;
    ground(7, 5, hill);
    ground(6, 6, hill);
    ground(4, 5, shallows);
    // The hill at (7, 5) is two tiles east of the castaway, the slope at (6, 6) is diagonally next
    // to it, and the shallows are at (4, 5).
    p->reveal();
    EXPECT_EQ(game->g[7][5].revealed, 0);  // from the beach the hill stays hidden
    EXPECT_EQ(game->g[6][6].revealed, 1) << "but not the slope right beside the castaway";
    EXPECT_EQ(game->g[4][5].revealed, 1);
    EXPECT_EQ(game->g[8][8].revealed, 1);
    EXPECT_EQ(game->g[9][5].revealed, 0);
    // From the hill the view reaches (9, 5), which stayed hidden from (5, 5).
    p->set(7, 5);  // on the hill everything around shows
    EXPECT_EQ(game->g[9][5].revealed, 1);
}

TEST_F(Castaway, APlacedCastawayTakesTheBurningLightAlong) {
    p->dynlight->toggle(p);
    // The lit value of the castaway's tile is kept, to compare with the tile it moves to.
    const int32_t lit = game->g[5][5].light;
    ASSERT_GT(lit, 0);
    p->set(8, 8);
    EXPECT_EQ(game->g[5][5].light, 0) << "nothing stays lit where the castaway was";
    EXPECT_EQ(game->g[8][8].light, lit);
    // Switching the light off leaves no tile lit anywhere.
    p->dynlight->toggle(p);
    for (const auto& column : game->g)
        for (const auto& t : column) EXPECT_EQ(t.light, 0);
}

TEST_F(Castaway, TheRecordRoundTrips) {
    p->setillness(1);
    p->currentillness[0]->pos = 0.25f;
    p->currentillness[0]->actionfreqc = 0.125f;
    p->rot = 350;
    p->dynlight->toggle(p);
    p->setstate(tplayerobj::ssit);
    std::static_pointer_cast<tstatesit>(p->currentstate)->time = 40;
    // One value for each of the five needs, indexed 0 to 4. The fractions are checked after
    // loading to within 0.01.
    const float meters[] = {61.5f, 42.25f, 17, 33.5f, 99};
    for (int32_t k = 0; k < 5; ++k) need(k).pos = meters[k];
    // The stream starts empty in memory. Save writes into it and load reads it back after the
    // seek.
    const tstreamref s = tstream::frommemory(std::string());
    p->save(s);
    // The lit value is read after the save, to show that loading stamps the same light without
    // adding to it.
    const int32_t light = game->g[5][5].light;

    // A fresh world reads it back as the save file's loader does: a copy without re-initialising.
    for (auto& column : game->g)
        for (auto& t : column) t.light = 0;
    // The bucket is emptied, so only objects made by the load are reinitialised below.
    game->bucket.o.clear();
    for (int32_t k = 0; k < 5; ++k) need(k).pos = 0;
    // The copy is made at (0, 0). Its tile of 5 afterwards can only come from the record.
    auto q = std::static_pointer_cast<tplayerobj>(tobj::newcopy(tobj::defs()[0], game->bucket, 0, 0, 1));
    s->seek(0);
    q->load(s);
    for (const auto& o : game->bucket.o) o->reinit();
    EXPECT_EQ(q->ox, 5);
    // The saved rot of 350 is expected back as 315.
    EXPECT_FLOAT_EQ(q->rot, 315);
    EXPECT_EQ(q->alive, 1);
    ASSERT_EQ(q->currentillness.size(), 1u);
    EXPECT_EQ(q->currentillness[0]->id, 1);
    EXPECT_FLOAT_EQ(q->currentillness[0]->pos, 0.25f);
    EXPECT_FLOAT_EQ(q->currentillness[0]->actionfreqc, 0.125f);
    for (int32_t k = 0; k < 5; ++k) EXPECT_NEAR(need(k).pos, meters[k], 0.01) << k;
    EXPECT_EQ(q->currentstate, q->playerstates[tplayerobj::ssit]) << "the new castaway's own state";
    EXPECT_EQ(std::static_pointer_cast<tstatesit>(q->currentstate)->time, 40);  // re-initialising keeps it
    EXPECT_EQ(q->inventory->find(1), 1);
    EXPECT_EQ(q->dynlight->active, 1);
    EXPECT_EQ(game->g[5][5].light, light);  // stamped once, not twice
    EXPECT_EQ(player, q);
    // Loading used up exactly what the save wrote.
    EXPECT_TRUE(s->eof());
}

}  // namespace
