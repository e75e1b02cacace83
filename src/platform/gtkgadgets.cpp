// GTK 3 widgets behind the desktop backend's gadget records.
#include "platform/gtkgadgets.hpp"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/desktop_text.hpp"

namespace {

std::string utf8(const std::string& latin1) { return latin1_to_utf8(latin1); }

int32_t gdkmods(guint state) {
    int32_t m = 0;
    if (state & GDK_SHIFT_MASK) m |= mod_shift;
    if (state & GDK_CONTROL_MASK) m |= mod_ctrl;
    if (state & GDK_MOD1_MASK) m |= mod_alt;
    return m;
}

void push(tgadgetrec& r, int32_t kind, int32_t data, int32_t x = 0, int32_t y = 0, int32_t mods = 0) {
    if (!r.host) return;
    tevent e;
    e.kind = kind;
    e.source = r.handle;
    e.data = data;
    e.x = x;
    e.y = y;
    e.mods = mods;
    r.host->gtk_push(e);
}

// ---- windows --------------------------------------------------------------------------

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer p) {
    push(*static_cast<tgadgetrec*>(p), ev_windowclose, 0);
    return TRUE;  // the game decides whether the window goes
}

gboolean on_configure(GtkWidget* w, GdkEventConfigure* ev, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(w), &x, &y);
    if (g_get_monotonic_time() < r.wantuntil) {
        bool there = x == r.wantx && y == r.wanty && ev->width == r.wantw && ev->height == r.wanth;
        if (!there) return FALSE;  // a report from before the game's own move or resize
        r.wantuntil = 0;
    }
    if (x != r.x || y != r.y) {
        r.x = x;
        r.y = y;
        push(r, ev_windowmove, 0, x, y);
    }
    if (ev->width != r.w || ev->height != r.h) {
        r.w = ev->width;
        r.h = ev->height;
        if (r.host) r.host->gtk_resized(r);
        push(r, ev_windowsize, 0, r.w, r.h);
    }
    return FALSE;
}

gboolean on_focusin(GtkWidget*, GdkEvent*, gpointer p) {
    push(*static_cast<tgadgetrec*>(p), ev_windowactivate, 0);
    return FALSE;
}

gboolean on_key(GtkWidget*, GdkEventKey* ev, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    int32_t vk = gtk_keyval_vk(gdk_keyval_to_lower(ev->keyval));
    return r.host && vk != 0 && r.host->gtk_hotkey(vk, gdkmods(ev->state)) ? TRUE : FALSE;
}

// ---- gadgets --------------------------------------------------------------------------

void on_clicked(GtkButton*, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    if (!r.quiet) push(r, ev_gadgetaction, 0);
}

void on_toggled(GtkToggleButton* b, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    r.state = gtk_toggle_button_get_active(b) ? 1 : 0;
    // A radio group reports once, from the button that became checked.
    if (r.quiet || ((r.style & 7) == but_radio && !r.state)) return;
    push(r, ev_gadgetaction, r.state);
}

void on_slider(GtkRange* range, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    r.value = static_cast<int32_t>(std::lround(gtk_range_get_value(range)));
    if (!r.quiet) push(r, ev_gadgetaction, r.value);
}

void on_entry(GtkEditable* e, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    r.text = utf8_to_latin1(gtk_entry_get_text(GTK_ENTRY(e)));
    if (!r.quiet) push(r, ev_gadgetaction, 0);
}

void on_combo(GtkComboBox* c, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    r.selected = gtk_combo_box_get_active(c);
    if (!r.quiet) push(r, ev_gadgetaction, r.selected);
}

int32_t gdkbutton(guint b) { return b == 1 ? 1 : b == 3 ? 2 : b == 2 ? 3 : static_cast<int32_t>(b); }

gboolean on_press(GtkWidget*, GdkEventButton* ev, gpointer p) {
    if (ev->type != GDK_BUTTON_PRESS) return FALSE;
    push(*static_cast<tgadgetrec*>(p), ev_mousedown, gdkbutton(ev->button), static_cast<int32_t>(ev->x),
         static_cast<int32_t>(ev->y), gdkmods(ev->state));
    return FALSE;
}

