// The desktop backend's OpenGL 3.3 drawing layer: the drawing calls.
#include "platform/glrenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/glstate.hpp"

// ---------------------------------------------------------------------------------------
// Drawing

// The source rectangle is cut to the frame so that no neighbouring atlas cell shows; the
// handle is in source pixels, stretched with the picture.
void tglstate::drawpart(const timgdata& img, const tglcell& c, float x, float y, float w,
                        float h, float srcx, float srcy, float srcw, float srch, float hx,
                        float hy) {
    // The negated tests also turn away NaN sizes.
    if (!(srcw > 0) || !(srch > 0)) return;
    // Destination pixels per source pixel, e.g. a 16-wide source drawn 32 wide gives kx = 2.
    float kx = w / srcw, ky = h / srch;
    // Clamping to the frame keeps the neighbouring atlas cells out; a source that misses the frame
    // entirely ends below.
    float s0 = std::max(srcx, 0.0f), s1 = std::min(srcx + srcw, float(img.w));
    float t0 = std::max(srcy, 0.0f), t1 = std::min(srcy + srch, float(img.h));
    if (!(s1 > s0) || !(t1 > t0)) return;
    // Atlas texture units per frame pixel, so a clamped edge maps to the matching texel.
    float du = (c.u1 - c.u0) / float(img.w), dv = (c.v1 - c.v0) / float(img.h);
    batch(c.tex, c.page, glkind_tris, 4);
    // The corners keep their uncut offsets, e.g. srcx -4, srcw 20, frame 16 wide, kx 1, hx 0: s0 =
    // 0 and s1 = 16, so the quad spans 4 to 20 and the cut-off part stays empty rather than
    // stretching.
    quad(m, x, y, (s0 - srcx - hx) * kx, (t0 - srcy - hy) * ky, (s1 - srcx - hx) * kx,
         (t1 - srcy - hy) * ky, c.u0 + s0 * du, c.v0 + t0 * dv, c.u0 + s1 * du, c.v0 + t1 * dv,
         c.snap);
}

// Copies on a grid through (x, y) minus the handle, covering the clipping rectangle; the
// rotation and scale do not apply, the interface scale does.
void tglstate::tile(const timgdata& img, const tglcell& c, float x, float y) {
    // The clipping rectangle cut to the canvas, in canvas pixels.
    int32_t cx0 = std::max(view.x, 0), cy0 = std::max(view.y, 0);
    int32_t cx1 = std::min(view.x + view.w, cw), cy1 = std::min(view.y + view.h, ch);
    // A zero, negative or NaN interface scale would divide away to nothing sensible, so nothing
    // draws.
    if (!(ui > 0) || cx1 <= cx0 || cy1 <= cy0) return;
    float fw = float(img.w), fh = float(img.h);
    // The clip in game coordinates, before the interface scale.
    float vx0 = float(cx0) / ui, vy0 = float(cy0) / ui;
    float vx1 = float(cx1) / ui, vy1 = float(cy1) / ui;
    float px = x - img.hx, py = y - img.hy;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    // Moves the grid origin back to the last column at or left of the clip edge, e.g. px 10, vx0
    // 0, fw 16: ceil(10 / 16) = 1, so ox = -6.
    float ox = px - std::ceil((px - vx0) / fw) * fw;
    float oy = py - std::ceil((py - vy0) / fh) * fh;
    // Columns needed to reach the right clip edge: with vx1 40, ceil(46 / 16) = 3 copies at -6, 10
    // and 26. Doubles keep a huge count from overflowing before the cap.
    double nxd = std::ceil((vx1 - ox) / fw), nyd = std::ceil((vy1 - oy) / fh);
    // A tiny frame over a large clip is refused whole once the count passes maxtiles, rather than
    // drawing part of it.
    if (!(nxd > 0) || !(nyd > 0) || nxd * nyd > double(maxtiles)) return;
    int64_t nx = int64_t(nxd), ny = int64_t(nyd);
    // Only the interface scale: tiles ignore rotation and scale.
    const tglmat flat{ui, 0, 0, ui};
    for (int64_t j = 0; j < ny; ++j) {
        for (int64_t i = 0; i < nx; ++i) {
            batch(c.tex, c.page, glkind_tris, 4);
            quad(flat, ox + float(i) * fw, oy + float(j) * fh, 0, 0, fw, fh, c.u0, c.v0, c.u1,
                 c.v1, c.snap);
        }
    }
}

