// The castaway told and spared: critical warnings that wake a sleeper, attacks named as they
// begin, the red screen edge, a collapse paid once, a sleeper who shivers in place, and a
// short word on every key that did nothing.
#include <functional>
#include <string>
#include <vector>

#include "creatures/tillness.hpp"
#include "creatures/tnpcalive.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/toolsfixture.hpp"
#include "items/tcombination.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {

// An animal whose bite the test deals out itself.
struct tbiter final : tnpcalive {
    using tnpcalive::harm;
};

class Needs : public ttoolstest {
protected:
    void SetUp() override {
        ttoolstest::SetUp();
        tplayerobj::cls().msgthirstcritical = "Parched";
        tplayerobj::cls().msghungercritical = "Starving";
        tplayerobj::cls().msghealthcritical = "Dying";
        // Every first warning was seen: they come as quick messages and hold nothing.
        game->msgcasted = 0x1F3;
        clearmessages();
    }
    int32_t stateof() const {
        for (size_t k = 0; k < p->playerstates.size(); ++k)
            if (p->playerstates[k] == p->currentstate) return static_cast<int32_t>(k);
        return -1;
    }
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (const auto& m : tquickmsg::quickmsgs) texts.push_back(m.txt);
        return texts;
    }
    bool said(const std::string& text) const {
        for (const auto& t : said())
            if (t == text) return true;
        return false;
    }
    // A grown animal on the castaway's tile that bites.
    std::shared_ptr<tbiter> biter(const std::string& text) {
        auto a = std::make_shared<tbiter>();
        a->ox = hx, a->oy = hy;
        a->strength = 0.5f;
        a->msgattack = text;
        return a;
    }
    // One tick of the castaway's rules with the animals that bite in it.
    void tick(const std::vector<std::shared_ptr<tbiter>>& biting) {
        p->preupdt();
        for (const auto& a : biting) a->harm();
        p->postupdt();
    }
    void hit(int32_t key) {
        input->key = key;
        game->updkey();
        input->key = 0;
    }
};

TEST_F(Needs, ACriticalNeedWarnsOnceWakesTheSleeperAndClearsBackInItsBand) {
    struct tcase {
        int32_t meter;
        const char* text;
    };
    for (const tcase c : {tcase{tplayerobj::mthirst, "Parched"}, {tplayerobj::mhunger, "Starving"},
                          {tplayerobj::mhealth, "Dying"}}) {
        SCOPED_TRACE(c.text);
        for (int32_t m : {tplayerobj::mhealth, tplayerobj::mthirst, tplayerobj::mhunger}) need(m).pos = 60;
        need(tplayerobj::msleep).pos = 10;  // too tired for the sleep's own waking
        p->setstate(tplayerobj::ssleep);
        clearmessages();
        need(c.meter).pos = 10.5f;  // above a tenth: only the first warning's band
        tick({});
        EXPECT_FALSE(said(c.text));
        EXPECT_EQ(stateof(), tplayerobj::ssleep);
        need(c.meter).pos = 9.5f;
        tick({});
        EXPECT_TRUE(said(c.text));
        EXPECT_EQ(stateof(), tplayerobj::swalk) << "nobody dies in their sleep unwarned";
        clearmessages();
        tick({});
        EXPECT_FALSE(said(c.text)) << "once an excursion";
        need(c.meter).pos = 31;  // back in the band
        tick({});
        need(c.meter).pos = 9;
        tick({});
        EXPECT_TRUE(said(c.text)) << "a new excursion warns again";
    }
}

TEST_F(Needs, ACollapseIsForetoldToACastawayStillUpButRestNeverWakesASleeper) {
    tplayerobj::cls().msgrestcritical = "Worn out";
    need(tplayerobj::msleep).pos = 10.5f;
    tick({});
    EXPECT_FALSE(said("Worn out"));
    need(tplayerobj::msleep).pos = 9.5f;
    tick({});
    EXPECT_TRUE(said("Worn out"));
    clearmessages();
    tick({});
    EXPECT_FALSE(said("Worn out")) << "once an excursion";
    need(tplayerobj::msleep).pos = 31;  // rested again
    tick({});
    need(tplayerobj::msleep).pos = 9.5f;
    p->setstate(tplayerobj::ssleep);
    tick({});
    EXPECT_FALSE(said("Worn out"));
    EXPECT_EQ(stateof(), tplayerobj::ssleep) << "sleep is the cure for rest";
}

TEST_F(Needs, AnAttackIsNamedWhenItBeginsAndBreaksOffTheRunningAction) {
    const auto boar = biter("A boar attacks!"), monkey = biter("A monkey attacks!");
    use(1);  // a search begins
    ASSERT_TRUE(game->meth->ontop(twait::modedraw()));
    tick({boar});
    EXPECT_FALSE(game->meth->has(twait::modedraw())) << "nobody searches on under a boar";
    EXPECT_EQ(said(), (std::vector<std::string>{"A boar attacks!", "Ouch"}));
    EXPECT_FLOAT_EQ(p->harmglow, 1);
    clearmessages();
    tick({boar});
    tick({boar, monkey});  // the monkey joins in: its attack begins now
    EXPECT_EQ(said(), std::vector<std::string>{"A monkey attacks!"});
    tick({});
    clearmessages();
    tick({boar});  // a new attack after a pause
    EXPECT_TRUE(said("A boar attacks!"));
}

