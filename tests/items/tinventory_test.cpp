// Inventories: adding and finding, the cursor, drag and drop, the items' update, drawing
// and the saved record.
#include "fixtures/itemsfixture.hpp"

#include "items/thover.hpp"
#include "support/timganim.hpp"
#include "support/encodings.hpp"
#include "support/tev.hpp"

namespace {

// The grid origin every helper and expected position below uses; the pointer positions are built
// from it.
constexpr float gridx = 10, gridy = 10;  // where the tests draw the grids

class Inventory : public titemsfixture {
protected:
    void SetUp() override {
        titemsfixture::SetUp();
        // Ids 1 to 6 are defined with the names "A" to "F" ('A' + id - 1: id 1 gives "A", id 6
        // gives "F"), and id 9 as "Plan", the seventh definition.
        for (int32_t id = 1; id <= 6; ++id) define(id, std::string(1, static_cast<char>('A' + id - 1)));
        define(9, "Plan");
        inv.reset(4, 2);
    }
    // The pointer over the middle of a cell of a grid drawn at (gridx, gridy + offset), and a
    // frame drawn so that the grid knows it.
    void pointat(tinventory& grid, int32_t c, int32_t r, float offset = 0) {
        input->x = static_cast<int32_t>(gridx) + c * tinventory::cellsize + 32;
        input->y = static_cast<int32_t>(gridy + offset) + r * tinventory::cellsize + 32;
        // The grid works out which cell is under the pointer while it draws, so the pointer must
        // be moved before this draw for onx, ony and over to follow it.
        grid.draw(gridx, gridy + offset);
    }
    // Moves the pointer to (700, 700), a point these tests treat as beside every grid, and draws
    // so the grid knows nothing is under the pointer.
    void pointaway(tinventory& grid) {
        input->x = input->y = 700;
        grid.draw(gridx, gridy);
    }
    // One event as the player's key handler and the world pass it on: the grids in turn
    // (the player's first), a chosen cell used, then the drop check after the event.
    void event(std::initializer_list<tinventory*> grids) {
        // The grids see the event in the order given, and a grid whose updkey reports a chosen
        // cell has it used at once; postupd then runs once after all of them, which is where a
        // released drag is settled.
        for (tinventory* grid : grids)
            if (grid->updkey()) grid->use();
        tinventory::postupd();
    }
    void press(int32_t key, tinventory& grid) {
        input->key = key;
        event({&grid});
        // The key is cleared so that a later event does not see the same press again.
        input->key = 0;
    }
    // The left button dragged over the current cell, then released.
    void dragstart(std::initializer_list<tinventory*> grids) {
        input->drag = button_left;
        event(grids);
    }
    void release(std::initializer_list<tinventory*> grids) {
        input->drag = 0;
        // Releasing ends the drag and reports the left button up; up is cleared after so the next
        // event is not a second release.
        input->up = button_left;
        event(grids);
        input->up = 0;
    }
    // A copy of the building plan: plans cannot be dragged.
    static titemref plan() {
        // Index 6 of the definitions is the "Plan" definition, the seventh defined in SetUp.
        auto p = titem::newcopy(titem::itemdefs()[6]);
        p->dragable = 0;
        return p;
    }
    tinventory inv;
};

}  // namespace

TEST_F(Inventory, AddFillsTheFirstEmptyCellRowByRowUntilFull) {
    EXPECT_EQ(inv.freespace(), 1);
    for (int32_t id : {1, 2, 3, 4, 5}) ASSERT_TRUE(inv.add(id));
    EXPECT_EQ(layout(inv), "A B C D E - - -");
    EXPECT_EQ(cell(inv, 0, 1)->name, "E") << "the fifth item starts the second row";
    // g is indexed by column then row, so g[1][0] is B in the first row; emptying it makes the
    // next add land there, before the second row.
    inv.g[1][0] = nullptr;
    EXPECT_EQ(inv.freespace(), 2);
    EXPECT_EQ(inv.add(6)->name, "F");
    EXPECT_EQ(inv.add(4)->name, "D");
    EXPECT_EQ(layout(inv), "A F C D E D - -");
    // find reports the first match in row-by-row order, and 0 when no cell holds the id.
    EXPECT_EQ(inv.find(4), 4) << "the same id at (3, 0) and (1, 1): the first in scan order";
    EXPECT_EQ(inv.find(8), 0);
    testing::internal::CaptureStderr();
    // An id without a definition adds nothing, leaves the grid as it was and writes one warning
    // line.
    EXPECT_FALSE(inv.add(8)) << "no definition has id 8";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sandreef: item id 8 was to be added, but no definition has it\n");
    EXPECT_EQ(layout(inv), "A F C D E D - -");
    EXPECT_TRUE(inv.add(1));
    EXPECT_TRUE(inv.add(2));
    EXPECT_EQ(inv.freespace(), 0);
    EXPECT_FALSE(inv.add(3)) << "full";
    EXPECT_EQ(layout(inv), "A F C D E D A B");
    // Two adds of id 1 give two distinct items, so changing one never changes the other.
    EXPECT_NE(cell(inv, 0, 0), cell(inv, 2, 1)) << "each add is a copy of its own";
}

