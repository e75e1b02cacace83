// The main window's input: SDL keys, text, mouse and window events become game events.
#include <SDL.h>

#include "platform/desktop_text.hpp"
#include "platform/keymap.hpp"
#include "platform/sdlwindow.hpp"

namespace {

// Maps SDL's modifier bits onto the game's. Either the left or the right key of shift, ctrl or alt
// sets the one game bit, and every other SDL modifier is dropped.
int32_t sdlmods(Uint16 mod) {
    int32_t m = 0;
    if (mod & KMOD_SHIFT) m |= mod_shift;
    if (mod & KMOD_CTRL) m |= mod_ctrl;
    if (mod & KMOD_ALT) m |= mod_alt;
    return m;
}

// SDL numbers the middle button 2 and the right 3, so those two swap here; extra buttons keep
// SDL's own numbers.
int32_t sdlbutton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return b;
    }
}

}  // namespace

// Never waits: it drains what SDL has queued and returns, each event translated by sdlevent into
// pushes on the shared queue.
void tsdlwindow::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdlevent(e);
}

void tsdlwindow::sdlwindowevent(const SDL_WindowEvent& e) {
    // Events for any other SDL window, or arriving before the main window is open, are ignored.
    if (!win || !mainwin || e.windowID != SDL_GetWindowID(win)) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Size and position go to the gadget table rather than straight onto the queue.
            gadgets.resized(mainwin, e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            gadgets.moved(mainwin, e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            events.push(ev_windowclose, mainwin);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push(ev_windowactivate, mainwin);
            break;
        case SDL_WINDOWEVENT_ENTER:
            events.push(ev_mouseenter, inputsource());
            break;
        case SDL_WINDOWEVENT_LEAVE:
            events.push(ev_mouseleave, inputsource());
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // An expose queues a paint only when none is already waiting for the canvas, so a
            // burst of exposes gives one redraw.
            if (canvas && !events.queue.contains(ev_gadgetpaint, canvas)) events.push(ev_gadgetpaint, canvas);
            break;
        default:
            break;
    }
}

void tsdlwindow::sdlkey(const SDL_KeyboardEvent& e) {
    // A key the keymap does not know (0) is dropped for both press and release.
    const int32_t vk = keymap_vk(e.keysym.sym, e.keysym.scancode);
    if (vk == 0) return;
    const int32_t mods = sdlmods(e.keysym.mod);
    if (e.type == SDL_KEYUP) {
        // Erasing the held hot key eats its release, so the game never sees a key-up without its
        // key-down.
        if (swallowed.erase(vk)) return;
        events.push(ev_keyup, inputsource(), vk, 0, 0, mods);
        return;
    }
    if (swallowed.count(vk)) return;
    // Repeats carry the control character too, so holding one of those keys keeps typing it.
    if (e.repeat) {
        events.push(ev_keyrepeat, inputsource(), vk, 0, 0, mods);
        controlchar(vk);
        return;
    }
    // Cleared on every fresh press, so a flag left by a hot key whose text never came cannot eat
    // the next key's character.
    swallowtext = false;
    // A key registered through evt_hotkey with exactly these modifiers raises its own event; it is
    // then marked held and the character it would type is eaten.
    if (events.hotkey(vk, mods)) {
        swallowed.insert(vk);
        swallowtext = true;
        return;
    }
    events.push(ev_keydown, inputsource(), vk, 0, 0, mods);
    controlchar(vk);
}

// SDL types no characters for these keys; the game gets them as typed characters all the same.
void tsdlwindow::controlchar(int32_t vk) {
    // Pushed after the key-down or repeat, so the game sees the key before its character.
    if (vk == 8 || vk == 9 || vk == 13 || vk == 27) events.push(ev_keychar, inputsource(), vk);
}

void tsdlwindow::sdltext(const SDL_TextInputEvent& e) {
    // Only the one text event right after a hot key is eaten; the flag clears with it.
    if (swallowtext) {
        swallowtext = false;
        return;
    }
    // Only codes 1 to 255 are passed, since the game's texts are Latin-1; other characters are
    // dropped.
    for (const int32_t code : utf8_codes(e.text))
        if (code > 0 && code <= 255) events.push(ev_keychar, inputsource(), code);
}

void tsdlwindow::sdlmouse(const SDL_Event& e) {
    // SDL gives window coordinates; subtracting the canvas record's offset gives canvas pixels.
    // With the canvas at x 10, a click at window x 25 reaches the game as 15; without a canvas the
    // offset is 0.
    const tgadgetrec* c = gadgets.find(canvas);
    const int32_t ox = c ? c->x : 0, oy = c ? c->y : 0;
    const tgadget src = inputsource();
    // Read when the event is handled, as SDL's mouse events carry no modifiers.
    const int32_t mods = sdlmods(SDL_GetModState());
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            events.push(e.type == SDL_MOUSEBUTTONDOWN ? ev_mousedown : ev_mouseup, src,
                        sdlbutton(e.button.button), e.button.x - ox, e.button.y - oy, mods);
            break;
        case SDL_MOUSEMOTION:
            events.push(ev_mousemove, src, 0, e.motion.x - ox, e.motion.y - oy, mods);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports inverted values; negating them restores the usual sign.
            const int32_t steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // A purely sideways scroll (y 0) pushes nothing.
            if (steps != 0) events.push(ev_mousewheel, src, steps, mx - ox, my - oy, mods);
            break;
        }
        default:
            break;
    }
}

void tsdlwindow::sdlpad(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {  // also for each controller there at start
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) break;
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // A controller already open is closed again, so each one is held once.
            if (controllers.count(id)) {
                SDL_GameControllerClose(c);
                break;
            }
            controllers[id] = c;
            pads.added(id);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Removal names the instance id, the same key the map uses; a controller never opened
            // is ignored.
            const auto it = controllers.find(e.cdevice.which);
            if (it == controllers.end()) break;
            // The pad model hears of the removal before the handle is closed.
            pads.removed(it->first);
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pads.button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pads.axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void tsdlwindow::sdlevent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            sdlwindowevent(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys reaching another window are ignored; text input has no such check.
            if (win && e.key.windowID == SDL_GetWindowID(win)) sdlkey(e.key);
            break;
        case SDL_TEXTINPUT:
            sdltext(e.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            if (win) sdlmouse(e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            sdlpad(e);
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:  // the game takes no dropped files; SDL hands us the name to free
            SDL_free(e.drop.file);
            break;
        case SDL_QUIT:  // a termination signal: the game closes as from its close box
            // Before the main window exists a quit request is dropped.
            if (mainwin) events.push(ev_windowclose, mainwin);
            break;
        default:
            break;
    }
}
