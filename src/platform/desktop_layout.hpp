// Where a gadget goes when its parent changes size: edges kept aligned or moved in proportion.
#pragma once

#include <cstdint>

struct trect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// edge_free keeps the gadget's size along that axis (the edge follows the opposite one).
constexpr int32_t edge_free = -1;

struct tlayout {
    int32_t left = 1, right = edge_free, top = 1, bottom = edge_free;  // edge_aligned = 1
    trect base;                     // the gadget's rectangle when the rule was set
    int32_t basew = 0, baseh = 0;   // the parent's client size at that time
};

// The gadget's rectangle inside a parent whose client area is now pw by ph.
trect layout_apply(const tlayout& l, int32_t pw, int32_t ph);
