// The operations the game needs from drawing, sound, windows, input, timers and files.
//
// Game code calls only the free functions below. They forward to the active backend
// (`plat()`): the desktop backend (SDL2 + OpenGL + OpenAL + GTK 3) in the program, the
// headless backend (recorded drawing, injected time and input) in tests. Game code never
// knows which one runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream.hpp"

// ---------------------------------------------------------------------------------------
// Images

enum : int32_t {
    img_masked = 1,
    img_filtered = 2,
    img_mipmapped = 4,
    img_dynamic = 8,
};

// A picture with one or more frames of equal size. Pixels always stay in memory as RGBA8
// rows (pitch w * 4) so that the game can read and change them; the backend keeps its own
// copy on the graphics card and refreshes it when `version` changes.
struct timgdata {
    int32_t w = 0;                          // frame width in pixels
    int32_t h = 0;                          // frame height in pixels
    int32_t frames = 0;                     // number of frames
    float hx = 0, hy = 0;                   // handle: drawing origin inside a frame
    int32_t flags = 0;                      // img_masked | img_filtered | img_mipmapped | img_dynamic
    std::vector<std::vector<uint8_t>> pix;  // one RGBA8 buffer per frame
    uint32_t version = 1;                   // bumped by img_unlock and flag changes
    std::shared_ptr<void> backend;          // the backend's texture record
};
// An image shared by reference. An empty (null) image draws nothing.
using timage = std::shared_ptr<timgdata>;

// Locked pixels of one frame: 32-bit RGBA (byte order R, G, B, A), `pitch` bytes a row.
struct tpixmap {
    uint8_t* pixels = nullptr;
    int32_t w = 0, h = 0, pitch = 0;
};

// ---------------------------------------------------------------------------------------
// Sounds

// A decoded sound: interleaved signed 16-bit samples. `raw8` holds the unsigned 8-bit mono
// sample made by snd_sample until snd_load turns it into a playable sound.
struct tsnddata {
    int32_t rate = 22050;
    int32_t channels = 1;
    int32_t loop = 0;                // 1: loops when played
    std::vector<int16_t> pcm;        // interleaved samples
    std::vector<uint8_t> raw8;       // snd_sample's buffer, filled by the caller
    std::shared_ptr<void> backend;   // the backend's buffer record
};
using tsound = std::shared_ptr<tsnddata>;
using tchannel = int32_t;  // 0 is no channel

// ---------------------------------------------------------------------------------------
// Events

// Event kinds. The numbers of window, paint and application events are the ones the game's
// dispatcher compares against.
enum : int32_t {
    ev_keydown = 0x0101,
    ev_keyup = 0x0102,
    ev_keychar = 0x0103,
    ev_keyrepeat = 0x0104,
    ev_mousedown = 0x0201,
    ev_mouseup = 0x0202,
    ev_mousemove = 0x0203,
    ev_mousewheel = 0x0204,
    ev_mouseenter = 0x0205,
    ev_mouseleave = 0x0206,
    ev_timertick = 0x0801,
    ev_gadgetaction = 0x2001,
    ev_gadgetpaint = 0x2002,
    ev_windowmove = 0x4001,
    ev_windowsize = 0x4002,
    ev_windowclose = 0x4003,
    ev_windowactivate = 0x4004,
    ev_user = 0x9000,  // kinds from ev_user up are the program's own (evt_emit, hot keys)
};

// Modifier key bits of tevent::mods.
enum : int32_t {
    mod_shift = 1,
    mod_ctrl = 2,
    mod_alt = 4,
};

// One event. `source` is the handle of the gadget or timer it came from (0: none).
// Keys carry Windows virtual-key codes in `data`; mouse buttons 1 left, 2 right, 3 middle.
struct tevent {
    int32_t kind = 0;
    int32_t source = 0;
    int32_t data = 0;
    int32_t mods = 0;
    int32_t x = 0, y = 0;
};

// ---------------------------------------------------------------------------------------
// Gadgets: handles (0 is none). A window without a parent is the main window, an OS window
// with an OpenGL canvas; every other window and gadget is a native widget.

using tgadget = int32_t;

