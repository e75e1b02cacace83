// The operations the game needs from drawing, sound, windows, input, timers and files.
//
// Game code calls only the free functions below. They reach the active backend (`plat()`):
// the desktop backend (OpenGL drawing, OpenAL sound, an SDL main window and GTK gadgets) in
// the program, the headless backend (recorded drawing, injected time and input) in tests.
// A backend is four pieces, one per kind of work (tgfx, taudio, twindows, tsystem), around
// two shared models: the gadget table (tgadgets) and the event queue (tevents). Game code
// never knows which backend runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/events.hpp"
#include "platform/gadgets.hpp"
#include "platform/gfx.hpp"
#include "platform/stream.hpp"
#include "platform/system.hpp"
#include "platform/types.hpp"
#include "platform/windows.hpp"

// A backend: its pieces and the shared models they serve. A backend class derives from it,
// owns its pieces and attaches them in its constructor.
class tplatform {
public:
    tplatform() = default;
    virtual ~tplatform() = default;
    tplatform(const tplatform&) = delete;
    tplatform& operator=(const tplatform&) = delete;

    tgfx* gfx = nullptr;          // drawing; null while there is no canvas (nothing is drawn)
    taudio* audio = nullptr;      // sound
    twindows* windows = nullptr;  // windows, gadget views and input
    tsystem* system = nullptr;    // clock, timers and the program's end
    tevents events;               // the queue the game's hook empties
    tgadgets gadgets{events};     // every gadget's state

    void sys_end(int32_t code) { system->sys_end(code); }

protected:
    void attach(tgfx* drawing, taudio* sound, twindows* wins, tsystem* sys);
};

// The active backend. Set once by the program entry or by a test fixture.
tplatform& plat();
void plat_set(std::unique_ptr<tplatform> backend);
bool plat_active();

// ---------------------------------------------------------------------------------------
// Drawing (see tgfx for what each does)

inline void gfx_colour(int32_t r, int32_t g, int32_t b) { if (tgfx* d = plat().gfx) d->gfx_colour(r, g, b); }
inline void gfx_alpha(float a) { if (tgfx* d = plat().gfx) d->gfx_alpha(a); }
inline void gfx_blend(int32_t mode) { if (tgfx* d = plat().gfx) d->gfx_blend(mode); }
inline void gfx_transform(float angle, float sx, float sy) { if (tgfx* d = plat().gfx) d->gfx_transform(angle, sx, sy); }
inline void gfx_rotation(float angle) { if (tgfx* d = plat().gfx) d->gfx_rotation(angle); }
inline void gfx_scale(float sx, float sy) { if (tgfx* d = plat().gfx) d->gfx_scale(sx, sy); }
inline void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) { if (tgfx* d = plat().gfx) d->gfx_viewport(x, y, w, h); }
inline void gfx_uiscale(float f) { if (tgfx* d = plat().gfx) d->gfx_uiscale(f); }
inline void gfx_xor(bool on) { if (tgfx* d = plat().gfx) d->gfx_xor(on); }
inline void gfx_linesmooth(bool on) { if (tgfx* d = plat().gfx) d->gfx_linesmooth(on); }
inline void gfx_clear() { if (tgfx* d = plat().gfx) d->gfx_clear(); }
inline void gfx_present() { if (tgfx* d = plat().gfx) d->gfx_present(); }
inline void gfx_image(const timage& img, float x, float y, int32_t frame = 0) { if (tgfx* d = plat().gfx) d->gfx_image(img, x, y, frame); }
inline void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                           float sy, float sw, float sh, float hx, float hy, int32_t frame = 0) {
    if (tgfx* d = plat().gfx) d->gfx_image_part(img, x, y, w, h, sx, sy, sw, sh, hx, hy, frame);
}
inline void gfx_tile(const timage& img, float x, float y, int32_t frame = 0) { if (tgfx* d = plat().gfx) d->gfx_tile(img, x, y, frame); }
inline void gfx_rect(float x, float y, float w, float h) { if (tgfx* d = plat().gfx) d->gfx_rect(x, y, w, h); }
inline void gfx_line(float x1, float y1, float x2, float y2) { if (tgfx* d = plat().gfx) d->gfx_line(x1, y1, x2, y2); }
inline timage gfx_grab() { tgfx* d = plat().gfx; return d ? d->gfx_grab() : nullptr; }

// Images (pixels in memory, shared by both backends; imageio.cpp).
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

// ---------------------------------------------------------------------------------------
// Sound (decoding shared, soundio.cpp; see taudio for the channels)

tsound snd_load(const std::string& path, int32_t flags = 0);  // flags 1: loop
tsound snd_load(const tsound& sample, int32_t flags = 0);    // from snd_sample's buffer
tsound snd_sample(int32_t length, int32_t rate, int32_t format = 0);
inline std::vector<std::string> snd_drivers() { return plat().audio->snd_drivers(); }
inline int32_t snd_driver(const std::string& name) { return plat().audio->snd_driver(name); }
inline tchannel snd_channel() { return plat().audio->snd_channel(); }
inline void snd_cue(const tsound& s, tchannel c) { plat().audio->snd_cue(s, c); }
inline void chn_volume(tchannel c, float v) { plat().audio->chn_volume(c, v); }
inline void chn_pan(tchannel c, float p) { plat().audio->chn_pan(c, p); }
inline void chn_depth(tchannel c, float d) { plat().audio->chn_depth(c, d); }
inline void chn_rate(tchannel c, float r) { plat().audio->chn_rate(c, r); }
inline void chn_resume(tchannel c) { plat().audio->chn_resume(c); }
inline void chn_stop(tchannel c) { plat().audio->chn_stop(c); }
inline int32_t chn_playing(tchannel c) { return plat().audio->chn_playing(c); }

