// Shelf packing of frames into atlas pages.
#include "platform/glatlas.hpp"

#include <cstddef>
#include <limits>

tglatlas::tglatlas(int32_t size) : side(size) {}

bool tglatlas::alloc(int32_t w, int32_t h, tglrect& out) {
    if (w <= 0 || h <= 0 || w > side || h > side) return false;
    if (!fromholes(w, h, out) && !fromshelves(w, h, out)) return false;
    ++count;
    return true;
}

void tglatlas::release(const tglrect& cell) {
    if (cell.w <= 0 || cell.h <= 0) return;
    holes.push_back(cell);
    --count;
}

// The smallest hole that fits, as long as it wastes no more than three quarters of itself:
// a glyph should not take the place of a tile texture.
bool tglatlas::fromholes(int32_t w, int32_t h, tglrect& out) {
    int64_t need = int64_t(w) * h;
    int64_t best = std::numeric_limits<int64_t>::max();
    size_t at = holes.size();
    for (size_t i = 0; i < holes.size(); ++i) {
        const tglrect& c = holes[i];
        int64_t area = int64_t(c.w) * c.h;
        if (c.w >= w && c.h >= h && area < best && area <= need * 4) {
            best = area;
            at = i;
        }
    }
    if (at == holes.size()) return false;
    out = holes[at];
    holes[at] = holes.back();
    holes.pop_back();
    return true;
}

// The lowest shelf that is tall enough without being much taller; else a new shelf; else
// any shelf that still has room.
bool tglatlas::fromshelves(int32_t w, int32_t h, tglrect& out) {
    tshelf* best = nullptr;
    for (tshelf& s : shelves) {
        bool fits = s.h >= h && s.h <= h + h / 4 + 2 && side - s.x >= w;
        if (fits && (!best || s.h < best->h)) best = &s;
    }
    if (!best && side - top >= h) {
        shelves.push_back({top, h, 0});
        top += h;
        best = &shelves.back();
    }
    // A full page still takes a small cell on any taller shelf with room left.
    for (tshelf& s : shelves) {
        if (best) break;
        if (s.h >= h && side - s.x >= w) best = &s;
    }
    if (!best) return false;
    out = {best->x, best->y, w, best->h};
    best->x += w;
    return true;
}
