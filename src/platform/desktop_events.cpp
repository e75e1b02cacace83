// The desktop backend's events: SDL and GTK pumping, waiting, hot keys, timers, system services.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop_backend.hpp"
#include "platform/desktop_text.hpp"
#include "platform/keymap.hpp"

namespace {

// The longest single wait: a safety net should an SDL event slip past the watched socket.
constexpr int64_t maxblockns = 250'000'000;

// Folds left and right modifiers into one flag each and drops the others. For example,
// KMOD_LSHIFT|KMOD_RCTRL gives mod_shift|mod_ctrl, and Caps Lock alone gives 0.
int32_t sdlmods(Uint16 mod) {
    int32_t m = 0;
    if (mod & KMOD_SHIFT) m |= mod_shift;
    if (mod & KMOD_CTRL) m |= mod_ctrl;
    if (mod & KMOD_ALT) m |= mod_alt;
    return m;
}

// SDL numbers middle 2 and right 3; here right becomes 2 and middle 3. Any other button, such as
// SDL's extra buttons, keeps SDL's number.
int32_t sdlbutton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return b;
    }
}

}  // namespace

// The steady clock does not jump when the wall clock is changed, so timer deadlines stay
// consistent.
int64_t tdesktop::nowns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void tdesktop::push(int32_t kind, int32_t source, int32_t data, int32_t x, int32_t y, int32_t mods) {
    tevent e;
    e.kind = kind;
    e.source = source;
    e.data = data;
    e.x = x;
    e.y = y;
    e.mods = mods;
    queue.push(e);
}

// GTK events join the same queue as SDL's, so everything reaches the hook in arrival order.
void tdesktop::gtk_push(const tevent& e) { queue.push(e); }

// ---- hot keys -------------------------------------------------------------------------

void tdesktop::evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) {
    // Any existing binding for the same key and mods is removed first, so rebinding replaces it
    // and kind 0 simply unbinds.
    std::erase_if(hotkeys, [&](const thotkey& h) { return h.key == key && h.mods == mods; });
    if (kind != 0) hotkeys.push_back({key, mods, kind, source});
}

// The first match wins, and the event carries the binding's kind and source with the pressed vk as
// data. Modifiers must match exactly, so a binding for Ctrl plus a key does not fire on Ctrl+Shift
// plus that key.
bool tdesktop::hotkey(int32_t vk, int32_t mods) {
    for (const thotkey& h : hotkeys) {
        if ((h.key == vk || h.key == keymap_generic(vk)) && h.mods == mods) {
            push(h.kind, h.source, vk, 0, 0, mods);
            return true;
        }
    }
    return false;
}

bool tdesktop::gtk_hotkey(int32_t vk, int32_t mods) { return hotkey(vk, mods); }

// ---- SDL events -----------------------------------------------------------------------

