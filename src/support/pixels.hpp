// Line and pixel helpers for pictures built or changed at run time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.hpp"

void hline(float x, float y, float w);               // (x, y) to (x + w, y)
void rectline(float x, float y, float w, float h);  // the rectangle's four edges

// n bytes of pixel (x, y) to dst[start..] and back; pixels outside the buffer are skipped.
void pixget(std::vector<int32_t>& dst, const tpixmap& buf, int32_t x, int32_t y, int32_t n,
            int32_t start = 0);
void pixset(const tpixmap& buf, int32_t x, int32_t y, const std::vector<int32_t>& src, int32_t n,
            int32_t start = 0);

void imgfilter(const timage& img, int32_t on);
void imgclearrgb(const timage& img, int32_t v);  // colour of fully transparent pixels
void imgfill(const timage& img, const std::vector<int32_t>& colour, int32_t n, int32_t start = 0);
std::array<int32_t, 4> imgavg(const timage& img);  // running average, leaning to the end
// Copies n bytes per pixel (from byte `start` of each pixel) of src's frame to dst frame 0.
void imgcopy(const timage& dst, const timage& src, int32_t dx, int32_t dy, int32_t sx,
             int32_t sy, int32_t frame = 0, int32_t n = 4, int32_t start = 0);
// Composites src's frame over dst frame 0 (source over, keeping dst's own transparency).
void imgblend(const timage& dst, const timage& src, int32_t dx, int32_t dy, int32_t sx,
              int32_t sy, int32_t frame = 0);
// Radial fade: channel k of every pixel becomes (1 - d) * colour[start + k], d the
// elliptic distance from (cx, cy) in radii rx, ry.
void imglight(const timage& img, const std::vector<int32_t>& colour, float cx, float cy,
              float rx, float ry, int32_t n, int32_t start = 0);
