// Food: the meal's effect on the needs, the refusal while swimming and rotting; the saved
// records of food, torches, clothing and seeds.
#include <cmath>

#include "creatures/tillness.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/craftfixture.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemseed.hpp"
#include "items/titemtorch.hpp"
#include "items/twait.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {

using Food = tcrafttest;

// Casts an inventory item to food; the cast gives null for any other kind, so each caller passes
// an item known to be food.
std::shared_ptr<titemfood> food(const titemref& it) { return std::dynamic_pointer_cast<titemfood>(it); }

}  // namespace

// Every expected value below is read after the 60 ticks of the wait, not only after the meal.
TEST_F(Food, AMealAddsItsEffectsAtTheEndOfItsWaitClampedToTheRanges) {
    // Item 30 goes to column 1, row 0, and the selection below must point at that column.
    give(30, 1, 0);
    need(tplayerobj::mthirst).pos = 90;
    need(tplayerobj::mhealth).pos = 50;
    need(tplayerobj::mhunger).pos = 40;
    need(tplayerobj::mwarmth).pos = 59;
    need(tplayerobj::msleep).pos = 99;
    p->inventory->onx = 1;
    p->inventory->use();
    EXPECT_EQ(game->wait->txt, "Eating");
    EXPECT_FLOAT_EQ(need(tplayerobj::mhunger).pos, 40) << "nothing is eaten before the wait ends";
    // 60 ticks for 5 game minutes is 12 ticks a minute, the rate the rot and torch tests also rely
    // on.
    EXPECT_EQ(runwait(), 60) << "5 game minutes";
    EXPECT_FLOAT_EQ(need(tplayerobj::mthirst).pos, 100) << "90 + 30, clamped at the end of the meal";
    EXPECT_FLOAT_EQ(need(tplayerobj::mhealth).pos, 55);
    EXPECT_FLOAT_EQ(need(tplayerobj::mhunger).pos, 52);
    EXPECT_FLOAT_EQ(need(tplayerobj::mwarmth).pos, 62) << "warmth is not clamped";
    EXPECT_FLOAT_EQ(need(tplayerobj::msleep).pos, 100);
    // The meal only flags the item; updt() takes it out of the grid, and then all eight cells show
    // empty.
    ASSERT_TRUE(cell(1, 0)->destroyed);
    p->inventory->updt();
    EXPECT_EQ(layout(), "- - - - - - - -");
    EXPECT_TRUE(p->currentillness.empty());

    give(31, 0, 0);
    p->inventory->onx = 0;
    p->inventory->use();
    runwait();
    ASSERT_EQ(p->currentillness.size(), 1u) << "the fish brings the cold (caught every time here)";
    EXPECT_EQ(p->currentillness[0]->id, 1);
}

TEST_F(Food, FinishSoundsKeepTheirVolumeAndChanceAndAGroupWithoutAChanceIsLeftOut) {
    // Clearing the definitions makes the stew the only one, at index 0, so the copy below is made
    // from it.
    titem::itemdefs().clear();
    titem::init(text("[items]\nnew=food\nid=30\nname=\"Stew\"\n"
                     "finishsound=[sfx/a.ogg, 0.5, 100][sfx/b.ogg, 0.7][sfx/c.ogg, 1, 50]\n"));
    auto copy = food(titem::newcopy(titem::itemdefs()[0]));
    // The second sound group gives no chance, so it is dropped along with its sound; the chances
    // left are 100 and 50, and the volumes kept are those of a.ogg and c.ogg.
    EXPECT_EQ(copy->finishprobability, (std::vector<int32_t>{100, 50}));
    ASSERT_EQ(copy->finishsnd.size(), 2u);
    EXPECT_FLOAT_EQ(copy->finishsnd[0].vol, 0.5f);
    EXPECT_FLOAT_EQ(copy->finishsnd[1].vol, 1.0f);
    EXPECT_FLOAT_EQ(copy->spoil, 0) << "no \"spoil\": rots on its first update";
}

TEST_F(Food, SwimmingRefusesTheMealWithABoxOnceThenALine) {
    ground(5, 5, shallows);
    p->setstate(tplayerobj::sswim);
    give(30, 0, 0);
    p->inventory->use();
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(game->msg->open);
    EXPECT_EQ(game->msg->txt[0], "Not while swimming");
    // Bit 0 of msgcasted records that the box has been shown, which is why the second refusal
    // below only writes a line.
    EXPECT_EQ(game->msgcasted & 1, 1);
    game->msg->close();
    p->inventory->use();
    EXPECT_FALSE(game->msg->open);
    EXPECT_EQ(lastline(), "Not while swimming");
    EXPECT_FALSE(cell(0, 0)->destroyed);
}