TEST_F(Inventory, PreviousAndNextWalkTheCellsAndWrap) {
    struct tcase {
        int32_t cols, rows, x, y, key, tox, toy;
    };
    // Previous from the first cell wraps to the last and next from the last wraps to the first; at
    // a row's end the step carries into the neighbouring row; a 1 by 1 grid stays on its one cell.
    for (const auto& c : std::vector<tcase>{{4, 2, 0, 0, logical_previous, 3, 1},
                                            {4, 2, 3, 1, logical_next, 0, 0},
                                            {4, 2, 0, 1, logical_previous, 3, 0},
                                            {4, 2, 3, 0, logical_next, 0, 1},
                                            {4, 2, 1, 1, logical_next, 2, 1},
                                            {4, 2, 2, 0, logical_previous, 1, 0},
                                            {3, 3, 0, 0, logical_previous, 2, 2},
                                            {1, 1, 0, 0, logical_next, 0, 0},
                                            {1, 1, 0, 0, logical_previous, 0, 0}}) {
        // Each case resizes the grid and sets the cursor directly, so the cases do not depend on
        // one another.
        inv.reset(c.cols, c.rows);
        inv.onx = c.x;
        inv.ony = c.y;
        press(c.key, inv);
        EXPECT_EQ(std::vector<int32_t>({inv.onx, inv.ony}), std::vector<int32_t>({c.tox, c.toy}))
            << c.cols << " x " << c.rows << " from " << c.x << "," << c.y << " key " << c.key;
    }
}

TEST_F(Inventory, TheUseKeyAndAClickUseTheCursorItem) {
    inv.add(1);
    inv.add(2);
    inv.onx = 1;
    press(logical_use, inv);
    EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"B use"});
    inv.onx = 3;
    press(logical_use, inv);
    // The log still holds only the first use: the cursor on the empty (3, 0) uses nothing.
    EXPECT_EQ(tprobeitem::log.size(), 1u) << "an empty cell uses nothing";

    tprobeitem::log.clear();
    pointat(inv, 0, 0);
    // over numbers the cells from 1 in row-by-row order, so (0, 0) is 1; it is 0 when the pointer
    // is over no cell.
    EXPECT_EQ(std::vector<int32_t>({inv.onx, inv.ony, inv.over}), std::vector<int32_t>({0, 0, 1}))
        << "the pointer moves the cursor";
    release({&inv});
    // A release with no drag under way counts as a click and uses the item under the pointer,
    // which stays in its cell.
    EXPECT_EQ(tprobeitem::log, std::vector<std::string>{"A use"}) << "a click without moving uses";
    EXPECT_EQ(layout(inv), "A B - - - - - -");

    tprobeitem::log.clear();
    pointaway(inv);
    release({&inv});
    EXPECT_TRUE(tprobeitem::log.empty()) << "a click beside the grid";
}