gboolean on_release(GtkWidget*, GdkEventButton* ev, gpointer p) {
    push(*static_cast<tgadgetrec*>(p), ev_mouseup, gdkbutton(ev->button), static_cast<int32_t>(ev->x),
         static_cast<int32_t>(ev->y), gdkmods(ev->state));
    return FALSE;
}

gboolean on_motion(GtkWidget*, GdkEventMotion* ev, gpointer p) {
    push(*static_cast<tgadgetrec*>(p), ev_mousemove, 0, static_cast<int32_t>(ev->x),
         static_cast<int32_t>(ev->y), gdkmods(ev->state));
    return FALSE;
}

gboolean on_crossing(GtkWidget*, GdkEventCrossing* ev, gpointer p) {
    push(*static_cast<tgadgetrec*>(p), ev->type == GDK_ENTER_NOTIFY ? ev_mouseenter : ev_mouseleave, 0,
         static_cast<int32_t>(ev->x), static_cast<int32_t>(ev->y));
    return FALSE;
}

void paintpixmap(cairo_t* cr, tgadgetrec& r, int aw, int ah) {
    cairo_surface_t* s = r.pixsurface;
    int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    if (pw <= 0 || ph <= 0) return;
    cairo_save(cr);
    switch (r.pixflags) {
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
            if (r.pixflags == 2) sx = sy = std::min(sx, sy);
            if (r.pixflags == 3) sx = sy = std::max(sx, sy);
            cairo_translate(cr, (aw - pw * sx) / 2, (ah - ph * sy) / 2);
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
        }
    }
    cairo_restore(cr);
}

gboolean on_paneldraw(GtkWidget* w, cairo_t* cr, gpointer p) {
    auto& r = *static_cast<tgadgetrec*>(p);
    int aw = gtk_widget_get_allocated_width(w), ah = gtk_widget_get_allocated_height(w);
    if (r.hascolour) {
        cairo_set_source_rgb(cr, r.colour[0] / 255.0, r.colour[1] / 255.0, r.colour[2] / 255.0);
        cairo_paint(cr);
    }
    if (r.pixsurface) paintpixmap(cr, r, aw, ah);
    return FALSE;  // children draw on top
}

// The radio button created last in the same parent, so that neighbours form one group.
GtkRadioButton* lastradio(GtkWidget* box) {
    GtkRadioButton* found = nullptr;
    GList* kids = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* k = kids; k; k = k->next)
        if (GTK_IS_RADIO_BUTTON(k->data)) found = GTK_RADIO_BUTTON(k->data);
    g_list_free(kids);
    return found;
}

GtkWidget* makebutton(tgadgetrec& r, GtkWidget* box) {
    std::string label = utf8(r.text);
    GtkWidget* w = nullptr;
    switch (r.style & 7) {
        case but_checkbox:
            w = gtk_check_button_new_with_label(label.c_str());
            break;
        case but_radio:
            w = gtk_radio_button_new_with_label_from_widget(lastradio(box), label.c_str());
            break;
        default:
            w = gtk_button_new_with_label(label.c_str());
    }
    if (GTK_IS_TOGGLE_BUTTON(w)) {
        r.state = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) ? 1 : 0;
        g_signal_connect(w, "toggled", G_CALLBACK(on_toggled), &r);
    } else {
        g_signal_connect(w, "clicked", G_CALLBACK(on_clicked), &r);
    }
    if ((r.style & 7) == but_default) {
        gtk_widget_set_can_default(w, TRUE);
        gtk_style_context_add_class(gtk_widget_get_style_context(w), "suggested-action");
    }
    return w;
}

GtkWidget* makeslider(tgadgetrec& r) {
    GtkAdjustment* adj = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    GtkOrientation o = r.w >= r.h ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL;
    GtkWidget* w = r.style >= 4 ? gtk_scale_new(o, adj) : gtk_scrollbar_new(o, adj);
    if (GTK_IS_SCALE(w)) gtk_scale_set_draw_value(GTK_SCALE(w), FALSE);
    g_signal_connect(w, "value-changed", G_CALLBACK(on_slider), &r);
    return w;
}

