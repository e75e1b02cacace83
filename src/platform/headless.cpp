// The headless backend: recorded drawing, gadget table, injected time, events and sound channels.
#include "platform/headless.hpp"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------
// Test controls

void theadless::advance(int32_t ms) {
    if (ms <= 0) return;
    struct tdue {
        double at;  // ms into this interval
        int32_t timer;
    };
    std::vector<tdue> due;
    for (auto& [handle, t] : timers) {
        if (!t.running || t.hz <= 0) continue;
        const int64_t start = t.elapsed;
        t.elapsed += ms;
        const auto last = static_cast<int64_t>(std::floor(static_cast<double>(t.elapsed) * t.hz / 1000.0));
        for (int64_t k = t.scheduled + 1; k <= last; ++k) {
            due.push_back({static_cast<double>(k) * 1000.0 / t.hz - static_cast<double>(start), handle});
        }
        t.scheduled = std::max(t.scheduled, last);
    }
    // Ticks of several timers interleave as they would in real time.
    std::stable_sort(due.begin(), due.end(), [](const tdue& a, const tdue& b) { return a.at < b.at; });
    for (const tdue& d : due) tick(d.timer, 1);
    millisecs += ms;
    for (tchannelrec& c : channels) refresh(c);
}

void theadless::tick(int32_t timer, int32_t n) {
    const auto it = timers.find(timer);
    if (it == timers.end()) return;
    for (int32_t i = 0; i < n; ++i) {
        ++it->second.ticks;
        queue.push_back(tevent{ev_timertick, timer, it->second.ticks, 0, 0, 0});
    }
}

void theadless::inject(const tevent& e) {
    if (e.kind == ev_keydown) {
        for (const thotkey& k : hotkeys) {
            if (k.key == e.data && k.mods == e.mods) {
                queue.push_back(tevent{k.kind, k.source, 0, 0, 0, 0});
                return;
            }
        }
    }
    queue.push_back(e);
}

void theadless::queueaction(tgadget g, int32_t data) {
    queue.push_back(tevent{ev_gadgetaction, g, data, 0, 0, 0});
}

void theadless::press(tgadget g) {
    tgadgetrec* r = find(g);
    if (!r) return;
    const int32_t kind = r->style & 3;
    if (r->kind == tgadgetkind::button && kind == but_checkbox) {
        r->state = r->state ? 0 : 1;
    } else if (r->kind == tgadgetkind::button && kind == but_radio) {
        for (auto& [h, other] : gadgets) {
            if (other.parent == r->parent && other.kind == tgadgetkind::button &&
                (other.style & 3) == but_radio) {
                other.state = 0;
            }
        }
        r->state = 1;
    }
    queueaction(g, r->state);
}

void theadless::setvalue(tgadget g, int32_t v) {
    if (tgadgetrec* r = find(g)) {
        r->value = v;
        queueaction(g, v);
    }
}

void theadless::choose(tgadget g, int32_t index) {
    if (tgadgetrec* r = find(g)) {
        r->selected = index;
        queueaction(g, index);
    }
}

void theadless::type(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) {
        r->text = text;
        queueaction(g, 0);
    }
}

tgadgetrec& theadless::gadget(tgadget g) {
    if (tgadgetrec* r = find(g)) return *r;
    blank = tgadgetrec{};
    return blank;
}

tchannelrec* theadless::channel(tchannel c) {
    if (c <= 0 || c > static_cast<tchannel>(channels.size())) return nullptr;
    return &channels[static_cast<size_t>(c - 1)];
}

tgadgetrec* theadless::find(tgadget g) {
    const auto it = gadgets.find(g);
    return it == gadgets.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------
// Drawing

void theadless::gfx_colour(int32_t r, int32_t g, int32_t b) {
    state.r = r;
    state.g = g;
    state.b = b;
}
void theadless::gfx_alpha(float a) { state.alpha = a; }
void theadless::gfx_blend(int32_t mode) { state.blend = mode; }
void theadless::gfx_transform(float angle, float sx, float sy) {
    state.rotation = angle;
    state.scalex = sx;
    state.scaley = sy;
}
void theadless::gfx_rotation(float angle) { state.rotation = angle; }
void theadless::gfx_scale(float sx, float sy) {
    state.scalex = sx;
    state.scaley = sy;
}
void theadless::gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    state.vx = x;
    state.vy = y;
    state.vw = w;
    state.vh = h;
}
void theadless::gfx_uiscale(float f) { state.uiscale = f; }
void theadless::gfx_xor(bool on) { state.xormode = on; }
void theadless::gfx_linesmooth(bool on) { state.linesmooth = on; }