TEST_F(Inventory, DragAndDropWithinAGrid) {
    struct tcase {
        int32_t fromc, fromr;    // where the drag starts
        int32_t toc, tor;        // where it is released; -1: outside every grid
        std::string after;       // the grid afterwards
        std::string calls;       // the items' calls
    };
    // A B - - / Plan - - -
    for (const auto& c : std::vector<tcase>{
             {0, 0, 2, 1, "- B - - Plan - A -", ""},     // onto an empty cell: moved
             {0, 0, 1, 0, "B A - - Plan - - -", ""},     // onto an item: swapped
             {1, 0, 1, 0, "A B - - Plan - - -", ""},     // back onto its own cell
             {0, 0, 0, 1, "A B - - Plan - - -", ""},     // onto a plan: refused
             {1, 0, -1, -1, "A - - - Plan - - -", "B destroyed"},  // outside: thrown away
             {0, 1, -1, -1, "A B - - Plan - - -", ""},   // a plan cannot be dragged at all
             {0, 1, 0, 1, "A B - - Plan - - -", "Plan use"},  // so releasing it is a click
         }) {
        // Every case starts from A and B in the first row and a plan in the first cell of the
        // second row, so each case's expected layout reads against that start.
        inv.reset(4, 2);
        inv.add(1);
        inv.add(2);
        inv.g[0][1] = plan();
        // The dragged item is held here so that its destroyed flag can still be read after it has
        // left the grid.
        const auto dragged = cell(inv, c.fromc, c.fromr);
        tprobeitem::log.clear();
        pointat(inv, c.fromc, c.fromr);
        dragstart({&inv});
        if (c.toc < 0) {
            pointaway(inv);
        } else {
            pointat(inv, c.toc, c.tor);
        }
        release({&inv});
        std::string calls;
        for (const auto& line : tprobeitem::log) calls += line;
        if (dragged->destroyed) calls += dragged->name + " destroyed";
        EXPECT_EQ(layout(inv), c.after) << c.fromc << "," << c.fromr << " to " << c.toc << "," << c.tor;
        EXPECT_EQ(calls, c.calls) << c.fromc << "," << c.fromr << " to " << c.toc << "," << c.tor;
        // The drag is one state shared by all grids, so a release that left it set would carry
        // into the next case.
        EXPECT_FALSE(tinventory::drag().dragsource) << "every release ends the drag";
    }
}

TEST_F(Inventory, DropsBetweenGridsToldTheItemsThatChangeGrids) {
    tinventory chest;
    chest.reset(3, 3);
    inv.add(1);
    chest.add(2);
    const float below = 200;  // the chest's grid lies below the player's
    // The player's A onto the chest's B: they swap, and both changed grids.
    pointat(inv, 0, 0);
    chest.draw(gridx, gridy + below);
    dragstart({&inv, &chest});
    pointaway(inv);
    pointat(chest, 0, 0, below);
    release({&inv, &chest});
    EXPECT_EQ(layout(inv), "B - - - - - - -");
    EXPECT_EQ(layout(chest), "A - - - - - - - -");
    // Each item that ends in another grid is told so: A went into the chest and B came out of it.
    EXPECT_EQ(tprobeitem::log, (std::vector<std::string>{"A moveout", "B moveout"}));

    // Released over neither grid: thrown away from the grid it came from.
    tprobeitem::log.clear();
    pointat(chest, 0, 0, below);
    inv.draw(gridx, gridy);
    dragstart({&inv, &chest});
    // Both grids are drawn with the pointer away, so that neither reports a cell under it at the
    // release.
    input->x = input->y = 700;
    inv.draw(gridx, gridy);
    chest.draw(gridx, gridy + below);
    release({&inv, &chest});
    EXPECT_EQ(layout(chest), "- - - - - - - - -");
    EXPECT_TRUE(tprobeitem::log.empty());
}

// A drop onto the build menu is refused whether the target cell holds a plan or is empty: both
// grids stay as they were and no item is told of a move.
TEST_F(Inventory, TheBuildMenuTakesNoDroppedItemEvenInAnEmptyCell) {
    tinventory& menu = *game->buildmenu;
    menu.reset(4, 3);
    menu.g[0][0] = plan();
    inv.add(1);
    const float below = 200;
    for (const int32_t target : {0, 1}) {  // onto the plan, onto an empty cell
        pointat(inv, 0, 0);
        menu.draw(gridx, gridy + below);
        dragstart({&inv, &menu});
        pointaway(inv);
        pointat(menu, target, 0, below);
        release({&inv, &menu});
        EXPECT_EQ(layout(inv), "A - - - - - - -") << target;
        EXPECT_EQ(layout(menu), "Plan - - - - - - - - - - -") << target;
        EXPECT_TRUE(tprobeitem::log.empty()) << target;
    }
}

