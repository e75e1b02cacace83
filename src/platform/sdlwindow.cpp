// The desktop's main window: opening it with its OpenGL context, and showing its records.
#include "platform/sdlwindow.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>

#include "platform/desktop_text.hpp"
#include "platform/platform.hpp"

// drawing refers to the backend's gfx pointer, so open and close set what the drawing functions
// reach; pads ask for the input source at each pad event, so they follow the canvas as it comes
// and goes.
tsdlwindow::tsdlwindow(tgadgets& g, tevents& e, tgfx*& d) : gadgets(g), events(e), drawing(d) {
    pads.source = [this] { return inputsource(); };
}

tsdlwindow::~tsdlwindow() {
    // Controllers are closed before the window and its context.
    for (const auto& [id, c] : controllers) SDL_GameControllerClose(c);
    close();
}

bool tsdlwindow::claims(const tgadgetrec& r) const {
    // One top-level window only: the first without a parent, and only while none is open.
    if (r.kind == tgadgetkind::window) return !r.parent && !win;
    // Only the main window has an OpenGL surface; a canvas elsewhere keeps its record only.
    return r.kind == tgadgetkind::canvas && mainwin && r.parent == mainwin && !canvas;
}

bool tsdlwindow::open(tgadgetrec& r) {
    tglrenderer::setattributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (r.style & win_resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!(r.style & win_titlebar)) flags |= SDL_WINDOW_BORDERLESS;
    flags |= r.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Sizes are kept at least 1, so a zero-sized record still gets a window.
    win = SDL_CreateWindow(latin1_to_utf8(r.text).c_str(), r.x, r.y, std::max(r.w, 1),
                           std::max(r.h, 1), flags);
    if (!win) return false;
    glctx = SDL_GL_CreateContext(win);
    // On failure the window goes too, leaving win null so a later top-level window can still be
    // claimed.
    if (!glctx) {
        SDL_DestroyWindow(win);
        win = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(win, glctx);
    // Buffer swaps wait for the display's refresh.
    SDL_GL_SetSwapInterval(1);
    gfx = std::make_unique<tglrenderer>(win);
    // A renderer error is reported but the window stays open.
    if (!gfx->error().empty()) std::fprintf(stderr, "sandreef: %s\n", gfx->error().c_str());
    drawing = gfx.get();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The X socket is known only under X11; elsewhere xfd stays -1.
    if (SDL_GetWindowWMInfo(win, &info) && info.subsystem == SDL_SYSWM_X11)
        xfd = ConnectionNumber(info.info.x11.display);
    // Needed for sdltext to receive typed characters.
    SDL_StartTextInput();
    // Set last, so a failed open leaves no main window and input has no source.
    mainwin = r.handle;
    return true;
}

void tsdlwindow::close() {
    // The drawing pointer is cleared first so no drawing call reaches the renderer being freed,
    // and the renderer goes before its context; with nothing open every step does nothing.
    drawing = nullptr;
    gfx.reset();
    if (glctx) SDL_GL_DeleteContext(glctx);
    if (win) SDL_DestroyWindow(win);
    glctx = nullptr;
    win = nullptr;
    xfd = -1;
    mainwin = canvas = 0;
}

unsigned long tsdlwindow::xwindow() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (win && SDL_GetWindowWMInfo(win, &info) && info.subsystem == SDL_SYSWM_X11)
        return info.info.x11.window;
    return 0;
}

void tsdlwindow::made(tgadgetrec& r) {
    if (r.kind == tgadgetkind::window) {
        if (!open(r)) std::fprintf(stderr, "sandreef: cannot open the window: %s\n", SDL_GetError());
        return;
    }
    // Any record other than a window is taken as the canvas; the renderer, when there is one,
    // takes its size.
    canvas = r.handle;
    if (gfx) gfx->resize(r.w, r.h);
}

void tsdlwindow::unmade(tgadgetrec& r) {
    if (r.handle == canvas) canvas = 0;
    // Freeing the main window closes everything, the canvas included.
    if (r.handle == mainwin) close();
}

void tsdlwindow::update(tgadgetrec& r, tgadgetpart part) {
    // Only the main window and the canvas are shown here; updates for other records are ignored.
    if (!win || (r.handle != mainwin && r.handle != canvas)) return;
    const bool main = r.handle == mainwin;
    switch (part) {
        case tgadgetpart::place:
            if (main) {
                SDL_SetWindowPosition(win, r.x, r.y);
                SDL_SetWindowSize(win, std::max(r.w, 1), std::max(r.h, 1));
            } else if (gfx) {
                gfx->resize(r.w, r.h);
            }
            break;
        case tgadgetpart::text:
            if (main) SDL_SetWindowTitle(win, latin1_to_utf8(r.text).c_str());
            break;
        case tgadgetpart::shown:
            if (main) r.shown ? SDL_ShowWindow(win) : SDL_HideWindow(win);
            break;
        case tgadgetpart::minsize:
            if (main) SDL_SetWindowMinimumSize(win, std::max(r.minw, 1), std::max(r.minh, 1));
            break;
        case tgadgetpart::maximized:
            if (main) SDL_MaximizeWindow(win);
            break;
        case tgadgetpart::fullscreen:
            // The desktop's own mode on the monitor the window is on: no mode switch, and the
            // window gets its size back when it leaves.
            if (main) SDL_SetWindowFullscreen(win, r.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            break;
        case tgadgetpart::icon:
            if (main) seticon(r.icon);
            break;
        case tgadgetpart::focus:
            if (main) {
                SDL_RaiseWindow(win);
            } else if (SDL_GetWindowFlags(win) & SDL_WINDOW_SHOWN) {
                // Keys go to the canvas without raising the main window over the options panel.
                SDL_SetWindowInputFocus(win);
            }
            break;
        case tgadgetpart::graphics:
            if (!main) {
                // The context is made current before resizing, as gui_graphics makes the canvas
                // the drawing target.
                SDL_GL_MakeCurrent(win, glctx);
                if (gfx) gfx->resize(r.w, r.h);
            }
            break;
        default:  // no status bar, tooltips or colours on the main window
            break;
    }
}

void tsdlwindow::seticon(const std::string& path) {
    // Flags 0; the first frame's RGBA pixels are wrapped without copying, four bytes a pixel per
    // row.
    const timage img = img_load(path, 0);
    if (!img || img->pix.empty()) return;
    std::vector<uint8_t>& pix = img->pix[0];
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pix.data(), img->w, img->h, 32, img->w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(win, icon);  // SDL keeps its own copy
    // The surface only borrows the image's pixels, so it is freed while the image is still alive.
    SDL_FreeSurface(icon);
}

void tsdlwindow::ptr_move(int32_t x, int32_t y) {
    if (!win) return;
    const tgadgetrec* c = gadgets.find(canvas);
    // Canvas pixels become window coordinates by adding the canvas offset, the reverse of
    // sdlmouse.
    SDL_WarpMouseInWindow(win, x + (c ? c->x : 0), y + (c ? c->y : 0));
}

void tsdlwindow::ptr_show(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

bool tsdlwindow::messagebox(const std::string& title, const std::string& text, bool serious) {
    const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // SDL answers 0 when the box was shown; with no window open it has no parent.
    return SDL_ShowSimpleMessageBox(flags, latin1_to_utf8(title).c_str(),
                                    latin1_to_utf8(text).c_str(), win) == 0;
}
