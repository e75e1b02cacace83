// Inventories: the grid, the cursor, drag and drop, the items' update, drawing and saving.
#include "items/tinventory.hpp"

#include <cstdio>

#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "items/tcombination.hpp"
#include "items/titemdefs.hpp"
#include "items/thover.hpp"
#include "items/titem.hpp"
#include "objects/tchestobj.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"
#include "support/timgbox.hpp"
#include "support/tkeybind.hpp"
#include "world/tgame.hpp"

// Reads the definitions in force on every use, so a cell size set by init shows in the next
// layout, drawing and hit test.
tinventory::tcellsize::operator int32_t() const { return itemkinddefs().cellsize; }

tdrag& tinventory::drag() {
    // The drag lives in the world, so it is shared by every inventory drawn in it and survives
    // from one event to the next.
    if (game) return game->drag;
    // Without a world nothing is dragged: every call starts from none.
    static tdrag none;
    none = tdrag();
    return none;
}

namespace {

// Modulo into 0..n-1 for negative values too (n > 0).
int32_t wrap(int32_t v, int32_t n) { return ((v % n) + n) % n; }

// With no key binding loaded, no logical key counts as hit.
bool keyhit(int32_t logical) { return keybind && keybind->get(logical); }

bool shiftheld() {
    // Either Shift key or the Shift modifier flag counts.
    return input && (input->keys[key_lshift] || input->keys[key_rshift] || (input->mods & mod_shift));
}

}  // namespace

tinventory::tinventory() = default;

tinventory::~tinventory() {
    // dragsource is a plain pointer, so a drag from this grid must end before the grid goes, or
    // the shared drag would point at freed memory.
    if (drag().dragsource == this) enddrag();
}

std::shared_ptr<titem> tinventory::at(int32_t i) const {
    // The check comes before any division, so an empty grid (0 columns) returns null for every
    // index. Example: 4 columns, index 6 is column 6 % 4 = 2, row 6 / 4 = 1.
    if (i < 0 || i >= columns() * rows()) return nullptr;
    return g[static_cast<size_t>(i % columns())][static_cast<size_t>(i / columns())];
}

void tinventory::init(const tstreamref& s) {
    const int32_t corner = box && box->corner ? box->corner->w : 0;
    // Example: a frame corner 8 wide gives cells of 2 * 8 + 64 = 80; with no frame box or corner,
    // 64.
    itemkinddefs().cellsize = 2 * corner + 64;
    tcombination::init(s);
}

void tinventory::enddrag() { drag() = tdrag(); }

bool tinventory::dragvalid() {
    const tdrag& d = drag();
    if (!d.dragsource || !d.dragitem) return false;
    const tinventory& s = *d.dragsource;
    // The cell must still hold the very same item object, not just one with the same id.
    return d.dragx >= 0 && d.dragy >= 0 && d.dragx < s.columns() && d.dragy < s.rows() &&
           s.g[static_cast<size_t>(d.dragx)][static_cast<size_t>(d.dragy)] == d.dragitem;
}

// combinable and worldcombine, the crafting, are with the recipes (items/tcombination.cpp).

void tinventory::reset(int32_t c, int32_t r) {
    // The drag's cell coordinates refer to the old grid, so they must not survive its replacement.
    if (drag().dragsource == this) enddrag();
    g.clear();
    if (c <= 0 || r <= 0) {
        std::fprintf(stderr, "sandreef: an inventory of %d x %d cells cannot hold anything; it stays empty\n", c, r);
    } else {
        g.assign(static_cast<size_t>(c), std::vector<std::shared_ptr<titem>>(static_cast<size_t>(r)));
    }
    // Also clears over, since the cell hovered at the last draw may no longer exist.
    keepcursor();
}

void tinventory::keepcursor() {
    over = 0;
    if (onx < 0 || onx >= columns()) onx = 0;
    if (ony < 0 || ony >= rows()) ony = 0;
}

