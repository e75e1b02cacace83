// GTK 3 widgets behind the gadget records: making them, showing changes, reporting the user.
#include "platform/gtkgadgets.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/desktop_text.hpp"
#include "platform/platform.hpp"

// The GTK side of one record. Every signal handler gets this struct's address as its user data, so
// it sits behind a unique_ptr in tgtkgadgets::widgets and keeps a fixed address for as long as its
// GTK widget exists; the destructor destroys that widget.
struct tgtkgadgets::twidget {
    tgadgets* model = nullptr;
    tevents* events = nullptr;
    // The record's handle, not a pointer to it: rec() looks the record up on each use, so a record
    // already removed shows up as nullptr.
    tgadget handle = 0;
    GtkWidget* widget = nullptr;     // the outer widget, placed in the parent's box
    // For a window this is the GtkLayout inside its vertical box, and for a panel it is the panel
    // itself. It stays null for every other kind, so makegadget puts no children into them.
    GtkWidget* box = nullptr;        // where children go (windows and panels)
    // Made only when the window's style has win_statusbar; the status part is ignored without it.
    GtkWidget* statusbar = nullptr;
    // Made on the first colour change of a non-panel gadget, then reloaded with each later change;
    // it is attached to the widget and its descendants.
    GtkCssProvider* css = nullptr;
    // The panel's pixmap after surfaceof has converted it; on_paneldraw paints it, and this struct
    // owns it.
    cairo_surface_t* pixsurface = nullptr;
    // A window's size and position asked for but not yet confirmed: older reports from the
    // window system are ignored until then (or until the deadline, if it refuses).
    int32_t wantx = 0, wanty = 0, wantw = 0, wanth = 0;
    // Zero means nothing is pending; place sets it half a second ahead.
    int64_t wantuntil = 0;  // g_get_monotonic_time() microseconds
    // The handlers that report to the model check this, so that a value set by update or
    // makegadget does not come back as a user edit.
    bool quiet = false;     // set while a change the model asked for is being shown
    // Points at tgtkgadgets::keysto and is set only for windows, so a later assignment to that
    // member still takes effect.
    const std::function<tgadget()>* keysto = nullptr;  // where a window's unused keys go
    // A key's first press gives ev_keydown and further presses while it is held give ev_keyrepeat;
    // its release removes it from the set.
    std::set<int32_t> keysdown;  // keys passed on and not yet released

    tgadgetrec* rec() const { return model->find(handle); }
    // Events from this widget carry its own handle as their source.
    void push(int32_t kind, int32_t data, int32_t x = 0, int32_t y = 0, int32_t mods = 0) const {
        events->push(kind, handle, data, x, y, mods);
    }
    ~twidget() {
        if (widget) gtk_widget_destroy(widget);
        if (css) g_object_unref(css);
        if (pixsurface) cairo_surface_destroy(pixsurface);
    }
};

using twidget = tgtkgadgets::twidget;

namespace {

// Records hold Latin-1 text and GTK wants UTF-8. Text is converted here on the way in, and by
// utf8_to_latin1 on the way back from an entry.
std::string utf8(const std::string& latin1) { return latin1_to_utf8(latin1); }

// Recovers the twidget from a signal's user data.
twidget& of(gpointer p) { return *static_cast<twidget*>(p); }

// Only Shift, Control and Alt (GDK's Mod1) are mapped; every other modifier bit is dropped.
int32_t gdkmods(guint state) {
    int32_t m = 0;
    if (state & GDK_SHIFT_MASK) m |= mod_shift;
    if (state & GDK_CONTROL_MASK) m |= mod_ctrl;
    if (state & GDK_MOD1_MASK) m |= mod_alt;
    return m;
}

// ---- windows --------------------------------------------------------------------------

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer p) {
    // The close button only queues ev_windowclose; returning TRUE keeps GTK's default handler from
    // destroying the window.
    of(p).push(ev_windowclose, 0);
    return TRUE;  // the game decides whether the window goes
}

