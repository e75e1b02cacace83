// The desktop backend's OpenGL 3.3 drawing layer: drawing state, batches and texture pages.
#include "platform/glrenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/glatlas.hpp"
#include "platform/glfuncs.hpp"

namespace {

constexpr int32_t pagemax = 2048;         // atlas page side in texels (less if the card says so)
constexpr int32_t atlasmax = 256;         // frames wider or taller get a texture of their own
constexpr int32_t pad = 1;                // extruded border around every atlas cell
constexpr size_t maxverts = 65536;        // the most a 16-bit index reaches
constexpr int64_t maxtiles = 1 << 18;     // copies one gfx_tile may place
constexpr int32_t whiteside = 4;          // the white cell of each page, border included

enum : int32_t { kind_tris = 0, kind_lines = 1 };

struct tvertex {
    float x, y, u, v;
    uint32_t rgba;  // bytes R, G, B, A in memory order
    float snap;     // 1: sample the nearest texel (an unfiltered image on a linear page)
};

// A 2 x 2 linear map: rotation and scale, times the interface scale.
struct tmat {
    float a = 1, b = 0, c = 0, d = 1;
};

const char* vertsrc = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 col;
layout(location = 3) in float snap;
uniform vec2 canvas;
out vec2 fuv;
out vec4 fcol;
flat out float fsnap;
void main() {
    fuv = uv;
    fcol = col;
    fsnap = snap;
    gl_Position = vec4(pos.x * 2.0 / canvas.x - 1.0, 1.0 - pos.y * 2.0 / canvas.y, 0.0, 1.0);
}
)";

// Atlas pages filter linearly; unfiltered images snap to the texel centre instead, so both
// kinds share pages and batches. cutoff drops texels by their own alpha: 0.5 for mask
// blending, 0 under XOR (a transparent texel must not flip the canvas), -1 otherwise.
const char* fragsrc = R"(#version 330 core
in vec2 fuv;
in vec4 fcol;
flat in float fsnap;
uniform sampler2D tex;
uniform float cutoff;
out vec4 colour;
void main() {
    vec2 uv = fuv;
    if (fsnap > 0.5) {
        vec2 size = vec2(textureSize(tex, 0));
        uv = (floor(uv * size) + 0.5) / size;
    }
    vec4 t = texture(tex, uv);
    if (t.a <= cutoff) discard;
    colour = t * fcol;
}
)";

uint64_t nextid = 1;

// Mipmaps would bleed over neighbouring cells, and big frames would crowd a page.
bool ownsize(int32_t w, int32_t h, int32_t flags) {
    return (flags & img_mipmapped) || w > atlasmax || h > atlasmax;
}

}  // namespace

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
    SDL_Window* win = nullptr;
    std::string err;
    uint64_t id = nextid++;
    int32_t pageside = pagemax;
    int32_t maxtex = pagemax;  // largest texture side the card takes
    GLuint prog = 0, vao = 0, vbo = 0, ibo = 0;
    GLint ucanvas = -1, ucutoff = -1;
    std::vector<tglpage> pages;
    std::vector<GLuint> dead;  // textures of released images, deleted once no batch uses them
    std::vector<uint8_t> scratch;

    int32_t cw = 1, ch = 1;  // canvas size
    tglrect view;            // clipping rectangle, canvas pixels
    bool viewfull = true;    // the clipping rectangle follows the canvas size

    uint32_t rgba = 0xffffffffu;
    int32_t cr = 255, cg = 255, cb = 255;
    float alpha = 1;
    int32_t blend = 3;
    bool xorop = false, smooth = false;
    float angle = 0, sx = 1, sy = 1, ui = 1;
    tmat m;  // rotation and scale times ui

    std::vector<tvertex> verts;  // the batch
    GLuint btex = 0;
    int32_t bpage = -1;
    int32_t bkind = kind_tris;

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
    void quad(const tmat& mt, float px, float py, float x0, float y0, float x1, float y1,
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

tglimage::~tglimage() {
    if (auto s = st.lock()) s->freecells(*this);
}

// ---------------------------------------------------------------------------------------
// Setting up

namespace {

GLuint compile(GLenum kind, const char* src, std::string& err) {
    GLuint sh = glf.CreateShader(kind);
    glf.ShaderSource(sh, 1, &src, nullptr);
    glf.CompileShader(sh);
    GLint ok = 0;
    glf.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (ok) return sh;
    char log[512] = {};
    glf.GetShaderInfoLog(sh, sizeof log, nullptr, log);
    err = std::string("cannot build a shader: ") + log;
    glf.DeleteShader(sh);
    return 0;
}

}  // namespace

bool tglstate::init(SDL_Window* window) {
    win = window;
    SDL_GL_GetDrawableSize(win, &cw, &ch);
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    view = {0, 0, cw, ch};
    std::string missing;
    if (!glf.load(missing)) {
        err = "OpenGL 3.3 is missing " + missing;
        return false;
    }
    if (!buildprogram()) return false;
    buildbuffers();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxtex);
    pageside = std::min(pagemax, maxtex);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    // The canvas stays opaque: a window with see-through pixels would show the desktop.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    applyview();
    verts.reserve(maxverts);
    return true;
}