int32_t tinventory::load(const tstreamref& s) {
    if (drag().dragsource == this) enddrag();
    const int32_t c = readvint(s), r = readvint(s);
    g.clear();
    // The grid is empty from here on, so a failed read leaves it empty or holding only the cells
    // read before the failure.
    keepcursor();
    // Every cell takes at least a byte: a size the rest of the file cannot hold is damage,
    // and must not make the game reserve memory for it.
    const int64_t left = s ? s->size() - s->pos() : 0;
    // The product is taken in 64 bits so that two large sizes cannot overflow past the check.
    // Example: 1000 x 1000 cells with 50 bytes left is refused.
    if (c < 0 || r < 0 || int64_t{c} * int64_t{r} > left) {
        std::fprintf(stderr, "sandreef: a saved inventory of %d x %d cells does not fit its file\n", c, r);
        if (s) s->setbad();
        return 0;
    }
    // A grid with no columns or no rows is a valid, empty record.
    if (c == 0 || r == 0) return 1;
    g.assign(static_cast<size_t>(c), std::vector<std::shared_ptr<titem>>(static_cast<size_t>(r)));
    for (int32_t i = 0; i < c; ++i) {
        for (int32_t j = 0; j < r; ++j) {
            // Cells come column by column, the order save writes them.
            const int32_t id = s->readbyte();
            if (id == 0) continue;
            const titemref def = titem::def(id);
            // Without its definition the item's own record has no known length: nothing
            // after it can be read.
            if (!def) {
                std::fprintf(stderr, "sandreef: a saved inventory holds item id %d, which no definition has\n", id);
                s->setbad();
                return 0;
            }
            auto it = titem::newcopy(def);
            // The item reads its own record right after its id, so its length is known only to its
            // kind.
            it->load(s);
            g[static_cast<size_t>(i)][static_cast<size_t>(j)] = it;
        }
    }
    // Any read past the end or damage noted by an item's own load makes the whole record count as
    // failed.
    return s->bad() ? 0 : 1;
}

void tinventory::save(const tstreamref& s) const {
    writevint(s, columns());
    writevint(s, rows());
    if (!s) return;
    for (const auto& column : g) {
        for (const auto& it : column) {
            // An id that does not fit in one byte is written as an empty cell, so that item is not
            // in the save file.
            if (!it || it->id < 1 || it->id > 255) {
                s->writebyte(0);
                continue;
            }
            s->writebyte(it->id);
            it->save(s);
        }
    }
}

// The build menu holds plans only: nothing dragged lands in it, not even in an empty cell.
int32_t tinventory::isunique(const tinventory& target, const std::shared_ptr<titem>& targetitem, const tinventory&,
                             const std::shared_ptr<titem>&) const {
    if (game && &target == game->buildmenu.get()) return 1;
    // An empty target cell is never refused here.
    return targetitem && !targetitem->dragable ? 1 : 0;
}

int32_t tinventory::find(int32_t id) const {
    // Scans in index order, row by row. Example: in a 4-column grid, an id first found at column
    // 1, row 0 returns 2.
    for (int32_t i = 0; i < columns() * rows(); ++i) {
        const auto it = at(i);
        if (it && it->id == id) return i + 1;
    }
    return 0;
}

int32_t tinventory::count(int32_t id) const {
    int32_t n = 0;
    for (int32_t i = 0; i < columns() * rows(); ++i) {
        const auto it = at(i);
        if (it && it->id == id) ++n;
    }
    return n;
}

int32_t tinventory::holds(const titem* wanted) const {
    for (int32_t i = 0; i < columns() * rows(); ++i)
        if (wanted && at(i).get() == wanted) return i + 1;
    return 0;
}

int32_t tinventory::freespace() const {
    for (int32_t i = 0; i < columns() * rows(); ++i)
        if (!at(i)) return i + 1;
    return 0;
}

std::shared_ptr<titem> tinventory::add(int32_t id) {
    // The free cell is found first, so a full grid makes no copy at all.
    const int32_t f = freespace();
    if (f == 0) return nullptr;
    const titemref def = titem::def(id);
    if (!def) {
        std::fprintf(stderr, "sandreef: item id %d was to be added, but no definition has it\n", id);
        return nullptr;
    }
    auto it = titem::newcopy(def);
    g[static_cast<size_t>((f - 1) % columns())][static_cast<size_t>((f - 1) / columns())] = it;
    return it;
}

int32_t tinventory::put(const std::shared_ptr<titem>& it) {
    const int32_t f = freespace();
    if (f == 0 || !it) return 0;
    // The same object is stored, not a copy, and the item is not told it moved.
    g[static_cast<size_t>((f - 1) % columns())][static_cast<size_t>((f - 1) / columns())] = it;
    return f;
}

void tinventory::use() {
    const auto it = at(index(onx, ony));
    if (!it) return;
    // A crafting that starts with this item and what the player stands on replaces the item's own
    // use.
    if (worldcombine(*this, onx, ony)) return;
    it->use();
}

