// The desktop's main window: an SDL window with the OpenGL canvas, and the input it receives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/events.hpp"
#include "platform/gadgets.hpp"
#include "platform/glrenderer.hpp"
#include "platform/padinput.hpp"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;
struct _SDL_GameController;

// Shows the first window without a parent and the first canvas in it; its keys, text,
// mouse and window events become game events from the canvas (or the window while there is
// no canvas). While the window is open its drawing layer is the backend's `gfx`.
class tsdlwindow final : public tgadgetview {
public:
    tsdlwindow(tgadgets& gadgets, tevents& events, tgfx*& drawing);
    ~tsdlwindow() override;
    tsdlwindow(const tsdlwindow&) = delete;
    tsdlwindow& operator=(const tsdlwindow&) = delete;

    // Whether a new record is shown here.
    bool claims(const tgadgetrec& r) const;
    void made(tgadgetrec& r) override;
    void unmade(tgadgetrec& r) override;
    void update(tgadgetrec& r, tgadgetpart part) override;

    void pump();  // every pending SDL event, translated
    int xconnection() const { return xfd; }  // the X socket to watch while waiting, or -1
    unsigned long xwindow() const;           // the window's X id, 0 without one
    void ptr_move(int32_t x, int32_t y);     // canvas pixels
    void ptr_show(bool on);
    // A message box above the window; false when none could be shown.
    bool messagebox(const std::string& title, const std::string& text, bool serious);
    tglrenderer* renderer() const { return gfx.get(); }
    // Where the game's keys and pointer events come from: the canvas, else the window.
    tgadget inputsource() const { return canvas ? canvas : mainwin; }

private:
    bool open(tgadgetrec& r);
    void close();
    void seticon(const std::string& path);

    // Input (sdlinput.cpp)
    void sdlevent(const SDL_Event& e);
    void sdlwindowevent(const SDL_WindowEvent& e);
    void sdlkey(const SDL_KeyboardEvent& e);
    void sdltext(const SDL_TextInputEvent& e);
    void controlchar(int32_t vk);
    void sdlmouse(const SDL_Event& e);
    void sdlpad(const SDL_Event& e);  // controllers plugged in, pulled out, pressed, pushed

    tgadgets& gadgets;
    tevents& events;
    tgfx*& drawing;
    SDL_Window* win = nullptr;
    void* glctx = nullptr;  // SDL_GLContext
    std::unique_ptr<tglrenderer> gfx;
    int xfd = -1;
    tgadget mainwin = 0;
    tgadget canvas = 0;
    std::set<int32_t> swallowed;  // hot keys held down: their repeats and release are eaten
    bool swallowtext = false;     // the character a hot key would type is eaten too
    tpadinput pads{events};
    std::map<int32_t, _SDL_GameController*> controllers;  // open ones by SDL instance id
};
