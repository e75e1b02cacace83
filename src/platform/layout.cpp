// Gadget layout rules applied on parent resizes.
#include "platform/layout.hpp"

#include <cmath>

#include "platform/types.hpp"

namespace {

int32_t scaled(int32_t v, int32_t now, int32_t then) {
    if (then <= 0) return v;
    return static_cast<int32_t>(std::lround(static_cast<double>(v) * now / then));
}

// One axis: start a and end b of the base span inside a parent that was `then` and is `now`.
void axis(int32_t lo, int32_t hi, int32_t a, int32_t len, int32_t now, int32_t then, int32_t& outa,
          int32_t& outlen) {
    int32_t b = a + len;
    bool lofree = lo == edge_free, hifree = hi == edge_free;
    int32_t na = lo == edge_aligned ? a : scaled(a, now, then);
    int32_t nb = hi == edge_aligned ? now - (then - b) : scaled(b, now, then);
    if (lofree && hifree) {
        na = a;
        nb = b;
    } else if (hifree) {
        nb = na + len;
    } else if (lofree) {
        na = nb - len;
    }
    outa = na;
    outlen = nb > na ? nb - na : 0;
}

}  // namespace

trect layout_apply(const int32_t edges[4], const trect& base, int32_t basew, int32_t baseh,
                   int32_t pw, int32_t ph) {
    trect r;
    axis(edges[0], edges[1], base.x, base.w, pw, basew, r.x, r.w);
    axis(edges[2], edges[3], base.y, base.h, ph, baseh, r.y, r.h);
    return r;
}