TEST_F(Inventory, AnItemThatLeftItsCellMeanwhileIsNeitherDroppedNorThrown) {
    inv.add(1);
    inv.add(2);
    pointat(inv, 0, 0);
    dragstart({&inv});
    const auto a = cell(inv, 0, 0);
    // The item is taken out of its cell while it is dragged, so the release must neither move it
    // to (2, 0) nor throw it away.
    inv.g[0][0] = nullptr;  // taken while dragged (delivered to a building site, say)
    pointat(inv, 2, 0);
    release({&inv});
    EXPECT_EQ(layout(inv), "- B - - - - - -") << "no second A appears";

    inv.g[0][0] = a;
    pointat(inv, 0, 0);
    dragstart({&inv});
    // A reset replaces the cells the drag started from, so it must end the drag.
    inv.reset(4, 2);  // the grid is replaced: the drag's cell is gone
    EXPECT_FALSE(tinventory::drag().dragsource);
    {
        tinventory chest;
        chest.reset(3, 3);
        chest.add(3);
        pointat(chest, 0, 0);
        dragstart({&chest});
        ASSERT_EQ(tinventory::drag().dragsource, &chest);
    }
    EXPECT_FALSE(tinventory::drag().dragsource) << "a grid that goes ends its drag";
    pointaway(inv);
    release({&inv});
    // With no drag under way the release beside the grid throws nothing away, so A survives.
    EXPECT_FALSE(a->destroyed);
}

TEST_F(Inventory, UpdtRunsEachItemAndDropsTheUsedUp) {
    inv.add(1);
    inv.add(2);
    inv.add(3);
    pointat(inv, 0, 0);
    dragstart({&inv});
    // B is used up while A is being dragged; updt still runs every item in grid order before
    // taking B out.
    cell(inv, 1, 0)->destroy();
    inv.updt();
    EXPECT_EQ(tprobeitem::log, (std::vector<std::string>{"A updt", "B updt", "C updt"}));
    EXPECT_EQ(layout(inv), "A - C - - - - -");
    EXPECT_FALSE(tinventory::drag().dragsource) << "a used-up item cancels any drag";
}

TEST_F(Inventory, SizesBelowOneLeaveTheGridEmpty) {
    // Zero and negative sizes in either direction; each must warn once and leave a grid of no
    // cells.
    for (const auto& size : std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {4, 0}, {-1, 3}, {2, -5}}) {
        testing::internal::CaptureStderr();
        inv.reset(size.first, size.second);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "sandreef: an inventory of " + std::to_string(size.first) + " x " + std::to_string(size.second) +
                           " cells cannot hold anything; it stays empty\n");
        EXPECT_EQ(inv.columns() * inv.rows(), 0);
        EXPECT_FALSE(inv.add(1));
        EXPECT_EQ(inv.freespace(), 0);
        EXPECT_EQ(inv.find(1), 0);
        // Keys, a click and an update on the empty grid must all do nothing: no item call is
        // logged and over stays 0.
        press(logical_next, inv);
        press(logical_use, inv);
        pointat(inv, 0, 0);
        release({&inv});
        inv.updt();
        EXPECT_EQ(inv.over, 0);
    }
    EXPECT_TRUE(tprobeitem::log.empty());
}

