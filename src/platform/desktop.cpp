// The desktop backend: construction, drawing and sound forwarding, gadgets.
#include "platform/desktop.hpp"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/desktop_backend.hpp"
#include "platform/desktop_text.hpp"

namespace {

// Checks once that OpenGL contexts can be made, so that a machine without them fails at
// start with a reason instead of later with a black window.
bool probegl(std::string& error) {
    tglrenderer::setattributes();
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        error = std::string("cannot open an OpenGL window: ") + SDL_GetError();
        return false;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) error = std::string("cannot open an OpenGL context: ") + SDL_GetError();
    if (c) SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    return c != nullptr;
}

// SDL falls back to its invisible offscreen driver when no display answers; the game then
// would run unseen. That driver is taken only when asked for by name (as the tests do).
bool realdisplay(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!invisible || (asked && *asked)) return true;
    const char* display = SDL_getenv("DISPLAY");
    error = std::string("cannot open a display: ") +
            (display && *display ? "no X11 or Wayland display answers" : "DISPLAY is not set");
    return false;
}

}  // namespace

std::unique_ptr<tplatform> desktop_create(int argc, char** argv, std::string& error) {
    // Closing the main window is the game's decision (it saves first), never SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    if (!realdisplay(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (!probegl(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The game formats and parses numbers itself and needs the "C" locale's decimal point.
    static bool gtktried = false, gtkok = false;
    if (!gtktried) {
        gtktried = true;
        gtk_disable_setlocale();
        gtkok = gtk_init_check(&argc, &argv);
    }
    return std::make_unique<tdesktop>(gtkok);
}

tdesktop::tdesktop(bool gtk) : gtkok(gtk) {}

tdesktop::~tdesktop() {
    while (!recs.empty()) freerec(recs.begin()->first);
    closesdl();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// ---- drawing and sound: forwarded ------------------------------------------------------

void tdesktop::gfx_colour(int32_t r, int32_t g, int32_t b) { if (gfx) gfx->gfx_colour(r, g, b); }
void tdesktop::gfx_alpha(float a) { if (gfx) gfx->gfx_alpha(a); }
void tdesktop::gfx_blend(int32_t mode) { if (gfx) gfx->gfx_blend(mode); }
void tdesktop::gfx_transform(float angle, float sx, float sy) { if (gfx) gfx->gfx_transform(angle, sx, sy); }
void tdesktop::gfx_rotation(float angle) { if (gfx) gfx->gfx_rotation(angle); }
void tdesktop::gfx_scale(float sx, float sy) { if (gfx) gfx->gfx_scale(sx, sy); }
void tdesktop::gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) { if (gfx) gfx->gfx_viewport(x, y, w, h); }
void tdesktop::gfx_uiscale(float f) { if (gfx) gfx->gfx_uiscale(f); }
void tdesktop::gfx_xor(bool on) { if (gfx) gfx->gfx_xor(on); }
void tdesktop::gfx_linesmooth(bool on) { if (gfx) gfx->gfx_linesmooth(on); }
void tdesktop::gfx_clear() { if (gfx) gfx->gfx_clear(); }
void tdesktop::gfx_present() { if (gfx) gfx->gfx_present(); }
void tdesktop::gfx_image(const timage& img, float x, float y, int32_t frame) {
    if (gfx) gfx->gfx_image(img, x, y, frame);
}
void tdesktop::gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                              float sy, float sw, float sh, float hx, float hy, int32_t frame) {
    if (gfx) gfx->gfx_image_part(img, x, y, w, h, sx, sy, sw, sh, hx, hy, frame);
}
void tdesktop::gfx_tile(const timage& img, float x, float y, int32_t frame) {
    if (gfx) gfx->gfx_tile(img, x, y, frame);
}
void tdesktop::gfx_rect(float x, float y, float w, float h) { if (gfx) gfx->gfx_rect(x, y, w, h); }
void tdesktop::gfx_line(float x1, float y1, float x2, float y2) { if (gfx) gfx->gfx_line(x1, y1, x2, y2); }
std::vector<uint8_t> tdesktop::gfx_readpixels(int32_t& w, int32_t& h) {
    if (gfx) return gfx->gfx_readpixels(w, h);
    w = h = 0;
    return {};
}
void tdesktop::img_release(timgdata& img) { if (gfx) gfx->img_release(img); }

