// The transform item: the hidden action that carries out every crafting.
#pragma once

#include <cstdint>
#include <memory>

#include "items/titem.hpp"

class tobj;

// The definition of kind "transform" (the global `transformitem`) is the action itself: its
// name is the caption of every crafting wait. `set` starts the wait; at its end the result
// replaces an ingredient (mode 0), replaces one and uses up the other (mode 1), or goes to
// the first free cell (mode 2). The cells are cells of the castaway's inventory.
//
// An ingredient that left its cell during the wait (thrown away, rotten), or a building
// that went out or was taken down meanwhile, ends the crafting without a result.
class titemtransform final : public titem {
public:
    int32_t changeid = 0;          // id of the result
    int32_t mode = 0;              // 0, 1 or 2, as above
    int32_t onx1 = 0, ony1 = 0;    // the first cell
    int32_t onx2 = 0, ony2 = 0;    // the second cell

    // A copy of the hidden action is a plain item.
    titemref newinstance() const override;
    // Starts the crafting. The items in the first cell and, unless mode is 0, the second
    // are its ingredients: they have to be there still at the end.
    void set(int32_t changeid, int32_t duration, int32_t x1, int32_t y1, int32_t mode, int32_t x2, int32_t y2);
    // The crafting happens at this building (a world combination): it has to stand and be
    // active still at the end. Call after set.
    void at(const std::shared_ptr<tobj>& building);
    void afterwait() override;

private:
    std::weak_ptr<titem> first, second;  // the ingredients when the crafting started
    std::weak_ptr<tobj> building;
    bool atbuilding = false;

    bool ingredientsheld() const;
};