// ---------------------------------------------------------------------------------------
// tglrenderer

void tglrenderer::setattributes() {
    // Core profile 3.3 with 8-bit channels and no depth or stencil; SDL applies these only to a
    // context made after the call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// A missing window is recorded as the error, and every drawing call below then does nothing.
tglrenderer::tglrenderer(SDL_Window* window) : st(std::make_shared<tglstate>()) {
    if (!window) st->err = "no window";
    else st->init(window);
}

tglrenderer::~tglrenderer() = default;

const std::string& tglrenderer::error() const { return st->err; }

int64_t tglrenderer::drawcalls() const { return st->calls; }

void tglrenderer::flush() {
    // Sends the queued vertices to the driver.
    if (st->err.empty()) st->flush();
}

void tglrenderer::finish() {
    if (!st->err.empty()) return;
    st->flush();
    // Blocks until the driver has done all the queued work.
    glFinish();
}

namespace {
tglfuncs driverfuncs;  // the real entry points while the driver's drawing is put aside
bool driveraside = false;
}  // namespace

void tglrenderer::driverdraws(bool on) {
    // Acts only on a change: off while drawing, or on while set aside. The flush first hands
    // queued work to whichever functions were active.
    if (!st->err.empty() || on != driveraside) return;
    st->flush();
    if (on) {
        glf = driverfuncs;
    } else {
        driverfuncs = glf;
        // Captureless lambdas become plain function pointers, so uploads and draws cost nothing
        // while the rest of the layer still runs.
        glf.BufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {};
        glf.DrawElements = [](GLenum, GLsizei, GLenum, const void*) {};
        glf.DrawArrays = [](GLenum, GLint, GLsizei) {};
    }
    driveraside = !on;
}

void tglrenderer::resize(int32_t w, int32_t h) {
    if (!st->err.empty()) return;
    st->flush();
    tglstate& s = *st;
    // Never below 1, so the view and later divisions never see a zero size.
    s.cw = std::max(w, 1);
    s.ch = std::max(h, 1);
    // The clip follows the canvas only if it covered the whole canvas before.
    if (s.viewfull) s.view = {0, 0, s.cw, s.ch};
    s.applyview();
}

void tglrenderer::gfx_colour(int32_t r, int32_t g, int32_t b) {
    // No flush: the colour travels in each vertex, so one batch can mix tints.
    st->cr = r, st->cg = g, st->cb = b;
    st->repack();
}

void tglrenderer::gfx_alpha(float a) {
    st->alpha = a;
    st->repack();
}

void tglrenderer::gfx_blend(int32_t mode) {
    // Modes outside 1..5 and the current mode change nothing; a real change flushes because a
    // batch draws with one blend.
    if (mode < 1 || mode > 5 || mode == st->blend) return;
    st->flush();
    st->blend = mode;
}

void tglrenderer::gfx_transform(float angle, float sx, float sy) {
    st->angle = angle, st->sx = sx, st->sy = sy;
    // Quads are transformed through m as they are built, so a new matrix needs no flush.
    st->remat();
}

void tglrenderer::gfx_rotation(float angle) {
    st->angle = angle;
    st->remat();
}

void tglrenderer::gfx_scale(float sx, float sy) {
    st->sx = sx, st->sy = sy;
    st->remat();
}

void tglrenderer::gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    tglstate& s = *st;
    // Negative sizes clip everything instead of flipping the rectangle.
    tglrect v{x, y, std::max(w, 0), std::max(h, 0)};
    // An unchanged clip costs no flush.
    if (v.x == s.view.x && v.y == s.view.y && v.w == s.view.w && v.h == s.view.h) return;
    if (!s.err.empty()) return;
    s.flush();
    s.view = v;
    // Remembered so that resize can keep a full-canvas clip full.
    s.viewfull = v.x == 0 && v.y == 0 && v.w == s.cw && v.h == s.ch;
    s.applyview();
}

void tglrenderer::gfx_uiscale(float f) {
    st->ui = f;
    st->remat();
}

void tglrenderer::gfx_xor(bool on) {
    if (on == st->xorop) return;
    st->flush();
    st->xorop = on;
}

