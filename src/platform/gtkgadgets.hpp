// Gadget records of the desktop backend and their GTK 3 widgets.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop_layout.hpp"
#include "platform/platform.hpp"

enum class tgkind { window, canvas, button, panel, label, slider, textfield, combo };

struct tgadgetrec;

// What the widgets report back to the backend.
class tgtkhost {
public:
    virtual ~tgtkhost() = default;
    virtual void gtk_push(const tevent& e) = 0;
    // True when the key is a hot key (its event is then raised and the key swallowed).
    virtual bool gtk_hotkey(int32_t vk, int32_t mods) = 0;
    // A window's size changed: its children are laid out again.
    virtual void gtk_resized(tgadgetrec& win) = 0;
};

// Everything the game can ask about a gadget is answered from here, so the record is
// updated both by the game's calls and by the user's edits.
struct tgadgetrec {
    tgkind kind = tgkind::window;
    tgadget handle = 0;
    tgadget parent = 0;
    int32_t style = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;  // windows: screen position and client size
    tlayout layout;
    std::vector<tgadget> kids;

    std::string text;     // Latin-1; buttons, labels, text fields, window titles
    std::string tooltip;  // Latin-1
    std::string status;   // window status bar, Latin-1
    int32_t state = 0;    // check mark
    int32_t value = 0;    // slider position
    int32_t visible = 1, total = 1;  // slider range
    std::vector<std::string> items;  // combo items, Latin-1
    int32_t selected = -1;           // combo item
    bool shown = true;
    bool enabled = true;
    bool hascolour = false, hastextcolour = false;
    int32_t colour[3] = {0, 0, 0};
    int32_t textcolour[3] = {0, 0, 0};
    timage pixmap;
    int32_t pixflags = 0;
    int32_t minw = 0, minh = 0;

    // GTK side (null without a display, or for gadgets inside the SDL main window).
    tgtkhost* host = nullptr;
    GtkWidget* widget = nullptr;     // the outer widget, placed in the parent's box
    GtkWidget* box = nullptr;        // where children go (windows and panels)
    GtkWidget* statusbar = nullptr;
    GtkCssProvider* css = nullptr;
    cairo_surface_t* pixsurface = nullptr;
    int32_t statush = 0;   // status bar height, taken off the client height
    // A window's size and position asked for but not yet confirmed: older reports from the
    // window system are ignored until then (or until the deadline, if it refuses).
    int32_t wantx = 0, wanty = 0, wantw = 0, wanth = 0;
    int64_t wantuntil = 0;  // g_get_monotonic_time() microseconds
    bool quiet = false;    // set while the backend itself changes the widget

    bool sdl = false;      // the SDL main window or its canvas
    int32_t clientw() const { return w; }
    int32_t clienth() const { return h - statush; }
};

// Widgets. Each apply_* shows the record's current value in the widget; they never raise
// gadget events.
// parentwin: a GTK parent window; parentxid: the X window of the SDL main window when that
// is the parent (0 otherwise), so the window manager keeps the panel above the game.
void gtk_makewindow(tgadgetrec& r, tgadgetrec* parentwin, unsigned long parentxid);
void gtk_makegadget(tgadgetrec& r, tgadgetrec& parent);
void gtk_unmake(tgadgetrec& r);
void gtk_place(tgadgetrec& r);
void gtk_applytext(tgadgetrec& r);
void gtk_applystate(tgadgetrec& r);
void gtk_applyitems(tgadgetrec& r);
void gtk_applyselected(tgadgetrec& r);
void gtk_applyrange(tgadgetrec& r);
void gtk_applytooltip(tgadgetrec& r);
void gtk_applycolours(tgadgetrec& r);
void gtk_applypixmap(tgadgetrec& r);
void gtk_applystatus(tgadgetrec& r);
void gtk_applyshown(tgadgetrec& r);
void gtk_applyenabled(tgadgetrec& r);
void gtk_applyminsize(tgadgetrec& r);
void gtk_focus(tgadgetrec& r);
void gtk_maximize(tgadgetrec& r);
void gtk_redraw(tgadgetrec& r);

// The virtual-key code of a GDK key value (0 when it has none).
int32_t gtk_keyval_vk(guint keyval);

// System services through GTK.
tworkarea gtk_workarea();
// owner: one of our shown GTK windows, which the dialog stays above (null: none).
void gtk_notify(GtkWidget* owner, const std::string& title, const std::string& text, bool serious);
std::string gtk_requestfile(GtkWidget* owner, const std::string& title, const std::string& filter,
                            bool save, const std::string& path);