int32_t tinventory::updkey() {
    if (g.empty()) return 0;
    // The use key returns before the cursor moves, so the cell used is the one shown.
    if (keyhit(logical_use)) return 1 + index(onx, ony);
    if (keyhit(logical_previous)) {
        onx = wrap(onx - 1, columns());
        // Stepping back from the first column wraps to the last column of the previous row.
        // Example: in 4 x 2, from (0, 0) to (3, 1).
        if (onx == columns() - 1) ony = wrap(ony - 1, rows());
    } else if (keyhit(logical_next)) {
        onx = wrap(onx + 1, columns());
        // Stepping on from the last column wraps to the first of the next row: from (3, 1) back to
        // (0, 0).
        if (onx == 0) ony = wrap(ony + 1, rows());
    }
    // The mouse part of the same event is handled after the keys.
    return updpointer();
}

int32_t tinventory::updpointer() {
    if (g.empty()) return 0;
    // over comes from the last draw, so a release only counts over a grid that was drawn.
    if (input && (input->up & button_left) && over) {
        if (drag().dragsource) {
            drop();
        } else {
            tinventory* other = quickpartner();
            // A plain click asks the caller to use the cursor cell.
            if (!other) return 1 + index(onx, ony);
            quickmove(*other);
            return 0;
        }
    }
    if (input && (input->drag & button_left) && over && !drag().dragsource) {
        const auto it = at(index(onx, ony));
        // Only draggable items start a drag, and only when no drag is running.
        if (it && it->dragable) drag() = tdrag{this, it, onx, ony};
    }
    return 0;
}

tinventory* tinventory::quickpartner() const {
    if (!shiftheld() || !game || !player || !player->inventory) return nullptr;
    // The object being interacted with must be an open container for a quick move.
    const auto chest = std::dynamic_pointer_cast<tinventoryobj>(game->interact);
    if (!chest || !chest->active) return nullptr;
    tinventory* mine = player->inventory.get();
    if (this == mine) return chest->inventory.get();
    // Any other grid, the build menu for example, has no partner.
    return this == chest->inventory.get() ? mine : nullptr;
}

void tinventory::quickmove(tinventory& to) {
    const int32_t f = to.freespace();
    // Relies on the cursor lying inside the grid, which keepcursor and draw keep.
    auto& cell = g[static_cast<size_t>(onx)][static_cast<size_t>(ony)];
    // Into a full grid nothing moves: the item stays where it was.
    if (f == 0 || !cell) return;
    const auto it = cell;
    // Moving to another grid always tells the item, whatever the two grids are.
    it->moveout();
    cell = nullptr;
    // A drag of this item would otherwise point at a cell now empty.
    if (drag().dragitem == it) enddrag();
    to.g[static_cast<size_t>((f - 1) % to.columns())][static_cast<size_t>((f - 1) / to.columns())] = it;
}

void tinventory::drop() {
    // The dragged item may have left its cell meanwhile (used up, delivered): then there is
    // nothing to move, and putting it down would make a second one.
    if (!dragvalid()) {
        enddrag();
        return;
    }
    // A copy: enddrag below resets the shared drag.
    const tdrag d = drag();
    tinventory& source = *d.dragsource;
    const auto target = at(index(onx, ony));
    // A started crafting consumes the drop, so no swap follows.
    if (!combinable(d.dragitem, target) && !isunique(*this, target, source, d.dragitem)) {
        // Whatever changes grids is told, in both directions: a torch going into a chest goes
        // out, whichever of the two was dragged.
        if (&source != this) {
            d.dragitem->moveout();
            if (target) target->moveout();
        }
        // The two cells swap; an empty target leaves the source cell empty. Dropping onto its own
        // cell changes nothing.
        source.g[static_cast<size_t>(d.dragx)][static_cast<size_t>(d.dragy)] = target;
        g[static_cast<size_t>(onx)][static_cast<size_t>(ony)] = d.dragitem;
    }
    enddrag();
}

void tinventory::postupd() {
    if (!input || !(input->up & button_left)) return;
    const tdrag d = drag();
    // A drop onto any drawn grid has already ended the drag in updpointer, so a still valid drag
    // here was released outside all of them. It is thrown away unless a crafting with the ground
    // takes it.
    if (dragvalid() && !d.dragsource->over && !worldcombine(*d.dragsource, d.dragx, d.dragy)) {
        showhint("msgthrownaway", d.dragitem->name);
        d.dragitem->destroy();
        d.dragsource->g[static_cast<size_t>(d.dragx)][static_cast<size_t>(d.dragy)] = nullptr;
    }
    // The drag always ends with the release, whatever happened to it.
    enddrag();
}