void tdesktop::sdlwindowevent(const SDL_WindowEvent& e) {
    // Events for any other window, or arriving before the main window's record exists, are
    // ignored.
    tgadgetrec* w = rec(mainwin);
    if (!w || !sdlwin || e.windowID != SDL_GetWindowID(sdlwin)) return;
    switch (e.event) {
        // The record is updated before relayout so that child gadgets are placed against the new
        // size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            w->w = e.data1;
            w->h = e.data2;
            relayout(*w);
            push(ev_windowsize, mainwin, 0, e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            w->x = e.data1;
            w->y = e.data2;
            push(ev_windowmove, mainwin, 0, e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            push(ev_windowclose, mainwin);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            push(ev_windowactivate, mainwin);
            break;
        case SDL_WINDOWEVENT_ENTER:
            push(ev_mouseenter, inputsource());
            break;
        case SDL_WINDOWEVENT_LEAVE:
            push(ev_mouseleave, inputsource());
            break;
        // At most one paint request waits for the canvas, however many exposures arrive.
        case SDL_WINDOWEVENT_EXPOSED:
            if (canvas && !queue.contains(ev_gadgetpaint, canvas)) push(ev_gadgetpaint, canvas);
            break;
        default:
            break;
    }
}

// The checks run in order: release, held hot key, repeat, new hot key, then an ordinary key press.
void tdesktop::sdlkey(const SDL_KeyboardEvent& e) {
    int32_t vk = keymap_vk(e.keysym.sym, e.keysym.scancode);
    // Keys keymap_vk cannot name are dropped on both press and release.
    if (vk == 0) return;
    int32_t mods = sdlmods(e.keysym.mod);
    if (e.type == SDL_KEYUP) {
        // Releasing a hot key is eaten and ends its swallowing, so the next press is looked up
        // again.
        if (swallowed.erase(vk)) return;
        push(ev_keyup, inputsource(), vk, 0, 0, mods);
        return;
    }
    // Repeats of a hot key that is still held are eaten, so holding it fires the binding only
    // once.
    if (swallowed.count(vk)) return;
    // Repeats of ordinary keys are not checked against hot keys, and they also retype the listed
    // control characters.
    if (e.repeat) {
        push(ev_keyrepeat, inputsource(), vk, 0, 0, mods);
        controlchar(vk);
        return;
    }
    // A new press ends the eating of text left over from an earlier hot key.
    swallowtext = false;
    if (hotkey(vk, mods)) {
        swallowed.insert(vk);
        swallowtext = true;
        return;
    }
    push(ev_keydown, inputsource(), vk, 0, 0, mods);
    controlchar(vk);
}

// SDL types no characters for these keys; the game gets them as typed characters all the same.
void tdesktop::controlchar(int32_t vk) {
    // For these four key codes, a character event is pushed with the same number as data, right
    // after the key press or repeat.
    if (vk == 8 || vk == 9 || vk == 13 || vk == 27) push(ev_keychar, inputsource(), vk);
}

void tdesktop::sdltext(const SDL_TextInputEvent& e) {
    // Only the first text event after a hot key is eaten, meaning the character that press would
    // have typed.
    if (swallowtext) {
        swallowtext = false;
        return;
    }
    // Only codes 1 to 255 pass. U+00E9 (233) is delivered, while U+20AC (8364) is dropped.
    for (int32_t code : utf8_codes(e.text))
        if (code > 0 && code <= 255) push(ev_keychar, inputsource(), code);
}

// Positions are made relative to the canvas: with the canvas at (10,40), a click at (110,140)
// arrives as (100,100).
void tdesktop::sdlmouse(const SDL_Event& e) {
    tgadgetrec* c = rec(canvas);
    int32_t ox = c ? c->x : 0, oy = c ? c->y : 0;
    tgadget src = inputsource();
    // The current modifier state is read here because SDL mouse events carry none.
    int32_t mods = sdlmods(SDL_GetModState());
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            push(e.type == SDL_MOUSEBUTTONDOWN ? ev_mousedown : ev_mouseup, src,
                 sdlbutton(e.button.button), e.button.x - ox, e.button.y - oy, mods);
            break;
        case SDL_MOUSEMOTION:
            push(ev_mousemove, src, 0, e.motion.x - ox, e.motion.y - oy, mods);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel is negated so that positive steps always mean the same physical
            // direction. The position is read separately, and purely horizontal scrolling (0
            // steps) is dropped.
            int32_t steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            if (steps != 0) push(ev_mousewheel, src, steps, mx - ox, my - oy, mods);
            break;
        }
        default:
            break;
    }
}

void tdesktop::sdlevent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            sdlwindowevent(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Only keys for the main SDL window are handled; mouse events below are not checked
            // against a window ID.
            if (sdlwin && e.key.windowID == SDL_GetWindowID(sdlwin)) sdlkey(e.key);
            break;
        case SDL_TEXTINPUT:
            sdltext(e.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            if (sdlwin) sdlmouse(e);
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:  // the game takes no dropped files; SDL hands us the name to free
            SDL_free(e.drop.file);
            break;
        case SDL_QUIT:  // a termination signal: the game closes as from its close box
            if (mainwin) push(ev_windowclose, mainwin);
            break;
        default:
            break;
    }
}