bool tglstate::buildprogram() {
    GLuint vs = compile(GL_VERTEX_SHADER, vertsrc, err);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragsrc, err);
    if (!fs) {
        glf.DeleteShader(vs);
        return false;
    }
    prog = glf.CreateProgram();
    glf.AttachShader(prog, vs);
    glf.AttachShader(prog, fs);
    glf.LinkProgram(prog);
    glf.DeleteShader(vs);
    glf.DeleteShader(fs);
    GLint ok = 0;
    glf.GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glf.GetProgramInfoLog(prog, sizeof log, nullptr, log);
        err = std::string("cannot link the shaders: ") + log;
        return false;
    }
    glf.UseProgram(prog);
    ucanvas = glf.GetUniformLocation(prog, "canvas");
    ucutoff = glf.GetUniformLocation(prog, "cutoff");
    glf.Uniform1i(glf.GetUniformLocation(prog, "tex"), 0);
    glf.ActiveTexture(GL_TEXTURE0);
    return true;
}

// Quads share one index buffer (0 1 2, 2 3 0 for every four vertices).
void tglstate::buildbuffers() {
    glf.GenVertexArrays(1, &vao);
    glf.BindVertexArray(vao);
    glf.GenBuffers(1, &vbo);
    glf.BindBuffer(GL_ARRAY_BUFFER, vbo);
    glf.GenBuffers(1, &ibo);
    glf.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    std::vector<uint16_t> idx(maxverts / 4 * 6);
    for (size_t q = 0; q < maxverts / 4; ++q) {
        uint16_t v = uint16_t(q * 4);
        uint16_t* i = &idx[q * 6];
        i[0] = v, i[1] = uint16_t(v + 1), i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2), i[4] = uint16_t(v + 3), i[5] = v;
    }
    glf.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(tvertex);
    glf.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glf.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glf.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    glf.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    for (GLuint a = 0; a < 4; ++a) glf.EnableVertexAttribArray(a);
}

tglstate::~tglstate() {
    if (!prog) return;
    for (tglpage& p : pages) glDeleteTextures(1, &p.tex);
    killdead();
    glf.DeleteBuffers(1, &vbo);
    glf.DeleteBuffers(1, &ibo);
    glf.DeleteVertexArrays(1, &vao);
    glf.DeleteProgram(prog);
}

// ---------------------------------------------------------------------------------------
// State and batches

void tglstate::remat() {
    float rad = angle * float(M_PI / 180.0);
    float c = std::cos(rad), s = std::sin(rad);
    m = {c * sx * ui, -s * sy * ui, s * sx * ui, c * sy * ui};
}

void tglstate::repack() {
    auto clamp = [](int32_t v) { return uint32_t(std::clamp(v, 0, 255)); };
    uint32_t a = uint32_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    rgba = clamp(cr) | clamp(cg) << 8 | clamp(cb) << 16 | a << 24;
}