GtkWidget* makepanel(tgadgetrec& r) {
    GtkWidget* w = gtk_layout_new(nullptr, nullptr);
    g_signal_connect(w, "draw", G_CALLBACK(on_paneldraw), &r);
    if (r.style & panel_active) {
        gtk_widget_add_events(w, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                     GDK_LEAVE_NOTIFY_MASK);
        g_signal_connect(w, "button-press-event", G_CALLBACK(on_press), &r);
        g_signal_connect(w, "button-release-event", G_CALLBACK(on_release), &r);
        g_signal_connect(w, "motion-notify-event", G_CALLBACK(on_motion), &r);
        g_signal_connect(w, "enter-notify-event", G_CALLBACK(on_crossing), &r);
        g_signal_connect(w, "leave-notify-event", G_CALLBACK(on_crossing), &r);
    }
    r.box = w;
    return w;
}

GtkWidget* makewidget(tgadgetrec& r, GtkWidget* parentbox) {
    switch (r.kind) {
        case tgkind::button:
            return makebutton(r, parentbox);
        case tgkind::panel:
            return makepanel(r);
        case tgkind::label: {
            GtkWidget* w = gtk_label_new(utf8(r.text).c_str());
            gtk_label_set_xalign(GTK_LABEL(w), 0);
            gtk_label_set_line_wrap(GTK_LABEL(w), TRUE);
            return w;
        }
        case tgkind::slider:
            return makeslider(r);
        case tgkind::textfield: {
            GtkWidget* w = gtk_entry_new();
            gtk_entry_set_width_chars(GTK_ENTRY(w), 1);  // the game sets the width
            g_signal_connect(w, "changed", G_CALLBACK(on_entry), &r);
            return w;
        }
        case tgkind::combo: {
            GtkWidget* w = gtk_combo_box_text_new();
            // Long item texts are shortened with an ellipsis so the box keeps the width the
            // game gives it instead of growing over its neighbours.
            GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(w));
            for (GList* c = cells; c; c = c->next)
                g_object_set(c->data, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars", 1, nullptr);
            g_list_free(cells);
            g_signal_connect(w, "changed", G_CALLBACK(on_combo), &r);
            return w;
        }
        default:
            return nullptr;
    }
}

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
scrollbar.sandreef { background-color: #d6d6d6; border: 1px solid #b0b0b0; }
scrollbar.sandreef slider { min-width: 24px; min-height: 14px; margin: 2px; border-radius: 3px;
    background-color: #7a7a7a; }
scrollbar.sandreef slider:hover { background-color: #5a5a5a; }
)";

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

}  // namespace

void gtk_makewindow(tgadgetrec& r, tgadgetrec* parentwin, unsigned long parentxid) {
    installcss();
    GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(win), utf8(r.text).c_str());
    gtk_window_set_resizable(GTK_WINDOW(win), (r.style & win_resizable) != 0);
    gtk_window_set_decorated(GTK_WINDOW(win), (r.style & win_titlebar) != 0);
    if (parentwin && parentwin->widget) {
        gtk_window_set_transient_for(GTK_WINDOW(win), GTK_WINDOW(parentwin->widget));
    }
    if (r.parent) gtk_window_set_type_hint(GTK_WINDOW(win), GDK_WINDOW_TYPE_HINT_UTILITY);
    GtkWidget* vbox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(vbox), layout, TRUE, TRUE, 0);
    if (r.style & win_statusbar) {
        r.statusbar = gtk_statusbar_new();
        gtk_widget_set_margin_top(r.statusbar, 0);
        gtk_widget_set_margin_bottom(r.statusbar, 0);
        gtk_box_pack_end(GTK_BOX(vbox), r.statusbar, FALSE, FALSE, 0);
    }
    gtk_container_add(GTK_CONTAINER(win), vbox);
    gtk_widget_show_all(vbox);
    if (r.statusbar) {  // measured once it has the window's style
        int minh = 0, nath = 0;
        gtk_widget_get_preferred_height(r.statusbar, &minh, &nath);
        r.statush = nath;
    }
    gtk_window_set_default_size(GTK_WINDOW(win), r.w, r.h);
    gtk_window_move(GTK_WINDOW(win), r.x, r.y);
    gtk_widget_add_events(win, GDK_STRUCTURE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(win, "delete-event", G_CALLBACK(on_delete), &r);
    g_signal_connect(win, "configure-event", G_CALLBACK(on_configure), &r);
    g_signal_connect(win, "focus-in-event", G_CALLBACK(on_focusin), &r);
    g_signal_connect(win, "key-press-event", G_CALLBACK(on_key), &r);
    r.widget = win;
    r.box = layout;
    GdkDisplay* display = gtk_widget_get_display(win);
    if (parentxid && GDK_IS_X11_DISPLAY(display)) {
        gtk_widget_realize(win);
        GdkWindow* owner = gdk_x11_window_foreign_new_for_display(display, parentxid);
        if (owner) {
            gdk_window_set_transient_for(gtk_widget_get_window(win), owner);
            g_object_unref(owner);
        }
    }
    if (r.shown) gtk_widget_show(win);
}