// The position is read from the window rather than from the event. While a move or resize asked
// for by place is pending, any report that differs from the wanted geometry is dropped, and the
// first matching one clears the deadline. For example, after place asks for 100,50 at 400x300, a
// report of 80,40 at 400x300 arriving within 0.5 s is ignored; after the deadline every report
// counts.
gboolean on_configure(GtkWidget* win, GdkEventConfigure* ev, gpointer p) {
    twidget& w = of(p);
    const tgadgetrec* r = w.rec();
    if (!r) return FALSE;
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(win), &x, &y);
    if (g_get_monotonic_time() < w.wantuntil) {
        const bool there = x == w.wantx && y == w.wanty && ev->width == w.wantw && ev->height == w.wanth;
        if (!there) return FALSE;  // a report from before the game's own move or resize
        w.wantuntil = 0;
    }
    // The model hears only of values that differ from the record, so its own geometry does not
    // echo back as a user move.
    if (x != r->x || y != r->y) w.model->moved(w.handle, x, y);
    if (ev->width != r->w || ev->height != r->h) w.model->resized(w.handle, ev->width, ev->height);
    return FALSE;
}

gboolean on_focusin(GtkWidget*, GdkEvent*, gpointer p) {
    of(p).push(ev_windowactivate, 0);
    return FALSE;
}

// This runs before GTK's own key handling. Lowering the key value makes Shift+A and A give the
// same code, and TRUE consumes a key that matched a hot key, so the focused gadget never sees it.
gboolean on_key(GtkWidget*, GdkEventKey* ev, gpointer p) {
    const int32_t vk = gtk_keyval_vk(gdk_keyval_to_lower(ev->keyval));
    return vk != 0 && of(p).events->hotkey(vk, gdkmods(ev->state)) ? TRUE : FALSE;
}

// A key neither the focused gadget nor the window took belongs to the game: after a click on
// a slider the player walks on with the keys, while the slider keeps its arrows.
gboolean on_keyleft(GtkWidget*, GdkEventKey* ev, gpointer p) {
    twidget& w = of(p);
    const int32_t vk = gtk_keyval_vk(gdk_keyval_to_lower(ev->keyval));
    // With keysto unset or empty, or returning 0, the key has nowhere to go and is left to GTK.
    const tgadget to = w.keysto && *w.keysto ? (*w.keysto)() : 0;
    if (vk == 0 || !to) return FALSE;
    int32_t kind = ev_keyup;
    // insert reports true only when the key was not already down, which tells a first press from a
    // repeat.
    if (ev->type == GDK_KEY_PRESS) kind = w.keysdown.insert(vk).second ? ev_keydown : ev_keyrepeat;
    else w.keysdown.erase(vk);
    // The event is queued under the target's handle, not the window's.
    w.events->push(kind, to, vk, 0, 0, gdkmods(ev->state));
    return TRUE;
}

// ---- gadgets --------------------------------------------------------------------------

void on_clicked(GtkButton*, gpointer p) {
    if (!of(p).quiet) of(p).model->userclick(of(p).handle);
}

void on_toggled(GtkToggleButton* b, gpointer p) {
    // In a radio group this fires for the button turning off and for the one turning on, so the
    // model gets a 0 and a 1.
    if (!of(p).quiet) of(p).model->userstate(of(p).handle, gtk_toggle_button_get_active(b) ? 1 : 0);
}

void on_slider(GtkRange* range, gpointer p) {
    // The range works in doubles, so the value is rounded to the nearest integer (2.6 gives 3).
    const auto v = static_cast<int32_t>(std::lround(gtk_range_get_value(range)));
    if (!of(p).quiet) of(p).model->uservalue(of(p).handle, v);
}

void on_entry(GtkEditable* e, gpointer p) {
    // "changed" fires on every edit, so each keystroke reports the whole text, converted back to
    // Latin-1.
    if (!of(p).quiet) of(p).model->usertext(of(p).handle, utf8_to_latin1(gtk_entry_get_text(GTK_ENTRY(e))));
}

void on_combo(GtkComboBox* c, gpointer p) {
    // The active index, which is -1 when nothing is selected.
    if (!of(p).quiet) of(p).model->userselect(of(p).handle, gtk_combo_box_get_active(c));
}

// GDK numbers the middle button 2 and the right button 3. These two are swapped so that right is 2
// and middle is 3; other numbers pass through (8 stays 8).
int32_t gdkbutton(guint b) { return b == 1 ? 1 : b == 3 ? 2 : b == 2 ? 3 : static_cast<int32_t>(b); }

gboolean on_press(GtkWidget*, GdkEventButton* ev, gpointer p) {
    // GDK adds a GDK_2BUTTON_PRESS (and a triple) after the plain presses of a double click.
    // Dropping them gives two mousedowns for a double click, not three.
    if (ev->type != GDK_BUTTON_PRESS) return FALSE;
    of(p).push(ev_mousedown, gdkbutton(ev->button), static_cast<int32_t>(ev->x),
               static_cast<int32_t>(ev->y), gdkmods(ev->state));
    // Returning FALSE lets GTK go on handling the press.
    return FALSE;
}

