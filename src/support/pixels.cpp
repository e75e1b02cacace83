// Line and pixel helpers.
#include "support/pixels.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Pixels are four bytes each in rows of `pitch` bytes; any coordinate outside the buffer, or a
// buffer without pixels, gives null.
uint8_t* pixat(const tpixmap& b, int32_t x, int32_t y) {
    if (!b.pixels || x < 0 || y < 0 || x >= b.w || y >= b.h) return nullptr;
    return b.pixels + static_cast<ptrdiff_t>(y) * b.pitch + static_cast<ptrdiff_t>(x) * 4;
}

int32_t clampbyte(int32_t v) { return std::clamp(v, 0, 255); }

// Calls fn(pixel) for every pixel of every frame, then re-uploads each frame.
template <class Fn>
void eachpixel(const timage& img, Fn fn) {
    if (!img) return;
    for (int32_t f = 0; f < img->frames; ++f) {
        // Each frame is locked, visited row by row, and unlocked before the next frame is locked.
        const tpixmap m = img_lock(img, f);
        for (int32_t y = 0; y < m.h; ++y) {
            for (int32_t x = 0; x < m.w; ++x) fn(pixat(m, x, y), x, y);
        }
        img_unlock(img, f);
    }
}

// The overlapping rectangle of a copy from src (sx, sy) to dst (dx, dy), clipped to both.
struct tspan {
    int32_t dx, dy, sx, sy, w, h;
};

// For example, dx -3 and sx 2 give ox 3, so dx becomes 0 and sx becomes 5, and the width is the
// smaller of d.w and s.w - 5.
tspan clipspan(const tpixmap& d, const tpixmap& s, int32_t dx, int32_t dy, int32_t sx, int32_t sy) {
    // Negative corners would reach before the buffers: move both corners inwards together.
    const int32_t ox = std::max({0, -dx, -sx});
    const int32_t oy = std::max({0, -dy, -sy});
    dx += ox, sx += ox, dy += oy, sy += oy;
    const int32_t w = std::min(d.w - dx, s.w - sx);
    const int32_t h = std::min(d.h - dy, s.h - sy);
    // A copy lying wholly outside either buffer ends with a zero width or height, so the loops
    // below never run.
    return {dx, dy, sx, sy, std::max(0, w), std::max(0, h)};
}

bool validframe(const timage& img, int32_t frame) { return img && frame >= 0 && frame < img->frames; }

}  // namespace

void hline(float x, float y, float w) { gfx_line(x, y, x + w, y); }

void rectline(float x, float y, float w, float h) {
    gfx_line(x, y, x + w, y);
    gfx_line(x + w, y, x + w, y + h);
    gfx_line(x + w, y + h, x, y + h);
    gfx_line(x, y + h, x, y);
}

void pixget(std::vector<int32_t>& dst, const tpixmap& buf, int32_t x, int32_t y, int32_t n,
            int32_t start) {
    const uint8_t* p = pixat(buf, x, y);
    if (!p || start < 0) return;
    // At most one pixel's four bytes are read; dst grows to hold start + n entries when it is
    // shorter.
    n = std::min(n, 4);
    if (dst.size() < static_cast<size_t>(start + n)) dst.resize(static_cast<size_t>(start + n));
    for (int32_t k = 0; k < n; ++k) dst[static_cast<size_t>(start + k)] = p[k];
}