void gtk_makegadget(tgadgetrec& r, tgadgetrec& parent) {
    if (!parent.box) return;
    GtkWidget* w = makewidget(r, parent.box);
    if (!w) return;
    r.widget = w;
    gtk_style_context_add_class(gtk_widget_get_style_context(w), "sandreef");
    gtk_layout_put(GTK_LAYOUT(parent.box), w, r.x, r.y);
    gtk_widget_set_size_request(w, std::max(r.w, 1), std::max(r.h, 1));
    gtk_widget_show(w);
}

void gtk_unmake(tgadgetrec& r) {
    if (r.widget) gtk_widget_destroy(r.widget);
    if (r.css) g_object_unref(r.css);
    if (r.pixsurface) cairo_surface_destroy(r.pixsurface);
    r.widget = r.box = r.statusbar = nullptr;
    r.css = nullptr;
    r.pixsurface = nullptr;
}

void gtk_place(tgadgetrec& r) {
    if (!r.widget) return;
    if (r.kind == tgkind::window) {
        r.wantx = r.x;
        r.wanty = r.y;
        r.wantw = std::max(r.w, 1);
        r.wanth = std::max(r.h, 1);
        r.wantuntil = g_get_monotonic_time() + 500'000;
        gtk_window_move(GTK_WINDOW(r.widget), r.wantx, r.wanty);
        gtk_window_resize(GTK_WINDOW(r.widget), r.wantw, r.wanth);
        return;
    }
    GtkWidget* box = gtk_widget_get_parent(r.widget);
    if (box && GTK_IS_LAYOUT(box)) gtk_layout_move(GTK_LAYOUT(box), r.widget, r.x, r.y);
    gtk_widget_set_size_request(r.widget, std::max(r.w, 1), std::max(r.h, 1));
}

void gtk_applytext(tgadgetrec& r) {
    if (!r.widget) return;
    r.quiet = true;
    std::string t = utf8(r.text);
    if (r.kind == tgkind::window) gtk_window_set_title(GTK_WINDOW(r.widget), t.c_str());
    else if (r.kind == tgkind::button) gtk_button_set_label(GTK_BUTTON(r.widget), t.c_str());
    else if (r.kind == tgkind::label) gtk_label_set_text(GTK_LABEL(r.widget), t.c_str());
    else if (r.kind == tgkind::textfield) gtk_entry_set_text(GTK_ENTRY(r.widget), t.c_str());
    r.quiet = false;
}

void gtk_applystate(tgadgetrec& r) {
    if (!r.widget || !GTK_IS_TOGGLE_BUTTON(r.widget)) return;
    r.quiet = true;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(r.widget), r.state != 0);
    r.quiet = false;
}

void gtk_applyitems(tgadgetrec& r) {
    if (!r.widget || r.kind != tgkind::combo) return;
    r.quiet = true;
    auto* c = GTK_COMBO_BOX_TEXT(r.widget);
    gtk_combo_box_text_remove_all(c);
    for (auto& item : r.items) gtk_combo_box_text_append_text(c, utf8(item).c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(c), r.selected);
    r.quiet = false;
}

void gtk_applyselected(tgadgetrec& r) {
    if (!r.widget || r.kind != tgkind::combo) return;
    r.quiet = true;
    gtk_combo_box_set_active(GTK_COMBO_BOX(r.widget), r.selected);
    r.quiet = false;
}

