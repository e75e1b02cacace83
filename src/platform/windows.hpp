// The window system interface: what shows the gadgets, brings input in and answers dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gadgets.hpp"
#include "platform/types.hpp"

// A backend's windows, gadgets and input. Gadget state lives in the shared model (tgadgets)
// and events in the shared queue (tevents); this is only what differs: who shows a gadget,
// where input comes from, and the desktop's own services. Implemented by the desktop
// backend (SDL main window and canvas, GTK widgets) and the headless backend.
class twindows {
public:
    virtual ~twindows() = default;

    // The view that shows a new gadget record; null keeps it a record only.
    virtual tgadgetview* viewfor(const tgadgetrec& r) = 0;
    // Takes whatever input and timer ticks are there into the event queue, never waiting.
    virtual void pump() = 0;
    // Sleeps until input or a timer tick may have come; false when nothing ever can, so that
    // sys_wait returns rather than waits forever.
    virtual bool block() = 0;

    virtual void ptr_move(int32_t x, int32_t y) = 0;  // canvas pixels
    virtual void ptr_show(bool on) = 0;
    virtual tworkarea sys_workarea() = 0;              // the desktop left free by panels
    virtual void sys_notify(const std::string& text, bool serious) = 0;
    // filter: "Description:ext1,ext2" (or just "ext1,ext2"); the chosen path or "".
    virtual std::string sys_requestfile(const std::string& title, const std::string& filter,
                                        bool save, const std::string& path) = 0;
    virtual void gui_settitle(const std::string& apptitle) = 0;  // dialog titles
};