enum : int32_t {
    win_titlebar = 1,
    win_resizable = 2,
    win_statusbar = 8,
    win_hidden = 64,
    win_acceptfiles = 128,
};
enum : int32_t {
    but_push = 0,
    but_checkbox = 2,
    but_radio = 3,
    but_default = 4,
    but_pushbutton = 8,
};
enum : int32_t {
    panel_active = 4,  // the panel reports mouse events
};
// gui_layout edges: each edge either keeps its distance to the parent's same edge
// (edge_aligned), or moves in proportion when the parent is resized (edge_centered).
enum : int32_t {
    edge_centered = 0,
    edge_aligned = 1,
};

struct tworkarea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ---------------------------------------------------------------------------------------
// The backend interface. Both backends implement every operation.

class tplatform {
public:
    virtual ~tplatform() = default;

    // Drawing state and drawing (canvas pixels, floats). State is global until changed.
    virtual void gfx_colour(int32_t r, int32_t g, int32_t b) = 0;
    virtual void gfx_alpha(float a) = 0;
    virtual void gfx_blend(int32_t mode) = 0;  // 1 mask, 2 solid, 3 alpha, 4 light, 5 shade
    virtual void gfx_transform(float angle, float sx, float sy) = 0;
    virtual void gfx_rotation(float angle) = 0;
    virtual void gfx_scale(float sx, float sy) = 0;
    virtual void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void gfx_uiscale(float f) = 0;
    virtual void gfx_xor(bool on) = 0;
    virtual void gfx_linesmooth(bool on) = 0;
    virtual void gfx_clear() = 0;
    virtual void gfx_present() = 0;
    virtual void gfx_image(const timage& img, float x, float y, int32_t frame) = 0;
    virtual void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                                float sy, float sw, float sh, float hx, float hy,
                                int32_t frame) = 0;
    virtual void gfx_tile(const timage& img, float x, float y, int32_t frame) = 0;
    virtual void gfx_rect(float x, float y, float w, float h) = 0;
    virtual void gfx_line(float x1, float y1, float x2, float y2) = 0;
    // Reads back the canvas (RGBA rows, top row first); empty where there is no canvas.
    virtual std::vector<uint8_t> gfx_readpixels(int32_t& w, int32_t& h) = 0;

    // Image bookkeeping that needs the backend (decoding is shared, see imageio.hpp).
    virtual void img_release(timgdata& img) = 0;  // drops the backend's copy

    // Sound.
    virtual std::vector<std::string> snd_drivers() = 0;
    virtual int32_t snd_driver(const std::string& name) = 0;  // 0 on failure
    virtual tchannel snd_channel() = 0;
    virtual void snd_cue(const tsound& s, tchannel c) = 0;
    virtual void chn_volume(tchannel c, float v) = 0;
    virtual void chn_pan(tchannel c, float p) = 0;
    virtual void chn_depth(tchannel c, float d) = 0;
    virtual void chn_rate(tchannel c, float r) = 0;
    virtual void chn_resume(tchannel c) = 0;
    virtual void chn_stop(tchannel c) = 0;
    virtual int32_t chn_playing(tchannel c) = 0;

    // Gadgets.
    virtual tgadget gui_window(const std::string& title, int32_t x, int32_t y, int32_t w,
                               int32_t h, tgadget parent, int32_t style) = 0;
    virtual tgadget gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                               int32_t style) = 0;
    virtual tgadget gui_button(const std::string& text, int32_t x, int32_t y, int32_t w,
                               int32_t h, tgadget parent, int32_t style) = 0;
    virtual tgadget gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                              int32_t style) = 0;
    virtual tgadget gui_label(const std::string& text, int32_t x, int32_t y, int32_t w,
                              int32_t h, tgadget parent, int32_t style) = 0;
    virtual tgadget gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                               int32_t style) = 0;
    virtual tgadget gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                                  int32_t style) = 0;
    virtual tgadget gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                              int32_t style) = 0;
    virtual void gui_free(tgadget g) = 0;

    virtual void gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void gui_layout(tgadget g, int32_t left, int32_t right, int32_t top,
                            int32_t bottom) = 0;
    virtual void gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) = 0;
    virtual void gui_clientsize(tgadget g, int32_t& w, int32_t& h) = 0;
    virtual void gui_show(tgadget g, bool on) = 0;
    virtual int32_t gui_hidden(tgadget g) = 0;
    virtual void gui_enable(tgadget g, bool on) = 0;
    virtual void gui_focus(tgadget g) = 0;
    virtual void gui_redraw(tgadget g) = 0;  // a canvas paint event follows
    virtual void gui_maximize(tgadget g) = 0;
    virtual void gui_settext(tgadget g, const std::string& text) = 0;  // Latin-1
    virtual std::string gui_gettext(tgadget g) = 0;                     // Latin-1
    virtual void gui_tooltip(tgadget g, const std::string& text) = 0;
    virtual void gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) = 0;
    virtual void gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) = 0;
    virtual void gui_pixmap(tgadget g, const std::string& path, int32_t flags) = 0;
    virtual void gui_setstate(tgadget g, int32_t state) = 0;
    virtual int32_t gui_state(tgadget g) = 0;
    virtual void gui_additem(tgadget g, const std::string& text) = 0;
    virtual int32_t gui_itemcount(tgadget g) = 0;
    virtual std::string gui_itemtext(tgadget g, int32_t index) = 0;
    virtual void gui_selectitem(tgadget g, int32_t index) = 0;
    virtual int32_t gui_selecteditem(tgadget g) = 0;
    virtual void gui_range(tgadget g, int32_t visible, int32_t total) = 0;
    virtual void gui_value(tgadget g, int32_t pos) = 0;
    virtual int32_t gui_getvalue(tgadget g) = 0;
    virtual void gui_statustext(tgadget g, const std::string& text) = 0;
    virtual void gui_minsize(tgadget g, int32_t w, int32_t h) = 0;
    // Makes a canvas the drawing target; gives its size.
    virtual void gui_graphics(tgadget canvas, int32_t& w, int32_t& h) = 0;
    virtual void gui_settitle(const std::string& apptitle) = 0;

    // Events and timers.
    virtual void evt_hook(std::function<void(const tevent&)> hook) = 0;
    virtual void evt_emit(const tevent& e) = 0;
    virtual void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) = 0;
    virtual void evt_dropmove() = 0;
    virtual void sys_wait() = 0;  // blocks until at least one event was passed to the hook
    virtual void sys_poll() = 0;  // passes pending events, never blocks
    virtual int32_t tmr_create(float hz) = 0;  // a timer handle; its ticks are events
    virtual void tmr_stop(int32_t timer) = 0;
    virtual int32_t tmr_ticks(int32_t timer) = 0;
    virtual void tmr_setticks(int32_t timer, int32_t ticks) = 0;

    // Pointer and system.
    virtual void ptr_move(int32_t x, int32_t y) = 0;
    virtual void ptr_show(bool on) = 0;
    virtual int32_t sys_millisecs() = 0;
    virtual tworkarea sys_workarea() = 0;
    virtual void sys_notify(const std::string& text, bool serious) = 0;
    // filter: "Description:ext1,ext2" (or just "ext1,ext2"); returns the chosen path or "".
    virtual std::string sys_requestfile(const std::string& title, const std::string& filter,
                                        bool save, const std::string& path) = 0;
    virtual void sys_end(int32_t code) = 0;  // ends the program (tests: records the request)
};

