// The gadget model and the gui_* operations on it.
#include "platform/gadgets.hpp"

#include <algorithm>

#include "platform/events.hpp"
#include "platform/platform.hpp"
#include "platform/windows.hpp"

int32_t tgadgetrec::slidermax() const {
    // From style 4 up the top value is total - 1. Otherwise the bar covers visible units, so total
    // 100 and visible 10 let the value run from 0 to 90. Both results are at least 0.
    return style >= 4 ? std::max(0, total - 1) : std::max(0, total - visible);
}

bool tgadgetrec::radio() const { return kind == tgadgetkind::button && buttonkind() == but_radio; }

// ---------------------------------------------------------------------------------------
// The table

tgadgetrec* tgadgets::find(tgadget g) {
    const auto it = recs.find(g);
    return it == recs.end() ? nullptr : &it->second;
}

tgadget tgadgets::make(tgadgetkind kind, const std::string& text, int32_t x, int32_t y,
                       int32_t w, int32_t h, tgadget parent, int32_t style) {
    tgadgetrec n;
    n.kind = kind;
    // Handles come from the numbering shared with timers, so an event's source names exactly one
    // thing.
    n.handle = events.newhandle();
    // An unknown parent handle makes the gadget a top-level one with parent 0.
    n.parent = find(parent) ? parent : 0;
    n.style = style;
    n.x = x;
    n.y = y;
    n.w = std::max(w, 0);
    n.h = std::max(h, 0);
    n.text = text;
    // Only windows can start hidden, through win_hidden; every other kind keeps shown's default.
    if (kind == tgadgetkind::window) n.shown = !(style & win_hidden);
    const tgadget handle = n.handle;
    tgadgetrec& r = recs[handle] = std::move(n);
    if (tgadgetrec* p = find(r.parent)) {
        // As native radio buttons do, a group starts with its first button checked.
        if (r.radio()) {
            // The new radio button starts checked only when no radio button is already among the
            // parent's kids.
            r.state = std::none_of(p->kids.begin(), p->kids.end(), [&](tgadget k) {
                const tgadgetrec* o = find(k);
                return o && o->radio();
            });
        }
        p->kids.push_back(r.handle);
    }
    // The rectangle as made and the parent's current client size become the reference for later
    // relayouts; this happens before the view is made.
    rebase(r);
    // Without a window system the view stays null, and mirror then does nothing.
    r.view = windows ? windows->viewfor(r) : nullptr;
    if (r.view) r.view->made(r);
    return r.handle;
}

void tgadgets::free(tgadget g) {
    tgadgetrec* r = find(g);
    if (!r) return;
    // This walks a copy, because each child's free erases itself from r->kids.
    for (const tgadget kid : std::vector<tgadget>(r->kids)) free(kid);
    if (tgadgetrec* p = find(r->parent)) std::erase(p->kids, g);
    if (r->view) r->view->unmade(*r);
    // A paint queued for g would otherwise reach the hook after the handle is gone.
    events.queue.remove(ev_gadgetpaint, g);
    recs.erase(g);
}

void tgadgets::clear() {
    while (!recs.empty()) free(recs.begin()->first);
}

void tgadgets::mirror(tgadgetrec& r, tgadgetpart part) {
    if (r.view) r.view->update(r, part);
}

void tgadgets::rebase(tgadgetrec& r) {
    r.base = {r.x, r.y, r.w, r.h};
    // Without a parent, basew and baseh keep their earlier values.
    if (tgadgetrec* p = find(r.parent)) {
        r.basew = p->clientw();
        r.baseh = p->clienth();
    }
}

void tgadgets::place(tgadgetrec& r, int32_t x, int32_t y, int32_t w, int32_t h) {
    r.x = x;
    r.y = y;
    r.w = std::max(w, 0);
    r.h = std::max(h, 0);
    // An explicit placement becomes the new reference, so later parent resizes work from where the
    // gadget was put.
    rebase(r);
    mirror(r, tgadgetpart::place);
    relayout(r);
}

