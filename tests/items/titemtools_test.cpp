// The tools against what the castaway stands on: searching, drinking, felling, fishing, and
// what the hammer does where there is no site to build.
#include "fixtures/toolsfixture.hpp"

#include <functional>

#include "creatures/tnpcastar.hpp"
#include "environment/tquickmsg.hpp"
#include "items/tinventory.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tcornfieldobj.hpp"
#include "objects/tfishbasketobj.hpp"
#include "objects/tlootobj.hpp"

namespace {

class Tools : public ttoolstest {
protected:
    // Lays out the castaway's tile for a situation; returns its tree, if any.
    std::shared_ptr<ttreeobj> prepare(const std::string& situation) {
        // Each case starts from a cleared tile, an empty 4 by 2 inventory and no pending actions
        // or messages, so nothing carries over from the previous case.
        here().o.clear();
        game->dodestroy = 0;
        ground(hx, hy, situation == "sea" ? shallows : beach);
        game->resetactions();
        clearmessages();
        p->inventory->reset(4, 2);
        // Only the tree and sapling situations return a tree; the rest return null, and the loop
        // then skips the felled check.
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
    // Tools 1, 5, 6 and 2 each meet the same six situations; a tool that refuses a tile starts no
    // wait and says why.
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
        // A wait is running only while its draw mode is on top of the mode stack; otherwise the
        // caption compared is the empty string.
        const bool waiting = game->meth->ontop(twait::modedraw());
        EXPECT_EQ(waiting ? game->wait->txt : "", c.caption) << row;
        if (waiting) {
            // Every timed action in the table finishes in 12 ticks.
            EXPECT_EQ(finishwait(), 12) << row;
        }
        EXPECT_EQ(shown(), c.shown) << row;
        // find() gives 0 when the item is absent, and got 0 stands for no item, so both sides are
        // false for an empty result.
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
    // Each change assumes the 12-tick wait, so thirst 50 falls by 0.12 on its own: the river case
    // expects 49.88 + 30 = 79.88.
    for (const auto& c : std::vector<tcase>{
             {1, "river", 0, 30},         // the hand's "thirst" goes onto the value
             {5, "tree", -15, 15},        // a palm's coconut water
             {5, "tree", 10, -10},        // thirsty work
             {5, "sapling", -15, 0},      // too young to give anything
             {1, "nothing", 0, 0},        // a search is no drink
         }) {
        const auto tree = prepare(c.situation);
        // A negative tree thirst raises the meter and a positive one lowers it, as the expected
        // changes of 15 and -10 show.
        if (tree) tree->thirst = c.treethirst;
        need(tplayerobj::mthirst).pos = 50;
        use(c.tool);
        const int32_t ticks = finishwait();
        // 0.01 a tick is the fall of thirst while standing still; the tolerance of 0.05 covers
        // float sums.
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
    // buton 0 picks the first button, and the use key then confirms it through updkey().
    game->msg->buton = 0;  // "Yes"
    input->key = logical_use;
    game->updkey();
    input->key = 0;
    EXPECT_EQ(game->wait->txt, "Tearing down");
    EXPECT_EQ(finishwait(), 24);
    EXPECT_EQ(hut->destroyed, 1);
    // The hut is only flagged destroyed at first; the tick after the wait removes it from the
    // tile.
    EXPECT_TRUE(here().o.empty()) << "cleaned up after the tick";
}

TEST_F(Tools, AWeaponStrikes) {
    // A definition of type weapon with no other keys is enough for use() to start a strike.
    titem::init(text("[items]\nnew=weapon\nid=7\nname=\"Spear\"\n"));
    use(7);
    EXPECT_EQ(player->striking, 1);
}

TEST_F(Tools, FindsAndCatchesNoItemHasAreNothing) {
    titem::init(text("[items]\nnew=fishingrod\nid=9\nname=\"Net\"\nfinditem=[35, 50][99, 100][35]\n"));
    testing::internal::CaptureStderr();
    // checkdefs writes its complaints to stderr, so the capture collects them for the two checks
    // below.
    titemfishing::checkdefs(text(""));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[items] finditem = 99, 100: no item has this id"), std::string::npos) << err;
    EXPECT_NE(err.find("[items] finditem = 35: a catch without its chance"), std::string::npos) << err;
    // Only the pair whose id exists and that carries a chance survives in the rod's finditem list.
    EXPECT_EQ(titemfishing::cls().finditem, (std::vector<int32_t>{35, 50}));

    // The beach's list is set directly to the unknown id, past the check, and a search there must
    // still find nothing.
    tbiome::list()[beach]->finditem = {99, 100};
    prepare("nothing");
    use(1);
    finishwait();
    EXPECT_EQ(shown(), "say: Nothing here");
    EXPECT_EQ(p->inventory->find(99), 0);
}

TEST_F(Tools, FullHandsLeaveEachKindOfFindWhereItWasAndSaySo) {
    constexpr int32_t stone = 11, fish = 35;
    tobj::init(text("[objects]\n"
                    "new=fishbasket\nid=44\nname=\"Basket\"\nitem=35\n"
                    "new=cornfield\nid=31\nname=\"Field\"\nitem=10\n"
                    "new=npcastardist\nid=62\nname=\"Goat\"\nallowedbiomes=100\nspeed=2, 8\n"
                    "growthrate=5\nmaxage=40\npause=3\nlootid=35\nfinditem=19\nhealth=1\n"
                    "new=loot\nid=111\nname=\"Loot\"\n"));
    // The goat is kept across cases, so each later case can remove the previous one before laying
    // its own.
    std::shared_ptr<tnpcastar> goat;
    auto putgoat = [&] {
        goat = std::static_pointer_cast<tnpcastar>(place(62));
        // The goat goes into the bucket, is taken off the tile's list, and is then set on the
        // castaway's tile.
        game->bucket.o.push_back(goat);
        here().o.clear();
        goat->set(hx, hy);
        goat->growth = 2;
    };
    struct tcase {
        const char* find;
        int32_t tool;
        std::function<void()> lay;   // the find's source on the castaway's tile
        std::function<bool()> kept;  // the find is still where it was
    };
    std::shared_ptr<ttreeobj> tree;
    tobjref source;
    const tcase cases[] = {
        {"the ground's stone", 1, [] {}, [] { return true; }},
        {"the tree's stick", 1, [&] { tree = palm(2); }, [] { return true; }},
        {"the fruit on the tree", 1,
         [&] {
             tree = palm(2);
             tree->fruititem = fish;
             tree->active = 1;
             tree->nextseed = 100;  // no new crop while the search runs
         },
         [&] { return tree->active == 1; }},
        {"the tree's log", 5, [&] { tree = palm(2); }, [&] { return tree->chopped == 0; }},
        {"a fish on the rod", 6, [&] { place(20); }, [] { return true; }},
        {"the fish in the basket", 1, [&] { (source = place(44))->active = 1; }, [&] { return source->active == 1; }},
        {"the ripe corn", 1,
         [&] {
             source = place(31);
             std::static_pointer_cast<tcornfieldobj>(source)->time = 0;
             source->active = 1;
         },
         [&] { return std::static_pointer_cast<tcornfieldobj>(source)->time == 0; }},
        {"the goat's wool", 1, putgoat, [&] { return goat->living(); }},
        {"the goat's meat", 0,
         [&] {
             putgoat();
             goat->hit();
         },
         [&] {
             const auto loot = here().o.empty() ? nullptr : std::dynamic_pointer_cast<tlootobj>(here().o[0]);
             return loot && loot->item() && loot->item()->id == fish;
         }},
    };
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.find);
        prepare("nothing");
        if (goat) {
            goat->tobj::destroy();  // gone at once, not dying
            // The npc and bucket cleanups drop the destroyed goat, so the next case starts without
            // it.
            tnpcobj::cleanup();
            game->bucket.cleanup();
        }
        // The tool is added before the stones, so it keeps a cell while the rest fill up.
        if (c.tool) p->inventory->add(c.tool);
        // add() keeps succeeding until no cell is free, so the loop leaves every cell taken.
        while (p->inventory->add(stone)) {
        }
        std::vector<titemref> carried;
        // A snapshot of all eight cells lets the checks below prove that nothing in the inventory
        // changed.
        for (int32_t i = 0; i < 8; ++i) carried.push_back(p->inventory->at(i));
        c.lay();
        // The meat case uses no tool: the hit in its lay step has already left the loot on the
        // tile.
        if (c.tool) use(c.tool);
        finishwait();
        EXPECT_TRUE(c.kept());
        EXPECT_EQ(shown(), "say: msghandsfull");
        for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(p->inventory->at(i), carried[size_t(i)]) << "cell " << i;
    }

    // The meat waits on the ground for a free hand.
    const titemref meat = std::static_pointer_cast<tlootobj>(here().o[0])->item();
    // The last case left every cell full and held no tool, so two cells are freed: one for tool 1
    // and one for the meat.
    p->inventory->g[2][1] = p->inventory->g[3][1] = nullptr;  // room for the hand and the meat
    use(1);
    // The search takes the loot's own item into the last cell and flags the loot destroyed.
    EXPECT_EQ(p->inventory->at(7), meat);
    EXPECT_EQ(here().o[0]->destroyed, 1);
    EXPECT_EQ(shown(), "say: Found Fish");
}
