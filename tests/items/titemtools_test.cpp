// The tools against what the castaway stands on: searching, drinking, felling, fishing, and
// what the hammer does where there is no site to build.
#include "fixtures/toolsfixture.hpp"

#include "environment/tquickmsg.hpp"
#include "items/tinventory.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"

namespace {

class Tools : public ttoolstest {
protected:
    // Lays out the castaway's tile for a situation; returns its tree, if any.
    std::shared_ptr<ttreeobj> prepare(const std::string& situation) {
        here().o.clear();
        game->dodestroy = 0;
        ground(hx, hy, situation == "sea" ? shallows : beach);
        game->resetactions();
        clearmessages();
        p->inventory->reset(4, 2);
        if (situation == "tree") return palm(2);
        if (situation == "sapling") return palm(0.5f);
        if (situation == "river") place(20);
        if (situation == "site") site()->need(40, {10, 1});
        return nullptr;
    }
};

}  // namespace

TEST_F(Tools, EachToolOnEachKindOfTile) {
    struct tcase {
        int32_t tool;
        std::string situation;
        std::string caption;  // of the timed wait; "" when none starts
        std::string shown;    // afterwards
        int32_t got;          // item that came into the inventory, 0 none
        bool felled;          // the tile's tree fell
    };
    const std::vector<tcase> cases{
        {1, "tree", "Searching", "say: Found Stick", 10, false},
        {1, "sapling", "Searching", "say: Too small", 0, false},
        {1, "river", "Drinking", "-", 0, false},
        {1, "sea", "Searching", "say: Found Sailcloth", 19, false},
        {1, "site", "Searching", "say: Nothing here", 0, false},
        {1, "nothing", "Searching", "say: Found Stone", 11, false},
        {5, "tree", "Chopping", "say: Got Log", 16, true},
        {5, "sapling", "Chopping", "say: Too young", 0, true},
        {5, "river", "", "say: msgnotree", 0, false},
        {5, "sea", "", "say: msgnotree", 0, false},
        {5, "site", "", "say: msgnotree", 0, false},
        {5, "nothing", "", "say: msgnotree", 0, false},
        {6, "tree", "", "say: No water", 0, false},
        {6, "sapling", "", "say: No water", 0, false},
        {6, "river", "Fishing", "say: Caught Fish", 35, false},
        {6, "sea", "Fishing", "say: Caught Fish", 35, false},
        {6, "site", "", "say: No water", 0, false},
        {6, "nothing", "", "say: No water", 0, false},
        {2, "tree", "", "menu", 0, false},
        {2, "sapling", "", "menu", 0, false},
        {2, "river", "", "menu", 0, false},
        {2, "sea", "", "menu", 0, false},
        {2, "site", "", "box: Site for Hut lacks", 0, false},
        {2, "nothing", "", "menu", 0, false},
    };
    for (const auto& c : cases) {
        const std::string row = titem::findname(c.tool) + " on " + c.situation;
        const auto tree = prepare(c.situation);
        use(c.tool);
        const bool waiting = game->meth->ontop(twait::modedraw());
        EXPECT_EQ(waiting ? game->wait->txt : "", c.caption) << row;
        if (waiting) {
            EXPECT_EQ(finishwait(), 12) << row;
        }
        EXPECT_EQ(shown(), c.shown) << row;
        EXPECT_EQ(p->inventory->find(c.got) != 0, c.got != 0) << row;
        if (tree) {
            EXPECT_EQ(tree->chopped != 0, c.felled) << row;
        }
    }
}

TEST_F(Tools, DrinkingQuenchesAndSomeTreesGiveADrinkWhenFelled) {
    struct tcase {
        int32_t tool;
        std::string situation;
        int32_t treethirst;   // the felled tree's "thirst"
        float change;         // of the thirst meter, beyond the ticks' own thirst
    };
    for (const auto& c : std::vector<tcase>{
             {1, "river", 0, 30},         // the hand's "thirst" goes onto the value
             {5, "tree", -15, 15},        // a palm's coconut water
             {5, "tree", 10, -10},        // thirsty work
             {5, "sapling", -15, 0},      // too young to give anything
             {1, "nothing", 0, 0},        // a search is no drink
         }) {
        const auto tree = prepare(c.situation);
        if (tree) tree->thirst = c.treethirst;
        need(tplayerobj::mthirst).pos = 50;
        use(c.tool);
        const int32_t ticks = finishwait();
        const float rate = 50 - ticks * 0.01f;  // standing still
        EXPECT_NEAR(need(tplayerobj::mthirst).pos, rate + c.change, 0.05f) << c.situation << " " << c.treethirst;
    }
}

TEST_F(Tools, TheHammerOpensAndClosesTheBuildMenuAndOffersToTearDownABuilding) {
    use(2);
    EXPECT_EQ(shown(), "menu");
    EXPECT_EQ(game->buildmenu->at(0)->name, "Hut plan");
    use(2);
    EXPECT_EQ(shown(), "-") << "closed again";
    EXPECT_EQ(game->meth->d.size(), 1u);

    const tobjref hut = place(40);
    use(2);
    EXPECT_EQ(shown(), "box: Tear down?");
    game->msg->buton = 0;  // "Yes"
    input->key = logical_use;
    game->updkey();
    input->key = 0;
    EXPECT_EQ(game->wait->txt, "Tearing down");
    EXPECT_EQ(finishwait(), 24);
    EXPECT_EQ(hut->destroyed, 1);
    EXPECT_TRUE(here().o.empty()) << "cleaned up after the tick";
}

TEST_F(Tools, AWeaponStrikes) {
    titem::init(text("[items]\nnew=weapon\nid=7\nname=\"Spear\"\n"));
    use(7);
    EXPECT_EQ(tplayerobj::striking, 1);
}

TEST_F(Tools, FindsAndCatchesNoItemHasAreNothing) {
    titem::init(text("[items]\nnew=fishingrod\nid=9\nname=\"Net\"\nfinditem=[35, 50][99, 100][35]\n"));
    testing::internal::CaptureStderr();
    titemfishing::checkdefs(text(""));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[items] finditem = 99, 100: no item has this id"), std::string::npos) << err;
    EXPECT_NE(err.find("[items] finditem = 35: a catch without its chance"), std::string::npos) << err;
    EXPECT_EQ(titemfishing::finditem, (std::vector<int32_t>{35, 50}));

    tbiome::list()[beach]->finditem = {99, 100};
    prepare("nothing");
    use(1);
    finishwait();
    EXPECT_EQ(shown(), "say: Nothing here");
    EXPECT_EQ(p->inventory->find(99), 0);
}
