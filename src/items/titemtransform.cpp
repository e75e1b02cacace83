// The transform item: starting a crafting and making its result.
#include "items/titemtransform.hpp"

#include "creatures/tplayerobj.hpp"
#include "items/tinventory.hpp"
#include "items/titemfood.hpp"
#include "objects/tobj.hpp"
#include "support/globals.hpp"

namespace {

// The item in a cell of the castaway's inventory; null for an empty cell or one outside.
titemref cellof(int32_t c, int32_t r) {
    if (!player || !player->inventory) return nullptr;
    const tinventory& inv = *player->inventory;
    if (c < 0 || r < 0 || c >= inv.columns() || r >= inv.rows()) return nullptr;
    return inv.g[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

// A food passes on where it came from; anything else came from nowhere.
int32_t sourceof(const titemref& it) {
    const auto food = std::dynamic_pointer_cast<titemfood>(it);
    return food ? food->source : -1;
}

void givesource(const titemref& it, int32_t source) {
    if (auto food = std::dynamic_pointer_cast<titemfood>(it)) food->source = source;
}

}  // namespace

titemref titemtransform::newinstance() const { return std::make_shared<titem>(); }

void titemtransform::set(int32_t id, int32_t ticks, int32_t x1, int32_t y1, int32_t m, int32_t x2, int32_t y2) {
    changeid = id;
    onx1 = x1;
    ony1 = y1;
    mode = m;
    onx2 = x2;
    ony2 = y2;
    first = cellof(x1, y1);
    second = mode != 0 ? cellof(x2, y2) : nullptr;
    building.reset();
    atbuilding = false;
    startwait(ticks, name);
}

void titemtransform::at(const std::shared_ptr<tobj>& b) {
    building = b;
    atbuilding = true;
}

bool titemtransform::ingredientsheld() const {
    const titemref a = cellof(onx1, ony1);
    if (!a || a->destroyed || a != first.lock()) return false;
    if (mode == 0) return true;
    const titemref b = cellof(onx2, ony2);
    return b && !b->destroyed && b == second.lock();
}

void titemtransform::afterwait() {
    if (!ingredientsheld()) return;
    if (atbuilding) {
        const auto b = building.lock();
        if (!b || b->destroyed || !b->active) return;
    }
    const titemref def = titem::def(changeid);
    if (!def) return;
    const titemref a = cellof(onx1, ony1);
    const int32_t source = sourceof(a);
    if (mode == 2) {
        // Nothing is used up; with no free cell the result is lost.
        givesource(player->inventory->add(changeid), source);
        return;
    }
    a->destroy();
    const titemref made = titem::newcopy(def);
    givesource(made, source);
    player->inventory->g[static_cast<size_t>(onx1)][static_cast<size_t>(ony1)] = made;
    if (mode == 1) cellof(onx2, ony2)->destroy();
}
