// The drawing layer's GL setup, drawing state and batches.
#include "platform/glstate.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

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

}  // namespace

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
    id = nextid++;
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
    const GLsizei stride = sizeof(tglvertex);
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
// bottom); the GL viewport is always the whole canvas so coordinates stay canvas pixels. The
// canvas hangs from the window's top left corner, also while the window and the canvas
// disagree about their size during a resize.
void tglstate::applyview() {
    int32_t dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(win, &dw, &dh);
    base = dh - ch;
    int32_t x0 = std::clamp(view.x, 0, cw), y0 = std::clamp(view.y, 0, ch);
    int32_t x1 = std::clamp(view.x + view.w, x0, cw), y1 = std::clamp(view.y + view.h, y0, ch);
    glViewport(0, base, cw, ch);
    glScissor(x0, base + ch - y1, x1 - x0, y1 - y0);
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
    glf.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(tglvertex)), verts.data(),
                   GL_STREAM_DRAW);
    if (bkind == glkind_lines) {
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

void tglstate::quad(const tglmat& mt, float px, float py, float x0, float y0, float x1, float y1,
                    float u0, float v0, float u1, float v1, float snap) {
    size_t at = verts.size();
    verts.resize(at + 4);
    tglvertex* v = &verts[at];
    px *= ui;
    py *= ui;
    auto put = [&](tglvertex& o, float lx, float ly, float u, float w) {
        o = {px + mt.a * lx + mt.b * ly, py + mt.c * lx + mt.d * ly, u, w, rgba, snap};
    };
    put(v[0], x0, y0, u0, v0);
    put(v[1], x1, y0, u1, v0);
    put(v[2], x1, y1, u1, v1);
    put(v[3], x0, y1, u0, v1);
}
