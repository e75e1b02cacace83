// Crafting: reading and checking the recipes, combining two items of the inventory, and an
// item used at a building.
#include "environment/tmsg.hpp"
#include "fixtures/craftfixture.hpp"
#include "items/tcombination.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titemfood.hpp"
#include "items/twait.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {

// Axe (5) from flint (12) and stick (10), both used, once; a torch (55) from a stick at the
// axe, which is kept; a poncho (57) from two capes (56), both kept. At the fire (object 20):
// raw fish (31) becomes a coconut (30).
const char* const recipes =
    "[combinations]\nmsgnocraft=\"Not while swimming\", \"OK\"\n"
    "craftitem=5\nduration=30\nunique=true\nuse=true, 12\nuse=true, 10\n"
    "craftitem=55\nduration=10\nuse=true, 10\nuse=false, 5\n"
    "craftitem=57\nduration=5\nuse=false, 56\nuse=false, 56\n"
    "[worldcraft]\ncraftitem=30\nduration=2\nitemwithbuilding=31, [20]\n";

// The object definitions are replaced so that a counter named Fire with id 20, the building the
// worldcraft recipe names, is read first; fire() takes it as defs()[0]. The castaway stands at 5,
// 5 with a 4 x 2 inventory.
class Crafting : public tcrafttest {
protected:
    void SetUp() override {
        tcrafttest::SetUp();
        tobj::defs().clear();
        tobj::init(text("[objects]\nnew=counter\nid=20\nname=\"Fire\"\n" + block().substr(10)));
        p = makeplayer(5, 5);
        p->inventory->reset(4, 2);
        readrecipes(recipes);
    }
    // Drops the item of cell (fc, fr) onto cell (tc, tr), as the inventory's drop asks.
    int32_t drop(int32_t fc, int32_t fr, int32_t tc, int32_t tr) {
        // Sets the drag state by hand, as a drag from (fc, fr) would, and points the inventory at
        // (tc, tr) before asking combinable. It returns what combinable returns, 1 when crafting
        // started and 0 when refused; enddrag then clears the drag so the next call starts clean.
        tinventory& inv = *p->inventory;
        tinventory::drag().dragsource = &inv;
        tinventory::drag().dragitem = cell(fc, fr);
        tinventory::drag().dragx = fc;
        tinventory::drag().dragy = fr;
        inv.onx = tc;
        inv.ony = tr;
        const int32_t started = inv.combinable(cell(fc, fr), cell(tc, tr));
        tinventory::enddrag();
        return started;
    }
    // Ends the crafting and lets the inventory drop what it used up.
    void finish() {
        runwait();
        p->inventory->updt();
    }
    std::shared_ptr<tcountobj> fire() {
        // The fire stands on cell 5, 5, the castaway's own cell, and is made active.
        auto f = std::static_pointer_cast<tcountobj>(tobj::newcopy(tobj::defs()[0], game->g[5][5], 5, 5, 0));
        f->active = 1;
        return f;
    }
};

}  // namespace

TEST_F(Crafting, RecipesNamingWhatNothingDefinesAreSkippedWithALine) {
    // Both recipe lists are emptied first so the counts afterwards come from this text alone.
    tcombination::combinations().clear();
    tworldcombi::worldcombinations().clear();
    // Captured so the line printed for each skipped recipe can be searched.
    testing::internal::CaptureStderr();
    // Cases in order: a use before any craftitem, an undefined result, an undefined ingredient, a
    // single use, and a third use; then a building list with one unknown object, a list of unknown
    // objects only, and an undefined ingredient.
    readrecipes("[combinations]\nuse=true, 10\n"
                "craftitem=99\nuse=true, 12\nuse=true, 10\n"
                "craftitem=5\nuse=true, 12\nuse=true, 77\n"
                "craftitem=5\nuse=true, 12\n"
                "craftitem=5\nuse=true, 12\nuse=true, 10\nuse=true, 10\n"
                "[worldcraft]\ncraftitem=30\nitemwithbuilding=31, [88, 20]\n"
                "craftitem=30\nitemwithbuilding=31, [88]\n"
                "craftitem=30\nitemwithbuilding=99, [20]\n");
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* line : {"[combinations] use = true, 10: comes before the first craftitem",
                             "[combinations] craftitem = 99: item 99 is not defined",
                             "[combinations] use = true, 77: item 77 is not defined",
                             "[combinations] craftitem = 5: a combination needs two \"use\" lines",
                             "[combinations] use = true, 10: a combination has two ingredients",
                             "[worldcraft] itemwithbuilding = 31, [88, 20]: object 88 is not defined; it is left out",
                             "[worldcraft] craftitem = 30: it names no building that is defined",
                             "[worldcraft] itemwithbuilding = 99, [20]: item 99 is not defined"})
        EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
    // Of the combinations only the one with three uses survives, kept to its first two
    // ingredients, 12 and 10; of the worldcraft only the first, with 88 dropped and 20 kept.
    ASSERT_EQ(tcombination::combinations().size(), 1u) << "the recipe with a third ingredient keeps two";
    EXPECT_EQ(tcombination::combinations()[0]->item, (std::array<int32_t, 2>{12, 10}));
    ASSERT_EQ(tworldcombi::worldcombinations().size(), 1u) << "a building nothing defines is left out";
    EXPECT_EQ(tworldcombi::worldcombinations()[0]->building, std::vector<int32_t>{20});
}