// The active backend. Set once by the program entry or by a test fixture.
tplatform& plat();
void plat_set(std::unique_ptr<tplatform> backend);
bool plat_active();

// ---------------------------------------------------------------------------------------
// The operations as the game calls them.

inline void gfx_colour(int32_t r, int32_t g, int32_t b) { plat().gfx_colour(r, g, b); }
inline void gfx_alpha(float a) { plat().gfx_alpha(a); }
inline void gfx_blend(int32_t mode) { plat().gfx_blend(mode); }
inline void gfx_transform(float angle, float sx, float sy) { plat().gfx_transform(angle, sx, sy); }
inline void gfx_rotation(float angle) { plat().gfx_rotation(angle); }
inline void gfx_scale(float sx, float sy) { plat().gfx_scale(sx, sy); }
inline void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) { plat().gfx_viewport(x, y, w, h); }
inline void gfx_uiscale(float f) { plat().gfx_uiscale(f); }
inline void gfx_xor(bool on) { plat().gfx_xor(on); }
inline void gfx_linesmooth(bool on) { plat().gfx_linesmooth(on); }
inline void gfx_clear() { plat().gfx_clear(); }
inline void gfx_present() { plat().gfx_present(); }
inline void gfx_image(const timage& img, float x, float y, int32_t frame = 0) { plat().gfx_image(img, x, y, frame); }
inline void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                           float sy, float sw, float sh, float hx, float hy, int32_t frame = 0) {
    plat().gfx_image_part(img, x, y, w, h, sx, sy, sw, sh, hx, hy, frame);
}
inline void gfx_tile(const timage& img, float x, float y, int32_t frame = 0) { plat().gfx_tile(img, x, y, frame); }
inline void gfx_rect(float x, float y, float w, float h) { plat().gfx_rect(x, y, w, h); }
inline void gfx_line(float x1, float y1, float x2, float y2) { plat().gfx_line(x1, y1, x2, y2); }

