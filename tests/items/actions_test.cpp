// The world's actions: the play and build menu modes, and the drop check after each event.
#include "fixtures/itemsfixture.hpp"
#include "fixtures/playerfixture.hpp"

#include "items/thover.hpp"
#include "items/titemhammer.hpp"
#include "items/twait.hpp"
#include "objects/tobj.hpp"
#include "support/tev.hpp"

namespace {

// A stand-in for the player character that counts its key calls.
class tkeysobj final : public tobj {
public:
    // keys counts the updkey calls and held counts the updtkey calls; the tests read them to see
    // which mode the input reached.
    int32_t keys = 0, held = 0;
    void updkey() override { ++keys; }
    void updtkey() override { ++held; }
};

class Actions : public titemsfixture {
protected:
    void SetUp() override {
        titemsfixture::SetUp();
        define(1, "Hand");
        define(9, "Tent plan");
        someone = std::make_shared<tkeysobj>();
        someone->id = obj_player;
        game->bucket.o.push_back(someone);
        game->resetactions();
    }
    std::shared_ptr<tkeysobj> someone;
};

}  // namespace

TEST_F(Actions, ThePlayModeHandsKeysToThePlayer) {
    ASSERT_EQ(meth().d.size(), 1u);
    // In play mode, one key update and one timed update each reach the player exactly once.
    game->updkey();
    game->updt();
    EXPECT_EQ(someone->keys, 1);
    EXPECT_EQ(someone->held, 1);
    // With the bucket emptied there is no player, and the key update must still not fail.
    game->bucket.o.clear();
    EXPECT_NO_FATAL_FAILURE(game->updkey()) << "a world without a player";
}

TEST_F(Actions, TheBuildMenuModeUsesTheChosenPlanAndToggles) {
    game->buildmenu->reset(4, 3);
    game->buildmenu->add(9);
    meth().add(buildmenumode("build"));
    // Adding the build menu twice leaves play and a single menu, with the menu's drawing on top.
    meth().add(buildmenumode("build"));
    ASSERT_EQ(meth().d.size(), 2u) << "opened twice, one build menu";
    EXPECT_TRUE(meth().ontop(buildmenudraw()));

    // The use key goes to the chosen plan in the menu, so the probe logs "Tent plan use" and the
    // player's key count stays at 0.
    input->key = logical_use;
    game->updkey();
    input->key = 0;
    EXPECT_EQ(someone->keys, 0) << "the keys go to the menu alone";
    EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"Tent plan use"});
    // Unlike keys, the timed update still reaches the player beneath the menu.
    game->updt();
    EXPECT_EQ(someone->held, 1);

    // Every letter becomes a blank 8-wide picture, so drawing the menu records an image op per
    // glyph, and the first one is checked for its place.
    plainfont(8);
    hl().draws.clear();
    meth().draw();
    const auto glyphs = recorded(tdrawop::image);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_FLOAT_EQ(glyphs[0].x, 200);
    EXPECT_FLOAT_EQ(glyphs[0].y, 220);
    EXPECT_EQ(game->buildmenu->over, 0) << "drawn, and nothing under the pointer";
    // At a large interface size in a small window the grid shrinks to stay on the canvas.
    for (const float ui : {1.0f, 2.0f}) {
        // For each interface size the grid's right and bottom edges, (left + cellsize * columns) *
        // scale and (top + cellsize * rows) * scale, must stay within 800 and 700, and the scale
        // may never exceed the one asked for.
        setcanvas(800, 700);
        settings.setuiscale(ui);
        meth().draw();
        const tinventory& m = *game->buildmenu;
        EXPECT_LE(m.scale, ui);
        EXPECT_LE((m.left + static_cast<float>(tinventory::cellsize * m.columns())) * m.scale, 800);
        EXPECT_LE((m.top + static_cast<float>(tinventory::cellsize * m.rows())) * m.scale, 700);
        // Only at size 1 is the scale pinned; at 2 the bounds are all that is checked.
        if (ui == 1.0f) {
            EXPECT_FLOAT_EQ(m.scale, 1) << "kept where it fits";
        }
    }
}

TEST_F(Actions, AReleaseOutsideEveryGridThrowsTheDraggedItemAway) {
    tinventory carried;
    carried.reset(4, 2);
    const auto hand = carried.add(1);
    // The pointer at 20, 20 is over the first cell once the grid is drawn at 0, 0, so a left drag
    // picks up the hand.
    input->x = input->y = 20;
    carried.draw(0, 0);
    input->drag = button_left;
    carried.updkey();
    ASSERT_EQ(tinventory::drag().dragitem, hand);

    // Over no grid now, and the release happens during a timed action: the world's
    // check after the event still runs.
    input->x = input->y = 500;
    carried.draw(0, 0);
    // A 10-long wait with no item is running, so the release arrives while a timed action is in
    // progress.
    game->wait->start(10, "working", nullptr);
    input->drag = 0;
    // Clearing drag and setting up makes a release of the left button.
    input->up = button_left;
    game->updkey();
    // The thrown item is destroyed, its cell emptied and the drag source cleared.
    EXPECT_EQ(hand->destroyed, 1);
    EXPECT_FALSE(carried.at(0));
    EXPECT_FALSE(tinventory::drag().dragsource);
}

