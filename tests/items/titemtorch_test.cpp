// Torches and clothing: the castaway's light and warmth, and what puts them out or off.
#include "fixtures/craftfixture.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/twait.hpp"
#include "items/titemclothing.hpp"
#include "items/titemtorch.hpp"
#include "objects/tlightobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"

namespace {

class Torch : public tcrafttest {
protected:
    // Each torch is item 55, given at the cell named.
    std::shared_ptr<titemtorch> torch(int32_t c, int32_t r) { return std::dynamic_pointer_cast<titemtorch>(give(55, c, r)); }
    int32_t lightat(int32_t c, int32_t r) const { return game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].light; }
    // The key is set and read by the key bindings and the castaway, then cleared and read again so
    // the press is not seen on a later update.
    void pressf() {
        input->key = key_f;
        keybind->upd();
        p->updkey();
        input->key = 0;
        keybind->upd();
    }
};

using Clothing = tcrafttest;

// Casts an item to clothing; the result is null for any other kind.
std::shared_ptr<titemclothing> piece(const titemref& it) { return std::dynamic_pointer_cast<titemclothing>(it); }

}  // namespace

TEST_F(Torch, OneTorchBurnsAtATimeWithTheCastawaysLight) {
    auto first = torch(0, 0), second = torch(2, 1);
    pressf();
    EXPECT_EQ(second->active, 1) << "F lights the first torch from the rightmost column";
    EXPECT_EQ(first->active, 0);
    EXPECT_EQ(p->dynlight->active, 1);
    // The light at the castaway's tile with one torch lit, kept to compare once the other torch
    // takes over.
    const int32_t lit = lightat(5, 5);
    EXPECT_GT(lit, 0);
    first->use();
    EXPECT_EQ(first->active, 1);
    EXPECT_EQ(second->active, 0) << "lighting another puts this one out";
    EXPECT_EQ(p->dynlight->active, 1) << "the light around the castaway stays on";
    EXPECT_EQ(lightat(5, 5), lit) << "and is counted once";
    pressf();
    EXPECT_EQ(second->active, 1) << "F always takes the same torch";
    EXPECT_EQ(first->active, 0);
    pressf();
    EXPECT_EQ(second->active, 0);
    EXPECT_EQ(p->dynlight->active, 0);
    EXPECT_EQ(lightat(5, 5), 0);
}

TEST_F(Torch, ABurningTorchBurnsDownAndIsGone) {
    torch(0, 0)->use();
    int32_t n = 0;
    while (cell(0, 0) && n < 5000) {
        tick();
        ++n;
    }
    // 1440 ticks at 12 a minute is 120 minutes; the cap of 5000 only stops a torch that never
    // burns out.
    EXPECT_NEAR(n, 1440, 1) << "2 hours of burning";
    EXPECT_EQ(p->dynlight->active, 0);
    EXPECT_EQ(lightat(5, 5), 0);
}

TEST_F(Torch, WaterAndLeavingTheInventoryPutItOut) {
    auto t = torch(0, 0);
    t->use();
    ground(5, 5, shallows);
    p->setstate(tplayerobj::sswim);
    tick();
    EXPECT_EQ(t->active, 0) << "swimming";
    t->use();
    EXPECT_EQ(t->active, 0) << "cannot be lit in the water";
    // Walking again allows the torch to be lit for the next two checks.
    p->setstate(tplayerobj::swalk);

    t->use();
    ASSERT_EQ(t->active, 1);
    tinventory chest;
    chest.reset(3, 3);
    t->moveout();
    EXPECT_EQ(t->active, 0) << "into a chest";
    // The torch is lit again, so the drop outside the grid is what puts it out.
    t->use();
    tinventory::drag().dragsource = p->inventory.get();
    tinventory::drag().dragitem = t;
    tinventory::drag().dragx = tinventory::drag().dragy = 0;
    // Setting up to the left button stands for the release that postupd() treats as the drop
    // outside any grid.
    input->up = button_left;
    tinventory::postupd();
    input->up = 0;
    EXPECT_FALSE(cell(0, 0)) << "thrown away";
    EXPECT_EQ(p->dynlight->active, 0);
    EXPECT_EQ(lightat(5, 5), 0);
}

TEST_F(Clothing, AWornPieceRaisesTheWarmthTargetByFifteen) {
    auto cape = piece(give(56, 0, 0)), poncho = piece(give(57, 1, 0));
    // One tick with nothing worn gives the warmth modifier 0 as the baseline.
    tick();
    EXPECT_FLOAT_EQ(need(tplayerobj::mwarmth).modifier, 0);
    cape->use();
    tick();
    EXPECT_FLOAT_EQ(need(tplayerobj::mwarmth).modifier, 15) << "whatever the cape's own warmth (8)";
    poncho->use();
    EXPECT_EQ(cape->active, 0) << "one piece at a time";
    EXPECT_EQ(poncho->active, 1);
    tick();
    EXPECT_FLOAT_EQ(need(tplayerobj::mwarmth).modifier, 15);
    poncho->hoverinfo();
    EXPECT_EQ(game->hover->txt.back(), "Poncho, worn");

    // Swimming is set while the poncho is worn; the tick that follows takes it off, and use()
    // cannot put it on again until walking.
    ground(5, 5, shallows);
    p->setstate(tplayerobj::sswim);
    tick();
    EXPECT_EQ(poncho->active, 0) << "clothes come off in the water";
    poncho->use();
    EXPECT_EQ(poncho->active, 0);
    p->setstate(tplayerobj::swalk);
    poncho->use();
    poncho->moveout();
    EXPECT_EQ(poncho->active, 0) << "leaving the inventory";
}