// The scissor box is the clipping rectangle cut to the canvas (GL counts rows from the
// bottom); the GL viewport is always the whole canvas so coordinates stay canvas pixels.
void tglstate::applyview() {
    int32_t x0 = std::clamp(view.x, 0, cw), y0 = std::clamp(view.y, 0, ch);
    int32_t x1 = std::clamp(view.x + view.w, x0, cw), y1 = std::clamp(view.y + view.h, y0, ch);
    glViewport(0, 0, cw, ch);
    glScissor(x0, ch - y1, x1 - x0, y1 - y0);
    glf.Uniform2f(ucanvas, float(cw), float(ch));
}

void tglstate::applymode() {
    int32_t mode = xorop ? 0 : blend;
    if (mode == gmode) return;
    gmode = mode;
    float cutoff = -1;
    if (mode == 0) {
        glEnable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_XOR);
        cutoff = 0;
    } else {
        glDisable(GL_COLOR_LOGIC_OP);
    }
    if (mode <= 2) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    if (mode == 1) cutoff = 0.5f;
    if (mode == 3) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (mode == 4) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (mode == 5) glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glf.Uniform1f(ucutoff, cutoff);
}

void tglstate::flush() {
    if (verts.empty()) return;
    applymode();
    if (btex != gtex) {
        glBindTexture(GL_TEXTURE_2D, btex);
        gtex = btex;
    }
    glf.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(tvertex)), verts.data(),
                   GL_STREAM_DRAW);
    if (bkind == kind_lines) {
        if (gsmooth != int32_t(smooth)) {
            gsmooth = smooth;
            if (smooth) glEnable(GL_LINE_SMOOTH);
            else glDisable(GL_LINE_SMOOTH);
        }
        glf.DrawArrays(GL_LINES, 0, GLsizei(verts.size()));
    } else {
        glf.DrawElements(GL_TRIANGLES, GLsizei(verts.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    ++calls;
    verts.clear();
    killdead();
}

void tglstate::killdead() {
    if (!verts.empty() || dead.empty()) return;
    for (GLuint t : dead) {
        if (t == gtex) gtex = 0;
        glDeleteTextures(1, &t);
    }
    dead.clear();
}

// Makes room for n more vertices of this texture and kind, sending the batch when the new
// ones cannot join it.
void tglstate::batch(GLuint tex, int32_t page, int32_t kind, size_t n) {
    if (tex != btex || kind != bkind || verts.size() + n > maxverts) flush();
    btex = tex;
    bpage = page;
    bkind = kind;
}

// Rectangles and lines sample the white cell of the batch's page, so they join a batch of
// sprites from the same page.
int32_t tglstate::whitepage() {
    if (bpage >= 0 && pages[size_t(bpage)].tex == btex) return bpage;
    if (pages.empty()) return newpage();
    return 0;
}

void tglstate::quad(const tmat& mt, float px, float py, float x0, float y0, float x1, float y1,
                    float u0, float v0, float u1, float v1, float snap) {
    size_t at = verts.size();
    verts.resize(at + 4);
    tvertex* v = &verts[at];
    px *= ui;
    py *= ui;
    auto put = [&](tvertex& o, float lx, float ly, float u, float w) {
        o = {px + mt.a * lx + mt.b * ly, py + mt.c * lx + mt.d * ly, u, w, rgba, snap};
    };
    put(v[0], x0, y0, u0, v0);
    put(v[1], x1, y0, u1, v0);
    put(v[2], x1, y1, u1, v1);
    put(v[3], x0, y1, u0, v1);
}

// ---------------------------------------------------------------------------------------
// Images on the card

int32_t tglstate::newpage() {
    flush();
    tglpage p(pageside);
    glGenTextures(1, &p.tex);
    glBindTexture(GL_TEXTURE_2D, p.tex);
    gtex = p.tex;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageside, pageside, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    tglrect white;
    p.pack.alloc(whiteside, whiteside, white);
    std::vector<uint8_t> px(whiteside * whiteside * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, white.x, white.y, whiteside, whiteside, GL_RGBA,
                    GL_UNSIGNED_BYTE, px.data());
    p.wu = (float(white.x) + whiteside / 2.0f) / float(pageside);
    p.wv = (float(white.y) + whiteside / 2.0f) / float(pageside);
    pages.push_back(std::move(p));
    return int32_t(pages.size() - 1);
}

tglimage* tglstate::ours(timgdata& img) const {
    if (!img.backend || !std::get_deleter<tglimagedeleter>(img.backend)) return nullptr;
    auto* rec = static_cast<tglimage*>(img.backend.get());
    return rec->owner == id ? rec : nullptr;
}

// The image's record, made or refreshed so that the card holds its current pixels.
tglimage* tglstate::record(timgdata& img) {
    tglimage* rec = ours(img);
    if (rec && rec->version == img.version) return rec;
    if (img.frames <= 0 || img.w <= 0 || img.h <= 0) return nullptr;
    // Batched draws must still see the pixels they were queued with.
    flush();
    if (!rec) {
        auto fresh = std::make_unique<tglimage>();
        fresh->owner = id;
        fresh->st = weak_from_this();
        rec = fresh.get();
        img.backend = std::shared_ptr<void>(fresh.release(), tglimagedeleter{});
    }
    const int32_t looks = img_filtered | img_mipmapped;
    bool relayout = rec->cells.size() != size_t(img.frames) || rec->w != img.w ||
                    rec->h != img.h || (rec->flags & looks) != (img.flags & looks);
    if (relayout) {
        freecells(*rec);
        place(*rec, img);
    }
    for (int32_t f = 0; f < img.frames; ++f) upload(rec->cells[size_t(f)], img, f);
    rec->version = img.version;
    rec->w = img.w;
    rec->h = img.h;
    rec->flags = img.flags;
    return rec;
}

// Finds room for every frame: a texture of its own, or a cell on an atlas page, preferring
// the page of the frame before so an image stays together.
void tglstate::place(tglimage& rec, const timgdata& img) {
    rec.cells.assign(size_t(img.frames), tglcell{});
    bool own = ownsize(img.w, img.h, img.flags);
    bool filtered = img.flags & img_filtered;
    if (img.w > maxtex || img.h > maxtex) return;
    int32_t last = -1;
    for (tglcell& c : rec.cells) {
        if (own) {
            glGenTextures(1, &c.tex);
            glBindTexture(GL_TEXTURE_2D, c.tex);
            gtex = c.tex;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            bool mip = img.flags & img_mipmapped;
            GLint mag = filtered ? GL_LINEAR : GL_NEAREST;
            GLint min = !mip ? mag : filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            c.u1 = c.v1 = 1;
            continue;
        }
        auto fits = [&](int32_t p) {
            tglpage& pg = pages[size_t(p)];
            return pg.pack.alloc(img.w + 2 * pad, img.h + 2 * pad, c.slot);
        };
        int32_t at = -1;
        if (last >= 0 && fits(last)) at = last;
        for (int32_t p = 0; at < 0 && p < int32_t(pages.size()); ++p)
            if (p != last && fits(p)) at = p;
        if (at < 0 && fits(newpage())) at = int32_t(pages.size() - 1);
        if (at < 0) continue;
        last = at;
        c.page = at;
        c.tex = pages[size_t(at)].tex;
        float side = float(pageside);
        c.u0 = float(c.slot.x + pad) / side;
        c.v0 = float(c.slot.y + pad) / side;
        c.u1 = float(c.slot.x + pad + img.w) / side;
        c.v1 = float(c.slot.y + pad + img.h) / side;
        c.snap = filtered ? 0 : 1;
    }
}

// A frame's pixels as the card should get them: missing rows read as transparent, and a
// masked image loses its pure black.
const uint8_t* tglstate::framepixels(const timgdata& img, int32_t frame) {
    size_t n = size_t(img.w) * size_t(img.h) * 4;
    const std::vector<uint8_t>* src = size_t(frame) < img.pix.size() ? &img.pix[size_t(frame)] : nullptr;
    bool masked = img.flags & img_masked;
    if (src && src->size() >= n && !masked) return src->data();
    scratch.assign(n, 0);
    if (src) std::memcpy(scratch.data(), src->data(), std::min(n, src->size()));
    if (masked)
        for (size_t i = 0; i < n; i += 4)
            if ((scratch[i] | scratch[i + 1] | scratch[i + 2]) == 0) scratch[i + 3] = 0;
    return scratch.data();
}

// Atlas cells get a copy of the frame's outer pixels around it, so filtering at the frame's
// edge never picks up a neighbour.
void tglstate::upload(tglcell& cell, const timgdata& img, int32_t frame) {
    if (!cell.tex) return;
    const uint8_t* px = framepixels(img, frame);
    glBindTexture(GL_TEXTURE_2D, cell.tex);
    gtex = cell.tex;
    if (cell.page < 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, px);
        if (img.flags & img_mipmapped) glf.GenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    int32_t bw = img.w + 2 * pad, bh = img.h + 2 * pad;
    std::vector<uint8_t> border(size_t(bw) * size_t(bh) * 4);
    for (int32_t y = 0; y < bh; ++y) {
        int32_t sy = std::clamp(y - pad, 0, img.h - 1);
        for (int32_t x = 0; x < bw; ++x) {
            int32_t sx = std::clamp(x - pad, 0, img.w - 1);
            std::memcpy(&border[(size_t(y) * bw + x) * 4], px + (size_t(sy) * img.w + sx) * 4, 4);
        }
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell.slot.x, cell.slot.y, bw, bh, GL_RGBA,
                    GL_UNSIGNED_BYTE, border.data());
}

void tglstate::freecells(tglimage& rec) {
    for (tglcell& c : rec.cells) {
        if (c.page >= 0) pages[size_t(c.page)].pack.release(c.slot);
        else if (c.tex) dead.push_back(c.tex);
    }
    rec.cells.clear();
    rec.w = rec.h = 0;
    killdead();
}

// The frame to draw, uploaded; null when there is nothing to draw.
const tglcell* tglstate::cell(const timage& img, int32_t frame) {
    if (!img || frame < 0 || frame >= img->frames) return nullptr;
    tglimage* rec = record(*img);
    if (!rec || size_t(frame) >= rec->cells.size()) return nullptr;
    const tglcell& c = rec->cells[size_t(frame)];
    return c.tex ? &c : nullptr;
}

// ---------------------------------------------------------------------------------------
// Drawing

// The source rectangle is cut to the frame so that no neighbouring atlas cell shows; the
// handle is in source pixels, stretched with the picture.
void tglstate::drawpart(const timgdata& img, const tglcell& c, float x, float y, float w,
                        float h, float srcx, float srcy, float srcw, float srch, float hx,
                        float hy) {
    if (!(srcw > 0) || !(srch > 0)) return;
    float kx = w / srcw, ky = h / srch;
    float s0 = std::max(srcx, 0.0f), s1 = std::min(srcx + srcw, float(img.w));
    float t0 = std::max(srcy, 0.0f), t1 = std::min(srcy + srch, float(img.h));
    if (!(s1 > s0) || !(t1 > t0)) return;
    float du = (c.u1 - c.u0) / float(img.w), dv = (c.v1 - c.v0) / float(img.h);
    batch(c.tex, c.page, kind_tris, 4);
    quad(m, x, y, (s0 - srcx - hx) * kx, (t0 - srcy - hy) * ky, (s1 - srcx - hx) * kx,
         (t1 - srcy - hy) * ky, c.u0 + s0 * du, c.v0 + t0 * dv, c.u0 + s1 * du, c.v0 + t1 * dv,
         c.snap);
}

// Copies on a grid through (x, y) minus the handle, covering the clipping rectangle; the
// rotation and scale do not apply, the interface scale does.
void tglstate::tile(const timgdata& img, const tglcell& c, float x, float y) {
    if (!(ui > 0) || view.w <= 0 || view.h <= 0) return;
    float fw = float(img.w), fh = float(img.h);
    float vx0 = float(view.x) / ui, vy0 = float(view.y) / ui;
    float vx1 = float(view.x + view.w) / ui, vy1 = float(view.y + view.h) / ui;
    float px = x - img.hx, py = y - img.hy;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    float ox = px - std::ceil((px - vx0) / fw) * fw;
    float oy = py - std::ceil((py - vy0) / fh) * fh;
    int64_t nx = int64_t(std::ceil((vx1 - ox) / fw)), ny = int64_t(std::ceil((vy1 - oy) / fh));
    if (nx <= 0 || ny <= 0 || nx * ny > maxtiles) return;
    const tmat flat{ui, 0, 0, ui};
    for (int64_t j = 0; j < ny; ++j) {
        for (int64_t i = 0; i < nx; ++i) {
            batch(c.tex, c.page, kind_tris, 4);
            quad(flat, ox + float(i) * fw, oy + float(j) * fh, 0, 0, fw, fh, c.u0, c.v0, c.u1,
                 c.v1, c.snap);
        }
    }
}

// ---------------------------------------------------------------------------------------
// tglrenderer

void tglrenderer::setattributes() {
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

tglrenderer::tglrenderer(SDL_Window* window) : st(std::make_shared<tglstate>()) {
    if (!window) st->err = "no window";
    else st->init(window);
}

tglrenderer::~tglrenderer() = default;

const std::string& tglrenderer::error() const { return st->err; }

int64_t tglrenderer::drawcalls() const { return st->calls; }

void tglrenderer::flush() {
    if (st->err.empty()) st->flush();
}

void tglrenderer::resize(int32_t w, int32_t h) {
    if (!st->err.empty()) return;
    st->flush();
    tglstate& s = *st;
    s.cw = std::max(w, 1);
    s.ch = std::max(h, 1);
    if (s.viewfull) s.view = {0, 0, s.cw, s.ch};
    s.applyview();
}

void tglrenderer::gfx_colour(int32_t r, int32_t g, int32_t b) {
    st->cr = r, st->cg = g, st->cb = b;
    st->repack();
}

void tglrenderer::gfx_alpha(float a) {
    st->alpha = a;
    st->repack();
}

void tglrenderer::gfx_blend(int32_t mode) {
    if (mode < 1 || mode > 5 || mode == st->blend) return;
    st->flush();
    st->blend = mode;
}

void tglrenderer::gfx_transform(float angle, float sx, float sy) {
    st->angle = angle, st->sx = sx, st->sy = sy;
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
    tglrect v{x, y, std::max(w, 0), std::max(h, 0)};
    if (v.x == s.view.x && v.y == s.view.y && v.w == s.view.w && v.h == s.view.h) return;
    if (!s.err.empty()) return;
    s.flush();
    s.view = v;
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
    if (st->bkind == kind_lines) st->flush();
    st->smooth = on;
}

void tglrenderer::gfx_clear() {
    if (!st->err.empty()) return;
    st->flush();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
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
    st->batch(c->tex, c->page, kind_tris, 4);
    float w = float(img->w), h = float(img->h);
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
    int32_t p = s.whitepage();
    const tglpage& pg = s.pages[size_t(p)];
    s.batch(pg.tex, p, kind_tris, 4);
    s.quad(s.m, x, y, 0, 0, w, h, pg.wu, pg.wv, pg.wu, pg.wv, 0);
}

// Ends sit on pixel centres so that a line along a row of whole coordinates lights that row.
void tglrenderer::gfx_line(float x1, float y1, float x2, float y2) {
    if (!st->err.empty()) return;
    tglstate& s = *st;
    int32_t p = s.whitepage();
    const tglpage& pg = s.pages[size_t(p)];
    s.batch(pg.tex, p, kind_lines, 2);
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
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * row], &flipped[size_t(h - 1 - y) * row], row);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

void tglrenderer::img_release(timgdata& img) {
    if (img.backend && std::get_deleter<tglimagedeleter>(img.backend)) img.backend.reset();
}