// Windows inside a window keep their own place: only gadgets follow their parent.
void tgadgets::relayout(tgadgetrec& parent) {
    for (const tgadget kid : parent.kids) {
        tgadgetrec* k = find(kid);
        if (!k || k->kind == tgadgetkind::window) continue;
        // Each child is computed from its base rectangle and the parent size recorded at rebase,
        // not from its current place.
        const trect n = layout_apply(k->layout, k->base, k->basew, k->baseh, parent.clientw(),
                                     parent.clienth());
        // Unchanged children are neither mirrored nor descended into, which ends the recursion on
        // branches the resize left alone.
        if (n.x == k->x && n.y == k->y && n.w == k->w && n.h == k->h) continue;
        k->x = n.x;
        k->y = n.y;
        k->w = n.w;
        k->h = n.h;
        mirror(*k, tgadgetpart::place);
        // The child's new rectangle now drives its own children.
        relayout(*k);
    }
}

void tgadgets::setstate(tgadgetrec& r, int32_t state) {
    r.state = state;
    const tgadgetrec* p = find(r.parent);
    // Only checking a radio button that has a parent affects the others; unchecking one leaves the
    // group with none checked.
    if (!r.radio() || !state || !p) return;
    for (const tgadget k : p->kids) {
        tgadgetrec* o = find(k);
        if (!o || o == &r || !o->radio() || !o->state) continue;
        o->state = 0;
        // Only the other buttons are mirrored here: gui_setstate mirrors r afterwards, while
        // userstate does not.
        mirror(*o, tgadgetpart::state);
    }
}

// ---------------------------------------------------------------------------------------
// Reports from the window system and the user

void tgadgets::moved(tgadget g, int32_t x, int32_t y) {
    tgadgetrec* r = find(g);
    if (!r) return;
    r->x = x;
    r->y = y;
    // Move events carry the position in x and y and data 0; the client size is unchanged, so no
    // relayout is needed.
    events.push(ev_windowmove, g, 0, x, y);
}

void tgadgets::resized(tgadget g, int32_t w, int32_t h) {
    tgadgetrec* r = find(g);
    if (!r) return;
    r->w = std::max(w, 0);
    r->h = std::max(h, 0);
    // Children are relaid out before the event is queued, so the hook finds them already in place.
    relayout(*r);
    events.push(ev_windowsize, g, 0, r->w, r->h);
}

void tgadgets::action(const tgadgetrec& r, int32_t data) {
    events.push(ev_gadgetaction, r.handle, data);
}

void tgadgets::userclick(tgadget g) {
    if (tgadgetrec* r = find(g)) action(*r, 0);
}

void tgadgets::userstate(tgadget g, int32_t state) {
    tgadgetrec* r = find(g);
    if (!r) return;
    setstate(*r, state);
    // A radio group reports once, from the button that became checked.
    if (r->radio() && !state) return;
    action(*r, state);
}

void tgadgets::uservalue(tgadget g, int32_t value) {
    if (tgadgetrec* r = find(g)) {
        r->value = value;
        action(*r, value);
    }
}

void tgadgets::userselect(tgadget g, int32_t index) {
    if (tgadgetrec* r = find(g)) {
        r->selected = index;
        action(*r, index);
    }
}

void tgadgets::usertext(tgadget g, const std::string& text) {
    if (tgadgetrec* r = find(g)) {
        r->text = text;
        // The data is 0; the new text is read from the record with gui_gettext.
        action(*r, 0);
    }
}

// ---------------------------------------------------------------------------------------
// The operations

namespace {

tgadgets& model() { return plat().gadgets; }

tgadgetrec* rec(tgadget g) { return model().find(g); }

// Changes one part of an existing gadget and lets its view show it.
template <typename tchange>
void change(tgadget g, tgadgetpart part, tchange&& how) {
    if (tgadgetrec* r = rec(g)) {
        how(*r);
        // The view hears about the change only after the record holds it; an unknown handle is
        // ignored.
        model().mirror(*r, part);
    }
}

int32_t packed(int32_t r, int32_t g, int32_t b) {
    // Components are clamped first; (255, 128, 0) gives 255 + 32768 + 0 = 33023.
    return std::clamp(r, 0, 255) + 256 * std::clamp(g, 0, 255) + 65536 * std::clamp(b, 0, 255);
}

}  // namespace

