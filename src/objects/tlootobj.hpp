// Loot: a thing lying on the ground until the castaway's hand picks it up.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/tobj.hpp"

class tinventory;
class titem;

// What a grown animal leaves where it fell while the castaway's hands were full. The thing
// lies in a grid of one cell, so that the record is that of every placed object with a grid
// (a chest's): the base position, then the grid. The castaway's use picks it up once a cell
// is free; animals leave it alone. It ages where it lies, and loot that rotted away is gone.
class tlootobj final : public tobj {
public:
    tlootobj();
    ~tlootobj() override;

    std::shared_ptr<tinventory> inventory;  // one cell: the thing lying here

    // Lays a new copy of item `id` on tile (c, r); the item, or null when the definitions
    // have no loot (object id obj_loot) or no such item.
    static std::shared_ptr<titem> drop(int32_t id, int32_t c, int32_t r);

    std::shared_ptr<titem> item() const;  // the thing lying here, or null

    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    int32_t toggle(const tobjref& user) override;
    void updt() override;
    void draw() override;
    void hoverinfo() override;  // the thing's own lines
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};