void gtk_applyrange(tgadgetrec& r) {
    if (!r.widget || r.kind != tgkind::slider) return;
    r.quiet = true;
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(r.widget));
    double page = GTK_IS_SCALE(r.widget) ? 0 : r.visible;
    double upper = GTK_IS_SCALE(r.widget) ? std::max(0, r.total - 1) : r.total;
    gtk_adjustment_configure(adj, r.value, 0, upper, 1, std::max(1, r.visible), page);
    r.quiet = false;
}

void gtk_applytooltip(tgadgetrec& r) {
    if (!r.widget) return;
    gtk_widget_set_tooltip_text(r.widget, r.tooltip.empty() ? nullptr : utf8(r.tooltip).c_str());
}

void gtk_applycolours(tgadgetrec& r) {
    if (!r.widget) return;
    if (r.kind == tgkind::panel) {
        gtk_widget_queue_draw(r.widget);
        return;
    }
    char css[256];
    auto rgb = [](const int32_t* c, char* out, size_t n) {
        std::snprintf(out, n, "rgb(%d,%d,%d)", c[0], c[1], c[2]);
    };
    char bg[40] = "", fg[40] = "";
    rgb(r.colour, bg, sizeof bg);
    rgb(r.textcolour, fg, sizeof fg);
    std::snprintf(css, sizeof css, "* { %s%s%s%s%s%s }", r.hascolour ? "background-image: none; background-color: " : "",
                  r.hascolour ? bg : "", r.hascolour ? ";" : "", r.hastextcolour ? "color: " : "",
                  r.hastextcolour ? fg : "", r.hastextcolour ? ";" : "");
    if (!r.css) {
        r.css = gtk_css_provider_new();
        csseverywhere(r.widget, r.css);
    }
    gtk_css_provider_load_from_data(r.css, css, -1, nullptr);
}

void gtk_applypixmap(tgadgetrec& r) {
    if (r.pixsurface) cairo_surface_destroy(r.pixsurface);
    r.pixsurface = nullptr;
    if (r.pixmap && !r.pixmap->pix.empty() && r.pixmap->w > 0 && r.pixmap->h > 0) {
        const auto& src = r.pixmap->pix[0];
        int w = r.pixmap->w, h = r.pixmap->h;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        unsigned char* dst = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        cairo_surface_flush(s);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &src[(static_cast<size_t>(y) * w + x) * 4];
                uint32_t a = p[3];
                uint32_t rr = p[0] * a / 255, gg = p[1] * a / 255, bb = p[2] * a / 255;
                row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;  // premultiplied, native order
            }
        }
        cairo_surface_mark_dirty(s);
        r.pixsurface = s;
    }
    if (r.widget) gtk_widget_queue_draw(r.widget);
}

void gtk_applystatus(tgadgetrec& r) {
    if (!r.statusbar) return;
    auto* sb = GTK_STATUSBAR(r.statusbar);
    gtk_statusbar_remove_all(sb, 1);
    gtk_statusbar_push(sb, 1, utf8(r.status).c_str());
}

void gtk_applyshown(tgadgetrec& r) {
    if (!r.widget) return;
    if (!r.shown) {
        gtk_widget_hide(r.widget);
        return;
    }
    if (r.kind == tgkind::window) {
        // Shown again where the game last put it, not where the window manager prefers.
        gtk_window_move(GTK_WINDOW(r.widget), r.x, r.y);
        gtk_widget_show(r.widget);
    } else {
        gtk_widget_show(r.widget);
    }
}

void gtk_applyenabled(tgadgetrec& r) {
    if (r.widget) gtk_widget_set_sensitive(r.widget, r.enabled);
}

void gtk_applyminsize(tgadgetrec& r) {
    if (!r.widget) return;
    if (r.kind != tgkind::window) {
        gtk_widget_set_size_request(r.widget, std::max(r.w, r.minw), std::max(r.h, r.minh));
        return;
    }
    GdkGeometry g{};
    g.min_width = r.minw;
    g.min_height = r.minh;
    gtk_window_set_geometry_hints(GTK_WINDOW(r.widget), nullptr, &g, GDK_HINT_MIN_SIZE);
}

void gtk_focus(tgadgetrec& r) {
    if (!r.widget) return;
    if (r.kind == tgkind::window) gtk_window_present(GTK_WINDOW(r.widget));
    else gtk_widget_grab_focus(r.widget);
}

