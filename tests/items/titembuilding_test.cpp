// Building plans and the hammer on a site: placing, delivering, finishing, tearing down, and
// the world's count of outstanding materials through all of it.
#include "fixtures/toolsfixture.hpp"

#include <algorithm>
#include <set>

#include "environment/tmsg.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titembuilding.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tconstructionobj.hpp"
#include "support/reader.hpp"
#include "support/tev.hpp"

namespace {

class Plans : public ttoolstest {
protected:
    // The plan chosen in the open build menu, as a click on its cell does it.
    void chooseplan() {
        // The cursor goes to the first cell, where the menu's plan sits, and the cell is used as a
        // click on it would use it.
        game->buildmenu->onx = game->buildmenu->ony = 0;
        game->buildmenu->use();
    }
    void give(std::initializer_list<int32_t> ids) {
        for (const int32_t id : ids) p->inventory->add(id);
    }
    // The first button of the open box, taken with the use key.
    void confirm() {
        // The first button is selected and the use key confirms it.
        game->msg->buton = 0;
        hit(logical_use);
    }
    void hit(int32_t key) {
        input->key = key;
        // The key goes through the game's own key handling, so whatever is open, the build menu or
        // a box, takes it as in play.
        game->updkey();
        input->key = 0;
    }
    // True only when exactly one object stands here and it is a construction site.
    bool siteplaced() { return here().o.size() == 1 && std::dynamic_pointer_cast<tconstructionobj>(here().o[0]); }
};

}  // namespace

TEST_F(Plans, APlanFedMaterialByMaterialBecomesItsBuildingAndTheCountReturns) {
    // Another site's need of 3 of id 11 is added to the shared count, so outstanding(11) below is
    // this site's 1 plus that 3, 4.
    site(2, 2)->need(40, {11, 3});  // another site elsewhere
    const std::vector<int32_t> before = game->allmaterial;
    give({2});
    use(2);
    chooseplan();
    ASSERT_EQ(here().o.size(), 1u);
    const auto s = std::dynamic_pointer_cast<tconstructionobj>(here().o[0]);
    ASSERT_TRUE(s);
    // The site's list pairs each material's id with its count: two of id 10, one of id 11 and one
    // of id 12.
    EXPECT_EQ(s->material, (std::vector<int32_t>{10, 2, 11, 1, 12, 1}));
    EXPECT_EQ(outstanding(10), 2);
    EXPECT_EQ(outstanding(11), 4);
    EXPECT_EQ(outstanding(12), 1);
    EXPECT_FALSE(game->meth->has(buildmenudraw())) << "the menu closed";
    EXPECT_EQ(shown(), "box: Site for Hut lacks") << "the hammer came out at once, with nothing to deliver";
    clearmessages();

    struct tstep {
        std::vector<int32_t> carried;
        int32_t ticks;                  // of the work
        std::vector<int32_t> missing;   // on the site afterwards
        std::string shown;
    };
    for (const auto& step : std::vector<tstep>{
             {{10}, 12, {10, 1, 11, 1, 12, 1}, "box: Still needed"},
             {{11, 16}, 12, {10, 1, 12, 1}, "box: Still needed"},
             {{10, 12}, 18, {}, "-"},
         }) {
        for (const int32_t id : step.carried) give({id});
        use(2);
        EXPECT_EQ(game->wait->maxtime, step.ticks);
        EXPECT_EQ(s->material, step.missing);
        // The other site needs only id 11, so these two counts are this site's alone: 1 + 1 while
        // anything is missing, then 0.
        EXPECT_EQ(outstanding(10) + outstanding(12), step.missing.empty() ? 0 : 2);
        finishwait();
        EXPECT_EQ(shown(), step.shown);
        clearmessages();
    }
    EXPECT_NE(p->inventory->find(16), 0) << "the log was not asked for";
    EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"Torch moveout"}) << "a delivered torch goes out";
    ASSERT_EQ(here().o.size(), 1u);
    EXPECT_EQ(here().o[0]->id, 40) << "the hut stands in the site's place";
    // The finished site's counts are gone and the other site's remain, which brings the shared
    // count back to where it started.
    EXPECT_EQ(game->allmaterial, before);
}