void theadless::record(tdrawop op, const timage& img, float x, float y, int32_t frame) {
    tdrawrecord r;
    r.op = op;
    r.img = img;
    r.frame = frame;
    r.x = x;
    r.y = y;
    if (img) {
        r.w = static_cast<float>(img->w);
        r.h = static_cast<float>(img->h);
    }
    r.state = state;
    draws.push_back(std::move(r));
}

void theadless::gfx_clear() { record(tdrawop::clear, nullptr, 0, 0, 0); }
void theadless::gfx_present() { record(tdrawop::present, nullptr, 0, 0, 0); }

void theadless::gfx_image(const timage& img, float x, float y, int32_t frame) {
    record(tdrawop::image, img, x, y, frame);
}

void theadless::gfx_image_part(const timage& img, float x, float y, float w, float h, float sx,
                               float sy, float sw, float sh, float hx, float hy, int32_t frame) {
    record(tdrawop::part, img, x, y, frame);
    tdrawrecord& r = draws.back();
    r.w = w;
    r.h = h;
    r.sx = sx;
    r.sy = sy;
    r.sw = sw;
    r.sh = sh;
    r.hx = hx;
    r.hy = hy;
}

void theadless::gfx_tile(const timage& img, float x, float y, int32_t frame) {
    record(tdrawop::tile, img, x, y, frame);
}

void theadless::gfx_rect(float x, float y, float w, float h) {
    record(tdrawop::rect, nullptr, x, y, 0);
    draws.back().w = w;
    draws.back().h = h;
}

void theadless::gfx_line(float x1, float y1, float x2, float y2) {
    record(tdrawop::line, nullptr, x1, y1, 0);
    draws.back().x2 = x2;
    draws.back().y2 = y2;
}

std::vector<uint8_t> theadless::gfx_readpixels(int32_t& w, int32_t& h) {
    w = h = 0;
    return {};
}

void theadless::img_release(timgdata& img) {
    ++released;
    img.backend.reset();
}

// ---------------------------------------------------------------------------------------
// Sound

std::vector<std::string> theadless::snd_drivers() { return drivers; }

int32_t theadless::snd_driver(const std::string& name) {
    if (std::find(drivers.begin(), drivers.end(), name) == drivers.end()) return 0;
    driver = name;
    return 1;
}

tchannel theadless::snd_channel() {
    channels.emplace_back();
    return static_cast<tchannel>(channels.size());
}

void theadless::snd_cue(const tsound& s, tchannel c) {
    if (tchannelrec* r = channel(c)) {
        r->snd = s;
        r->playing = false;
    }
}

void theadless::chn_volume(tchannel c, float v) {
    if (tchannelrec* r = channel(c)) r->volume = v;
}
void theadless::chn_pan(tchannel c, float p) {
    if (tchannelrec* r = channel(c)) r->pan = p;
}
void theadless::chn_depth(tchannel c, float d) {
    if (tchannelrec* r = channel(c)) r->depth = d;
}
void theadless::chn_rate(tchannel c, float rate) {
    if (tchannelrec* r = channel(c)) r->rate = rate;
}

void theadless::chn_resume(tchannel c) {
    tchannelrec* r = channel(c);
    if (!r || !r->snd || r->playing) return;
    r->playing = true;
    r->started = millisecs;
    refresh(*r);
}

void theadless::chn_stop(tchannel c) {
    if (tchannelrec* r = channel(c)) {
        r->playing = false;
        r->snd.reset();
    }
}

int32_t theadless::chn_playing(tchannel c) {
    tchannelrec* r = channel(c);
    if (!r) return 0;
    refresh(*r);
    return r->playing ? 1 : 0;
}

// A channel stops once its sound's length has passed in injected time, sped up by its rate.
void theadless::refresh(tchannelrec& c) {
    if (!c.playing) return;
    if (!c.snd || c.snd->pcm.empty() || c.snd->channels <= 0 || c.snd->rate <= 0) {
        c.playing = false;
        return;
    }
    if (c.snd->loop || c.rate <= 0) return;
    const double frames = static_cast<double>(c.snd->pcm.size() / static_cast<size_t>(c.snd->channels));
    const double length = frames * 1000.0 / c.snd->rate / c.rate;
    if (static_cast<double>(millisecs - c.started) >= length) c.playing = false;
}

// ---------------------------------------------------------------------------------------
// Gadgets

