// The desktop backend class: SDL main window with OpenGL canvas, GTK gadgets, events, timers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/alaudio.hpp"
#include "platform/eventqueue.hpp"
#include "platform/glrenderer.hpp"
#include "platform/gtkgadgets.hpp"
#include "platform/platform.hpp"

// The backend behind tplatform, and also the tgtkhost that the GTK layer calls back to queue
// events, consult the hot-key table and report resized windows. Gadgets are declared for
// desktop.cpp and the event loop for desktop_events.cpp, and both share the fields below.
class tdesktop final : public tplatform, private tgtkhost {
public:
    explicit tdesktop(bool gtkok);
    ~tdesktop() override;
    // Copying is deleted because the object holds raw SDL window and GL context handles and the
    // only registry of gadgets and timers, which two copies would then share.
    tdesktop(const tdesktop&) = delete;
    tdesktop& operator=(const tdesktop&) = delete;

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
    std::vector<uint8_t> gfx_readpixels(int32_t& w, int32_t& h) override;
    void img_release(timgdata& img) override;

    // The sound calls have the same signatures as talaudio's, and the audio member is a talaudio.
    std::vector<std::string> snd_drivers() override;
    int32_t snd_driver(const std::string& name) override;
    tchannel snd_channel() override;
    void snd_cue(const tsound& s, tchannel c) override;
    void chn_volume(tchannel c, float v) override;
    void chn_pan(tchannel c, float p) override;
    void chn_depth(tchannel c, float d) override;
    void chn_rate(tchannel c, float r) override;
    void chn_resume(tchannel c) override;
    void chn_stop(tchannel c) override;
    int32_t chn_playing(tchannel c) override;

    // Each constructor returns a tgadget handle. Handles come from nexthandle, the counter timers
    // also draw from, so a gadget and a timer never get the same number.
    tgadget gui_window(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h,
                       tgadget parent, int32_t style) override;
    tgadget gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                       int32_t style) override;
    tgadget gui_button(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                       tgadget parent, int32_t style) override;
    tgadget gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                      int32_t style) override;
    tgadget gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                      tgadget parent, int32_t style) override;
    tgadget gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                       int32_t style) override;
    tgadget gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                          int32_t style) override;
    tgadget gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                      int32_t style) override;
    void gui_free(tgadget g) override;
    void gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) override;
    void gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom) override;
    void gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) override;
    void gui_clientsize(tgadget g, int32_t& w, int32_t& h) override;
    void gui_show(tgadget g, bool on) override;
    int32_t gui_hidden(tgadget g) override;
    void gui_enable(tgadget g, bool on) override;
    void gui_focus(tgadget g) override;
    void gui_redraw(tgadget g) override;
    void gui_maximize(tgadget g) override;
    void gui_settext(tgadget g, const std::string& text) override;
    std::string gui_gettext(tgadget g) override;
    void gui_tooltip(tgadget g, const std::string& text) override;
    void gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) override;
    void gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) override;
    void gui_pixmap(tgadget g, const std::string& path, int32_t flags) override;
    void gui_setstate(tgadget g, int32_t state) override;
    int32_t gui_state(tgadget g) override;
    void gui_additem(tgadget g, const std::string& text) override;
    int32_t gui_itemcount(tgadget g) override;
    std::string gui_itemtext(tgadget g, int32_t index) override;
    void gui_selectitem(tgadget g, int32_t index) override;
    int32_t gui_selecteditem(tgadget g) override;
    void gui_range(tgadget g, int32_t visible, int32_t total) override;
    void gui_value(tgadget g, int32_t pos) override;
    int32_t gui_getvalue(tgadget g) override;
    void gui_statustext(tgadget g, const std::string& text) override;
    void gui_minsize(tgadget g, int32_t w, int32_t h) override;
    // Reports the canvas's drawable size through w and h.
    void gui_graphics(tgadget canvas, int32_t& w, int32_t& h) override;
    void gui_settitle(const std::string& apptitle) override;

    // Events wait in queue until sys_wait or sys_poll hands them to the hook one at a time, so
    // evt_emit never reaches the hook straight away.
    void evt_hook(std::function<void(const tevent&)> hook) override;
    void evt_emit(const tevent& e) override;
    // Binds key plus mods to raise an event of this kind and source; kind 0 removes the binding
    // instead.
    void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) override;
    void evt_dropmove() override;
    // sys_wait returns after delivering exactly one event; sys_poll delivers only what was queued
    // when it started.
    void sys_wait() override;
    void sys_poll() override;
    int32_t tmr_create(float hz) override;
    void tmr_stop(int32_t timer) override;
    int32_t tmr_ticks(int32_t timer) override;
    void tmr_setticks(int32_t timer, int32_t ticks) override;

    // ptr_move takes coordinates relative to the canvas when there is one.
    void ptr_move(int32_t x, int32_t y) override;
    void ptr_show(bool on) override;
    // Milliseconds on the steady clock, cut to 32 bits, so the value wraps and can be negative.
    int32_t sys_millisecs() override;
    tworkarea sys_workarea() override;
    void sys_notify(const std::string& text, bool serious) override;
    std::string sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                const std::string& path) override;
    // Flushes output and ends the process; it never returns.
    void sys_end(int32_t code) override;

