// The drawing layer's insides: GL objects, drawing state, the batch and image records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/glatlas.hpp"
#include "platform/glfuncs.hpp"
#include "platform/types.hpp"

struct SDL_Window;
struct tglstate;

enum : int32_t { glkind_tris = 0, glkind_lines = 1 };

struct tglvertex {
    float x, y, u, v;
    uint32_t rgba;  // bytes R, G, B, A in memory order
    float snap;     // 1: sample the nearest texel (an unfiltered image on a linear page)
};

// A 2 x 2 linear map: rotation and scale, times the interface scale.
struct tglmat {
    float a = 1, b = 0, c = 0, d = 1;
};

// One frame on the card.
struct tglcell {
    GLuint tex = 0;     // 0: the frame could not be placed and draws nothing
    int32_t page = -1;  // atlas page, -1 for a texture of its own
    tglrect slot;       // the cell in its page, border included
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float snap = 0;     // 1 for an unfiltered frame on an atlas page
};

// What the card holds for one timgdata; lives in timgdata::backend.
struct tglimage {
    uint64_t owner = 0;  // id of the tglstate that made it
    std::weak_ptr<tglstate> st;
    uint32_t version = 0;
    int32_t w = 0, h = 0, flags = 0;
    std::vector<tglcell> cells;  // one per frame
    ~tglimage();
};

// Its type marks a timgdata::backend as one of our records (std::get_deleter), so a record
// that some other backend left there is never misread.
struct tglimagedeleter {
    void operator()(void* p) const { delete static_cast<tglimage*>(p); }
};

struct tglpage {
    GLuint tex = 0;
    tglatlas pack;
    float wu = 0, wv = 0;  // centre of the white cell, for rectangles and lines
    explicit tglpage(int32_t side) : pack(side) {}
};

struct tglstate : std::enable_shared_from_this<tglstate> {
    static constexpr int32_t pagemax = 2048;      // atlas page side (less if the card says so)
    static constexpr int32_t atlasmax = 256;      // larger frames get a texture of their own
    static constexpr int32_t pad = 1;             // extruded border around every atlas cell
    static constexpr size_t maxverts = 65536;     // the most a 16-bit index reaches
    static constexpr int64_t maxtiles = 1 << 18;  // copies one gfx_tile may place
    static constexpr int32_t whiteside = 4;       // each page's white cell, border included

    // Mipmaps would bleed over neighbouring cells, and big frames would crowd a page.
    static bool ownsize(int32_t w, int32_t h, int32_t flags) {
        return (flags & img_mipmapped) || w > atlasmax || h > atlasmax;
    }

    SDL_Window* win = nullptr;
    std::string err;
    uint64_t id = 0;  // tells this layer's image records from those of an earlier one
    int32_t pageside = pagemax;
    int32_t maxtex = pagemax;  // largest texture side the card takes
    GLuint prog = 0, vao = 0, vbo = 0, ibo = 0;
    GLint ucanvas = -1, ucutoff = -1;
    std::vector<tglpage> pages;
    std::vector<GLuint> dead;  // textures of released images, deleted once no batch uses them
    std::vector<uint8_t> scratch;

    int32_t cw = 1, ch = 1;  // canvas size
    int32_t base = 0;        // window rows below the canvas (GL counts from the bottom)
    tglrect view;            // clipping rectangle, canvas pixels
    bool viewfull = true;    // the clipping rectangle follows the canvas size

    uint32_t rgba = 0xffffffffu;
    int32_t cr = 255, cg = 255, cb = 255;
    float alpha = 1;
    int32_t blend = 3;
    bool xorop = false, smooth = false;
    float angle = 0, sx = 1, sy = 1, ui = 1;
    tglmat m;  // rotation and scale times ui

    std::vector<tglvertex> verts;  // the batch
    GLuint btex = 0;
    int32_t bpage = -1;
    int32_t bkind = glkind_tris;

    int32_t gmode = -1;  // blend mode GL is set to (xor: 0)
    int32_t gsmooth = -1;
    GLuint gtex = 0;
    int64_t calls = 0;

    ~tglstate();
    bool init(SDL_Window* window);
    bool buildprogram();
    void buildbuffers();

    void remat();
    void repack();
    void applyview();
    void applymode();
    void flush();
    void killdead();

    int32_t whitepage();
    int32_t newpage();
    void batch(GLuint tex, int32_t page, int32_t kind, size_t n);
    void quad(const tglmat& mt, float px, float py, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, float snap);

    tglimage* ours(timgdata& img) const;
    tglimage* record(timgdata& img);
    void place(tglimage& rec, const timgdata& img);
    void upload(tglcell& cell, const timgdata& img, int32_t frame);
    const uint8_t* framepixels(const timgdata& img, int32_t frame);
    void freecells(tglimage& rec);
    const tglcell* cell(const timage& img, int32_t frame);
    void drawpart(const timgdata& img, const tglcell& c, float x, float y, float w, float h,
                  float srcx, float srcy, float srcw, float srch, float hx, float hy);
    void tile(const timgdata& img, const tglcell& c, float x, float y);
};
