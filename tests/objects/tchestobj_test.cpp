// Chests: opening and closing, moving things between the castaway's grid and the chest's,
// animals rummaging, what the hover box tells, and a chest that goes while open.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "fixtures/itemsfixture.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/thover.hpp"
#include "items/tmeth.hpp"
#include "objects/tchestobj.hpp"
#include "support/tev.hpp"
#include "support/trnd.hpp"

namespace {

constexpr float mine = 10, theirs = 400;  // where the tests draw the castaway's grid and the chest's

// The chest stands on the castaway's own tile 4,4. Items A, B and C are probe items that log the
// calls made on them. The chest's two sounds get empty sample data so that playing() can tell
// which of them started.
class Chests : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        // msgnotempty is the text the hammer test expects when it meets a chest that holds things.
        readblock("defaultbiomes=1111111111\nnew=chest\nid=45\nname=\"Chest\"\nmsgnotempty=\"Empty it first\"\n");
        titem::init(text("[items]\nnew=hammer\nid=2\nname=\"Hammer\"\n"
                         "msgdemolish=\"Tear down?\", \"Yes|No\"\n"));
        // Letters map to ids from 10 upward: A is 10, B 11, C 12. fill turns a name back into the
        // same id.
        for (char n : std::string("ABC")) {
            auto d = std::make_shared<tprobeitem>();
            d->id = 10 + (n - 'A');
            d->name = std::string(1, n);
            titem::itemdefs().push_back(d);
        }
        // The log is cleared so it shows only calls the tests make.
        tprobeitem::log.clear();
        p = makeplayer(4, 4);
        chest = std::static_pointer_cast<tchestobj>(
            tobj::newcopy(tobj::def(45), game->g[4][4], 4, 4, 0));
        snd = std::make_shared<tsnd>();
        snd->init(4);
        // As the tests use them, sound 1 plays on opening and sound 0 on closing.
        tchestobj::cls().sounds = {tsmp(), tsmp()};
        for (auto& s : tchestobj::cls().sounds) s.smp = std::make_shared<tsnddata>();
    }
    // Fills a grid from names row by row ("-" empty), as layout shows it.
    static void fill(tinventory& inv, const std::string& names) {
        std::istringstream in(names);
        std::string n;
        // Name i goes to column i % columns and row i / columns. In the 3 column chest, name 6
        // lands at 0,2. Only a name's first letter counts, and cells past the last name are left
        // as they were.
        for (int32_t i = 0; in >> n; ++i)
            inv.g[size_t(i % inv.columns())][size_t(i / inv.columns())] =
                n == "-" ? nullptr : titem::newcopy(titem::def(10 + (n[0] - 'A')));
    }
    static std::string layout(const tinventory& inv) {
        std::string out;
        // Reads the cells by flat index in the same order fill writes them.
        for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) out += (i ? " " : "") + (inv.at(i) ? inv.at(i)->name : "-");
        return out;
    }
    // The pointer over a cell of one grid, both grids drawn so that each knows where it is.
    void pointat(const tinventory& grid, int32_t c, int32_t r) {
        const float top = &grid == p->inventory.get() ? mine : theirs;
        // Both grids are drawn at x = mine, so only the top differs; the pointer sits 32 px into
        // the cell.
        input->x = int32_t(mine) + c * tinventory::cellsize + 32;
        input->y = int32_t(top) + r * tinventory::cellsize + 32;
        p->inventory->draw(mine, mine);
        chest->inventory->draw(mine, theirs);
    }
    // One event through the mode stack, as the world passes it on.
    void click(bool shift) {
        // Shift and the button are cleared after the one updkey call, so later updates do not
        // repeat the click.
        input->keys[key_lshift] = shift ? 1 : 0;
        input->up = button_left;
        game->updkey();
        input->up = 0;
        input->keys[key_lshift] = 0;
    }
    void drag() {
        input->drag = button_left;
        game->updkey();
        input->drag = 0;
    }
    bool playing(int32_t which) const { return snd->playing(tchestobj::cls().sounds[size_t(which)].chn, tchestobj::cls().sounds[size_t(which)]); }
    // Open means all three hold together: the chest is active, it is the world's interaction, and
    // its mode is on top of the stack.
    bool isopen() const { return chest->active && game->interact == chest && game->meth->ontop(chestmodedraw()); }

    std::shared_ptr<tplayerobj> p;
    std::shared_ptr<tchestobj> chest;
};

