// The drawing interface: what a canvas's drawing layer does for the gfx_* operations.
#pragma once

#include <cstdint>

#include "platform/types.hpp"

// Drawing on the current canvas, in canvas pixels (floats). State is global until changed.
// Implemented by the OpenGL layer (tglrenderer) and the headless recorder (tdrawrecorder);
// image decoding and pixel access are shared (img_* in platform.hpp).
class tgfx {
public:
    virtual ~tgfx() = default;

    virtual void gfx_colour(int32_t r, int32_t g, int32_t b) = 0;  // tint of later drawing
    virtual void gfx_alpha(float a) = 0;                           // opacity 0..1
    // 1 mask, 2 solid, 3 alpha (the start), 4 light, 5 shade; other values change nothing.
    virtual void gfx_blend(int32_t mode) = 0;
    virtual void gfx_transform(float angle, float sx, float sy) = 0;  // degrees, about the handle
    virtual void gfx_rotation(float angle) = 0;
    virtual void gfx_scale(float sx, float sy) = 0;
    virtual void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) = 0;  // clipping
    // Resets the drawing matrix, then scales later coordinates and sizes about the origin.
    virtual void gfx_uiscale(float f) = 0;
    virtual void gfx_xor(bool on) = 0;
    virtual void gfx_linesmooth(bool on) = 0;
    virtual void gfx_clear() = 0;    // the whole canvas black, whatever the clipping
    virtual void gfx_present() = 0;  // shows the finished frame
    virtual void gfx_image(const timage& img, float x, float y, int32_t frame) = 0;
    // The handle hx, hy is in source pixels from the part's corner and stretches with it, so
    // a whole frame at its own size draws as gfx_image does.
    virtual void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                                float sy, float sw, float sh, float hx, float hy,
                                int32_t frame) = 0;
    // Unturned, unscaled copies (the interface scale applies) filling the clipping rectangle
    // on the grid through x, y.
    virtual void gfx_tile(const timage& img, float x, float y, int32_t frame) = 0;
    virtual void gfx_rect(float x, float y, float w, float h) = 0;
    virtual void gfx_line(float x1, float y1, float x2, float y2) = 0;
    // The canvas as drawn so far, one opaque frame; empty when it cannot be read.
    virtual timage gfx_grab() = 0;
};