// Image operations (shared by both backends; implemented in imageio.cpp).
timage img_load(const std::string& path, int32_t flags = -1);
timage img_load_strip(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                      int32_t count, int32_t flags = -1);
timage img_create(int32_t w, int32_t h, int32_t frames = 1, int32_t flags = -1);
tpixmap img_lock(const timage& img, int32_t frame = 0);
void img_unlock(const timage& img, int32_t frame = 0);
void img_handle(const timage& img, float hx, float hy);
void img_setflags(const timage& img, int32_t flags);  // re-uploads with the new flags
void img_autocentre(bool on);
void img_defaultflags(int32_t flags);
int32_t img_getdefaultflags();
// Writes one frame as an RGBA PNG file (screenshots, test fixtures); false on failure.
bool img_savepng(const timage& img, int32_t frame, const std::string& path);

// Sound operations (decoding shared, implemented in soundio.cpp).
tsound snd_load(const std::string& path, int32_t flags = 0);  // flags 1: loop
tsound snd_load(const tsound& sample, int32_t flags = 0);    // from snd_sample's buffer
tsound snd_sample(int32_t length, int32_t rate, int32_t format = 0);
inline std::vector<std::string> snd_drivers() { return plat().snd_drivers(); }
inline int32_t snd_driver(const std::string& name) { return plat().snd_driver(name); }
inline tchannel snd_channel() { return plat().snd_channel(); }
inline void snd_cue(const tsound& s, tchannel c) { plat().snd_cue(s, c); }
inline void chn_volume(tchannel c, float v) { plat().chn_volume(c, v); }
inline void chn_pan(tchannel c, float p) { plat().chn_pan(c, p); }
inline void chn_depth(tchannel c, float d) { plat().chn_depth(c, d); }
inline void chn_rate(tchannel c, float r) { plat().chn_rate(c, r); }
inline void chn_resume(tchannel c) { plat().chn_resume(c); }
inline void chn_stop(tchannel c) { plat().chn_stop(c); }
inline int32_t chn_playing(tchannel c) { return plat().chn_playing(c); }

// Events, timers, pointer, system.
inline void evt_hook(std::function<void(const tevent&)> hook) { plat().evt_hook(std::move(hook)); }
inline void evt_emit(const tevent& e) { plat().evt_emit(e); }
inline void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) { plat().evt_hotkey(key, mods, kind, source); }
inline void evt_dropmove() { plat().evt_dropmove(); }
inline void sys_wait() { plat().sys_wait(); }
inline void sys_poll() { plat().sys_poll(); }
inline int32_t tmr_create(float hz) { return plat().tmr_create(hz); }
inline void tmr_stop(int32_t t) { plat().tmr_stop(t); }
inline int32_t tmr_ticks(int32_t t) { return plat().tmr_ticks(t); }
inline void tmr_setticks(int32_t t, int32_t ticks) { plat().tmr_setticks(t, ticks); }
inline void ptr_move(int32_t x, int32_t y) { plat().ptr_move(x, y); }
inline void ptr_show(bool on) { plat().ptr_show(on); }
inline int32_t sys_millisecs() { return plat().sys_millisecs(); }
inline tworkarea sys_workarea() { return plat().sys_workarea(); }
inline void sys_notify(const std::string& text, bool serious) { plat().sys_notify(text, serious); }
inline std::string sys_requestfile(const std::string& title, const std::string& filter, bool save, const std::string& path) {
    return plat().sys_requestfile(title, filter, save, path);
}