TEST_F(Actions, ResettingTheActionsLeavesOnlyPlayWithNothingRunning) {
    // A copy of the first definition, the Hand, runs a 30-long wait, so the reset has an item to
    // cancel.
    auto running = titem::newcopy(titem::itemdefs()[0]);
    game->wait->start(30, "searching", running);
    // Message modes with an open box, a drag in progress, hover text and an interaction target:
    // each is something the reset must clear.
    installmessagemodes(meth());
    game->msg->set("Careful", "Ok", 0, 0, 1, 0);
    tinventory carried;
    carried.reset(4, 2);
    carried.add(1);
    input->x = input->y = 20;
    carried.draw(0, 0);
    input->drag = button_left;
    carried.updkey();
    game->hover->add("old", 0xFFFFFF);
    game->interact = someone;

    game->resetactions();
    EXPECT_EQ(meth().d.size(), 1u);
    EXPECT_EQ(game->msg->open, 0) << "the box went with its mode";
    // The running item is told to cancel exactly once, and nothing else reaches it.
    EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"Hand cancelwait"});
    EXPECT_FALSE(game->wait->fromitem);
    EXPECT_FALSE(tinventory::drag().dragsource);
    EXPECT_FALSE(game->interact);
    EXPECT_FALSE(game->hover->showing());
    game->updkey();
    EXPECT_EQ(someone->keys, 1) << "and play takes the keys";
}

TEST_F(Actions, TheDemolitionConfirmUsesTheDemolishItem) {
    installmessagemodes(meth());
    // A demolish item with id 40 and duration 3 is added to the item definitions for the confirm
    // to use.
    const auto demolish = std::make_shared<titemdemolish>();
    demolish->id = 40;
    demolish->duration = 3;
    titem::itemdefs().push_back(demolish);
    game->msg->set("Tear down?", "Yes|No", 0, 1, 1, 0);
    input->key = logical_use;
    // Button 0, "Yes", is chosen, and the use key confirms it.
    game->msg->buton = 0;
    game->updkey();
    input->key = 0;
    EXPECT_EQ(game->wait->fromitem, demolish) << "the demolition waits its time";
    // The box's mode is gone, leaving play and the demolition's wait.
    EXPECT_EQ(meth().d.size(), 2u) << "play and the wait";
}

namespace {

// The castaway on a beach, for what its own rules do to a running action.
class CastawayActions : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        settings.msgson = 0;
        readblock();
        p = makeplayer(5, 5);
        tprobeitem::log.clear();
        // The axe is a probe item, so what the running action does to it shows in tprobeitem::log.
        auto def = std::make_shared<tprobeitem>();
        def->id = 40;
        def->name = "Axe";
        item = titem::newcopy(def);
    }
    std::shared_ptr<tplayerobj> p;
    titemref item;
};

}  // namespace

TEST_F(CastawayActions, ACollapseOrDeathTellsTheRunningItemAndNeverFinishesIt) {
    struct tcase {
        const char* how;
        int32_t meter;  // emptied to end the action
    };
    // Exhaustion empties the sleep meter and death the health meter.
    for (const auto& c : std::vector<tcase>{{"exhaustion", tplayerobj::msleep}, {"death", tplayerobj::mhealth}}) {
        tprobeitem::log.clear();
        game->resetactions();
        // Both meters start at 50 for each case, and one update runs with the chopping under way
        // before the meter drops.
        need(tplayerobj::mhealth).pos = 50;
        need(tplayerobj::msleep).pos = 50;
        game->wait->start(100, "Chopping", item);
        game->updt();
        // Health is pushed below zero while sleep is left at 0.001; in both cases the next update
        // must end the wait.
        need(c.meter).pos = c.meter == tplayerobj::mhealth ? -1.0f : 0.001f;
        game->updt();
        // The wait's drawing mode has to be off the top after that single update.
        EXPECT_FALSE(game->meth->ontop(twait::modedraw())) << c.how;
        // More updates than the wait's length of 100 give a wait that was left running time to
        // finish; the log must still hold only the cancel.
        for (int32_t k = 0; k < 120; ++k) game->updt();
        EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"Axe cancelwait"}) << c.how;
    }
}
