// The headless backend: no display and no sound device. Drawing is recorded, time, input and
// timer ticks are injected by the test that owns it.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

// What a drawing call was.
enum class tdrawop { clear, present, image, part, tile, rect, line };

// The drawing state in force; every record carries a copy of it.
struct tdrawstate {
    int32_t r = 255, g = 255, b = 255;  // gfx_colour
    float alpha = 1;
    int32_t blend = 3;
    float rotation = 0;                 // degrees
    float scalex = 1, scaley = 1;
    float uiscale = 1;
    int32_t vx = 0, vy = 0, vw = 0, vh = 0;  // viewport (whole canvas until set)
    bool xormode = false;
    bool linesmooth = false;
};

// One drawing call, with the state it ran under. Calls with an empty image are recorded too
// (img stays null), so drawing logic can be checked without picture files.
struct tdrawrecord {
    tdrawop op = tdrawop::clear;
    timage img;
    int32_t frame = 0;
    float x = 0, y = 0;    // position; the first end of a line
    float w = 0, h = 0;    // size drawn (image: the frame's size); rect: its size
    float x2 = 0, y2 = 0;  // the second end of a line
    float sx = 0, sy = 0, sw = 0, sh = 0;  // gfx_image_part's source rectangle
    float hx = 0, hy = 0;                  // gfx_image_part's handle
    tdrawstate state;
};

enum class tgadgetkind { window, canvas, button, panel, label, slider, textfield, combo };

// Everything a gadget call set, so panel logic can be checked.
struct tgadgetrec {
    tgadgetkind kind = tgadgetkind::window;
    tgadget parent = 0;
    int32_t style = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::string text;                      // caption, title or field text
    int32_t state = 0;                     // check mark
    int32_t value = 0;                     // slider position
    int32_t visible = 1, total = 1;        // slider range
    std::vector<std::string> items;        // combo items
    int32_t selected = -1;                 // combo selection
    bool shown = true;
    bool enabled = true;
    bool maximized = false;
    std::string tooltip;
    std::string statustext;
    std::string pixmap;                    // gui_pixmap's path
    int32_t layout[4] = {0, 0, 0, 0};      // left, right, top, bottom edge modes
    int32_t colour = -1, textcolour = -1;  // r + 256 g + 65536 b, -1 unset
    int32_t minw = 0, minh = 0;
};

// A sound channel: what is cued and how it is set.
struct tchannelrec {
    tsound snd;
    float volume = 1, pan = 0, depth = 0, rate = 1;
    bool playing = false;   // resumed and not yet at the end of its sound
    int32_t started = 0;    // millisecs when it was resumed
};

struct tfilerequest {
    std::string title, filter, path;
    bool save = false;
};

class theadless final : public tplatform {
public:
    // ---- What tests read, set and clear
    std::vector<tdrawrecord> draws;     // every drawing call in order
    tdrawstate state;                   // the current drawing state
    std::map<tgadget, tgadgetrec> gadgets;
    tgadget target = 0;                 // canvas made current by gui_graphics
    tgadget focused = 0;
    int32_t millisecs = 0;              // sys_millisecs; advance() moves it and ticks timers
    std::vector<std::string> drivers = {"null"};  // what snd_drivers offers
    std::string driver = "null";        // the selected sound driver
    std::vector<tchannelrec> channels;  // channel c is channels[c - 1]
    std::string requestpath;            // what sys_requestfile answers
    std::vector<tfilerequest> requests; // every sys_requestfile call
    std::vector<std::pair<std::string, bool>> notices;  // sys_notify text and serious flag
    std::optional<int32_t> endcode;     // set by sys_end
    std::string apptitle;               // gui_settitle
    int32_t ptrx = 0, ptry = 0;
    bool ptrshown = true;
    tworkarea workarea{0, 0, 1920, 1040};
    int32_t released = 0;               // img_release calls

    // ---- Test controls
    // Moves the clock on; every running timer queues the ticks that fall due, in time order.
    void advance(int32_t ms);
    // Queues n ticks of a timer at once, whatever its rate.
    void tick(int32_t timer, int32_t n = 1);
    // Queues an event as if it came from the system (hot keys are translated here).
    void inject(const tevent& e);
    // A user's action on a gadget: updates the table, then queues the gadget-action event.
    void press(tgadget g);                          // button; check boxes and radios toggle
    void setvalue(tgadget g, int32_t v);            // slider
    void choose(tgadget g, int32_t index);          // combo
    void type(tgadget g, const std::string& text);  // text field
    size_t pending() const { return queue.size(); }
    // The gadget's record; a blank scratch record for an unknown handle.
    tgadgetrec& gadget(tgadget g);
    tchannelrec* channel(tchannel c);

    // ---- tplatform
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
    void gui_graphics(tgadget canvas, int32_t& w, int32_t& h) override;
    void gui_settitle(const std::string& title) override;

    void evt_hook(std::function<void(const tevent&)> hook) override;
    void evt_emit(const tevent& e) override;
    void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) override;
    void evt_dropmove() override;
    void sys_wait() override;  // passes one queued event; returns at once when there is none
    void sys_poll() override;  // passes the events queued when it was called
    int32_t tmr_create(float hz) override;
    void tmr_stop(int32_t timer) override;
    int32_t tmr_ticks(int32_t timer) override;
    void tmr_setticks(int32_t timer, int32_t ticks) override;

    void ptr_move(int32_t x, int32_t y) override;
    void ptr_show(bool on) override;
    int32_t sys_millisecs() override;
    tworkarea sys_workarea() override;
    void sys_notify(const std::string& text, bool serious) override;
    std::string sys_requestfile(const std::string& title, const std::string& filter, bool save,
                                const std::string& path) override;
    void sys_end(int32_t code) override;

private:
    struct ttimer {
        float hz = 0;
        int32_t ticks = 0;      // the count tmr_ticks reports (tmr_setticks changes it)
        int64_t elapsed = 0;    // ms run since creation
        int64_t scheduled = 0;  // ticks emitted on schedule since creation
        bool running = true;
    };
    struct thotkey {
        int32_t key, mods, kind, source;
    };

    tgadget addgadget(tgadgetkind kind, const std::string& text, int32_t x, int32_t y, int32_t w,
                      int32_t h, tgadget parent, int32_t style);
    tgadgetrec* find(tgadget g);
    void record(tdrawop op, const timage& img, float x, float y, int32_t frame);
    void deliver(const tevent& e);
    void refresh(tchannelrec& c);
    void queueaction(tgadget g, int32_t data);

    std::deque<tevent> queue;
    std::function<void(const tevent&)> hook;
    std::map<int32_t, ttimer> timers;
    std::vector<thotkey> hotkeys;
    tgadget nexthandle = 1;  // gadgets and timers share one numbering
    tgadgetrec blank;        // what gadget() hands out for an unknown handle
};
