// The application objects: every event of the program goes through onevent.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.hpp"

// Base application object. run() routes every platform event to onevent, one at a time on
// the program thread; the base ignores them.
class tapplet {
public:
    tapplet() = default;
    virtual ~tapplet() = default;

    virtual void onevent(const tevent& e);
    // Hands one event to the applet given as context.
    static void eventhook(const tevent& e, tapplet* context);
    void run();  // installs eventhook on the platform's event hook with this applet
};

// The game's applet: start-up second half, and the dispatcher that runs the frame contract
// (world updates, frames, slow updates and sound updates per frame-timer tick).
class tmainapplet final : public tapplet {
public:
    // Reads the configuration and definition files, builds the world and shows the panel.
    tmainapplet* create();
    void onevent(const tevent& e) override;

    int32_t quit = 0;  // set once the main window was closed: the program ends

    // Replaces the frame timer by one of hz ticks a second, carrying over the tick count.
    static void retime(int32_t hz);
    // F5 and F8: the quick save file in the game directory.
    static void quicksave();
    static void quickload();
    // A key or mouse event of the canvas as the user made it: the input state, the key
    // bindings, the camera, the world while it runs, the hot function keys, pause and map.
    static void userinput(const tevent& e);

private:
    void windowevent(const tevent& e);
    void timertick();
    void canvasevent(const tevent& e);
};
