// The headless drawing layer: every drawing call recorded with the state it ran under.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx.hpp"

// What a drawing call was.
enum class tdrawop { clear, present, image, part, tile, rect, line };

// The drawing state in force; every record carries a copy of it.
struct tdrawstate {
    int32_t r = 255, g = 255, b = 255;  // gfx_colour
    float alpha = 1;
    int32_t blend = 3;
    float rotation = 0;                 // degrees
    float scalex = 1, scaley = 1;
    float uiscale = 1;
    int32_t vx = 0, vy = 0, vw = 0, vh = 0;  // viewport (whole canvas until set)
    bool xormode = false;
    bool linesmooth = false;
};

// One drawing call, with the state it ran under. Calls with an empty image are recorded too
// (img stays null), so drawing logic can be checked without picture files.
struct tdrawrecord {
    tdrawop op = tdrawop::clear;
    timage img;
    int32_t frame = 0;
    float x = 0, y = 0;    // position; the first end of a line
    float w = 0, h = 0;    // size drawn (image: the frame's size); rect: its size
    float x2 = 0, y2 = 0;  // the second end of a line
    float sx = 0, sy = 0, sw = 0, sh = 0;  // gfx_image_part's source rectangle
    float hx = 0, hy = 0;                  // the handle: the image's at the call, or gfx_image_part's
    tdrawstate state;
};

class tdrawrecorder : public tgfx {
public:
    std::vector<tdrawrecord> draws;  // every drawing call in order
    tdrawstate state;                // the current drawing state

    void gfx_colour(int32_t r, int32_t g, int32_t b) override;
    void gfx_alpha(float a) override;
    void gfx_blend(int32_t mode) override;
    void gfx_transform(float angle, float sx, float sy) override;
    void gfx_rotation(float angle) override;
    void gfx_scale(float sx, float sy) override;
    void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void gfx_uiscale(float f) override;
    void gfx_xor(bool on) override;
    void gfx_linesmooth(bool on) override;
    void gfx_clear() override;
    void gfx_present() override;
    void gfx_image(const timage& img, float x, float y, int32_t frame) override;
    void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx, float sy,
                        float sw, float sh, float hx, float hy, int32_t frame) override;
    void gfx_tile(const timage& img, float x, float y, int32_t frame) override;
    void gfx_rect(float x, float y, float w, float h) override;
    void gfx_line(float x1, float y1, float x2, float y2) override;
    // Nothing is drawn for real: a black picture of the clipping rectangle's size.
    timage gfx_grab() override;

private:
    tdrawrecord& record(tdrawop op, const timage& img, float x, float y, int32_t frame);
};
