// Inventories: grids of item cells with a cursor, drag and drop, and their drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stream.hpp"

class tinventory;
class titem;

// A drag from a cell: the inventory (not owned; it ends the drag when it goes), the item and
// its cell. No drag while dragsource is null.
struct tdrag {
    tinventory* dragsource = nullptr;
    std::shared_ptr<titem> dragitem;
    int32_t dragx = 0, dragy = 0;
};

// A small grid of cells, each empty or holding one item (no stacking). The player carries
// one of 4 x 2, each chest holds 3 x 3 and the world's build menu 4 x 3.
//
// Cells are numbered row by row from the top and, within a row, from the left: the index
// of (column c, row r) is c + r * columns, and every scan (find, free cell, add) follows
// that order. Operations report a cell as 1 + its index, so 0 means none.
//
// The mouse moves the cursor: drawing makes the cell under the pointer the cursor cell,
// which is the cell that a click or the use key acts on. One drag is shared by all
// inventories (an item can be dragged from the player's grid to an open chest's).
class tinventory {
public:
    tinventory();
    virtual ~tinventory();  // a drag from this inventory ends with it

    std::vector<std::vector<std::shared_ptr<titem>>> g;  // g[column][row]; null: empty
    int32_t onx = 0, ony = 0;  // the cursor cell
    int32_t over = 0;          // 1 + index of the cell under the pointer at the last draw, or 0
    float left = 0, top = 0;   // where the last draw put the grid's top-left corner (interface units)
    float scale = 1;           // the interface scale of the last draw

    // Pixels of a cell: the frame's corners around a 64 area. The definitions in force hold
    // it (`titemdefs::cellsize`); this reads as that number.
    struct tcellsize {
        operator int32_t() const;
    };
    static constexpr tcellsize cellsize{};
    // The drag in progress, the world's (`tgame::drag`); outside a world none can start.
    static tdrag& drag();

    int32_t columns() const { return static_cast<int32_t>(g.size()); }
    int32_t rows() const { return g.empty() ? 0 : static_cast<int32_t>(g[0].size()); }
    // The item of the cell with this index, null for an empty cell or an index outside.
    std::shared_ptr<titem> at(int32_t index) const;
    std::shared_ptr<titem> chosen() const { return at(index(onx, ony)); }  // in the cursor cell

    // Class functions.
    // The cell size (after the frame box is loaded) and the crafting recipes.
    static void init(const tstreamref& s);
    static void postupd();                  // after every event went to the top mode
    static void enddrag();
    // Crafting by dropping one item onto another in the same grid; 1 when it started one.
    int32_t combinable(const std::shared_ptr<titem>& dragged, const std::shared_ptr<titem>& target);
    // Crafting with the item of a cell and what the player stands on; 1 when it started one.
    static int32_t worldcombine(tinventory& inv, int32_t column, int32_t row);

    // columns x rows empty cells; what the grid held is dropped. A size of zero or less
    // cannot hold anything: the grid stays empty and stderr says so.
    void reset(int32_t columns, int32_t rows);
    // The inventory record of the save file: columns and rows as var, then column by column
    // a byte per cell (0 empty, else the item's id followed by the item's own record).
    // load returns 0 when the record could not be read whole; what was read stays.
    int32_t load(const tstreamref& s);
    void save(const tstreamref& s) const;
    // 1 when a move onto the target cell is refused: the target holds an item that cannot be
    // dragged (a building plan), so nothing may take its place, or the target is the world's
    // build menu.
    int32_t isunique(const tinventory& target, const std::shared_ptr<titem>& targetitem,
                     const tinventory& source, const std::shared_ptr<titem>& sourceitem) const;
    int32_t find(int32_t id) const;          // 1 + index of the first cell holding the id, or 0
    int32_t count(int32_t id) const;         // the cells holding the id
    int32_t holds(const titem* it) const;    // 1 + index of the cell holding this very item, or 0
    // A new copy of the first definition with the id in the first empty cell; null (and no
    // change) when the grid is full or no definition has the id.
    std::shared_ptr<titem> add(int32_t id);
    // An item that exists already into the first empty cell; 1 + that cell's index, or 0
    // (and no change) when the grid is full.
    int32_t put(const std::shared_ptr<titem>& it);
    int32_t freespace() const;                // 1 + index of the first empty cell, or 0
    void use();                               // uses the item of the cursor cell
    // Keys and mouse of one event: 1 + the cursor cell's index when it is to be used (the
    // caller then calls use()), else 0.
    int32_t updkey();
    // The same for the mouse alone: a click over a cell, a drop, the start of a drag.
    int32_t updpointer();
    void updt();                              // once a tick: the items' own update
    // Draws the grid with its top-left corner at (x, y) in interface coordinates, drawn at
    // the interface scale `shownat` (the player's interface size unless given).
    void draw(float x, float y);
    void draw(float x, float y, float shownat);

private:
    int32_t index(int32_t c, int32_t r) const { return c + r * columns(); }
    void keepcursor();           // the cursor back inside the grid
    void drop();                 // the dragged item released over a cell of this grid
    // With Shift held and a chest open: the other grid of the two (the castaway's and the
    // chest's) when this is one of them, else null.
    tinventory* quickpartner() const;
    // The cursor cell's item into the first free cell of `to`; nothing when `to` is full.
    void quickmove(tinventory& to);
    int32_t hoveredcell(float x, float y) const;  // 1 + index of the cell under the pointer
    void drawcursor(float x, float y) const;      // the frame around the cursor cell
    // The drag's item still lies in its cell (nothing took it away meanwhile).
    static bool dragvalid();
};