// ---------------------------------------------------------------------------------------
// Events (events.cpp)

void evt_hook(std::function<void(const tevent&)> hook);
void evt_emit(const tevent& e);
// The key with exactly these modifiers raises `kind` from `source` (data: the key) instead
// of key events; a later call for the same key replaces it, kind 0 removes it.
void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source);
void evt_dropmove();  // the newest queued mouse move, if any, is dropped
// Passes one event to the hook, waiting for it; the headless backend returns at once when
// nothing is queued.
void sys_wait();
// Passes the events pending when called, never waiting.
void sys_poll();

// ---------------------------------------------------------------------------------------
// Time and system (see tsystem), pointer and desktop services (see twindows)

inline int32_t sys_millisecs() { return plat().system->sys_millisecs(); }
inline int32_t tmr_create(float hz) { return plat().system->tmr_create(hz); }
inline void tmr_stop(int32_t t) { plat().system->tmr_stop(t); }
inline int32_t tmr_ticks(int32_t t) { return plat().system->tmr_ticks(t); }
inline void tmr_setticks(int32_t t, int32_t ticks) { plat().system->tmr_setticks(t, ticks); }
inline void sys_end(int32_t code) { plat().system->sys_end(code); }
inline void ptr_move(int32_t x, int32_t y) { plat().windows->ptr_move(x, y); }
inline void ptr_show(bool on) { plat().windows->ptr_show(on); }
inline tworkarea sys_workarea() { return plat().windows->sys_workarea(); }
inline void sys_notify(const std::string& text, bool serious) { plat().windows->sys_notify(text, serious); }
inline std::string sys_requestfile(const std::string& title, const std::string& filter, bool save, const std::string& path) {
    return plat().windows->sys_requestfile(title, filter, save, path);
}
inline void gui_settitle(const std::string& apptitle) { plat().windows->gui_settitle(apptitle); }

// ---------------------------------------------------------------------------------------
// Files (the real file system in both backends; "\" and "/" both separate directories).
// Streams and file_read / file_write / file_writesafe are in stream.hpp.

std::string file_path(const std::string& path);  // "\" turned into "/"
std::string file_folder(const std::string& path);  // the folder part; "." for a bare name
int32_t file_type(const std::string& path);      // 0 none, 1 file, 2 directory
int32_t file_delete(const std::string& path);    // 1 when deleted
int32_t dir_change(const std::string& path);     // 1 when it became the working directory
std::string dir_current();                       // the working directory; "" when unknown
std::vector<std::string> dir_list(const std::string& path);  // names, "." and ".." included
int32_t dir_make(const std::string& path);        // 1 when it is a directory now (parents made too)
// The folder for a program's own files under the user's data home ($XDG_DATA_HOME when it is
// an absolute path, else ~/.local/share), with a trailing "/"; "" when no home is known.
// Nothing is created.
std::string sys_userfolder(const std::string& app);
// The user's pictures folder ($XDG_PICTURES_DIR, else the one user-dirs.dirs names), with a
// trailing "/"; "" when none is set, it does not exist or it is the home itself.
std::string sys_picturesfolder();
// The program's real path, read from the link the system keeps for the running program;
// argv0 when there is none (a start through PATH gives argv0 without its folder).
std::string sys_programpath(const std::string& argv0, const std::string& selflink = "/proc/self/exe");

// ---------------------------------------------------------------------------------------
// Gadgets: the shared model (gadgets.cpp). Texts are Latin-1. Unknown handles are ignored
// and answer 0, "" or -1.

tgadget gui_window(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_button(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
tgadget gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style);
void gui_free(tgadget g);  // with its children
void gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h);  // children follow their layout
void gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom);
void gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h);
void gui_clientsize(tgadget g, int32_t& w, int32_t& h);  // without a status bar
void gui_show(tgadget g, bool on);
int32_t gui_hidden(tgadget g);  // 1 when it or its window is hidden
void gui_enable(tgadget g, bool on);
void gui_focus(tgadget g);
void gui_redraw(tgadget g);  // a canvas gets one paint event
void gui_maximize(tgadget g);
// The main window covers the monitor it is on (on) or comes back to its own size; the canvas
// follows through the usual size events.
void gui_fullscreen(tgadget g, bool on);
int32_t gui_isfullscreen(tgadget g);
void gui_icon(tgadget g, const std::string& path);  // a window's icon, from a PNG file
void gui_settext(tgadget g, const std::string& text);
std::string gui_gettext(tgadget g);  // a combo's selected item
void gui_tooltip(tgadget g, const std::string& text);
void gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b);
void gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b);
void gui_pixmap(tgadget g, const std::string& path, int32_t flags);  // panel background
void gui_setstate(tgadget g, int32_t state);
int32_t gui_state(tgadget g);
void gui_additem(tgadget g, const std::string& text);
void gui_setitemtext(tgadget g, int32_t index, const std::string& text);  // an index outside: nothing
int32_t gui_itemcount(tgadget g);
std::string gui_itemtext(tgadget g, int32_t index);
void gui_selectitem(tgadget g, int32_t index);  // -1 none; out of range keeps the choice
int32_t gui_selecteditem(tgadget g);
void gui_range(tgadget g, int32_t visible, int32_t total);
void gui_value(tgadget g, int32_t pos);  // kept within the range
int32_t gui_getvalue(tgadget g);
void gui_statustext(tgadget g, const std::string& text);
void gui_minsize(tgadget g, int32_t w, int32_t h);
// Makes a canvas the drawing target; gives its size.
void gui_graphics(tgadget canvas, int32_t& w, int32_t& h);