TEST_F(Needs, TheScreenEdgeBurnsWhileHealthFalls) {
    tick({});
    EXPECT_FLOAT_EQ(p->harmglow, 0);
    need(tplayerobj::mwarmth).pos = 5;  // cold costs health
    tick({});
    EXPECT_FLOAT_EQ(p->harmglow, 1);
}

TEST_F(Needs, WokenFromACollapseTheCastawayLiesDownAgainWithoutASecondPenalty) {
    need(tplayerobj::mhealth).pos = 60;
    need(tplayerobj::msleep).pos = 0.001f;
    tick({});
    ASSERT_EQ(stateof(), tplayerobj::ssleep);
    EXPECT_NEAR(need(tplayerobj::mhealth).pos, 45, 0.01);  // the collapse's penalty
    const auto boar = biter("");
    boar->strength = 0.01f;
    tick({boar});  // a hit wakes it
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    holdkey(37, true);  // walking away keeps it up
    game->updt();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    holdkey(37, false);
    game->updt();
    EXPECT_EQ(stateof(), tplayerobj::ssleep) << "still worn out, it lies down where it is";
    EXPECT_GT(need(tplayerobj::mhealth).pos, 44.9f) << "no second penalty";
    EXPECT_NEAR(need(tplayerobj::msleep).pos, 0, 0.1f);
    // Woken by a critical need it stays up to act.
    need(tplayerobj::mthirst).pos = 5;
    game->updt();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
    game->updt();
    EXPECT_EQ(stateof(), tplayerobj::swalk);
}

TEST_F(Needs, ASleeperShiversInPlace) {
    readblock("shiver=true\nmax=2\n");
    p = makeplayer(hx, hy);
    game->msgcasted = 0x1F3;
    p->setillness(1);
    ASSERT_EQ(p->currentillness.size(), 1u);
    p->currentillness[0]->pos = 1;  // at its strongest
    need(tplayerobj::msleep).pos = 10;
    p->setstate(tplayerobj::ssleep);
    const float x = p->x, y = p->y;
    for (int k = 0; k < 50; ++k) game->updt();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_FLOAT_EQ(p->y, y);
}

TEST_F(Needs, EveryKeyThatDidNothingSaysWhyAtMostOnceInThreeSeconds) {
    status = std::make_shared<tstatus>();
    status->init(text("[statusmessages]\nmsgemptycell=\"Empty\"\nmsgnotorch=\"No torch\"\n"
                      "msgnoweapon=\"No weapon\"\nmsgthrownaway=\"Thrown away: @1\"\n"
                      "msgnotusable=\"@1 crafts only\"\nmsgusedat=\"@1 at @2\"\nmsgnotree=\"@1 needs a tree\"\n"));
    tcombination::init(text("[worldcraft]\ncraftitem=35\nduration=2\nitemwithbuilding=19, [20]\n"));
    struct tcase {
        const char* what;
        std::function<void()> act;
        const char* said;
    };
    tinventory& inv = *p->inventory;
    const std::vector<tcase> cases{
        {"use an empty cell", [&] { inv.onx = 3, inv.ony = 1, hit(13); }, "Empty"},
        {"F without a torch", [&] { hit(70); }, "No torch"},
        {"Space without a weapon", [&] { hit(32); }, "No weapon"},
        {"the axe away from trees", [&] { use(5); }, "Axe needs a tree"},
        {"a material", [&] { use(10); }, "Stick crafts only"},
        {"a thing used at a building", [&] { use(19); }, "Sailcloth at River"},
        {"a drop beside the grid", [&] {
             inv.add(11);
             tinventory::drag().dragsource = &inv;
             tinventory::drag().dragitem = inv.at(inv.find(11) - 1);
             tinventory::drag().dragx = (inv.find(11) - 1) % inv.columns(), tinventory::drag().dragy = (inv.find(11) - 1) / inv.columns();
             inv.over = 0;
             input->up = button_left;
             tinventory::postupd();
             input->up = 0;
         }, "Thrown away: Stone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearmessages();
        c.act();
        EXPECT_EQ(said(), std::vector<std::string>{c.said});
    }
    // Hit again at once, the same key says nothing more; three seconds of frames later it does.
    clearmessages();
    hit(70);
    for (int k = 0; k < tquickmsg::hintquiet - 1; ++k) tquickmsg::updt();
    hit(70);
    EXPECT_EQ(said().size(), 1u);
    tquickmsg::updt();
    hit(70);
    EXPECT_EQ(said().size(), 2u);
}

}  // namespace