TEST_F(Inventory, DrawingFramesEachCellAndHoversTheItemUnderThePointer) {
    inv.add(1);
    inv.add(2);
    settings.uiscale = 2;
    settings.uiscaleinv = 0.5f;
    // The grid is drawn in interface units; the pointer is in canvas pixels.
    input->x = static_cast<int32_t>((gridx + 64 + 10) * 2);
    input->y = static_cast<int32_t>((gridy + 10) * 2);
    // The stale line must be gone: hovering over an item fills the box with that item's lines
    // alone.
    game->hover->add("stale", 0xFFFFFF);
    inv.draw(gridx, gridy);
    EXPECT_EQ(std::vector<int32_t>({inv.onx, inv.ony, inv.over}), std::vector<int32_t>({1, 0, 2}));
    EXPECT_EQ(game->hover->txt, std::vector<std::string>{"B"});

    // (10 + 3 * 64 + 10) * 2 puts the pointer in the fourth column, an empty cell, so over is 4.
    input->x = static_cast<int32_t>((gridx + 3 * 64 + 10) * 2);
    game->hover->reset();
    game->hover->add("kept", 0xFFFFFF);
    inv.draw(gridx, gridy);
    EXPECT_EQ(inv.over, 4);
    EXPECT_EQ(game->hover->txt, std::vector<std::string>{"kept"}) << "an empty cell leaves the hover box alone";

    // While dragging, the dragged item follows the pointer.
    pointat(inv, 0, 0);
    dragstart({&inv});
    input->x = 300, input->y = 200;
    hl().draws.clear();
    auto def = titem::itemdefs()[0];
    // The definition and the item get a real 64 by 64 picture so that drawing the item records an
    // image.
    def->img->img = img_create(64, 64, 1, 0);
    cell(inv, 0, 0)->img->img = def->img->img;
    inv.draw(gridx, gridy);
    const auto images = recorded(tdrawop::image);
    ASSERT_EQ(images.size(), 2u) << "A in its cell and A under the pointer";
    EXPECT_FLOAT_EQ(images[0].x, gridx);
    // The dragged copy sits 32 up and left of the pointer and is scaled by uiscaleinv: (300 - 32)
    // * 0.5 = 134 and (200 - 32) * 0.5 = 84.
    EXPECT_FLOAT_EQ(images[1].x, (300 - 32) * 0.5f);
    EXPECT_FLOAT_EQ(images[1].y, (200 - 32) * 0.5f);
}

TEST_F(Inventory, TheSavedRecordRoundTrips) {
    inv.add(1);
    inv.add(2);
    inv.g[3][1] = titem::newcopy(titem::itemdefs()[5]);
    inv.g[1][0] = nullptr;
    const tstreamref s = tstream::frommemory(std::string());
    // The record is the column count, the row count, then one byte per cell, column by column,
    // holding the item's id or 0 for an empty cell.
    inv.save(s);
    // Column by column: A (0,0), - (0,1), - (1,0), - (1,1), ... F (3,1).
    EXPECT_EQ(s->bytes(), (std::vector<uint8_t>{4, 2, 1, 0, 0, 0, 0, 0, 0, 6}));

    s->seek(0);
    tinventory back;
    // load returns 1 for a record it read whole, and must rebuild the same layout.
    EXPECT_EQ(back.load(s), 1);
    EXPECT_EQ(layout(back), layout(inv));
    // A loaded cell is made from its definition, so it has the definition's class.
    EXPECT_TRUE(std::dynamic_pointer_cast<tprobeitem>(cell(back, 3, 1))) << "made from its definition";

    tinventory empty;
    empty.reset(4, 3);
    const tstreamref e = tstream::frommemory(std::string());
    empty.save(e);
    std::vector<uint8_t> expected{4, 3};
    // A 4 by 3 grid of empty cells: the two sizes and 12 zero bytes, 14 in all.
    expected.resize(14, 0);
    EXPECT_EQ(e->bytes(), expected) << "4, 3 and twelve zero bytes";
}

TEST_F(Inventory, ADamagedRecordIsReadNoFurtherThanItCan) {
    struct tcase {
        std::vector<uint8_t> bytes;
        int32_t result;
        std::string after;
        std::string warning;
    };
    // A whole 2 by 1 record; one that stops at an unknown id and keeps the cell read before it;
    // two sizes that the bytes that follow cannot hold, which leave the grid empty; and a 0 by 0
    // record, read whole without a warning.
    for (const auto& c : std::vector<tcase>{
             {{2, 1, 3, 0}, 1, "C -", ""},
             {{2, 1, 3, 8, 1}, 0, "C -", "sandreef: a saved inventory holds item id 8, which no definition has\n"},
             {{0xff, 0xff, 0xff, 0x7f, 2, 0, 0}, 0, "",
              "sandreef: a saved inventory of 268435455 x 2 cells does not fit its file\n"},
             {{0xff, 0xff, 0xff, 0xff, 0x0f, 1, 0}, 0, "",
              "sandreef: a saved inventory of -1 x 1 cells does not fit its file\n"},
             {{0, 0}, 1, "", ""},
         }) {
        tinventory back;
        // The cursor starts outside the grid so that each case shows load bringing it back to 0.
        back.onx = 5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(back.load(tstream::frommemory(c.bytes)), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_EQ(layout(back), c.after);
        EXPECT_EQ(back.onx, 0) << "the cursor stays inside";
    }
}
