// The headless drawing layer: state changes and recorded drawing calls.
#include "platform/drawrecorder.hpp"

// Each setter only overwrites the current state; records made earlier keep the copy they took.
void tdrawrecorder::gfx_colour(int32_t r, int32_t g, int32_t b) {
    state.r = r;
    state.g = g;
    state.b = b;
}
void tdrawrecorder::gfx_alpha(float a) { state.alpha = a; }
void tdrawrecorder::gfx_blend(int32_t mode) { state.blend = mode; }
void tdrawrecorder::gfx_transform(float angle, float sx, float sy) {
    state.rotation = angle;
    state.scalex = sx;
    state.scaley = sy;
}
void tdrawrecorder::gfx_rotation(float angle) { state.rotation = angle; }
void tdrawrecorder::gfx_scale(float sx, float sy) {
    state.scalex = sx;
    state.scaley = sy;
}
void tdrawrecorder::gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    state.vx = x;
    state.vy = y;
    state.vw = w;
    state.vh = h;
}
void tdrawrecorder::gfx_uiscale(float f) { state.uiscale = f; }
void tdrawrecorder::gfx_xor(bool on) { state.xormode = on; }
void tdrawrecorder::gfx_linesmooth(bool on) { state.linesmooth = on; }

// Size and handle come from the image at the time of the call, and callers such as gfx_image_part
// overwrite them right after. The returned reference points into draws, so it must be used before
// the next record, because push_back may move the elements.
tdrawrecord& tdrawrecorder::record(tdrawop op, const timage& img, float x, float y, int32_t frame) {
    tdrawrecord r;
    r.op = op;
    r.img = img;
    r.frame = frame;
    r.x = x;
    r.y = y;
    if (img) {
        r.w = static_cast<float>(img->w);
        r.h = static_cast<float>(img->h);
        r.hx = img->hx;
        r.hy = img->hy;
    }
    // The state is copied, so later state changes never alter this record.
    r.state = state;
    draws.push_back(std::move(r));
    return draws.back();
}

void tdrawrecorder::gfx_clear() { record(tdrawop::clear, nullptr, 0, 0, 0); }
timage tdrawrecorder::gfx_grab() {
    // vw and vh start at 0, so nothing can be grabbed until gfx_viewport sets a positive size, and
    // null is returned.
    if (state.vw <= 0 || state.vh <= 0) return nullptr;
    auto img = std::make_shared<timgdata>();
    img->w = state.vw;
    img->h = state.vh;
    img->frames = 1;
    // The picture uses four bytes per pixel, and the size_t casts keep w*h*4 out of int32 range.
    // Every fourth byte from index 3 is alpha and is set to 255, so the picture is opaque black.
    std::vector<uint8_t> pix(size_t(img->w) * size_t(img->h) * 4, 0);
    for (size_t i = 3; i < pix.size(); i += 4) pix[i] = 255;
    img->pix.push_back(std::move(pix));
    return img;
}

void tdrawrecorder::gfx_present() { record(tdrawop::present, nullptr, 0, 0, 0); }

void tdrawrecorder::gfx_image(const timage& img, float x, float y, int32_t frame) {
    record(tdrawop::image, img, x, y, frame);
}

void tdrawrecorder::gfx_image_part(const timage& img, float x, float y, float w, float h,
                                   float sx, float sy, float sw, float sh, float hx, float hy,
                                   int32_t frame) {
    // The image's handle and size are taken first, then replaced with the caller's destination
    // size, source rectangle and handle.
    tdrawrecord& r = record(tdrawop::part, img, x, y, frame);
    r.w = w;
    r.h = h;
    r.sx = sx;
    r.sy = sy;
    r.sw = sw;
    r.sh = sh;
    r.hx = hx;
    r.hy = hy;
}

void tdrawrecorder::gfx_tile(const timage& img, float x, float y, int32_t frame) {
    record(tdrawop::tile, img, x, y, frame);
}

void tdrawrecorder::gfx_rect(float x, float y, float w, float h) {
    tdrawrecord& r = record(tdrawop::rect, nullptr, x, y, 0);
    r.w = w;
    r.h = h;
}

void tdrawrecorder::gfx_line(float x1, float y1, float x2, float y2) {
    tdrawrecord& r = record(tdrawop::line, nullptr, x1, y1, 0);
    r.x2 = x2;
    r.y2 = y2;
}