tgadget gui_window(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h,
                   tgadget parent, int32_t style) {
    return model().make(tgadgetkind::window, title, x, y, w, h, parent, style);
}
tgadget gui_canvas(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return model().make(tgadgetkind::canvas, "", x, y, w, h, parent, style);
}
tgadget gui_button(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                   tgadget parent, int32_t style) {
    return model().make(tgadgetkind::button, text, x, y, w, h, parent, style);
}
tgadget gui_panel(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return model().make(tgadgetkind::panel, "", x, y, w, h, parent, style);
}
tgadget gui_label(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                  tgadget parent, int32_t style) {
    return model().make(tgadgetkind::label, text, x, y, w, h, parent, style);
}
tgadget gui_slider(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return model().make(tgadgetkind::slider, "", x, y, w, h, parent, style);
}
tgadget gui_textfield(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return model().make(tgadgetkind::textfield, "", x, y, w, h, parent, style);
}
tgadget gui_combo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent, int32_t style) {
    return model().make(tgadgetkind::combo, "", x, y, w, h, parent, style);
}

void gui_free(tgadget g) { model().free(g); }

void gui_shape(tgadget g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (tgadgetrec* r = rec(g)) model().place(*r, x, y, w, h);
}

void gui_layout(tgadget g, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    r->layout[0] = left;
    r->layout[1] = right;
    r->layout[2] = top;
    r->layout[3] = bottom;
    // The new edges apply relative to the current rectangle and parent client size, which become
    // the reference here.
    model().rebase(*r);
}

void gui_rect(tgadget g, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    const tgadgetrec* r = rec(g);
    // An unknown gadget answers all zeros.
    x = r ? r->x : 0;
    y = r ? r->y : 0;
    w = r ? r->w : 0;
    h = r ? r->h : 0;
}

void gui_clientsize(tgadget g, int32_t& w, int32_t& h) {
    const tgadgetrec* r = rec(g);
    w = r ? r->clientw() : 0;
    h = r ? r->clienth() : 0;
}

void gui_show(tgadget g, bool on) {
    change(g, tgadgetpart::shown, [&](tgadgetrec& r) { r.shown = on; });
}

// A gadget is hidden with its window; a window is hidden only by itself.
int32_t gui_hidden(tgadget g) {
    // The walk climbs through parents and stops after the first window. A button in a shown panel
    // of a hidden window answers 1, while a window inside a hidden window answers 0.
    for (const tgadgetrec* r = rec(g); r; r = r->kind == tgadgetkind::window ? nullptr : rec(r->parent))
        if (!r->shown) return 1;
    return 0;
}

void gui_enable(tgadget g, bool on) {
    change(g, tgadgetpart::enabled, [&](tgadgetrec& r) { r.enabled = on; });
}

void gui_focus(tgadget g) {
    // The model keeps no focus state; only the view is told.
    change(g, tgadgetpart::focus, [](tgadgetrec&) {});
}

// Requests made before the paint event is handled make one paint.
void gui_redraw(tgadget g) {
    tgadgetrec* r = rec(g);
    if (!r) return;
    tevents& events = plat().events;
    // Other kinds redraw through their view at once, whereas a canvas gets a single queued
    // ev_gadgetpaint for the game to handle.
    if (r->kind != tgadgetkind::canvas) {
        model().mirror(*r, tgadgetpart::redraw);
    } else if (!events.queue.contains(ev_gadgetpaint, g)) {
        events.push(ev_gadgetpaint, g);
    }
}

void gui_maximize(tgadget g) {
    change(g, tgadgetpart::maximized, [](tgadgetrec& r) { r.maximized = true; });
}

void gui_fullscreen(tgadget g, bool on) {
    const tgadgetrec* r = rec(g);
    // Asking for the current mode does nothing, so the view is told only about real changes.
    if (!r || r->fullscreen == on) return;
    change(g, tgadgetpart::fullscreen, [on](tgadgetrec& w) { w.fullscreen = on; });
}

int32_t gui_isfullscreen(tgadget g) {
    const tgadgetrec* r = rec(g);
    return r && r->fullscreen ? 1 : 0;
}

void gui_icon(tgadget g, const std::string& path) {
    change(g, tgadgetpart::icon, [&](tgadgetrec& r) { r.icon = path; });
}

void gui_settext(tgadget g, const std::string& text) {
    change(g, tgadgetpart::text, [&](tgadgetrec& r) { r.text = text; });
}

std::string gui_gettext(tgadget g) {
    const tgadgetrec* r = rec(g);
    if (!r) return "";
    if (r->kind != tgadgetkind::combo) return r->text;
    // A combo answers its selected item's text, or empty when nothing is selected or the index is
    // out of range.
    return r->selected >= 0 && r->selected < static_cast<int32_t>(r->items.size())
               ? r->items[static_cast<size_t>(r->selected)]
               : "";
}