gboolean on_release(GtkWidget*, GdkEventButton* ev, gpointer p) {
    of(p).push(ev_mouseup, gdkbutton(ev->button), static_cast<int32_t>(ev->x),
               static_cast<int32_t>(ev->y), gdkmods(ev->state));
    return FALSE;
}

// The coordinates are relative to the panel and are truncated toward zero.
gboolean on_motion(GtkWidget*, GdkEventMotion* ev, gpointer p) {
    of(p).push(ev_mousemove, 0, static_cast<int32_t>(ev->x), static_cast<int32_t>(ev->y),
               gdkmods(ev->state));
    return FALSE;
}

gboolean on_crossing(GtkWidget*, GdkEventCrossing* ev, gpointer p) {
    // Crossing events carry no modifiers.
    of(p).push(ev->type == GDK_ENTER_NOTIFY ? ev_mouseenter : ev_mouseleave, 0,
               static_cast<int32_t>(ev->x), static_cast<int32_t>(ev->y));
    return FALSE;
}

// flags: 0 tiles from the origin, 1 centres at natural size, 2 fits inside, 3 covers, and anything
// else stretches. A 200x100 image in a 400x400 area gives sx=2 and sy=4. Fitting takes 2, so the
// image is 400x200 shifted down by 100; covering takes 4, so it is 800x400 shifted left by 200.
// The save and restore keep the translate and scale from reaching later drawing.
void paintpixmap(cairo_t* cr, cairo_surface_t* s, int32_t flags, int aw, int ah) {
    const int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    // An empty surface would make the scale factors divide by zero.
    if (pw <= 0 || ph <= 0) return;
    cairo_save(cr);
    switch (flags) {
        case 0: {  // tiled
            cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
            cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
            cairo_set_source(cr, pat);
            cairo_paint(cr);
            cairo_pattern_destroy(pat);
            break;
        }
        case 1:  // centred
            cairo_set_source_surface(cr, s, (aw - pw) / 2, (ah - ph) / 2);
            cairo_paint(cr);
            break;
        default: {  // 2 fit inside, 3 cover, else stretched
            double sx = static_cast<double>(aw) / pw, sy = static_cast<double>(ah) / ph;
            if (flags == 2) sx = sy = std::min(sx, sy);
            if (flags == 3) sx = sy = std::max(sx, sy);
            cairo_translate(cr, (aw - pw * sx) / 2, (ah - ph * sy) / 2);
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
        }
    }
    cairo_restore(cr);
}

gboolean on_paneldraw(GtkWidget* widget, cairo_t* cr, gpointer p) {
    const twidget& w = of(p);
    const tgadgetrec* r = w.rec();
    if (!r) return FALSE;
    const int aw = gtk_widget_get_allocated_width(widget), ah = gtk_widget_get_allocated_height(widget);
    // The colour packs red in the low byte, then green, then blue, so 0x0000FF paints pure red. A
    // negative value means no background, and the theme shows through.
    if (r->colour >= 0) {
        cairo_set_source_rgb(cr, (r->colour & 255) / 255.0, ((r->colour >> 8) & 255) / 255.0,
                             ((r->colour >> 16) & 255) / 255.0);
        cairo_paint(cr);
    }
    // The pixmap is painted over the background colour.
    if (w.pixsurface) paintpixmap(cr, w.pixsurface, r->pixflags, aw, ah);
    return FALSE;  // children draw on top
}

// The radio button created last in the same parent, so that neighbours form one group.
GtkRadioButton* lastradio(GtkWidget* box) {
    // Children are scanned in order and the last radio button is kept. This runs before the new
    // button is put into the box, so every radio button in one parent joins one group, and a null
    // result starts a new group.
    GtkRadioButton* found = nullptr;
    GList* kids = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* k = kids; k; k = k->next)
        if (GTK_IS_RADIO_BUTTON(k->data)) found = GTK_RADIO_BUTTON(k->data);
    g_list_free(kids);
    return found;
}