void tinventory::updt() {
    for (auto& column : g) {
        for (auto& cell : column) {
            if (!cell) continue;
            // Held: the item's update may empty other cells, never this reference.
            const auto it = cell;
            it->updt();
            if (!it->destroyed) continue;
            cell = nullptr;
            // Any used-up item ends the running drag, whichever item was dragged.
            enddrag();
        }
    }
}

int32_t tinventory::hoveredcell(float x, float y) const {
    const float s = scale;
    const auto size = static_cast<float>(static_cast<int32_t>(static_cast<float>(cellsize) * s));
    for (int32_t r = 0; r < rows(); ++r) {
        for (int32_t c = 0; c < columns(); ++c) {
            // Hit tests run in screen pixels: interface position times scale, truncated. Example:
            // x 10, column 1, cell 80, scale 1.5 gives 135 with a size of 120.
            const auto cx = static_cast<float>(static_cast<int32_t>((x + static_cast<float>(c * cellsize)) * s));
            const auto cy = static_cast<float>(static_cast<int32_t>((y + static_cast<float>(r * cellsize)) * s));
            // Scans row by row; the first cell containing the pointer wins.
            if (pointerin(cx, cy, size, size)) return 1 + index(c, r);
        }
    }
    return 0;
}

void tinventory::draw(float x, float y) { draw(x, y, settings.uiscale); }

void tinventory::draw(float x, float y, float shownat) {
    left = x;
    top = y;
    // Stored for the hit test and for drawing the dragged item at the pointer.
    scale = shownat;
    // The cell under the pointer becomes the cursor before any cell is drawn, so the
    // highlight follows the pointer in the same frame.
    over = hoveredcell(x, y);
    if (over) {
        onx = (over - 1) % columns();
        ony = (over - 1) / columns();
    }
    const auto size = static_cast<float>(cellsize);
    for (int32_t r = 0; r < rows(); ++r) {
        for (int32_t c = 0; c < columns(); ++c) {
            const float cx = x + static_cast<float>(c * cellsize), cy = y + static_cast<float>(r * cellsize);
            // The cursor cell's background is mid grey, the others black, both at half alpha.
            const int32_t grey = c == onx && r == ony ? 128 : 0;
            gfx_colour(grey, grey, grey);
            gfx_alpha(0.5f);
            if (box) box->drawbg(cx, cy, size, size);
            gfx_colour(255, 255, 255);
            gfx_alpha(1);
            if (box) box->draw(cx, cy, size, size);
            // The item is drawn after its frame, so its picture lies on top.
            if (const auto it = g[static_cast<size_t>(c)][static_cast<size_t>(r)]) it->draw(cx, cy);
        }
    }
    // Drawn after all cells, so no neighbouring cell covers the frame.
    drawcursor(x, y);
    if (const tdrag& d = drag(); d.dragsource && d.dragitem && input) {
        // The pointer is in screen pixels; dividing by this draw's scale turns it into interface
        // units.
        d.dragitem->draw(static_cast<float>(input->x - 32) / scale, static_cast<float>(input->y - 32) / scale);
    }
    const auto under = over ? at(over - 1) : nullptr;
    if (under && game && game->hover) {
        // The hover box is emptied first, so it shows only the lines of the item under the
        // pointer.
        game->hover->reset();
        under->hoverinfo();
    }
}

// A lighter background alone is lost over bright pictures: the cell the use key takes gets
// a bright frame that no item picture hides.
void tinventory::drawcursor(float x, float y) const {
    // An empty grid or a cursor outside it draws no frame.
    if (onx < 0 || ony < 0 || onx >= columns() || ony >= rows()) return;
    constexpr float thick = 3;
    const auto size = static_cast<float>(cellsize);
    const float cx = x + static_cast<float>(onx * cellsize), cy = y + static_cast<float>(ony * cellsize);
    gfx_colour(255, 220, 60);
    // Four strips 3 units wide lie inside the cell's edges: top, bottom, left and right.
    gfx_rect(cx, cy, size, thick);
    gfx_rect(cx, cy + size - thick, size, thick);
    gfx_rect(cx, cy, thick, size);
    gfx_rect(cx + size - thick, cy, thick, size);
    // Later drawing starts from white again.
    gfx_colour(255, 255, 255);
}