void tglrenderer::gfx_linesmooth(bool on) {
    if (on == st->smooth) return;
    // Smoothing only concerns line batches, so only a pending line batch is flushed.
    if (st->bkind == glkind_lines) st->flush();
    st->smooth = on;
}

void tglrenderer::gfx_clear() {
    if (!st->err.empty()) return;
    st->flush();
    // Clearing ignores the clip, and alpha is briefly writable so the canvas alpha becomes 1;
    // drawing then leaves alpha alone.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    // A frame starts here: pick up a window size change the backend has not passed on yet.
    st->applyview();
}

void tglrenderer::gfx_present() {
    if (!st->err.empty()) return;
    st->flush();
    SDL_GL_SwapWindow(st->win);
}

void tglrenderer::gfx_image(const timage& img, float x, float y, int32_t frame) {
    if (!st->err.empty()) return;
    const tglcell* c = st->cell(img, frame);
    if (!c) return;
    st->batch(c->tex, c->page, glkind_tris, 4);
    float w = float(img->w), h = float(img->h);
    // Corners are offset by the handle, so (x, y) is where the handle lands.
    st->quad(st->m, x, y, -img->hx, -img->hy, w - img->hx, h - img->hy, c->u0, c->v0, c->u1,
             c->v1, c->snap);
}

void tglrenderer::gfx_image_part(const timage& img, float x, float y, float w, float h,
                                 float sx, float sy, float sw, float sh, float hx, float hy,
                                 int32_t frame) {
    if (!st->err.empty()) return;
    const tglcell* c = st->cell(img, frame);
    if (c) st->drawpart(*img, *c, x, y, w, h, sx, sy, sw, sh, hx, hy);
}

void tglrenderer::gfx_tile(const timage& img, float x, float y, int32_t frame) {
    if (!st->err.empty()) return;
    const tglcell* c = st->cell(img, frame);
    if (c) st->tile(*img, *c, x, y);
}

void tglrenderer::gfx_rect(float x, float y, float w, float h) {
    if (!st->err.empty()) return;
    tglstate& s = *st;
    // Rectangles and lines sample a single texel at wu, wv on every corner, so only the tint
    // colours them and they can share a batch with images on that page.
    int32_t p = s.whitepage();
    const tglpage& pg = s.pages[size_t(p)];
    s.batch(pg.tex, p, glkind_tris, 4);
    s.quad(s.m, x, y, 0, 0, w, h, pg.wu, pg.wv, pg.wu, pg.wv, 0);
}

// Ends sit on pixel centres so that a line along a row of whole coordinates lights that row.
void tglrenderer::gfx_line(float x1, float y1, float x2, float y2) {
    if (!st->err.empty()) return;
    tglstate& s = *st;
    int32_t p = s.whitepage();
    const tglpage& pg = s.pages[size_t(p)];
    s.batch(pg.tex, p, glkind_lines, 2);
    // The interface scale is applied by hand; rotation and scale do not affect lines.
    s.verts.push_back({x1 * s.ui + 0.5f, y1 * s.ui + 0.5f, pg.wu, pg.wv, s.rgba, 0});
    s.verts.push_back({x2 * s.ui + 0.5f, y2 * s.ui + 0.5f, pg.wu, pg.wv, s.rgba, 0});
}

std::vector<uint8_t> tglrenderer::gfx_readpixels(int32_t& w, int32_t& h) {
    w = h = 0;
    if (!st->err.empty()) return {};
    st->flush();
    w = st->cw;
    h = st->ch;
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> flipped(row * size_t(h)), out(row * size_t(h));
    // GL returns rows bottom up from st->base, so they are reversed into top-down order.
    glReadPixels(0, st->base, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * row], &flipped[size_t(h - 1 - y) * row], row);
    // Alpha is forced opaque whatever the framebuffer holds.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

timage tglrenderer::gfx_grab() {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> pix = gfx_readpixels(w, h);
    // An error or empty read gives no image.
    if (w <= 0 || h <= 0) return nullptr;
    auto img = std::make_shared<timgdata>();
    img->w = w;
    img->h = h;
    img->frames = 1;
    img->pix.push_back(std::move(pix));
    return img;
}

void tglrenderer::img_release(timgdata& img) {
    // Drops the backend data only if this layer made it; another deleter's data stays.
    if (img.backend && std::get_deleter<tglimagedeleter>(img.backend)) img.backend.reset();
}
