// The one gadget model: every gadget's state, kept here for both backends, which only show it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/layout.hpp"
#include "platform/types.hpp"

class tevents;
class tgadgetview;
class twindows;

enum class tgadgetkind { window, canvas, button, panel, label, slider, textfield, combo };

// The part of a record that changed, or what its view is asked to do.
enum class tgadgetpart {
    place,      // x, y, w, h
    text,
    state,
    items,
    selected,
    range,      // visible, total and value
    tooltip,
    colours,
    pixmap,     // pixmap and pixflags
    status,     // statustext
    shown,
    enabled,
    minsize,
    maximized,
    fullscreen, // the main window covers its monitor, or comes back from it
    icon,       // the window's icon picture
    focus,      // take the keyboard focus
    redraw,     // draw again (a canvas gets a paint event instead)
    graphics,   // a canvas becomes the drawing target
};

// Everything the game can ask about a gadget is answered from here. The game's calls and the
// user's edits both change the record first; the view then shows the change.
struct tgadgetrec {
    tgadgetkind kind = tgadgetkind::window;
    tgadget handle = 0;
    tgadget parent = 0;                  // 0: a top window
    std::vector<tgadget> kids;           // in creation order
    int32_t style = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;  // windows: screen position and size
    int32_t layout[4] = {edge_aligned, edge_free, edge_aligned, edge_free};  // left, right, top, bottom
    trect base;                          // the rectangle when the layout rule was last set
    int32_t basew = 0, baseh = 0;        // the parent's client size at that time
    std::string text;                    // Latin-1: caption, title or field text
    std::string tooltip;                 // Latin-1
    std::string statustext;              // a window's status bar, Latin-1
    std::string pixmap;                  // a panel's background picture file
    int32_t pixflags = 0;                // 0 tiled, 1 centred, 2 fit inside, 3 cover, else stretched
    int32_t state = 0;                   // check mark
    int32_t value = 0;                   // slider position, 0 .. slidermax()
    int32_t visible = 1, total = 1;      // slider range
    std::vector<std::string> items;      // combo items, Latin-1
    int32_t selected = -1;               // combo item, -1 none
    bool shown = true;
    bool enabled = true;
    bool maximized = false;
    bool fullscreen = false;             // the main window covers the monitor it is on
    std::string icon;                    // a window's icon picture file
    int32_t colour = -1, textcolour = -1;  // r + 256 g + 65536 b, -1 unset
    int32_t minw = 0, minh = 0;
    int32_t statush = 0;                 // rows the view's status bar takes off the client area
    tgadgetview* view = nullptr;         // what shows it; null keeps it a record only

    int32_t clientw() const { return w; }
    int32_t clienth() const { return h > statush ? h - statush : 0; }
    int32_t buttonkind() const { return style & 7; }  // but_push .. but_default
    bool radio() const;
    // The highest position: a scroll bar (styles 0..3) ends where its visible part reaches
    // the total, other sliders at total - 1.
    int32_t slidermax() const;
};

// Shows gadget records: GTK widgets, the SDL main window and its canvas, or the headless
// backend's bookkeeping. Each call comes after the record changed. A view reports what the
// user or the window system changed through tgadgets' report calls, never by itself.
class tgadgetview {
public:
    virtual ~tgadgetview() = default;
    virtual void made(tgadgetrec& r) = 0;    // a new record: make what shows it, as it stands
    virtual void unmade(tgadgetrec& r) = 0;  // the record goes: drop what shows it
    virtual void update(tgadgetrec& r, tgadgetpart part) = 0;
};

// The gadget table and the rules that keep it consistent. The gui_* operations in
// platform.hpp read and change it; the active backend's window system picks the view of
// each new gadget.
class tgadgets final {
public:
    explicit tgadgets(tevents& events) : events(events) {}
    tgadgets(const tgadgets&) = delete;
    tgadgets& operator=(const tgadgets&) = delete;

    void setwindows(twindows* w) { windows = w; }
    tgadgetrec* find(tgadget g);
    bool empty() const { return recs.empty(); }

    tgadget make(tgadgetkind kind, const std::string& text, int32_t x, int32_t y, int32_t w,
                 int32_t h, tgadget parent, int32_t style);
    void free(tgadget g);  // with its children; pending paint events of it go too
    void clear();          // every gadget, while the views still exist
    void mirror(tgadgetrec& r, tgadgetpart part);  // the view shows the changed part
    void place(tgadgetrec& r, int32_t x, int32_t y, int32_t w, int32_t h);
    // The rectangle the gadget has now becomes the base its layout rule scales from.
    void rebase(tgadgetrec& r);
    // Radios of one parent form a group: checking one clears the others.
    void setstate(tgadgetrec& r, int32_t state);

    // Reports from the window system: the record follows, the children are laid out again
    // and the game gets ev_windowmove / ev_windowsize.
    void moved(tgadget g, int32_t x, int32_t y);
    void resized(tgadget g, int32_t w, int32_t h);
    // The user's changes, reported by the widgets (or made by a headless test): the record
    // follows and an ev_gadgetaction is queued. A radio cleared by its group stays quiet.
    void userclick(tgadget g);
    void userstate(tgadget g, int32_t state);
    void uservalue(tgadget g, int32_t value);
    void userselect(tgadget g, int32_t index);
    void usertext(tgadget g, const std::string& text);

private:
    void relayout(tgadgetrec& parent);
    void action(const tgadgetrec& r, int32_t data);

    tevents& events;
    twindows* windows = nullptr;
    std::map<tgadget, tgadgetrec> recs;
};