GtkWidget* makebutton(const tgadgetrec& r, twidget& w, GtkWidget* box) {
    const std::string label = utf8(r.text);
    GtkWidget* b = nullptr;
    switch (r.buttonkind()) {
        case but_checkbox:
            b = gtk_check_button_new_with_label(label.c_str());
            break;
        case but_radio:
            b = gtk_radio_button_new_with_label_from_widget(lastradio(box), label.c_str());
            break;
        default:
            b = gtk_button_new_with_label(label.c_str());
    }
    if (GTK_IS_TOGGLE_BUTTON(b)) {
        // The initial state is set before "toggled" is connected, so it is not reported as a user
        // edit.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b), r.state != 0);
        g_signal_connect(b, "toggled", G_CALLBACK(on_toggled), &w);
    } else {
        g_signal_connect(b, "clicked", G_CALLBACK(on_clicked), &w);
    }
    if (r.buttonkind() == but_default) {
        // The button is allowed to be the default and is styled as the suggested action.
        gtk_widget_set_can_default(b, TRUE);
        gtk_style_context_add_class(gtk_widget_get_style_context(b), "suggested-action");
    }
    return b;
}

GtkWidget* makeslider(const tgadgetrec& r, twidget& w) {
    // A placeholder range of 0..1: makegadget calls showrange right after to set the real one.
    GtkAdjustment* adj = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    // The shape picks the orientation: wider than tall, or square, is horizontal.
    const GtkOrientation o = r.w >= r.h ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL;
    GtkWidget* s = r.style >= 4 ? gtk_scale_new(o, adj) : gtk_scrollbar_new(o, adj);
    // A scale draws no number beside its slider.
    if (GTK_IS_SCALE(s)) gtk_scale_set_draw_value(GTK_SCALE(s), FALSE);
    g_signal_connect(s, "value-changed", G_CALLBACK(on_slider), &w);
    return s;
}

GtkWidget* makepanel(const tgadgetrec& r, twidget& w) {
    // A GtkLayout places its children at absolute positions, the same as a window's box. Without
    // panel_active no mouse handlers are connected and the panel reports nothing.
    GtkWidget* p = gtk_layout_new(nullptr, nullptr);
    g_signal_connect(p, "draw", G_CALLBACK(on_paneldraw), &w);
    if (r.style & panel_active) {
        gtk_widget_add_events(p, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                     GDK_LEAVE_NOTIFY_MASK);
        g_signal_connect(p, "button-press-event", G_CALLBACK(on_press), &w);
        g_signal_connect(p, "button-release-event", G_CALLBACK(on_release), &w);
        g_signal_connect(p, "motion-notify-event", G_CALLBACK(on_motion), &w);
        g_signal_connect(p, "enter-notify-event", G_CALLBACK(on_crossing), &w);
        g_signal_connect(p, "leave-notify-event", G_CALLBACK(on_crossing), &w);
    }
    // The panel itself takes the gadgets made inside it.
    w.box = p;
    return p;
}

// Kinds not built here (a window among them) return nullptr; the record then has no widget and
// update ignores it.
GtkWidget* makewidget(const tgadgetrec& r, twidget& w, GtkWidget* parentbox) {
    switch (r.kind) {
        case tgadgetkind::button:
            return makebutton(r, w, parentbox);
        case tgadgetkind::panel:
            return makepanel(r, w);
        case tgadgetkind::label: {
            GtkWidget* l = gtk_label_new(utf8(r.text).c_str());
            gtk_label_set_xalign(GTK_LABEL(l), 0);
            gtk_label_set_line_wrap(GTK_LABEL(l), TRUE);
            return l;
        }
        case tgadgetkind::slider:
            return makeslider(r, w);
        case tgadgetkind::textfield: {
            GtkWidget* e = gtk_entry_new();
            // With a width of one character, the size request sets the width instead of a natural
            // width in characters.
            gtk_entry_set_width_chars(GTK_ENTRY(e), 1);  // the game sets the width
            g_signal_connect(e, "changed", G_CALLBACK(on_entry), &w);
            return e;
        }
        case tgadgetkind::combo: {
            GtkWidget* c = gtk_combo_box_text_new();
            // Long item texts are shortened with an ellipsis so the box keeps the width the
            // game gives it instead of growing over its neighbours.
            GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(c));
            for (GList* k = cells; k; k = k->next)
                g_object_set(k->data, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars", 1, nullptr);
            g_list_free(cells);
            g_signal_connect(c, "changed", G_CALLBACK(on_combo), &w);
            return c;
        }
        default:
            // Kinds with no GTK widget stay records only.
            return nullptr;
    }
}