// Files (the real file system in both backends; "\" and "/" both separate directories).
std::string file_path(const std::string& path);  // "\" turned into "/"
int32_t file_type(const std::string& path);      // 0 none, 1 file, 2 directory
int32_t file_delete(const std::string& path);    // 1 when deleted
std::vector<std::string> dir_list(const std::string& path);  // names, "." and ".." included

// Gadgets as the game calls them.
inline tgadget gui_window(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_window(title, x, y, w, h, parent, style); }
inline tgadget gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_canvas(x, y, w, h, parent, style); }
inline tgadget gui_button(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_button(text, x, y, w, h, parent, style); }
inline tgadget gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_panel(x, y, w, h, parent, style); }
inline tgadget gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_label(text, x, y, w, h, parent, style); }
inline tgadget gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_slider(x, y, w, h, parent, style); }
inline tgadget gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_textfield(x, y, w, h, parent, style); }
inline tgadget gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) { return plat().gui_combo(x, y, w, h, parent, style); }
inline void gui_free(tgadget g) { plat().gui_free(g); }
inline void gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) { plat().gui_shape(g, x, y, w, h); }
inline void gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom) { plat().gui_layout(g, left, right, top, bottom); }
inline void gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) { plat().gui_rect(g, x, y, w, h); }
inline void gui_clientsize(tgadget g, int32_t& w, int32_t& h) { plat().gui_clientsize(g, w, h); }
inline void gui_show(tgadget g, bool on) { plat().gui_show(g, on); }
inline int32_t gui_hidden(tgadget g) { return plat().gui_hidden(g); }
inline void gui_enable(tgadget g, bool on) { plat().gui_enable(g, on); }
inline void gui_focus(tgadget g) { plat().gui_focus(g); }
inline void gui_redraw(tgadget g) { plat().gui_redraw(g); }
inline void gui_maximize(tgadget g) { plat().gui_maximize(g); }
inline void gui_settext(tgadget g, const std::string& text) { plat().gui_settext(g, text); }
inline std::string gui_gettext(tgadget g) { return plat().gui_gettext(g); }
inline void gui_tooltip(tgadget g, const std::string& text) { plat().gui_tooltip(g, text); }
inline void gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) { plat().gui_colour(g, r, gg, b); }
inline void gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) { plat().gui_textcolour(g, r, gg, b); }
inline void gui_pixmap(tgadget g, const std::string& path, int32_t flags) { plat().gui_pixmap(g, path, flags); }
inline void gui_setstate(tgadget g, int32_t state) { plat().gui_setstate(g, state); }
inline int32_t gui_state(tgadget g) { return plat().gui_state(g); }
inline void gui_additem(tgadget g, const std::string& text) { plat().gui_additem(g, text); }
inline int32_t gui_itemcount(tgadget g) { return plat().gui_itemcount(g); }
inline std::string gui_itemtext(tgadget g, int32_t index) { return plat().gui_itemtext(g, index); }
inline void gui_selectitem(tgadget g, int32_t index) { plat().gui_selectitem(g, index); }
inline int32_t gui_selecteditem(tgadget g) { return plat().gui_selecteditem(g); }
inline void gui_range(tgadget g, int32_t visible, int32_t total) { plat().gui_range(g, visible, total); }
inline void gui_value(tgadget g, int32_t pos) { plat().gui_value(g, pos); }
inline int32_t gui_getvalue(tgadget g) { return plat().gui_getvalue(g); }
inline void gui_statustext(tgadget g, const std::string& text) { plat().gui_statustext(g, text); }
inline void gui_minsize(tgadget g, int32_t w, int32_t h) { plat().gui_minsize(g, w, h); }
inline void gui_graphics(tgadget canvas, int32_t& w, int32_t& h) { plat().gui_graphics(canvas, w, h); }
inline void gui_settitle(const std::string& apptitle) { plat().gui_settitle(apptitle); }