tgadget theadless::addgadget(tgadgetkind kind, const std::string& text, int32_t x, int32_t y,
                             int32_t w, int32_t h, tgadget parent, int32_t style) {
    tgadgetrec r;
    r.kind = kind;
    r.text = text;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.parent = parent;
    r.style = style;
    const tgadget g = nexthandle++;
    gadgets[g] = std::move(r);
    return g;
}

tgadget theadless::gui_window(const std::string& title, int32_t x, int32_t y, int32_t w,
                              int32_t h, tgadget parent, int32_t style) {
    const tgadget g = addgadget(tgadgetkind::window, title, x, y, w, h, parent, style);
    gadgets[g].shown = (style & win_hidden) == 0;
    return g;
}
tgadget theadless::gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                              int32_t style) {
    return addgadget(tgadgetkind::canvas, "", x, y, w, h, parent, style);
}
tgadget theadless::gui_button(const std::string& text, int32_t x, int32_t y, int32_t w,
                              int32_t h, tgadget parent, int32_t style) {
    return addgadget(tgadgetkind::button, text, x, y, w, h, parent, style);
}
tgadget theadless::gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style) {
    return addgadget(tgadgetkind::panel, "", x, y, w, h, parent, style);
}
tgadget theadless::gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                             tgadget parent, int32_t style) {
    return addgadget(tgadgetkind::label, text, x, y, w, h, parent, style);
}
tgadget theadless::gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                              int32_t style) {
    return addgadget(tgadgetkind::slider, "", x, y, w, h, parent, style);
}
tgadget theadless::gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                                 int32_t style) {
    return addgadget(tgadgetkind::textfield, "", x, y, w, h, parent, style);
}
tgadget theadless::gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style) {
    return addgadget(tgadgetkind::combo, "", x, y, w, h, parent, style);
}

void theadless::gui_free(tgadget g) {
    if (!find(g)) return;
    std::vector<tgadget> children;
    for (const auto& [h, r] : gadgets) {
        if (r.parent == g) children.push_back(h);
    }
    for (const tgadget c : children) gui_free(c);
    gadgets.erase(g);
    if (target == g) target = 0;
    if (focused == g) focused = 0;
}

void theadless::gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (tgadgetrec* r = find(g)) {
        r->x = x;
        r->y = y;
        r->w = w;
        r->h = h;
    }
}

void theadless::gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    if (tgadgetrec* r = find(g)) {
        r->layout[0] = left;
        r->layout[1] = right;
        r->layout[2] = top;
        r->layout[3] = bottom;
    }
}

void theadless::gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    const tgadgetrec& r = gadget(g);
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
}

void theadless::gui_clientsize(tgadget g, int32_t& w, int32_t& h) {
    const tgadgetrec& r = gadget(g);
    w = r.w;
    h = r.h;
}

void theadless::gui_show(tgadget g, bool on) {
    if (tgadgetrec* r = find(g)) r->shown = on;
}

int32_t theadless::gui_hidden(tgadget g) {
    const tgadgetrec* r = find(g);
    return r && r->shown ? 0 : 1;
}

void theadless::gui_enable(tgadget g, bool on) {
    if (tgadgetrec* r = find(g)) r->enabled = on;
}

void theadless::gui_focus(tgadget g) {
    if (find(g)) focused = g;
}

void theadless::gui_redraw(tgadget g) {
    if (find(g)) queue.push_back(tevent{ev_gadgetpaint, g, 0, 0, 0, 0});
}

// Takes the work area, as a maximized window on the desktop would.
void theadless::gui_maximize(tgadget g) {
    tgadgetrec* r = find(g);
    if (!r) return;
    r->maximized = true;
    r->x = workarea.left;
    r->y = workarea.top;
    r->w = workarea.right - workarea.left;
    r->h = workarea.bottom - workarea.top;
}

void theadless::gui_settext(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) r->text = text;
}
std::string theadless::gui_gettext(tgadget g) { return gadget(g).text; }

void theadless::gui_tooltip(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) r->tooltip = text;
}

void theadless::gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    if (tgadgetrec* rec = find(g)) rec->colour = r + 256 * gg + 65536 * b;
}

void theadless::gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    if (tgadgetrec* rec = find(g)) rec->textcolour = r + 256 * gg + 65536 * b;
}

void theadless::gui_pixmap(tgadget g, const std::string& path, int32_t) {
    if (tgadgetrec* r = find(g)) r->pixmap = path;
}