std::vector<std::string> tdesktop::snd_drivers() { return audio.snd_drivers(); }
int32_t tdesktop::snd_driver(const std::string& name) { return audio.snd_driver(name); }
tchannel tdesktop::snd_channel() { return audio.snd_channel(); }
void tdesktop::snd_cue(const tsound& s, tchannel c) { audio.snd_cue(s, c); }
void tdesktop::chn_volume(tchannel c, float v) { audio.chn_volume(c, v); }
void tdesktop::chn_pan(tchannel c, float p) { audio.chn_pan(c, p); }
void tdesktop::chn_depth(tchannel c, float d) { audio.chn_depth(c, d); }
void tdesktop::chn_rate(tchannel c, float r) { audio.chn_rate(c, r); }
void tdesktop::chn_resume(tchannel c) { audio.chn_resume(c); }
void tdesktop::chn_stop(tchannel c) { audio.chn_stop(c); }
int32_t tdesktop::chn_playing(tchannel c) { return audio.chn_playing(c); }

// ---- gadget records -------------------------------------------------------------------

tgadgetrec* tdesktop::rec(tgadget g) {
    auto it = recs.find(g);
    return it == recs.end() ? nullptr : it->second.get();
}

tgadgetrec& tdesktop::newrec(tgkind kind, tgadget parent, int32_t x, int32_t y, int32_t w,
                             int32_t h, int32_t style, const std::string& text) {
    auto r = std::make_unique<tgadgetrec>();
    r->kind = kind;
    r->handle = nexthandle++;
    r->parent = rec(parent) ? parent : 0;
    r->style = style;
    r->x = x;
    r->y = y;
    r->w = std::max(w, 0);
    r->h = std::max(h, 0);
    r->text = text;
    r->host = this;
    if (kind == tgkind::window) r->shown = !(style & win_hidden);
    tgadgetrec& ref = *r;
    recs[ref.handle] = std::move(r);
    if (tgadgetrec* p = rec(ref.parent)) p->kids.push_back(ref.handle);
    rebase(ref);
    return ref;
}

void tdesktop::clientsize(const tgadgetrec& r, int32_t& w, int32_t& h) {
    w = r.clientw();
    h = std::max(0, r.clienth());
}

// The rectangle the gadget has now becomes the base its layout rule scales from.
void tdesktop::rebase(tgadgetrec& r) {
    r.layout.base = {r.x, r.y, r.w, r.h};
    if (tgadgetrec* p = rec(r.parent)) clientsize(*p, r.layout.basew, r.layout.baseh);
}

tgadget tdesktop::makegadget(tgkind kind, const std::string& text, int32_t x, int32_t y,
                             int32_t w, int32_t h, tgadget parent, int32_t style) {
    tgadgetrec& r = newrec(kind, parent, x, y, w, h, style, text);
    tgadgetrec* p = rec(r.parent);
    if (gtkok && p && !p->sdl) gtk_makegadget(r, *p);
    return r.handle;
}

bool tdesktop::makesdlwindow(tgadgetrec& r) {
    tglrenderer::setattributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (r.style & win_resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!(r.style & win_titlebar)) flags |= SDL_WINDOW_BORDERLESS;
    flags |= r.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    sdlwin = SDL_CreateWindow(latin1_to_utf8(r.text).c_str(), r.x, r.y, std::max(r.w, 1),
                              std::max(r.h, 1), flags);
    if (!sdlwin) return false;
    glctx = SDL_GL_CreateContext(sdlwin);
    if (!glctx) {
        SDL_DestroyWindow(sdlwin);
        sdlwin = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(sdlwin, glctx);
    SDL_GL_SetSwapInterval(1);
    gfx = std::make_unique<tglrenderer>(sdlwin);
    if (!gfx->error().empty()) std::fprintf(stderr, "sandreef: %s\n", gfx->error().c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlwin, &info) && info.subsystem == SDL_SYSWM_X11)
        xfd = ConnectionNumber(info.info.x11.display);
    SDL_StartTextInput();
    r.sdl = true;
    mainwin = r.handle;
    return true;
}