TEST_F(Crafting, DroppingOneIngredientOnTheOtherMakesTheResult) {
    // Each row fills the inventory, drops cell from onto cell onto, and compares the layout after
    // the wait, a name per cell in scan order or "-" for empty.
    struct row {
        const char* what;
        std::vector<int32_t> start;  // item ids of the cells in scan order, 0 empty
        int32_t from, onto;          // cell indexes
        int32_t started;
        const char* after;
    };
    // Example: in the third row the stick (10) in cell 0 goes onto the axe (5) in cell 1; the
    // torch recipe uses the stick and keeps the axe, so the torch takes cell 0. Two capes kept put
    // the poncho in cell 2, the first free one.
    const row rows[] = {
        {"both used: in the target's place", {12, 10}, 0, 1, 1, "- Axe - - - - - -"},
        {"the other order", {12, 10}, 1, 0, 1, "Axe - - - - - - -"},
        {"the dragged one used: in its place", {10, 5}, 0, 1, 1, "Torch Axe - - - - - -"},
        {"the target used, the dragged kept", {5, 10}, 0, 1, 1, "Axe Torch - - - - - -"},
        {"both kept: the first free cell, same ids", {56, 56, 0, 10}, 0, 1, 1, "Cape Cape Poncho Stick - - - -"},
        {"both kept, no free cell: lost", {56, 56, 10, 10, 10, 10, 10, 10}, 0, 1, 1,
         "Cape Cape Stick Stick Stick Stick Stick Stick"},
        {"unique: an axe is held already", {12, 10, 5}, 0, 1, 0, "Flint Stick Axe - - - - -"},
        {"no recipe", {12, 12}, 0, 1, 0, "Flint Flint - - - - - -"},
        {"onto itself", {12}, 0, 0, 0, "Flint - - - - - - -"},
    };
    for (const row& r : rows) {
        p->inventory->reset(4, 2);
        for (size_t i = 0; i < r.start.size(); ++i)
            if (r.start[i]) give(r.start[i], static_cast<int32_t>(i % 4), static_cast<int32_t>(i / 4));
        EXPECT_EQ(drop(r.from % 4, r.from / 4, r.onto % 4, r.onto / 4), r.started) << r.what;
        if (r.started) {
            // Only a started craft sets the wait text; refused rows still run finish and must come
            // out unchanged.
            EXPECT_EQ(game->wait->txt, "Crafting") << r.what;
        }
        finish();
        EXPECT_EQ(layout(), r.after) << r.what;
    }
}

TEST_F(Crafting, AnIngredientGoneDuringTheWaitEndsItWithoutAResult) {
    give(12, 0, 0);
    give(10, 1, 0);
    ASSERT_TRUE(drop(0, 0, 1, 0));
    p->inventory->g[0][0] = nullptr;  // thrown away meanwhile
    finish();
    // Without the flint no axe is made, and the stick stays where it was.
    EXPECT_EQ(layout(), "- Stick - - - - - -");

    give(56, 0, 0);
    give(56, 2, 0);
    ASSERT_TRUE(drop(0, 0, 2, 0));
    cell(2, 0)->destroy();  // both kept, but one rotted meanwhile
    finish();
    // With one of the capes gone no poncho is made, and the destroyed cape leaves its cell empty.
    EXPECT_EQ(layout(), "Cape Stick - - - - - -");
}

TEST_F(Crafting, SwimmingRefusesWithTheMessage) {
    // On shallows in the swim state, combinable refuses with 0, starts no wait and opens the box
    // with msgnocraft's first text.
    ground(5, 5, shallows);
    p->setstate(tplayerobj::sswim);
    give(12, 0, 0);
    give(10, 1, 0);
    EXPECT_EQ(drop(0, 0, 1, 0), 0);
    EXPECT_FALSE(waiting());
    ASSERT_TRUE(game->msg->open);
    EXPECT_EQ(game->msg->txt[0], "Not while swimming");
}

TEST_F(Crafting, AnItemUsedAtAnActiveBuildingIsTransformed) {
    auto fish = std::dynamic_pointer_cast<titemfood>(give(31, 1, 0));
    // A source of 0 is set so that the crafted result can be checked for keeping it.
    fish->source = 0;
    // The use points at column 1, where the fish lies.
    p->inventory->onx = 1;
    p->inventory->use();
    EXPECT_EQ(game->wait->txt, "Eating") << "no building here: the fish's own use";
    // Each use is reset afterwards so the next one starts a fresh wait.
    game->resetactions();

    auto f = fire();
    f->active = 0;
    // With an inactive fire beside it, the fish is eaten as if no building stood there.
    p->inventory->use();
    EXPECT_EQ(game->wait->txt, "Eating") << "the fire is out";
    game->resetactions();

    f->active = 1;
    p->inventory->use();
    EXPECT_EQ(game->wait->txt, "Crafting");
    EXPECT_EQ(runwait(), 24);
    // The result replaces the fish in its cell and must be food again.
    auto made = std::dynamic_pointer_cast<titemfood>(cell(1, 0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "Coconut");
    EXPECT_EQ(made->source, 0) << "a food result keeps where the ingredient came from";
}

TEST_F(Crafting, ADropOutsideAtTheBuildingCraftsInsteadOfThrowingAway) {
    auto f = fire();
    give(31, 0, 0);
    // A drag of the raw fish from cell (0, 0), released with the pointer over no cell, is what
    // postupd would otherwise throw away.
    tinventory::drag().dragsource = p->inventory.get();
    tinventory::drag().dragitem = cell(0, 0);
    tinventory::drag().dragx = tinventory::drag().dragy = 0;
    p->inventory->over = 0;
    input->up = button_left;
    tinventory::postupd();
    input->up = 0;
    ASSERT_TRUE(cell(0, 0)) << "not thrown away";
    ASSERT_TRUE(waiting());
    // The fire goes out before the wait ends, so the finish cooks nothing and the fish stays raw
    // in its cell.
    f->active = 0;  // the fire went out meanwhile
    finish();
    EXPECT_EQ(layout(), "Raw fish - - - - - - -") << "nothing is cooked at a dead fire";
}