// ---- the loop -------------------------------------------------------------------------

// Takes in whatever GTK, SDL and the timers have, without waiting.
void tdesktop::pump() {
    // At most 256 GLib iterations run per pump, so a busy GLib source cannot hold up SDL and the
    // timers.
    if (gtkok)
        for (int i = 0; i < 256 && g_main_context_pending(nullptr); ++i)
            g_main_context_iteration(nullptr, FALSE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdlevent(e);
    // The first callback tells fire whether a tick for timer h is still waiting in the queue; the
    // second queues a tick with the count as data.
    timers.fire(
        nowns(), [this](int32_t h) { return queue.contains(ev_timertick, h); },
        [this](int32_t h, int32_t ticks) { push(ev_timertick, h, ticks); });
}

// Sleeps until GTK, the SDL window's connection or the next timer deadline wakes us: GLib's
// poll step is run by hand so that SDL's socket and a sub-millisecond deadline join it.
void tdesktop::block() {
    // INT64_MAX means no timer is due, and the wait is capped at 250 ms. A deadline 3 ms away
    // gives a wait of 3,000,000 ns; a deadline already past gives 0 and an immediate return, so
    // the next pump fires it.
    int64_t deadline = timers.nextdeadline();
    int64_t wait = deadline == INT64_MAX ? maxblockns : std::clamp<int64_t>(deadline - nowns(), 0, maxblockns);
    if (wait == 0) return;
    GMainContext* ctx = gtkok ? g_main_context_default() : nullptr;
    // When the context cannot be acquired, GLib's file descriptors are left out and only the SDL
    // socket and the timeout are watched.
    if (ctx && !g_main_context_acquire(ctx)) ctx = nullptr;
    gint maxprio = 0, gtimeout = -1, nfds = 0;
    std::vector<GPollFD> gfds(16);
    if (ctx) {
        g_main_context_prepare(ctx, &maxprio);
        // query returns how many entries it needs; if that exceeds the buffer, the buffer grows
        // and the call is repeated.
        while ((nfds = g_main_context_query(ctx, maxprio, &gtimeout, gfds.data(),
                                            static_cast<gint>(gfds.size()))) > static_cast<gint>(gfds.size()))
            gfds.resize(nfds);
        // The GLib timeout is in milliseconds and the earlier wake-up wins. With gtimeout 5 and a
        // 250 ms wait, the wait becomes 5,000,000 ns.
        if (gtimeout >= 0) wait = std::min<int64_t>(wait, int64_t{gtimeout} * 1'000'000);
    }
    std::vector<pollfd> fds;
    for (gint i = 0; i < nfds; ++i) fds.push_back({gfds[i].fd, static_cast<short>(gfds[i].events), 0});
    // The X socket goes last, so the first nfds entries line up with gfds when revents are copied
    // back.
    if (xfd >= 0) fds.push_back({xfd, POLLIN, 0});
    timespec ts{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
    // The result is not needed: whether woken or timed out, the caller pumps again.
    ppoll(fds.data(), fds.size(), &ts, nullptr);
    if (ctx) {
        for (gint i = 0; i < nfds; ++i) gfds[i].revents = static_cast<gushort>(fds[i].revents);
        // Sources are dispatched only when check reports some ready; the context is released
        // either way.
        if (g_main_context_check(ctx, maxprio, gfds.data(), nfds)) g_main_context_dispatch(ctx);
        g_main_context_release(ctx);
    }
}

void tdesktop::deliver(const tevent& e) {
    if (hook) hook(e);
}

// Loops pump, pop and block until one event is delivered.
void tdesktop::sys_wait() {
    for (;;) {
        pump();
        tevent e;
        if (queue.pop(e)) {
            deliver(e);
            return;
        }
        block();
    }
}

// The count is taken first, so events the hook queues while running wait for the next call.
void tdesktop::sys_poll() {
    pump();
    // Only what is pending now: events the hook raises wait for the next call.
    size_t n = queue.size();
    tevent e;
    while (n-- > 0 && queue.pop(e)) deliver(e);
}

void tdesktop::evt_hook(std::function<void(const tevent&)> h) { hook = std::move(h); }
void tdesktop::evt_emit(const tevent& e) { queue.push(e); }
void tdesktop::evt_dropmove() { queue.dropmove(); }

// ---- timers ---------------------------------------------------------------------------

int32_t tdesktop::tmr_create(float hz) {
    // Timers use the gadget counter: after gadgets 1 to 3, the first timer is 4.
    int32_t h = nexthandle++;
    timers.create(h, hz, nowns());
    return h;
}

void tdesktop::tmr_stop(int32_t timer) {
    // Passed the current time; any of its ticks still queued are removed as well.
    timers.stop(timer, nowns());
    queue.remove(ev_timertick, timer);  // a stopped timer never ticks again
}

int32_t tdesktop::tmr_ticks(int32_t timer) { return timers.ticks(timer); }
void tdesktop::tmr_setticks(int32_t timer, int32_t ticks) { timers.setticks(timer, ticks); }

// ---- pointer and system ---------------------------------------------------------------

void tdesktop::ptr_move(int32_t x, int32_t y) {
    if (!sdlwin) return;
    tgadgetrec* c = rec(canvas);
    // Converts canvas-relative coordinates to window coordinates, the reverse of the offset in
    // sdlmouse.
    SDL_WarpMouseInWindow(sdlwin, x + (c ? c->x : 0), y + (c ? c->y : 0));
}

void tdesktop::ptr_show(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

int32_t tdesktop::sys_millisecs() {
    // Taken through uint32_t, so the count wraps modulo 2^32 and can read negative.
    return static_cast<int32_t>(static_cast<uint32_t>(nowns() / 1'000'000));
}

tworkarea tdesktop::sys_workarea() {
    // GTK's work area is used only when it is non-empty (right greater than left); otherwise SDL's
    // usable bounds of display 0 are used, and failing that a default tworkarea.
    if (gtkok) {
        tworkarea a = gtk_workarea();
        if (a.right > a.left) return a;
    }
    tworkarea a;
    SDL_Rect r;
    // SDL gives position and size, converted to edges: x 0, y 0, w 1920, h 1040 becomes right
    // 1920, bottom 1040.
    if (SDL_GetDisplayUsableBounds(0, &r) == 0) a = {r.x, r.y, r.x + r.w, r.y + r.h};
    return a;
}

// The shown GTK window created last (the options panel), for dialogs to stay above.
GtkWidget* tdesktop::dialogowner() {
    // Newest first, because handles only grow and recs is ordered by handle.
    for (auto it = recs.rbegin(); it != recs.rend(); ++it) {
        const tgadgetrec& r = *it->second;
        if (r.kind == tgkind::window && r.widget && r.shown) return r.widget;
    }
    return nullptr;
}

void tdesktop::sys_notify(const std::string& text, bool serious) {
    if (gtkok) {
        gtk_notify(dialogowner(), apptitle, text, serious);
        return;
    }
    Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // Title and text are converted from Latin-1. If the box cannot be shown (sdlwin may be null),
    // the text goes to stderr instead.
    if (SDL_ShowSimpleMessageBox(flags, latin1_to_utf8(apptitle).c_str(), latin1_to_utf8(text).c_str(), sdlwin) != 0)
        std::fprintf(stderr, "sandreef: %s\n", text.c_str());
}

std::string tdesktop::sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                      const std::string& path) {
    // Without GTK, an empty string is returned.
    return gtkok ? gtk_requestfile(dialogowner(), title, filter, save, path) : "";
}

void tdesktop::sys_end(int32_t code) {
    // Every open output stream is flushed before exiting.
    std::fflush(nullptr);
    std::exit(code);  // the backend itself is torn down with the other statics
}