void tdesktop::closesdl() {
    gfx.reset();
    if (glctx) SDL_GL_DeleteContext(glctx);
    if (sdlwin) SDL_DestroyWindow(sdlwin);
    glctx = nullptr;
    sdlwin = nullptr;
    xfd = -1;
    mainwin = canvas = 0;
}

tgadget tdesktop::gui_window(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h,
                             tgadget parent, int32_t style) {
    tgadgetrec& r = newrec(tgkind::window, parent, x, y, w, h, style, title);
    if (!r.parent && !sdlwin) {
        if (!makesdlwindow(r)) std::fprintf(stderr, "sandreef: cannot open the window: %s\n", SDL_GetError());
    } else if (gtkok) {
        tgadgetrec* p = rec(r.parent);
        unsigned long owner = 0;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (p && p->sdl && sdlwin && SDL_GetWindowWMInfo(sdlwin, &info) && info.subsystem == SDL_SYSWM_X11)
            owner = info.info.x11.window;
        gtk_makewindow(r, p && p->kind == tgkind::window && !p->sdl ? p : nullptr, owner);
    }
    return r.handle;
}

tgadget tdesktop::gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style) {
    tgadgetrec& r = newrec(tgkind::canvas, parent, x, y, w, h, style, "");
    // Only the main window has an OpenGL surface; a canvas elsewhere keeps its record only.
    if (r.parent == mainwin && mainwin && !canvas) {
        r.sdl = true;
        canvas = r.handle;
        if (gfx) gfx->resize(r.w, r.h);
    }
    return r.handle;
}

tgadget tdesktop::gui_button(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                             tgadget parent, int32_t style) {
    return makegadget(tgkind::button, text, x, y, w, h, parent, style);
}
tgadget tdesktop::gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return makegadget(tgkind::panel, "", x, y, w, h, parent, style);
}
tgadget tdesktop::gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                            tgadget parent, int32_t style) {
    return makegadget(tgkind::label, text, x, y, w, h, parent, style);
}
tgadget tdesktop::gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    tgadget g = makegadget(tgkind::slider, "", x, y, w, h, parent, style);
    gtk_applyrange(*rec(g));
    return g;
}
tgadget tdesktop::gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return makegadget(tgkind::textfield, "", x, y, w, h, parent, style);
}
tgadget tdesktop::gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return makegadget(tgkind::combo, "", x, y, w, h, parent, style);
}

void tdesktop::freerec(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    for (tgadget kid : std::vector<tgadget>(r->kids)) freerec(kid);
    if (tgadgetrec* p = rec(r->parent)) std::erase(p->kids, g);
    gtk_unmake(*r);
    if (g == canvas) canvas = 0;
    if (g == mainwin) closesdl();
    queue.remove(ev_gadgetpaint, g);
    recs.erase(g);
}

void tdesktop::gui_free(tgadget g) { freerec(g); }

// ---- geometry -------------------------------------------------------------------------

// Shows a changed rectangle: on screen, and in the children laid out inside it.
void tdesktop::placed(tgadgetrec& r) {
    if (r.handle == mainwin && sdlwin) {
        SDL_SetWindowPosition(sdlwin, r.x, r.y);
        SDL_SetWindowSize(sdlwin, std::max(r.w, 1), std::max(r.h, 1));
    } else if (r.handle == canvas && gfx) {
        gfx->resize(r.w, r.h);
    } else {
        gtk_place(r);
    }
    relayout(r);
}

