// The desktop backend: start-up checks, its pieces, and the loop that waits for input.
#include "platform/desktop.hpp"

#include <SDL.h>
#include <gtk/gtk.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/alaudio.hpp"
#include "platform/desktop_text.hpp"
#include "platform/gtkgadgets.hpp"
#include "platform/sdlwindow.hpp"
#include "platform/sysclock.hpp"

namespace {

// The longest single wait: a safety net should an SDL event slip past the watched socket.
constexpr int64_t maxblockns = 250'000'000;

// SDL's video and events, ended after everything that uses them.
struct tsdlvideo {
    tsdlvideo() = default;
    tsdlvideo(const tsdlvideo&) = delete;
    tsdlvideo& operator=(const tsdlvideo&) = delete;
    ~tsdlvideo() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
};

// The pieces: the main window draws (tglrenderer), OpenAL sounds, GTK shows the other
// windows and gadgets, the steady clock keeps time; this class is the window system that
// picks a view for each gadget and waits for input from all of them.
class tdesktop final : public tplatform, private twindows {
public:
    explicit tdesktop(bool gtkok);
    ~tdesktop() override;

    tglrenderer* renderer() const { return sdl.renderer(); }

private:
    tgadgetview* viewfor(const tgadgetrec& r) override;
    void pump() override;
    bool block() override;
    void ptr_move(int32_t x, int32_t y) override { sdl.ptr_move(x, y); }
    void ptr_show(bool on) override { sdl.ptr_show(on); }
    tworkarea sys_workarea() override;
    void sys_notify(const std::string& text, bool serious) override;
    std::string sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                const std::string& path) override;
    void gui_settitle(const std::string& title) override;

    tsdlvideo video;
    talaudio sound;
    tsysclock clock{events};
    tsdlwindow sdl{gadgets, events, gfx};
    std::unique_ptr<tgtkgadgets> gtk;  // null without a display GTK can use
    std::string apptitle;
};

tdesktop::tdesktop(bool gtkok) {
    if (gtkok) {
        gtk = std::make_unique<tgtkgadgets>(gadgets, events);
        gtk->foreignwindow = [this](tgadget g) {
            const tgadgetrec* r = gadgets.find(g);
            return r && r->view == &sdl ? sdl.xwindow() : 0ul;
        };
        gtk->keysto = [this] { return sdl.inputsource(); };
    }
    attach(nullptr, &sound, this, &clock);
}

// The gadgets go while their views still exist.
tdesktop::~tdesktop() { gadgets.clear(); }

tgadgetview* tdesktop::viewfor(const tgadgetrec& r) {
    if (sdl.claims(r)) return &sdl;
    if (!gtk || r.kind == tgadgetkind::canvas) return nullptr;
    if (r.kind == tgadgetkind::window) return gtk.get();
    const tgadgetrec* p = gadgets.find(r.parent);
    return p && p->view == gtk.get() ? gtk.get() : nullptr;
}

// Takes in whatever GTK, SDL and the timers have, without waiting.
void tdesktop::pump() {
    if (gtk)
        for (int i = 0; i < 256 && g_main_context_pending(nullptr); ++i)
            g_main_context_iteration(nullptr, FALSE);
    sdl.pump();
    clock.fire();
}

// Sleeps until GTK, the SDL window's connection or the next timer deadline wakes us: GLib's
// poll step is run by hand so that SDL's socket and a sub-millisecond deadline join it.
bool tdesktop::block() {
    const int64_t deadline = clock.nextdeadline();
    int64_t wait = deadline == INT64_MAX ? maxblockns
                                         : std::clamp<int64_t>(deadline - clock.nowns(), 0, maxblockns);
    if (wait == 0) return true;
    GMainContext* ctx = gtk ? g_main_context_default() : nullptr;
    if (ctx && !g_main_context_acquire(ctx)) ctx = nullptr;
    gint maxprio = 0, gtimeout = -1, nfds = 0;
    std::vector<GPollFD> gfds(16);
    if (ctx) {
        g_main_context_prepare(ctx, &maxprio);
        while ((nfds = g_main_context_query(ctx, maxprio, &gtimeout, gfds.data(),
                                            static_cast<gint>(gfds.size()))) > static_cast<gint>(gfds.size()))
            gfds.resize(static_cast<size_t>(nfds));
        if (gtimeout >= 0) wait = std::min<int64_t>(wait, int64_t{gtimeout} * 1'000'000);
    }
    std::vector<pollfd> fds;
    for (gint i = 0; i < nfds; ++i) fds.push_back({gfds[i].fd, static_cast<short>(gfds[i].events), 0});
    if (sdl.xconnection() >= 0) fds.push_back({sdl.xconnection(), POLLIN, 0});
    timespec ts{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
    ppoll(fds.data(), fds.size(), &ts, nullptr);
    if (ctx) {
        for (gint i = 0; i < nfds; ++i) gfds[i].revents = static_cast<gushort>(fds[i].revents);
        if (g_main_context_check(ctx, maxprio, gfds.data(), nfds)) g_main_context_dispatch(ctx);
        g_main_context_release(ctx);
    }
    return true;
}

tworkarea tdesktop::sys_workarea() {
    if (gtk) {
        const tworkarea a = gtk->workarea();
        if (a.right > a.left) return a;
    }
    tworkarea a;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) == 0) a = {r.x, r.y, r.x + r.w, r.y + r.h};
    return a;
}

void tdesktop::sys_notify(const std::string& text, bool serious) {
    if (gtk) {
        gtk->notify(apptitle, text, serious);
    } else if (!sdl.messagebox(apptitle, text, serious)) {
        std::fprintf(stderr, "sandreef: %s\n", text.c_str());
    }
}

std::string tdesktop::sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                      const std::string& path) {
    return gtk ? gtk->requestfile(title, filter, save, path) : "";
}

void tdesktop::gui_settitle(const std::string& title) {
    apptitle = title;
    g_set_application_name(latin1_to_utf8(title).c_str());
}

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
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!invisible || (asked && *asked)) return true;
    const char* display = SDL_getenv("DISPLAY");
    error = std::string("cannot open a display: ") +
            (display && *display ? "no X11 or Wayland display answers" : "DISPLAY is not set");
    return false;
}

tglrenderer* activerenderer() {
    auto* d = plat_active() ? dynamic_cast<tdesktop*>(&plat()) : nullptr;
    return d ? d->renderer() : nullptr;
}

}  // namespace

std::unique_ptr<tplatform> desktop_create(int argc, char** argv, std::string& error) {
    // Closing the main window is the game's decision (it saves first), never SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    if (!realdisplay(error) || !probegl(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Controllers are a bonus: without them (no input devices to read) the keyboard serves.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The game formats and parses numbers itself and needs the "C" locale's decimal point.
    static bool gtktried = false, gtkok = false;
    if (!gtktried) {
        gtktried = true;
        gtk_disable_setlocale();
        gtkok = gtk_init_check(&argc, &argv);
    }
    return std::make_unique<tdesktop>(gtkok);
}

int64_t desktop_drawcalls() {
    const tglrenderer* r = activerenderer();
    return r && r->error().empty() ? r->drawcalls() : -1;
}

void desktop_flush() {
    if (tglrenderer* r = activerenderer()) r->flush();
}

void desktop_finish() {
    if (tglrenderer* r = activerenderer()) r->finish();
}

void desktop_driverdraws(bool on) {
    if (tglrenderer* r = activerenderer()) r->driverdraws(on);
}
