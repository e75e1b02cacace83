// The application objects: every event of the program goes through onevent.
#pragma once

#include <cstdint>
#include <memory>

#include "app/options.hpp"
#include "app/tschedule.hpp"
#include "platform/platform.hpp"

class tbot;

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
    tmainapplet();

    // Reads the configuration and definition files, builds the world and shows the panel;
    // the command line's choices win over the remembered ones.
    tmainapplet* create(const toptions& opts = toptions());
    void onevent(const tevent& e) override;

    int32_t quit = 0;  // set once the main window was closed: the program ends

    // Replaces the frame timer by one of hz ticks a second, carrying over the tick count.
    static void retime(int32_t hz);
    // F5 and F8: the quick save file in the user folder.
    static void quicksave();
    static void quickload();
    // F12: the next frame drawn is also written as a PNG file; the name says when.
    static void screenshot();
    // The file a picture taken at that time gets in the folder: "sandreef-" date "-" time
    // ".png", with "-2", "-3"... when a picture of that second is there already.
    static std::string screenshotname(const std::string& folder, const std::string& when);
    // A key or mouse event of the canvas as the user made it: the input state, the key
    // bindings, the camera, the world while it runs, the hot function keys, pause and map.
    static void userinput(const tevent& e);

    static int32_t shotpending;  // F12 was hit: the next paint writes the picture

    // --autoplay: the scripted castaway plays through the user's own input until the user
    // presses a key or a button anywhere; null once the user has taken over.
    static std::unique_ptr<tbot> autopilot;
    static void startautoplay();
    static void stopautoplay();

private:
    tschedule schedule;  // what each tick of the frame timer does

    static void writescreenshot();
    static void askframe();  // a frame is due: the canvas is asked to paint
    void applydisplay(const toptions& opts);
    void windowevent(const tevent& e);
    void timertick();
    void canvasevent(const tevent& e);
};