void theadless::gui_setstate(tgadget g, int32_t s) {
    if (tgadgetrec* r = find(g)) r->state = s;
}
int32_t theadless::gui_state(tgadget g) { return gadget(g).state; }

void theadless::gui_additem(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) r->items.push_back(text);
}
int32_t theadless::gui_itemcount(tgadget g) { return static_cast<int32_t>(gadget(g).items.size()); }

std::string theadless::gui_itemtext(tgadget g, int32_t index) {
    const tgadgetrec& r = gadget(g);
    if (index < 0 || index >= static_cast<int32_t>(r.items.size())) return {};
    return r.items[static_cast<size_t>(index)];
}

void theadless::gui_selectitem(tgadget g, int32_t index) {
    tgadgetrec* r = find(g);
    if (r && index >= -1 && index < static_cast<int32_t>(r->items.size())) r->selected = index;
}
int32_t theadless::gui_selecteditem(tgadget g) { return find(g) ? gadget(g).selected : -1; }

void theadless::gui_range(tgadget g, int32_t visible, int32_t total) {
    if (tgadgetrec* r = find(g)) {
        r->visible = visible;
        r->total = total;
    }
}
void theadless::gui_value(tgadget g, int32_t pos) {
    if (tgadgetrec* r = find(g)) r->value = pos;
}
int32_t theadless::gui_getvalue(tgadget g) { return gadget(g).value; }

void theadless::gui_statustext(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) r->statustext = text;
}

void theadless::gui_minsize(tgadget g, int32_t w, int32_t h) {
    if (tgadgetrec* r = find(g)) {
        r->minw = w;
        r->minh = h;
    }
}

void theadless::gui_graphics(tgadget canvas, int32_t& w, int32_t& h) {
    const tgadgetrec& r = gadget(canvas);
    w = r.w;
    h = r.h;
    if (!find(canvas)) return;
    target = canvas;
    if (state.vw == 0 && state.vh == 0) gfx_viewport(0, 0, w, h);
}

void theadless::gui_settitle(const std::string& title) { apptitle = title; }

// ---------------------------------------------------------------------------------------
// Events and timers

void theadless::evt_hook(std::function<void(const tevent&)> h) { hook = std::move(h); }

void theadless::evt_emit(const tevent& e) { queue.push_back(e); }

void theadless::evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) {
    hotkeys.push_back(thotkey{key, mods, kind, source});
}

void theadless::evt_dropmove() {
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        if (it->kind == ev_mousemove) {
            queue.erase(std::next(it).base());
            return;
        }
    }
}

void theadless::deliver(const tevent& e) {
    if (hook) hook(e);
}

void theadless::sys_wait() {
    if (queue.empty()) return;
    const tevent e = queue.front();
    queue.pop_front();
    deliver(e);
}

// Events the hook raises while being called wait for the next poll, so a hook that answers
// every event with another cannot keep a test spinning.
void theadless::sys_poll() {
    for (size_t n = queue.size(); n > 0 && !queue.empty(); --n) {
        const tevent e = queue.front();
        queue.pop_front();
        deliver(e);
    }
}

int32_t theadless::tmr_create(float hz) {
    const int32_t handle = nexthandle++;
    ttimer t;
    t.hz = hz;
    timers[handle] = t;
    return handle;
}

void theadless::tmr_stop(int32_t timer) {
    const auto it = timers.find(timer);
    if (it != timers.end()) it->second.running = false;
}

int32_t theadless::tmr_ticks(int32_t timer) {
    const auto it = timers.find(timer);
    return it == timers.end() ? 0 : it->second.ticks;
}

void theadless::tmr_setticks(int32_t timer, int32_t ticks) {
    const auto it = timers.find(timer);
    if (it != timers.end()) it->second.ticks = ticks;
}

// ---------------------------------------------------------------------------------------
// Pointer and system

void theadless::ptr_move(int32_t x, int32_t y) {
    ptrx = x;
    ptry = y;
}
void theadless::ptr_show(bool on) { ptrshown = on; }
int32_t theadless::sys_millisecs() { return millisecs; }
tworkarea theadless::sys_workarea() { return workarea; }

void theadless::sys_notify(const std::string& text, bool serious) {
    notices.emplace_back(text, serious);
}

std::string theadless::sys_requestfile(const std::string& title, const std::string& filter,
                                       bool save, const std::string& path) {
    requests.push_back(tfilerequest{title, filter, path, save});
    return requestpath;
}

void theadless::sys_end(int32_t code) { endcode = code; }