// A provider added to a widget's style context does not reach its children, so every descendant is
// walked, internal children included. Only the widgets present at that moment receive the
// provider.
void csseverywhere(GtkWidget* w, GtkCssProvider* css) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(w), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    if (GTK_IS_CONTAINER(w))
        gtk_container_forall(GTK_CONTAINER(w),
                             [](GtkWidget* kid, gpointer c) {
                                 csseverywhere(kid, static_cast<GtkCssProvider*>(c));
                             },
                             css);
}

// The game lays its gadgets out in 20-something pixel rows; the theme's padding and minimum
// heights would make them overlap, so our gadgets drop them.
const char* gadgetcss = R"(
button.sandreef, combobox.sandreef button, entry.sandreef {
    min-height: 0; min-width: 0; padding-top: 0; padding-bottom: 0; }
checkbutton.sandreef, radiobutton.sandreef { min-height: 0; padding-top: 0; padding-bottom: 0; }
label.sandreef { padding-left: 4px; }
scrollbar.sandreef { background-color: #d6d6d6; border: 1px solid #b0b0b0; }
scrollbar.sandreef slider { min-width: 24px; min-height: 14px; margin: 2px; border-radius: 3px;
    background-color: #7a7a7a; }
scrollbar.sandreef slider:hover { background-color: #5a5a5a; }
)";

// Runs once per process. The provider covers the whole screen but matches only widgets with the
// sandreef class, which makegadget adds; the screen holds its own reference, so ours is dropped.
// When there is no screen, done is still set and the CSS is never installed.
void installcss() {
    static bool done = false;
    if (done) return;
    done = true;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen) return;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, gadgetcss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

// ---- showing the record's parts ---------------------------------------------------------

void place(const tgadgetrec& r, twidget& w) {
    // For windows the wanted geometry is recorded, with each size at least 1, and on_configure
    // ignores other reports until it is confirmed or 500,000 µs (0.5 s) pass.
    if (r.kind == tgadgetkind::window) {
        w.wantx = r.x;
        w.wanty = r.y;
        w.wantw = std::max(r.w, 1);
        w.wanth = std::max(r.h, 1);
        w.wantuntil = g_get_monotonic_time() + 500'000;
        gtk_window_move(GTK_WINDOW(w.widget), w.wantx, w.wanty);
        gtk_window_resize(GTK_WINDOW(w.widget), w.wantw, w.wanth);
        return;
    }
    // Other gadgets move within their GtkLayout parent; a width or height of 0 is requested as 1.
    GtkWidget* box = gtk_widget_get_parent(w.widget);
    if (box && GTK_IS_LAYOUT(box)) gtk_layout_move(GTK_LAYOUT(box), w.widget, r.x, r.y);
    gtk_widget_set_size_request(w.widget, std::max(r.w, 1), std::max(r.h, 1));
}

void showtext(const tgadgetrec& r, twidget& w) {
    // Other kinds, such as panels, sliders and combos, ignore the text.
    const std::string t = utf8(r.text);
    if (r.kind == tgadgetkind::window) gtk_window_set_title(GTK_WINDOW(w.widget), t.c_str());
    else if (r.kind == tgadgetkind::button) gtk_button_set_label(GTK_BUTTON(w.widget), t.c_str());
    else if (r.kind == tgadgetkind::label) gtk_label_set_text(GTK_LABEL(w.widget), t.c_str());
    else if (r.kind == tgadgetkind::textfield) gtk_entry_set_text(GTK_ENTRY(w.widget), t.c_str());
}

void showitems(const tgadgetrec& r, twidget& w) {
    if (r.kind != tgadgetkind::combo) return;
    auto* c = GTK_COMBO_BOX_TEXT(w.widget);
    // The list is rebuilt from the record, then the selection is set; an index of -1 leaves
    // nothing selected.
    gtk_combo_box_text_remove_all(c);
    for (const std::string& item : r.items) gtk_combo_box_text_append_text(c, utf8(item).c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(c), r.selected);
}

void showrange(const tgadgetrec& r, twidget& w) {
    if (r.kind != tgadgetkind::slider) return;
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(w.widget));
    const bool scale = GTK_IS_SCALE(w.widget);
    // Scrollbars get a page as large as the visible count, so the value runs up to total minus
    // visible. Scales have no page, so the value runs up to total minus 1. With total 10 and
    // visible 3 a scrollbar gives 0..7 and a scale 0..9; the page step is at least 1.
    const double page = scale ? 0 : r.visible;
    const double upper = scale ? std::max(0, r.total - 1) : r.total;
    gtk_adjustment_configure(adj, r.value, 0, upper, 1, std::max(1, r.visible), page);
}

void showcolours(const tgadgetrec& r, twidget& w) {
    // Panels paint their own colour in on_paneldraw, so a redraw is enough.
    if (r.kind == tgadgetkind::panel) {
        gtk_widget_queue_draw(w.widget);
        return;
    }
    auto rgb = [](int32_t c) {
        char out[40];
        // Unpacks the same low-byte-red layout as the panel, so 0x123456 becomes rgb(86,52,18).
        std::snprintf(out, sizeof out, "rgb(%d,%d,%d)", c & 255, (c >> 8) & 255, (c >> 16) & 255);
        return std::string(out);
    };
    std::string css = "* { ";
    // background-image is cleared so the theme's image does not hide the colour. A negative colour
    // is left out, and when both are negative the rule is empty, which removes earlier colours
    // because loading replaces the provider's whole content.
    if (r.colour >= 0) css += "background-image: none; background-color: " + rgb(r.colour) + "; ";
    if (r.textcolour >= 0) css += "color: " + rgb(r.textcolour) + "; ";
    css += "}";
    if (!w.css) {
        w.css = gtk_css_provider_new();
        csseverywhere(w.widget, w.css);
    }
    gtk_css_provider_load_from_data(w.css, css.c_str(), -1, nullptr);
}

// Premultiplied ARGB in native order, as cairo takes it.
cairo_surface_t* surfaceof(const timage& img) {
    // An image that is missing or empty returns nullptr, and the panel then paints no pixmap. The
    // caller owns the surface it returns.
    if (!img || img->pix.empty() || img->w <= 0 || img->h <= 0) return nullptr;
    // Only the first frame is used; its pixels are RGBA bytes in tight rows of w*4.
    const std::vector<uint8_t>& src = img->pix[0];
    const int w = img->w, h = img->h;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    // Cairo rows may be longer than w*4 bytes, so each destination row starts at y times the
    // stride.
    const int stride = cairo_image_surface_get_stride(s);
    cairo_surface_flush(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &src[(static_cast<size_t>(y) * w + x) * 4];
            const uint32_t a = p[3];
            // Each channel is premultiplied by alpha: red 200 at alpha 128 becomes 200*128/255,
            // which is 100.
            const uint32_t rr = p[0] * a / 255, gg = p[1] * a / 255, bb = p[2] * a / 255;
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    // Marking the surface dirty after writing tells cairo that its data changed.
    cairo_surface_mark_dirty(s);
    return s;
}

void showshown(const tgadgetrec& r, twidget& w) {
    // Hiding a window keeps it and its gadgets in existence.
    if (!r.shown) {
        gtk_widget_hide(w.widget);
        return;
    }
    // Shown again where the game last put it, not where the window manager prefers.
    if (r.kind == tgadgetkind::window) gtk_window_move(GTK_WINDOW(w.widget), r.x, r.y);
    gtk_widget_show(w.widget);
}

void showminsize(const tgadgetrec& r, twidget& w) {
    if (r.kind != tgadgetkind::window) {
        // Gadgets get a size request no smaller than their minimum, so a 10x10 record with a 20x30
        // minimum asks for 20x30.
        gtk_widget_set_size_request(w.widget, std::max(r.w, r.minw), std::max(r.h, r.minh));
        return;
    }
    GdkGeometry g{};
    g.min_width = r.minw;
    g.min_height = r.minh;
    // For windows the minimum becomes a geometry hint, which the window manager enforces.
    gtk_window_set_geometry_hints(GTK_WINDOW(w.widget), nullptr, &g, GDK_HINT_MIN_SIZE);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// tgtkgadgets

tgtkgadgets::tgtkgadgets(tgadgets& g, tevents& e) : gadgets(g), events(e) {}

// Destroying the map destroys each twidget, and each of those destroys its GTK widget.
tgtkgadgets::~tgtkgadgets() = default;

twidget* tgtkgadgets::widget(tgadget g) {
    const auto it = widgets.find(g);
    // Returns nullptr for a handle that has no widget.
    return it == widgets.end() ? nullptr : it->second.get();
}

void tgtkgadgets::made(tgadgetrec& r) {
    auto w = std::make_unique<twidget>();
    w->model = &gadgets;
    w->events = &events;
    w->handle = r.handle;
    // The twidget is in the map before it is built, because makewindow and makegadget fetch it
    // through widget(). Any earlier entry for the handle is replaced.
    widgets[r.handle] = std::move(w);
    if (r.kind == tgadgetkind::window) makewindow(r);
    else makegadget(r);
}

// parent: our own window (transient), or the SDL main window through its X id, so that the
// window manager keeps the panel above the game.
void tgtkgadgets::makewindow(tgadgetrec& r) {
    twidget& w = *widget(r.handle);
    // Installed on the first window, once the GTK screen exists.
    installcss();
    GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(win), utf8(r.text).c_str());
    gtk_window_set_resizable(GTK_WINDOW(win), (r.style & win_resizable) != 0);
    gtk_window_set_decorated(GTK_WINDOW(win), (r.style & win_titlebar) != 0);
    const tgadgetrec* p = gadgets.find(r.parent);
    // The window is made transient only when its parent is one of our windows; any parent at all
    // gives the utility type hint.
    const twidget* pw = p && p->kind == tgadgetkind::window ? widget(p->handle) : nullptr;
    if (pw && pw->widget) gtk_window_set_transient_for(GTK_WINDOW(win), GTK_WINDOW(pw->widget));
    if (r.parent) gtk_window_set_type_hint(GTK_WINDOW(win), GDK_WINDOW_TYPE_HINT_UTILITY);
    GtkWidget* vbox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(vbox), layout, TRUE, TRUE, 0);
    if (r.style & win_statusbar) {
        w.statusbar = gtk_statusbar_new();
        gtk_widget_set_margin_top(w.statusbar, 0);
        gtk_widget_set_margin_bottom(w.statusbar, 0);
        gtk_box_pack_end(GTK_BOX(vbox), w.statusbar, FALSE, FALSE, 0);
    }
    gtk_container_add(GTK_CONTAINER(win), vbox);
    // Only the contents are shown, so the window itself stays hidden unless the record is shown.
    gtk_widget_show_all(vbox);
    if (w.statusbar) {  // measured once it has the window's style
        int minh = 0, nath = 0;
        gtk_widget_get_preferred_height(w.statusbar, &minh, &nath);
        // The status bar's natural height is written back into the record.
        r.statush = nath;
    }
    // Only the default size is set, since the window is not yet mapped; later changes go through
    // place.
    gtk_window_set_default_size(GTK_WINDOW(win), r.w, r.h);
    gtk_window_move(GTK_WINDOW(win), r.x, r.y);
    gtk_widget_add_events(win, GDK_STRUCTURE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    g_signal_connect(win, "delete-event", G_CALLBACK(on_delete), &w);
    g_signal_connect(win, "configure-event", G_CALLBACK(on_configure), &w);
    g_signal_connect(win, "focus-in-event", G_CALLBACK(on_focusin), &w);
    g_signal_connect(win, "key-press-event", G_CALLBACK(on_key), &w);
    w.keysto = &keysto;
    // Connected after GTK's own handlers, so it runs only when none of them consumed the key.
    g_signal_connect_after(win, "key-press-event", G_CALLBACK(on_keyleft), &w);
    g_signal_connect_after(win, "key-release-event", G_CALLBACK(on_keyleft), &w);
    w.widget = win;
    w.box = layout;
    // A foreign owner is looked up only when the parent is not one of our windows.
    const unsigned long owner = !pw && r.parent && foreignwindow ? foreignwindow(r.parent) : 0;
    GdkDisplay* display = gtk_widget_get_display(win);
    if (owner && GDK_IS_X11_DISPLAY(display)) {
        // Realizing creates the GdkWindow that transient-for needs. The foreign wrapper is
        // released once it is set.
        gtk_widget_realize(win);
        if (GdkWindow* o = gdk_x11_window_foreign_new_for_display(display, owner)) {
            gdk_window_set_transient_for(gtk_widget_get_window(win), o);
            g_object_unref(o);
        }
    }
    if (r.shown) gtk_widget_show(win);
}

// Gadgets go into a window's or a panel's box; elsewhere they stay records only.
void tgtkgadgets::makegadget(tgadgetrec& r) {
    twidget& w = *widget(r.handle);
    const twidget* parent = widget(r.parent);
    // Without a parent box, w.widget stays null and the gadget is a record only.
    if (!parent || !parent->box) return;
    // Quiet while building, so that setting the slider's range does not report a user value.
    w.quiet = true;
    GtkWidget* made = makewidget(r, w, parent->box);
    w.widget = made;
    if (made) {
        // The class makes the screen-wide CSS match this widget.
        gtk_style_context_add_class(gtk_widget_get_style_context(made), "sandreef");
        gtk_layout_put(GTK_LAYOUT(parent->box), made, r.x, r.y);
        gtk_widget_set_size_request(made, std::max(r.w, 1), std::max(r.h, 1));
        // The range is the only part applied here beyond what the make functions take from the
        // record.
        showrange(r, w);
        gtk_widget_show(made);
    }
    w.quiet = false;
}

// Erasing the entry destroys the twidget and so its GTK widget.
void tgtkgadgets::unmade(tgadgetrec& r) { widgets.erase(r.handle); }

void tgtkgadgets::update(tgadgetrec& r, tgadgetpart part) {
    twidget* w = widget(r.handle);
    if (!w || !w->widget) return;
    // Quiet for the whole change, so the signals it fires do not report user edits.
    w->quiet = true;
    switch (part) {
        case tgadgetpart::place: place(r, *w); break;
        case tgadgetpart::text: showtext(r, *w); break;
        case tgadgetpart::state:
            if (GTK_IS_TOGGLE_BUTTON(w->widget))
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w->widget), r.state != 0);
            break;
        case tgadgetpart::items: showitems(r, *w); break;
        case tgadgetpart::selected:
            if (r.kind == tgadgetkind::combo) gtk_combo_box_set_active(GTK_COMBO_BOX(w->widget), r.selected);
            break;
        case tgadgetpart::range: showrange(r, *w); break;
        case tgadgetpart::tooltip:
            // An empty tooltip removes it. The converted string lives until the end of the
            // statement, so c_str stays valid for the call.
            gtk_widget_set_tooltip_text(w->widget, r.tooltip.empty() ? nullptr : utf8(r.tooltip).c_str());
            break;
        case tgadgetpart::colours: showcolours(r, *w); break;
        case tgadgetpart::pixmap:
            // The old surface is freed before it is replaced; a failed load leaves null and no
            // pixmap is drawn.
            if (w->pixsurface) cairo_surface_destroy(w->pixsurface);
            w->pixsurface = surfaceof(img_load(r.pixmap));
            gtk_widget_queue_draw(w->widget);
            break;
        case tgadgetpart::status:
            if (w->statusbar) {
                // Every message uses context id 1; removing all before pushing keeps exactly one
                // message on the bar.
                gtk_statusbar_remove_all(GTK_STATUSBAR(w->statusbar), 1);
                gtk_statusbar_push(GTK_STATUSBAR(w->statusbar), 1, utf8(r.statustext).c_str());
            }
            break;
        case tgadgetpart::shown: showshown(r, *w); break;
        case tgadgetpart::enabled: gtk_widget_set_sensitive(w->widget, r.enabled); break;
        case tgadgetpart::minsize: showminsize(r, *w); break;
        case tgadgetpart::maximized:
            if (r.kind == tgadgetkind::window) gtk_window_maximize(GTK_WINDOW(w->widget));
            break;
        case tgadgetpart::focus:
            // A window is raised and given the focus; a gadget takes the keyboard focus.
            if (r.kind == tgadgetkind::window) gtk_window_present(GTK_WINDOW(w->widget));
            else gtk_widget_grab_focus(w->widget);
            break;
        case tgadgetpart::redraw: gtk_widget_queue_draw(w->widget); break;
        case tgadgetpart::icon:
            if (r.kind == tgadgetkind::window)
                gtk_window_set_icon_from_file(GTK_WINDOW(w->widget), r.icon.c_str(), nullptr);
            break;
        case tgadgetpart::graphics:    // no OpenGL surface in GTK windows
        case tgadgetpart::fullscreen:  // only the main window covers the monitor
            break;
    }
    w->quiet = false;
}

// The shown GTK window made last (the options panel), for dialogs to stay above.
void* tgtkgadgets::dialogowner() {
    // Walks the handles from highest down and returns the first window that has a widget and whose
    // record is shown; nullptr when there is none. The GtkWidget is returned as void*.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        const tgadgetrec* r = gadgets.find(it->first);
        if (r && r->kind == tgadgetkind::window && it->second->widget && r->shown) return it->second->widget;
    }
    return nullptr;
}