TEST_F(Plans, ATreeHouseGoesUpInItsTreeAndComesDownLeavingItStanding) {
    tobj::init(text("[objects]\nnew=treehouse\nid=41\nname=\"Tree house\"\nallowedbiomes=1111111111\n"));
    // The site stands in the palm's tile, so a finished tree house stands second after the tree.
    const auto tree = palm(2);
    site()->need(41, {10, 1});
    give({10});
    use(2);
    finishwait();
    clearmessages();
    const auto standing = tooluse::standing(here());
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_EQ(standing[1]->id, 41);
    EXPECT_EQ(tree->chopped, 0) << "the tree it stands in does not fall";

    use(2);
    ASSERT_EQ(shown(), "box: Tear down?");
    // Tearing down removes the tree house only: the tree is neither chopped nor destroyed.
    confirm();
    finishwait();
    EXPECT_EQ(standing[1]->destroyed, 1);
    EXPECT_EQ(tree->chopped, 0);
    EXPECT_EQ(tree->destroyed, 0);
}

TEST_F(Plans, TearingDownASiteGivesBackOneDeliveredMaterialAndClearsItsCount) {
    const std::vector<int32_t> before = game->allmaterial;
    std::set<int32_t> givenback;
    // Which delivered material comes back varies, so twelve rounds are run to see both the stick
    // and the stone returned.
    for (int32_t round = 0; round < 12; ++round) {
        here().o.clear();
        p->inventory->reset(4, 2);
        give({2});
        use(2);
        chooseplan();
        clearmessages();
        // One stick of the two and the stone; the torch is never delivered, so it can never be
        // given back.
        give({10, 11});  // one stick of two, the stone, no torch
        use(2);
        finishwait();
        clearmessages();
        use(2);
        ASSERT_EQ(shown(), "box: Site for Hut lacks");
        // In the item definitions' order, as every material list.
        EXPECT_EQ(game->msg->txt, (std::vector<std::string>{"Site for Hut lacks", "1x Torch", "1x Stick", ""}));
        confirm();
        EXPECT_EQ(game->wait->txt, "Tearing down");
        finishwait();
        EXPECT_TRUE(here().o.empty());
        EXPECT_EQ(game->allmaterial, before);
        int32_t back = 0;
        for (const int32_t id : {10, 11, 12})
            if (p->inventory->find(id)) {
                givenback.insert(id);
                ++back;
            }
        // Of the materials delivered, exactly one is given back each round.
        EXPECT_EQ(back, 1) << "one item only";
    }
    EXPECT_EQ(givenback, (std::set<int32_t>{10, 11})) << "either delivered material, never the torch";
}

TEST_F(Plans, ASiteThatBurnsDownLeavesNothingOutstanding) {
    const auto s = site();
    s->need(40, {10, 2, 11, 1});
    ASSERT_EQ(outstanding(10), 2);
    s->destroy();
    // Destroying the same site twice must remove its counts only once, leaving the shared count
    // empty.
    s->destroy();  // lightning and a demolition in the same tick
    EXPECT_TRUE(game->allmaterial.empty());
}

TEST_F(Plans, APlanIsRefusedWhereItsBuildingCannotStand) {
    for (const std::string where : {"by a tree", "in the sea"}) {
        here().o.clear();
        ground(hx, hy, beach);
        if (where == "by a tree") palm(2);
        if (where == "in the sea") ground(hx, hy, shallows);
        game->resetactions();
        give({2});
        use(2);
        clearmessages();
        chooseplan();
        EXPECT_EQ(shown(), "box: Not here") << where;
        // The box says which rule keeps the building off the tile.
        const std::string why = where == "by a tree" ? "Taken" : "Wet";
        EXPECT_EQ(game->msg->txt, (std::vector<std::string>{"Not here", why})) << where;
        game->msg->close();
        EXPECT_EQ(shown(), "menu") << where << ": the menu stays open";
        // No site is placed; the palm that stood by the tile is still the one object there.
        EXPECT_EQ(here().o.size(), where == "by a tree" ? 1u : 0u) << where;
        EXPECT_TRUE(game->allmaterial.empty()) << where;
    }
}

TEST_F(Plans, WithTheBuildMenuOpenTheKeysActOnTheMenuAlone) {
    // The torch comes first, in the first cell under the castaway's cursor, and the hammer second,
    // beside it.
    give({12, 2});  // the torch under the castaway's cursor, the hammer beside it
    use(2);
    ASSERT_EQ(shown(), "menu");
    tinventory& mine = *p->inventory;
    tinventory& menu = *game->buildmenu;
    mine.onx = mine.ony = menu.onx = menu.ony = 0;
    tprobeitem::log.clear();

    hit(logical_next);
    EXPECT_EQ(menu.onx, 1);
    EXPECT_EQ(mine.onx, 0) << "the castaway's cursor stays";
    hit(logical_previous);
    EXPECT_EQ(menu.onx, 0);
    EXPECT_EQ(mine.onx, 0);
    hit(logical_use);
    EXPECT_TRUE(siteplaced());
    // The use key placed the menu's plan, and the torch in the castaway's first cell was not used
    // as well.
    EXPECT_EQ(std::count(tprobeitem::log.begin(), tprobeitem::log.end(), "Torch use"), 0)
        << "the castaway's own item under the same cursor is not used";

    // The mouse still reaches the castaway's grid: a click on the hammer closes the menu.
    here().o.clear();
    game->resetactions();
    use(2);
    ASSERT_EQ(shown(), "menu");
    // The pointer is over the second cell of the castaway's grid drawn at (0, 0), where the hammer
    // is.
    input->x = tinventory::cellsize + 32;
    input->y = 32;
    mine.draw(0, 0);
    input->up = button_left;
    game->updkey();
    input->up = 0;
    EXPECT_FALSE(game->meth->has(buildmenudraw()));
    EXPECT_TRUE(here().o.empty());
}