private:
    // One binding. key is matched against either the pressed key or its keymap_generic form; mods
    // must match exactly.
    struct thotkey {
        int32_t key, mods, kind, source;
    };

    // tgtkhost
    void gtk_push(const tevent& e) override;
    // GTK windows send key presses through the same table as the SDL window, so a binding works
    // wherever the focus is.
    bool gtk_hotkey(int32_t vk, int32_t mods) override;
    void gtk_resized(tgadgetrec& win) override;

    // gadgets (desktop.cpp)
    tgadgetrec* rec(tgadget g);
    tgadgetrec& newrec(tgkind kind, tgadget parent, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t style, const std::string& text);
    tgadget makegadget(tgkind kind, const std::string& text, int32_t x, int32_t y, int32_t w,
                       int32_t h, tgadget parent, int32_t style);
    bool makesdlwindow(tgadgetrec& r);
    void clientsize(const tgadgetrec& r, int32_t& w, int32_t& h);
    void relayout(tgadgetrec& parent);
    void placed(tgadgetrec& r);
    void rebase(tgadgetrec& r);
    void freerec(tgadget g);
    void closesdl();
    GtkWidget* dialogowner();

    // events (desktop_events.cpp)
    void pump();
    // pump takes in input without waiting and block sleeps until something may be ready; sys_wait
    // alternates the two.
    void block();
    // With no hook set, the event is dropped.
    void deliver(const tevent& e);
    // Builds one event; fields not passed stay 0.
    void push(int32_t kind, int32_t source, int32_t data = 0, int32_t x = 0, int32_t y = 0,
              int32_t mods = 0);
    void sdlevent(const SDL_Event& e);
    void sdlwindowevent(const SDL_WindowEvent& e);
    void sdlkey(const SDL_KeyboardEvent& e);
    void sdltext(const SDL_TextInputEvent& e);
    void controlchar(int32_t vk);
    void sdlmouse(const SDL_Event& e);
    // True when the key was bound and its event has been queued.
    bool hotkey(int32_t vk, int32_t mods);
    // Keyboard and mouse events are attributed to the canvas when one exists, otherwise to the
    // main window.
    tgadget inputsource() const { return canvas ? canvas : mainwin; }
    // Nanoseconds on the steady clock, the time base for timers and sys_millisecs.
    int64_t nowns() const;

    // Without GTK, notices fall back to SDL message boxes or stderr, and file requests return an
    // empty string.
    bool gtkok = false;
    // Ordered by handle. Because handles only grow, dialogowner walks it backwards to find the
    // newest window first.
    std::map<tgadget, std::unique_ptr<tgadgetrec>> recs;
    // The counter starts at 1 so that 0 can mean "none", as in mainwin and canvas.
    int32_t nexthandle = 1;  // gadgets and timers share handles: events tell them apart by source
    // While null, SDL keyboard and mouse events are ignored and ptr_move does nothing.
    SDL_Window* sdlwin = nullptr;
    SDL_GLContext glctx = nullptr;
    // At -1 nothing is added to the poll set, and block relies on GLib and its timeout alone.
    int xfd = -1;  // the SDL window's X connection, watched while waiting
    // 0 while there is no main window; SDL_QUIT then queues nothing.
    tgadget mainwin = 0;
    // 0 when absent. Mouse positions are shifted by its x and y, so they arrive relative to the
    // canvas.
    tgadget canvas = 0;
    std::unique_ptr<tglrenderer> gfx;
    talaudio audio;
    // Paint and timer-tick events are checked with contains before they are queued, so at most one
    // of each waits per gadget or timer.
    teventqueue queue;
    ttimerset timers;
    std::function<void(const tevent&)> hook;
    // Holds at most one entry per key plus mods, searched in insertion order.
    std::vector<thotkey> hotkeys;
    // Keyed by vk. A key press of a vk in this set is ignored, and the set is checked before hot
    // keys are looked up.
    std::set<int32_t> swallowed;  // hot keys held down: their repeats and release are eaten
    // Cleared by the next fresh key press or by the first text event.
    bool swallowtext = false;     // the character a hot key would type is eaten too
    std::string apptitle;
};