void gui_tooltip(tgadget g, const std::string& text) {
    change(g, tgadgetpart::tooltip, [&](tgadgetrec& r) { r.tooltip = text; });
}

void gui_colour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    change(g, tgadgetpart::colours, [&](tgadgetrec& rr) { rr.colour = packed(r, gg, b); });
}

void gui_textcolour(tgadget g, int32_t r, int32_t gg, int32_t b) {
    change(g, tgadgetpart::colours, [&](tgadgetrec& rr) { rr.textcolour = packed(r, gg, b); });
}

void gui_pixmap(tgadget g, const std::string& path, int32_t flags) {
    change(g, tgadgetpart::pixmap, [&](tgadgetrec& r) {
        r.pixmap = path;
        r.pixflags = flags;
    });
}

void gui_setstate(tgadget g, int32_t state) {
    if (tgadgetrec* r = rec(g)) {
        model().setstate(*r, state);
        model().mirror(*r, tgadgetpart::state);
    }
}

int32_t gui_state(tgadget g) {
    const tgadgetrec* r = rec(g);
    return r ? r->state : 0;
}

void gui_additem(tgadget g, const std::string& text) {
    change(g, tgadgetpart::items, [&](tgadgetrec& r) { r.items.push_back(text); });
}

void gui_setitemtext(tgadget g, int32_t index, const std::string& text) {
    const tgadgetrec* r = rec(g);
    // An index outside the items is ignored before anything changes.
    if (!r || index < 0 || index >= static_cast<int32_t>(r->items.size())) return;
    change(g, tgadgetpart::items, [&](tgadgetrec& c) { c.items[static_cast<size_t>(index)] = text; });
}

int32_t gui_itemcount(tgadget g) {
    const tgadgetrec* r = rec(g);
    return r ? static_cast<int32_t>(r->items.size()) : 0;
}

std::string gui_itemtext(tgadget g, int32_t index) {
    const tgadgetrec* r = rec(g);
    if (!r || index < 0 || index >= static_cast<int32_t>(r->items.size())) return "";
    return r->items[static_cast<size_t>(index)];
}

// -1 clears the choice; an index past the items (a list that shrank since the index was
// stored) keeps the current one.
void gui_selectitem(tgadget g, int32_t index) {
    tgadgetrec* r = rec(g);
    // -1 passes the check; anything below it is ignored.
    if (!r || index < -1 || index >= static_cast<int32_t>(r->items.size())) return;
    r->selected = index;
    model().mirror(*r, tgadgetpart::selected);
}

int32_t gui_selecteditem(tgadget g) {
    const tgadgetrec* r = rec(g);
    return r ? r->selected : -1;
}

void gui_range(tgadget g, int32_t visible, int32_t total) {
    change(g, tgadgetpart::range, [&](tgadgetrec& r) {
        r.visible = std::max(visible, 0);
        r.total = std::max(total, 0);
        // A new range can lower the maximum: a value of 95 with visible 10 and total 100 becomes
        // 90.
        r.value = std::clamp(r.value, 0, r.slidermax());
    });
}

void gui_value(tgadget g, int32_t pos) {
    // Positions outside 0 to slidermax are clamped, so -5 gives 0.
    change(g, tgadgetpart::range, [&](tgadgetrec& r) { r.value = std::clamp(pos, 0, r.slidermax()); });
}

int32_t gui_getvalue(tgadget g) {
    const tgadgetrec* r = rec(g);
    return r ? r->value : 0;
}

void gui_statustext(tgadget g, const std::string& text) {
    change(g, tgadgetpart::status, [&](tgadgetrec& r) { r.statustext = text; });
}

void gui_minsize(tgadget g, int32_t w, int32_t h) {
    change(g, tgadgetpart::minsize, [&](tgadgetrec& r) {
        r.minw = std::max(w, 0);
        r.minh = std::max(h, 0);
    });
}

void gui_graphics(tgadget canvas, int32_t& w, int32_t& h) {
    tgadgetrec* r = rec(canvas);
    // These are the gadget's full width and height, not its client size; the view is then told of
    // the graphics part.
    w = r ? r->w : 0;
    h = r ? r->h : 0;
    if (r) model().mirror(*r, tgadgetpart::graphics);
}