TEST_F(Plans, AChoiceInTheMenuWakesASleepingCastawayFirst) {
    give({2});
    use(2);
    p->setstate(tplayerobj::ssleep);
    ASSERT_EQ(tickrate, sleeprate);
    game->buildmenu->onx = game->buildmenu->ony = 0;
    // The use key chooses the plan while the castaway sleeps; the castaway is woken first, so the
    // tick rate leaves the sleeping rate.
    hit(logical_use);
    EXPECT_TRUE(siteplaced());
    EXPECT_FALSE(p->sleeping());
    EXPECT_EQ(tickrate, awakerate) << "the hammer's work runs at the waking rate";
}

TEST_F(Plans, APlanShowsItsNameMaterialsAndDescription) {
    give({10, 11});  // one stick of two, the stone, no torch
    game->buildmenu->at(0)->hoverinfo();
    // Materials in the item definitions' order; green what the castaway carries enough of.
    EXPECT_EQ(game->hover->txt, (std::vector<std::string>{"Hut plan", "1x Torch", "2x Stick", "1x Stone", "A hut", "for tests"}));
    // The plan's name is shown in 0xFFFF, red and green full; the torch, not carried, and the
    // stick, one of two, in missingcolour; the stone in carriedcolour; the description in white.
    EXPECT_EQ(game->hover->col, (std::vector<int32_t>{0xFFFF, missingcolour, missingcolour, carriedcolour, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(game->buildmenu->at(0)->dragable, 0);
}

TEST_F(Plans, PlansTheGameCannotUseAreReportedAndLeftOut) {
    // An unknown material id, a count of 300, an unknown building id and an odd-length material
    // list are the four errors; the smooth-building plan Ditch is valid.
    titem::init(text("[items]\n"
                     "new=building\nid=70\nname=\"Ghost\"\nbuild=40\nmaterial=[99, 1]\n"
                     "new=building\nid=71\nname=\"Heap\"\nbuild=40\nmaterial=[10, 300]\n"
                     "new=building\nid=72\nname=\"Nowhere\"\nbuild=77\nmaterial=[10, 1]\n"
                     "new=building\nid=73\nname=\"Odd\"\nbuild=40\nmaterial=[10, 1, 11]\n"
                     "new=buildingsmooth\nid=74\nname=\"Ditch\"\nbuild=40\nmaterial=[11, 1]\n"));
    testing::internal::CaptureStderr();
    titembuilding::checkdefs(text(""));
    const std::string err = testing::internal::GetCapturedStderr();
    for (const std::string line : {"[items] material = 99, 1: no item has this id; the plan \"Ghost\" is skipped",
                                   "[items] material = 10, 300: a construction site records counts of 1 to 255",
                                   "[items] build = 77: no object definition has this id",
                                   "[items] material = 11: a material without its count"})
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
    // Exactly four warning lines, one for each bad plan, and none for Ditch.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    // The menu holds the fixture's Hut plan and Ditch and nothing after them: the four reported
    // plans are left out.
    titembuilding::fillmenu(*game->buildmenu);
    EXPECT_EQ(game->buildmenu->at(0)->name, "Hut plan");
    EXPECT_EQ(game->buildmenu->at(1)->name, "Ditch");
    EXPECT_FALSE(game->buildmenu->at(2));
}

TEST_F(Plans, ASiteRecordRoundTripsAndCountsWhatItLacks) {
    const auto s = site();
    s->need(40, {10, 2, 11, 1});
    const tstreamref out = tstream::frommemory(std::string());
    s->save(out);
    // The shared count is emptied before loading, so the counts that follow come from loading the
    // site alone.
    game->allmaterial.clear();
    tconstructionobj loaded;
    loaded.load(tstream::frommemory(out->bytes()));
    EXPECT_EQ(loaded.buildid, 40);
    EXPECT_EQ(loaded.material, s->material);
    EXPECT_EQ(outstanding(10), 2);
    EXPECT_EQ(outstanding(11), 1);
}