void tdesktop::relayout(tgadgetrec& parent) {
    int32_t pw = 0, ph = 0;
    clientsize(parent, pw, ph);
    for (tgadget kid : parent.kids) {
        tgadgetrec* k = rec(kid);
        if (!k || k->kind == tgkind::window) continue;
        trect n = layout_apply(k->layout, pw, ph);
        if (n.x == k->x && n.y == k->y && n.w == k->w && n.h == k->h) continue;
        k->x = n.x;
        k->y = n.y;
        k->w = n.w;
        k->h = n.h;
        placed(*k);
    }
}

void tdesktop::gtk_resized(tgadgetrec& win) { relayout(win); }

void tdesktop::gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->x = x;
    r->y = y;
    r->w = std::max(w, 0);
    r->h = std::max(h, 0);
    rebase(*r);
    placed(*r);
}

void tdesktop::gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->layout.left = left;
    r->layout.right = right;
    r->layout.top = top;
    r->layout.bottom = bottom;
    rebase(*r);
}

void tdesktop::gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    x = y = w = h = 0;
    if (tgadgetrec* r = rec(g)) {
        x = r->x;
        y = r->y;
        w = r->w;
        h = r->h;
    }
}

void tdesktop::gui_clientsize(tgadget g, int32_t& w, int32_t& h) {
    w = h = 0;
    if (tgadgetrec* r = rec(g)) clientsize(*r, w, h);
}

void tdesktop::gui_minsize(tgadget g, int32_t w, int32_t h) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->minw = std::max(w, 0);
    r->minh = std::max(h, 0);
    if (g == mainwin && sdlwin) SDL_SetWindowMinimumSize(sdlwin, std::max(w, 1), std::max(h, 1));
    else gtk_applyminsize(*r);
}

void tdesktop::gui_maximize(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    if (g == mainwin && sdlwin) SDL_MaximizeWindow(sdlwin);
    else gtk_maximize(*r);
}

void tdesktop::gui_graphics(tgadget g, int32_t& w, int32_t& h) {
    w = h = 0;
    tgadgetrec* r = rec(g);
    if (!r) return;
    w = r->w;
    h = r->h;
    if (g == canvas && sdlwin) {
        SDL_GL_MakeCurrent(sdlwin, glctx);
        if (gfx) gfx->resize(w, h);
    }
}

// ---- visibility and focus -------------------------------------------------------------

void tdesktop::gui_show(tgadget g, bool on) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->shown = on;
    if (g == mainwin && sdlwin) on ? SDL_ShowWindow(sdlwin) : SDL_HideWindow(sdlwin);
    else gtk_applyshown(*r);
}

int32_t tdesktop::gui_hidden(tgadget g) {
    // A gadget is hidden with its window; a window is hidden only by itself.
    for (tgadgetrec* r = rec(g); r; r = r->kind == tgkind::window ? nullptr : rec(r->parent))
        if (!r->shown) return 1;
    return 0;
}

void tdesktop::gui_enable(tgadget g, bool on) {
    if (tgadgetrec* r = rec(g)) {
        r->enabled = on;
        gtk_applyenabled(*r);
    }
}

void tdesktop::gui_focus(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    if (g == mainwin && sdlwin) {
        SDL_RaiseWindow(sdlwin);
    } else if (g == canvas && sdlwin) {
        // Keys go to the canvas without raising the main window over the options panel.
        if (SDL_GetWindowFlags(sdlwin) & SDL_WINDOW_SHOWN) SDL_SetWindowInputFocus(sdlwin);
    } else {
        gtk_focus(*r);
    }
}

void tdesktop::gui_redraw(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    if (r->kind == tgkind::canvas) {
        if (!queue.contains(ev_gadgetpaint, g)) push(ev_gadgetpaint, g);
    } else {
        gtk_redraw(*r);
    }
}

// ---- texts, states, values ------------------------------------------------------------

void tdesktop::gui_settext(tgadget g, const std::string& text) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->text = text;
    if (g == mainwin && sdlwin) SDL_SetWindowTitle(sdlwin, latin1_to_utf8(text).c_str());
    else gtk_applytext(*r);
}

