// Packs small rectangles (image frames) into one square texture page: shelves plus reuse of
// freed cells.
#pragma once

#include <cstdint>
#include <vector>

struct tglrect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// Space bookkeeping of one atlas page; knows nothing about textures. Cells are placed on
// horizontal shelves from the top down. A released cell is kept as a hole and handed out
// again whole to a later request that fits it, so a page does not fill up with garbage
// when dynamic images are re-made.
class tglatlas {
public:
    explicit tglatlas(int32_t size);

    // A free cell of at least w x h at out's x, y; out's w, h are the cell's real size, which
    // is what release() wants back. False when the page has no room.
    bool alloc(int32_t w, int32_t h, tglrect& out);
    void release(const tglrect& cell);
    int32_t live() const { return count; }  // cells handed out and not released
    int32_t size() const { return side; }

private:
    struct tshelf {
        int32_t y = 0, h = 0;  // top and height
        int32_t x = 0;         // first free column
    };
    bool fromholes(int32_t w, int32_t h, tglrect& out);
    bool fromshelves(int32_t w, int32_t h, tglrect& out);

    int32_t side;                // page width and height
    std::vector<tshelf> shelves;
    int32_t top = 0;             // first row below the last shelf
    std::vector<tglrect> holes;  // released cells
    int32_t count = 0;
};