void pixset(const tpixmap& buf, int32_t x, int32_t y, const std::vector<int32_t>& src, int32_t n,
            int32_t start) {
    uint8_t* p = pixat(buf, x, y);
    if (!p || start < 0) return;
    // n is also limited to the entries src holds from start, so a short src copies fewer bytes,
    // and none at all when start is at or past its end.
    n = std::min({n, 4, static_cast<int32_t>(src.size()) - start});
    for (int32_t k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(src[static_cast<size_t>(start + k)]);
}

void imgfilter(const timage& img, int32_t on) {
    if (!img) return;
    // Only the img_filtered bit changes; all other flags are written back as they were.
    img_setflags(img, on ? (img->flags | img_filtered) : (img->flags & ~img_filtered));
}

void imgclearrgb(const timage& img, int32_t v) {
    const auto b = static_cast<uint8_t>(v);
    eachpixel(img, [b](uint8_t* p, int32_t, int32_t) {
        // Only the hidden colour of fully transparent pixels changes; visible pixels keep their
        // colour.
        if (p[3] == 0) p[0] = p[1] = p[2] = b;
    });
}

void imgfill(const timage& img, const std::vector<int32_t>& colour, int32_t n, int32_t start) {
    if (start < 0) return;
    n = std::min({n, 4, static_cast<int32_t>(colour.size()) - start});
    eachpixel(img, [&](uint8_t* p, int32_t, int32_t) {
        for (int32_t k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(colour[static_cast<size_t>(start + k)]);
    });
}

std::array<int32_t, 4> imgavg(const timage& img) {
    std::array<int32_t, 4> v{};
    if (!validframe(img, 0)) return v;
    const tpixmap m = img_lock(img, 0);
    for (int32_t y = 0; y < m.h; ++y) {
        for (int32_t x = 0; x < m.w; ++x) {
            const uint8_t* p = pixat(m, x, y);
            // Each pixel halves the running value, so later pixels weigh more. For example, the
            // values 0 and then 200 give 0 and then 100.
            for (int32_t k = 0; k < 4; ++k) v[static_cast<size_t>(k)] = (v[static_cast<size_t>(k)] + p[k]) >> 1;
        }
    }
    img_unlock(img, 0);
    return v;
}

void imgcopy(const timage& dst, const timage& src, int32_t dx, int32_t dy, int32_t sx,
             int32_t sy, int32_t frame, int32_t n, int32_t start) {
    if (!validframe(dst, 0) || !validframe(src, frame) || start < 0) return;
    // The copied bytes are start through 3: start 1 with n 4 copies three bytes, and a start above
    // 4 copies none.
    n = std::min(n, 4 - start);
    const tpixmap d = img_lock(dst, 0);
    const tpixmap s = img_lock(src, frame);
    const tspan c = clipspan(d, s, dx, dy, sx, sy);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) {
            uint8_t* to = pixat(d, c.dx + x, c.dy + y);
            const uint8_t* from = pixat(s, c.sx + x, c.sy + y);
            for (int32_t k = start; k < start + n; ++k) to[k] = from[k];
        }
    }
    img_unlock(src, frame);
    img_unlock(dst, 0);
}

namespace {

// This is a fixed-point source-over blend. With an opaque source (a 255) over a transparent
// destination (da 0), na is 255, and each colour works out to s[k] exactly.
void blendpixel(uint8_t* d, const uint8_t* s) {
    const int32_t a = s[3];
    const int32_t da = d[3];
    const int32_t na = da + (((256 - da) * a) >> 8);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t sc = (s[k] * (a + 1)) >> 8;
        const int32_t dc = (d[k] * ((256 - a) * da)) >> 16;
        // The summed colour is divided by the new alpha, so the stored colour is not premultiplied
        // by it.
        d[k] = static_cast<uint8_t>(clampbyte(((sc + dc) << 8) / (na + 1)));
    }
    d[3] = static_cast<uint8_t>(clampbyte(na));
}

}  // namespace

void imgblend(const timage& dst, const timage& src, int32_t dx, int32_t dy, int32_t sx,
              int32_t sy, int32_t frame) {
    if (!validframe(dst, 0) || !validframe(src, frame)) return;
    const tpixmap d = img_lock(dst, 0);
    const tpixmap s = img_lock(src, frame);
    const tspan c = clipspan(d, s, dx, dy, sx, sy);
    for (int32_t y = 0; y < c.h; ++y) {
        for (int32_t x = 0; x < c.w; ++x) blendpixel(pixat(d, c.dx + x, c.dy + y), pixat(s, c.sx + x, c.sy + y));
    }
    img_unlock(src, frame);
    img_unlock(dst, 0);
}

void imglight(const timage& img, const std::vector<int32_t>& colour, float cx, float cy,
              float rx, float ry, int32_t n, int32_t start) {
    if (!validframe(img, 0) || start < 0) return;
    n = std::min({n, 4, static_cast<int32_t>(colour.size()) - start});
    const tpixmap m = img_lock(img, 0);
    for (int32_t y = 0; y < m.h; ++y) {
        for (int32_t x = 0; x < m.w; ++x) {
            // The distance d is 0 at the centre and 1 on the ellipse with radii rx and ry.
            const float fx = (static_cast<float>(x) - cx) / rx;
            const float fy = (static_cast<float>(y) - cy) / ry;
            const float d = std::sqrt(fx * fx + fy * fy);
            uint8_t* p = pixat(m, x, y);
            for (int32_t k = 0; k < n; ++k) {
                float v = (1.0f - d) * static_cast<float>(colour[static_cast<size_t>(start + k)]);
                // Far outside the radii (or with a zero radius) v runs off any integer range.
                if (!(v > 0.0f)) v = 0.0f;
                // The value is capped at 255 before the cast, so a bright centre saturates instead
                // of wrapping.
                p[k] = static_cast<uint8_t>(v > 255.0f ? 255 : static_cast<int32_t>(v));
            }
        }
    }
    img_unlock(img, 0);
}
