// The desktop's GTK 3 widgets: they show the gadget records and report the user's edits.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/events.hpp"
#include "platform/gadgets.hpp"

// Shows every window but the main one and the gadgets inside those windows. A widget changed
// by the user reports to the gadget model (tgadgets::user*), which queues the action; a
// change the model asks for is shown without any report. Keys pressed in these windows are
// checked against the hot keys, so that they work while the options panel has the focus.
class tgtkgadgets final : public tgadgetview {
public:
    tgtkgadgets(tgadgets& gadgets, tevents& events);
    ~tgtkgadgets() override;
    tgtkgadgets(const tgtkgadgets&) = delete;
    tgtkgadgets& operator=(const tgtkgadgets&) = delete;

    // The X window of a parent that is not ours (the SDL main window), 0 for none: the window
    // manager keeps a window made for it above it.
    std::function<unsigned long(tgadget)> foreignwindow;
    // Where keys pressed in these windows go when no gadget takes them (the game's canvas).
    std::function<tgadget()> keysto;

    void made(tgadgetrec& r) override;
    void unmade(tgadgetrec& r) override;
    void update(tgadgetrec& r, tgadgetpart part) override;

    // Desktop services (gtkdialogs.cpp). Dialogs stay above the shown window made last.
    tworkarea workarea() const;
    void notify(const std::string& title, const std::string& text, bool serious);
    std::string requestfile(const std::string& title, const std::string& filter, bool save,
                            const std::string& path);

    struct twidget;  // the GTK side of one record

private:
    twidget* widget(tgadget g);
    void makewindow(tgadgetrec& r);
    void makegadget(tgadgetrec& r);
    void* dialogowner();  // GtkWidget*

    tgadgets& gadgets;
    tevents& events;
    std::map<tgadget, std::unique_ptr<twidget>> widgets;
};

// The virtual-key code of a GDK key value (0 when it has none).
int32_t gtk_keyval_vk(unsigned keyval);