void gtk_maximize(tgadgetrec& r) {
    if (r.widget && r.kind == tgkind::window) gtk_window_maximize(GTK_WINDOW(r.widget));
}

void gtk_redraw(tgadgetrec& r) {
    if (r.widget) gtk_widget_queue_draw(r.widget);
}

int32_t gtk_keyval_vk(guint k) {
    if (k >= GDK_KEY_a && k <= GDK_KEY_z) return static_cast<int32_t>(k - GDK_KEY_a + 'A');
    if (k >= GDK_KEY_0 && k <= GDK_KEY_9) return static_cast<int32_t>(k);
    if (k >= GDK_KEY_F1 && k <= GDK_KEY_F12) return static_cast<int32_t>(112 + (k - GDK_KEY_F1));
    switch (k) {
        case GDK_KEY_Escape: return 27;
        case GDK_KEY_Return: case GDK_KEY_KP_Enter: return 13;
        case GDK_KEY_Tab: return 9;
        case GDK_KEY_BackSpace: return 8;
        case GDK_KEY_space: return 32;
        case GDK_KEY_Page_Up: return 33;
        case GDK_KEY_Page_Down: return 34;
        case GDK_KEY_End: return 35;
        case GDK_KEY_Home: return 36;
        case GDK_KEY_Left: return 37;
        case GDK_KEY_Up: return 38;
        case GDK_KEY_Right: return 39;
        case GDK_KEY_Down: return 40;
        case GDK_KEY_Insert: return 45;
        case GDK_KEY_Delete: return 46;
        case GDK_KEY_Pause: return 19;
        default: return 0;
    }
}

tworkarea gtk_workarea() {
    tworkarea a;
    GdkDisplay* d = gdk_display_get_default();
    if (!d) return a;
    GdkMonitor* m = gdk_display_get_primary_monitor(d);
    if (!m && gdk_display_get_n_monitors(d) > 0) m = gdk_display_get_monitor(d, 0);
    if (!m) return a;
    GdkRectangle r;
    gdk_monitor_get_workarea(m, &r);
    a.left = r.x;
    a.top = r.y;
    a.right = r.x + r.width;
    a.bottom = r.y + r.height;
    return a;
}

void gtk_notify(GtkWidget* owner, const std::string& title, const std::string& text, bool serious) {
    GtkWidget* d = gtk_message_dialog_new(owner ? GTK_WINDOW(owner) : nullptr, GTK_DIALOG_MODAL,
                                          serious ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", utf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(d), utf8(title).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
    gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string gtk_requestfile(GtkWidget* owner, const std::string& title, const std::string& filter,
                            bool save, const std::string& path) {
    GtkFileChooserNative* fc = gtk_file_chooser_native_new(
        utf8(title).c_str(), owner ? GTK_WINDOW(owner) : nullptr,
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(fc);
    tfilefilter f = parse_filefilter(filter);
    if (!f.exts.empty()) {
        GtkFileFilter* ff = gtk_file_filter_new();
        gtk_file_filter_set_name(ff, utf8(f.name).c_str());
        for (auto& ext : f.exts) {
            gtk_file_filter_add_pattern(ff, ("*." + utf8(ext)).c_str());
            std::string upper = ext;  // file names on this system are case-sensitive
            for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper != ext) gtk_file_filter_add_pattern(ff, ("*." + utf8(upper)).c_str());
        }
        gtk_file_chooser_add_filter(chooser, ff);
    }
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(fc), TRUE);
    // Paths are bytes on this system: handed to GTK and back unchanged so they still open.
    std::string start = path.empty() ? "." : path;
    if (g_file_test(start.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(chooser, start.c_str());
    } else {
        gchar* dir = g_path_get_dirname(start.c_str());
        gchar* base = g_path_get_basename(start.c_str());
        gtk_file_chooser_set_current_folder(chooser, dir);
        if (save) {
            gchar* name = g_filename_to_utf8(base, -1, nullptr, nullptr, nullptr);
            gtk_file_chooser_set_current_name(chooser, name ? name : "");
            g_free(name);
        } else {
            gtk_file_chooser_set_filename(chooser, start.c_str());
        }
        g_free(dir);
        g_free(base);
    }
    std::string chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(fc)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name) chosen = name;
        g_free(name);
    }
    g_object_unref(fc);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return chosen;
}
