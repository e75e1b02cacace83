// Where a gadget goes when its parent changes size: edges kept aligned or moved in proportion.
#pragma once

#include <cstdint>

struct trect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// The rectangle of a gadget that was `base` inside a parent whose client area was basew by
// baseh, now that the parent's client area is pw by ph. edges: the left, right, top and
// bottom rules (edge_aligned, edge_centered or edge_free).
trect layout_apply(const int32_t edges[4], const trect& base, int32_t basew, int32_t baseh,
                   int32_t pw, int32_t ph);