std::string tdesktop::gui_gettext(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return "";
    if (r->kind == tgkind::combo)
        return r->selected >= 0 && r->selected < static_cast<int32_t>(r->items.size()) ? r->items[r->selected] : "";
    return r->text;
}

void tdesktop::gui_tooltip(tgadget g, const std::string& text) {
    if (tgadgetrec* r = rec(g)) {
        r->tooltip = text;
        gtk_applytooltip(*r);
    }
}

void tdesktop::gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    if (tgadgetrec* rr = rec(g)) {
        rr->hascolour = true;
        rr->colour[0] = std::clamp(r, 0, 255);
        rr->colour[1] = std::clamp(gg, 0, 255);
        rr->colour[2] = std::clamp(b, 0, 255);
        gtk_applycolours(*rr);
    }
}

void tdesktop::gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    if (tgadgetrec* rr = rec(g)) {
        rr->hastextcolour = true;
        rr->textcolour[0] = std::clamp(r, 0, 255);
        rr->textcolour[1] = std::clamp(gg, 0, 255);
        rr->textcolour[2] = std::clamp(b, 0, 255);
        gtk_applycolours(*rr);
    }
}

void tdesktop::gui_pixmap(tgadget g, const std::string& path, int32_t flags) {
    if (tgadgetrec* r = rec(g)) {
        r->pixmap = img_load(path);
        r->pixflags = flags;
        gtk_applypixmap(*r);
    }
}

void tdesktop::gui_setstate(tgadget g, int32_t state) {
    if (tgadgetrec* r = rec(g)) {
        r->state = state;
        gtk_applystate(*r);
        r->state = state;  // a radio group may have cleared it while the widget followed
    }
}

int32_t tdesktop::gui_state(tgadget g) {
    tgadgetrec* r = rec(g);
    return r ? r->state : 0;
}

void tdesktop::gui_additem(tgadget g, const std::string& text) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->items.push_back(text);
    gtk_applyitems(*r);
}

int32_t tdesktop::gui_itemcount(tgadget g) {
    tgadgetrec* r = rec(g);
    return r ? static_cast<int32_t>(r->items.size()) : 0;
}

std::string tdesktop::gui_itemtext(tgadget g, int32_t index) {
    tgadgetrec* r = rec(g);
    if (!r || index < 0 || index >= static_cast<int32_t>(r->items.size())) return "";
    return r->items[index];
}

void tdesktop::gui_selectitem(tgadget g, int32_t index) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->selected = index >= 0 && index < static_cast<int32_t>(r->items.size()) ? index : -1;
    gtk_applyselected(*r);
}

int32_t tdesktop::gui_selecteditem(tgadget g) {
    tgadgetrec* r = rec(g);
    return r ? r->selected : -1;
}

namespace {

// The highest position a slider can take, as the widget allows it.
int32_t slidermax(const tgadgetrec& r) {
    return r.style >= 4 ? std::max(0, r.total - 1) : std::max(0, r.total - r.visible);
}

}  // namespace

void tdesktop::gui_range(tgadget g, int32_t visible, int32_t total) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->visible = std::max(visible, 0);
    r->total = std::max(total, 0);
    r->value = std::clamp(r->value, 0, slidermax(*r));
    gtk_applyrange(*r);
}

void tdesktop::gui_value(tgadget g, int32_t pos) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->value = std::clamp(pos, 0, slidermax(*r));
    gtk_applyrange(*r);
}

int32_t tdesktop::gui_getvalue(tgadget g) {
    tgadgetrec* r = rec(g);
    return r ? r->value : 0;
}

void tdesktop::gui_statustext(tgadget g, const std::string& text) {
    if (tgadgetrec* r = rec(g)) {
        r->status = text;
        gtk_applystatus(*r);
    }
}

void tdesktop::gui_settitle(const std::string& title) {
    apptitle = title;
    g_set_application_name(latin1_to_utf8(title).c_str());
}