TEST_F(Chests, TheCastawayOpensAndClosesItAndAnyWayOfLeavingClosesIt) {
    // The chest's grid has 9 cells, 3 by 3 as the layouts below show.
    EXPECT_EQ(chest->inventory->columns() * chest->inventory->rows(), 9);
    EXPECT_EQ(chest->toggle(p), 1);
    EXPECT_TRUE(isopen());
    EXPECT_TRUE(playing(1));
    EXPECT_EQ(chest->toggle(p), 1);
    EXPECT_FALSE(chest->active);
    EXPECT_EQ(game->interact, nullptr);
    EXPECT_FALSE(game->meth->has(chestmodedraw()));
    EXPECT_TRUE(playing(0));

    struct tcase {
        const char* what;
        std::function<void()> leave;
    };
    const tcase ways[] = {
        {"walking off", [&] { holdkey(key_left, true); p->updtkey(); holdkey(key_left, false); }},
        {"dying", [&] { need(tplayerobj::mhealth).pos = -1; p->postupdt(); }},
        {"a game loaded", [&] { game->resetactions(); }},
        {"the chest destroyed", [&] { chest->destroy(); }},
    };
    // Each way reopens the chest and starts a drag from its first cell before leaving.
    for (const tcase& w : ways) {
        SCOPED_TRACE(w.what);
        // The dying case kills the castaway, so life is restored before each reopening.
        p->alive = 1;
        chest->toggle(p);
        ASSERT_TRUE(isopen());
        fill(*chest->inventory, "A - - - - - - - -");
        pointat(*chest->inventory, 0, 0);
        drag();
        ASSERT_EQ(tinventory::drag().dragsource, chest->inventory.get());
        w.leave();
        EXPECT_EQ(tinventory::drag().dragsource, nullptr) << "a drag from a grid no longer shown would end as a throw";
        EXPECT_EQ(chest->active, 0);
        EXPECT_EQ(game->interact, nullptr);
        EXPECT_FALSE(game->meth->has(chestmodedraw()));
    }
    EXPECT_EQ(chest->toggle(p), 0) << "a destroyed chest does not open again";
}

TEST_F(Chests, AChestThatGoesWhileOpenShutsWithItsClosingSound) {
    // A second chest destroyed while closed must not play the closing sound.
    const auto other = tobj::newcopy(tobj::def(45), game->g[5][5], 5, 5, 0);
    other->destroy();
    EXPECT_FALSE(playing(0)) << "a closed chest has nothing to shut";
    chest->toggle(p);
    // Opening did not start sound 0, so if it plays later the destroy started it.
    ASSERT_FALSE(playing(0));
    chest->destroy();
    EXPECT_TRUE(playing(0));
}

TEST_F(Chests, ShiftClicksMoveThingsToTheFirstFreeCellOfTheOtherGrid) {
    struct tcase {
        const char* what;
        std::string mine, theirs;
        bool fromchest;
        int32_t c, r;  // the cell clicked
        std::string minethen, theirsthen, log;
    };
    // In "out of the chest", chest cell 0,2 is index 6 and holds C. The first free cell in the
    // castaway's grid is index 1, so C goes there. The moved item logs one moveout either way.
    // Clicks into a full grid or on an empty cell move and log nothing.
    const tcase cases[] = {
        {"into the chest", "A B - - - - - -", "- C - - - - - - -", false, 1, 0,
         "A - - - - - - -", "B C - - - - - - -", "B moveout"},
        {"out of the chest", "A - B - - - - -", "- - - - - - C - -", true, 0, 2,
         "A C B - - - - -", "- - - - - - - - -", "C moveout"},
        {"into a full chest", "A - - - - - - -", "C C C C C C C C C", false, 0, 0,
         "A - - - - - - -", "C C C C C C C C C", ""},
        {"out of the chest into full hands", "A A A A B B B B", "C - - - - - - - -", true, 0, 0,
         "A A A A B B B B", "C - - - - - - - -", ""},
        {"an empty cell", "A - - - - - - -", "- - - - - - - - -", false, 1, 0,
         "A - - - - - - -", "- - - - - - - - -", ""},
    };
    chest->toggle(p);
    for (const tcase& k : cases) {
        SCOPED_TRACE(k.what);
        fill(*p->inventory, k.mine);
        fill(*chest->inventory, k.theirs);
        tprobeitem::log.clear();
        pointat(k.fromchest ? *chest->inventory : *p->inventory, k.c, k.r);
        click(true);
        EXPECT_EQ(layout(*p->inventory), k.minethen);
        EXPECT_EQ(layout(*chest->inventory), k.theirsthen);
        EXPECT_EQ(tprobeitem::log.empty() ? "" : tprobeitem::log[0], k.log);
        EXPECT_LE(tprobeitem::log.size(), 1u) << "nothing is used";
    }
}