TEST_F(Food, FoodRotsInTheInventoryAfterItsDays) {
    struct row {
        float spoil;       // days
        int32_t lasts;     // ticks until the cell falls empty; 0: never in the test
    };
    // Spoil counts days, and a day is 17280 ticks: 12 a minute for 1440 minutes. Half a day is
    // 8640 ticks, and spoil 0 rots on the first update.
    for (const row& r : {row{titemfood::never, 0}, row{0, 1}, row{0.5f, 8640}, row{1, 17280}}) {
        // Each row starts from an empty 4 by 2 inventory, so the previous row's food cannot stay
        // in cell 0, 0.
        p->inventory->reset(4, 2);
        food(give(30, 0, 0))->spoil = r.spoil;
        int32_t n = 0;
        // The cap of 20000 lies above the longest row's 17280, so only the row that never spoils
        // stops on it.
        while (cell(0, 0) && n < 20000) {
            p->inventory->updt();
            ++n;
        }
        if (r.lasts == 0) {
            EXPECT_TRUE(cell(0, 0)) << "spoil -1 keeps";
        } else {
            // A day's share a tick, summed in floats: it may be a tick off the exact count.
            EXPECT_NEAR(n, r.lasts, 1) << "spoil " << r.spoil;
        }
    }
    EXPECT_EQ(lastline(), "Coconut has gone bad");
}

TEST_F(Food, TheHoverTellsWhereTheFoodCameFromAndTheDaysLeft) {
    auto fish = food(give(31, 0, 0));
    fish->spoil = 0.75f;
    fish->source = 0;  // the first object definition: the castaway's block
    fish->hoverinfo();
    ASSERT_EQ(game->hover->txt.size(), 2u);
    EXPECT_EQ(game->hover->txt[0], "Raw fish (" + tobj::defs()[0]->name + ")");
    // 0.75 days is shown with one decimal, rounded to 0.8.
    EXPECT_EQ(game->hover->txt[1], "Spoils in 0.8 days");
    game->hover->reset();
    fish->source = -1;
    fish->spoil = titemfood::never;
    fish->hoverinfo();
    EXPECT_EQ(game->hover->txt, std::vector<std::string>{"Raw fish"});
}

TEST_F(Food, AMealWhoseFoodLeftDuringTheWaitGivesNothing) {
    // Either way the food leaves the grid after use() has started the wait, and the meal must then
    // give nothing.
    for (const bool rot : {false, true}) {
        p->inventory->reset(4, 2);
        auto meal = food(give(30, 0, 0));
        need(tplayerobj::mhunger).pos = 40;
        p->inventory->use();
        if (rot) {
            // 1e-6 of a day is far below one tick's share of 1/17280, about 5.8e-5, so this single
            // updt() rots it.
            meal->spoil = 1e-6f;
            p->inventory->updt();
        } else {
            // Dragged before the wait began and dropped outside every grid during it.
            tinventory::drag().dragsource = p->inventory.get();
            tinventory::drag().dragitem = meal;
            tinventory::drag().dragx = tinventory::drag().dragy = 0;
            // Setting up to the left button stands for its release, which postupd() treats as the
            // drop.
            input->up = button_left;
            tinventory::postupd();
            input->up = 0;
        }
        ASSERT_FALSE(cell(0, 0));
        runwait();
        EXPECT_FLOAT_EQ(need(tplayerobj::mhunger).pos, 40) << (rot ? "rotten" : "thrown away");
    }
}

TEST_F(Food, TheChangingStateOfFoodTorchClothingAndSeedsIsSavedAndLoaded) {
    // Food names its source by the place of a definition; 0 is the file's "none".
    tobj::defs().push_back(std::make_shared<tobj>());
    tobj::defs().push_back(std::make_shared<tobj>());
    auto meal = food(give(31, 0, 0));
    meal->spoil = 0.25f;
    meal->source = 1;
    // A never-spoiling coconut keeps the default source, which must come back as -1.
    food(give(30, 1, 0))->spoil = titemfood::never;
    auto torch = std::dynamic_pointer_cast<titemtorch>(give(55, 2, 0));
    torch->use();
    // The torch is lit first, so both its active flag and its spoil are saved.
    torch->spoil = 1.5f;
    std::dynamic_pointer_cast<titemclothing>(give(56, 3, 0))->use();
    std::dynamic_pointer_cast<titemseed>(give(58, 0, 1))->treeid = 0;
    give(58, 1, 1);
    const tstreamref s = tstream::frommemory(std::string());
    p->inventory->save(s);
    // save() leaves the position at the end; seek(0) lets load() read from the start.
    s->seek(0);
    tinventory back;
    ASSERT_EQ(back.load(s), 1);
    auto at = [&](int32_t c, int32_t r) { return back.g[static_cast<size_t>(c)][static_cast<size_t>(r)]; };
    EXPECT_FLOAT_EQ(food(at(0, 0))->spoil, 0.25f);
    EXPECT_EQ(food(at(0, 0))->source, 1);
    EXPECT_EQ(food(at(1, 0))->spoil, titemfood::never);
    EXPECT_EQ(food(at(1, 0))->source, -1);
    EXPECT_EQ(std::dynamic_pointer_cast<titemtorch>(at(2, 0))->active, 1);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<titemtorch>(at(2, 0))->spoil, 1.5f);
    EXPECT_EQ(std::dynamic_pointer_cast<titemclothing>(at(3, 0))->active, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<titemseed>(at(0, 1))->treeid, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<titemseed>(at(1, 1))->treeid, -1);
    EXPECT_EQ(s->pos(), s->size()) << "every record read whole";
}
