// Names for the key codes, mouse buttons and fixed definition ids the game relies on.
#pragma once

#include <cstdint>

// Physical keys: the virtual-key codes the platform reports in key events and `tev::key`.
constexpr int32_t key_tab = 9;
constexpr int32_t key_return = 13;
constexpr int32_t key_pause = 19;
constexpr int32_t key_escape = 27;
constexpr int32_t key_space = 32;
constexpr int32_t key_pageup = 33;
constexpr int32_t key_pagedown = 34;
constexpr int32_t key_home = 36;
constexpr int32_t key_left = 37;
constexpr int32_t key_up = 38;
constexpr int32_t key_right = 39;
constexpr int32_t key_down = 40;
constexpr int32_t key_a = 65;
constexpr int32_t key_d = 68;
constexpr int32_t key_e = 69;
constexpr int32_t key_f = 70;
constexpr int32_t key_m = 77;
constexpr int32_t key_p = 80;
constexpr int32_t key_q = 81;
constexpr int32_t key_r = 82;
constexpr int32_t key_s = 83;
constexpr int32_t key_w = 87;
constexpr int32_t key_x = 88;
constexpr int32_t key_numpad0 = 96;
constexpr int32_t key_f1 = 112;
constexpr int32_t key_f2 = 113;
constexpr int32_t key_f3 = 114;
constexpr int32_t key_f4 = 115;
constexpr int32_t key_f5 = 116;
constexpr int32_t key_f6 = 117;
constexpr int32_t key_f7 = 118;
constexpr int32_t key_f8 = 119;
constexpr int32_t key_f9 = 120;
constexpr int32_t key_f10 = 121;
constexpr int32_t key_f11 = 122;
constexpr int32_t key_f12 = 123;
constexpr int32_t key_lshift = 160;
constexpr int32_t key_rshift = 161;
constexpr int32_t key_lcontrol = 162;
constexpr int32_t key_rcontrol = 163;

// Logical keys: what game logic asks the key bindings for (`tkeybind::get`, `gett`). Each
// equals the code of its first physical key, so rebinding never touches game logic.
constexpr int32_t logical_left = key_left;       // movement; message box: previous button
constexpr int32_t logical_right = key_right;     // movement; message box: next button
constexpr int32_t logical_up = key_up;
constexpr int32_t logical_down = key_down;
constexpr int32_t logical_action = key_space;    // the player's action (held)
constexpr int32_t logical_use = key_return;      // inventory use, message box confirm
constexpr int32_t logical_previous = key_pageup; // inventory selection
constexpr int32_t logical_next = key_pagedown;
constexpr int32_t logical_command = key_f;       // the player's "F" command
constexpr int32_t logical_camreset = key_home;   // camera back on the player at zoom 1
constexpr int32_t logical_pause = key_pause;
constexpr int32_t logical_map = key_m;           // map overlay

// Hot keys (Escape and F4 raise this event on the canvas; Alt+X closes the main window).
constexpr int32_t ev_togglepanel = 0x9100;  // shows or hides the options panel
// F11 and Alt+Enter raise this event on the canvas.
constexpr int32_t ev_togglefullscreen = 0x9101;  // the main window covers its monitor or leaves it

// Mouse buttons as bits of the input's button masks (`tev::down`, `drag`, `last`...).
constexpr int32_t button_left = 1;
constexpr int32_t button_right = 2;
constexpr int32_t button_middle = 4;

// Object definition ids the definition file must provide and the game refers to by number.
constexpr int32_t obj_player = 100;        // the player character
constexpr int32_t obj_smoke = 103;         // smoke emitter of fires
constexpr int32_t obj_scattered = 104;     // scattered over the island by generation
constexpr int32_t obj_riversource = 105;   // where generation starts the rivers
constexpr int32_t obj_site = 108;          // construction site
constexpr int32_t obj_firelight = 109;     // light of fires
constexpr int32_t obj_lightningfire = 110; // fire started by lightning
constexpr int32_t obj_loot = 111;          // what an animal leaves on the ground for full hands
constexpr int32_t obj_sluice = 117;        // irrigation sluice
constexpr int32_t obj_start = 125;         // put by generation on the first tile of biome 1's plain texture

// Item definition ids of the same kind.
constexpr int32_t item_hand = 1;    // the bare hand every new player holds
constexpr int32_t item_hammer = 2;