TEST_F(Chests, DraggingSwapsAcrossTheGridsAndWhatLeavesTheHandsIsToldSo) {
    chest->toggle(p);
    fill(*p->inventory, "A B - - - - - -");
    fill(*chest->inventory, "C - - - - - - - -");
    // C dragged from the chest onto the castaway's B swaps the two, so B ends up in the chest's
    // first cell.
    pointat(*chest->inventory, 0, 0);
    drag();
    pointat(*p->inventory, 1, 0);  // onto the castaway's B
    click(false);
    EXPECT_EQ(layout(*p->inventory), "A C - - - - - -");
    EXPECT_EQ(layout(*chest->inventory), "B - - - - - - - -");
    // A lit torch going into the chest this way goes out like one dragged in.
    EXPECT_NE(std::find(tprobeitem::log.begin(), tprobeitem::log.end(), "B moveout"), tprobeitem::log.end());

    // A dropped on the empty chest cell 2,2, index 8, moves without a swap and leaves the
    // castaway's first cell empty.
    pointat(*p->inventory, 0, 0);
    drag();
    pointat(*chest->inventory, 2, 2);
    click(false);
    EXPECT_EQ(layout(*p->inventory), "- C - - - - - -");
    EXPECT_EQ(layout(*chest->inventory), "B - - - - - - - A");
}

TEST_F(Chests, AnAnimalBreaksAtMostOneThingAVisitAndGetsNothing) {
    fill(*chest->inventory, "A A A A A A A A A");
    auto animal = std::make_shared<tcountobj>();
    // A fixed seed makes the 40 visits break the same things on every run.
    rnd->seed = 7;
    int32_t visits = 0, broken = 0;
    for (; visits < 40; ++visits) {
        int32_t before = 0, after = 0;
        for (int32_t i = 0; i < 9; ++i) before += chest->inventory->at(i) ? 1 : 0;
        EXPECT_EQ(chest->toggle(animal), 0);
        for (int32_t i = 0; i < 9; ++i) after += chest->inventory->at(i) ? 1 : 0;
        // Each visit may remove at most one item from the full chest.
        EXPECT_LE(before - after, 1);
        broken += before - after;
    }
    EXPECT_GT(broken, 0);
    EXPECT_LT(broken, 9) << "half the visits break nothing, and some pick an empty cell";
    EXPECT_EQ(chest->active, 0);
    EXPECT_TRUE(playing(1)) << "the castaway next to it hears the rummaging";
}

TEST_F(Chests, TheHoverBoxCountsEachKindOnce) {
    // An empty chest shows only its name.
    chest->hoverinfo();
    EXPECT_EQ(game->hover->txt, std::vector<std::string>{"Chest"});
    game->hover->reset();
    fill(*chest->inventory, "B - A - - - - - B");
    chest->hoverinfo();
    // A comes before B although B fills the chest's first cell, and B's two items give a single
    // line.
    EXPECT_EQ(game->hover->txt, (std::vector<std::string>{"Chest", "1x A", "2x B"}));
    EXPECT_EQ(game->hover->col, (std::vector<int32_t>{0xFFFF, 0xFFFFFF, 0xFFFFFF}));
}

TEST_F(Chests, TheHammerLeavesAChestThatHoldsThings) {
    p->inventory->add(2);
    // find is 1-based, so subtracting 1 gives the flat index that column and row are taken from.
    const int32_t hammer = p->inventory->find(2) - 1;
    fill(*chest->inventory, "- - - - C - - - -");
    chest->toggle(p);
    p->inventory->onx = hammer % p->inventory->columns();
    p->inventory->ony = hammer / p->inventory->columns();
    // With something in the open chest, the hammer shows the message instead of the tear-down
    // question, and the chest stays open.
    p->inventory->use();
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "Empty it first");
    EXPECT_FALSE(game->meth->ontop(msgmodedraw()));
    EXPECT_TRUE(isopen());

    fill(*chest->inventory, "- - - - - - - - -");
    p->inventory->use();
    EXPECT_TRUE(game->meth->ontop(msgmodedraw())) << "an empty chest may be torn down";
}

}  // namespace
