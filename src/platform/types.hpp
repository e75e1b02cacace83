// The platform's value types: images, sounds, events, gadget handles and their style bits.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------
// Images

enum : int32_t {
    img_masked = 1,
    img_filtered = 2,
    img_mipmapped = 4,
    img_dynamic = 8,
};

// A picture with one or more frames of equal size. Pixels always stay in memory as RGBA8
// rows (pitch w * 4) so that the game can read and change them; the drawing layer keeps its
// own copy on the graphics card and refreshes it when `version` changes.
struct timgdata {
    int32_t w = 0;                          // frame width in pixels
    int32_t h = 0;                          // frame height in pixels
    int32_t frames = 0;                     // number of frames
    float hx = 0, hy = 0;                   // handle: drawing origin inside a frame
    int32_t flags = 0;                      // img_masked | img_filtered | img_mipmapped | img_dynamic
    std::vector<std::vector<uint8_t>> pix;  // one RGBA8 buffer per frame
    uint32_t version = 1;                   // bumped by img_unlock and flag changes
    std::shared_ptr<void> backend;          // the drawing layer's texture record
};
// An image shared by reference. An empty (null) image draws nothing.
using timage = std::shared_ptr<timgdata>;

// Locked pixels of one frame: 32-bit RGBA (byte order R, G, B, A), `pitch` bytes a row.
struct tpixmap {
    uint8_t* pixels = nullptr;
    int32_t w = 0, h = 0, pitch = 0;
};

// ---------------------------------------------------------------------------------------
// Sounds

// A sound: interleaved signed 16-bit samples, or for a long Ogg Vorbis sound (music) the
// file itself, which the sound layer decodes while it plays. `raw8` holds the unsigned 8-bit
// mono sample made by snd_sample until snd_load turns it into a playable sound.
struct tsnddata {
    int32_t rate = 22050;
    int32_t channels = 1;
    int32_t loop = 0;                // 1: loops when played
    std::vector<int16_t> pcm;        // interleaved samples; empty while kept encoded
    std::shared_ptr<const std::vector<uint8_t>> encoded;  // the Ogg Vorbis file, or null
    int64_t encodedframes = 0;       // length of the encoded sound in frames
    std::vector<uint8_t> raw8;       // snd_sample's buffer, filled by the caller
    std::shared_ptr<void> backend;   // the sound layer's buffer record

    // Length in frames (samples per channel), whichever form the sound is in.
    int64_t frames() const {
        if (encoded) return encodedframes;
        return channels > 0 ? static_cast<int64_t>(pcm.size()) / channels : 0;
    }
};
using tsound = std::shared_ptr<tsnddata>;
using tchannel = int32_t;  // 0 is no channel

// ---------------------------------------------------------------------------------------
// Events

// Event kinds. The numbers of window, paint and application events are the ones the game's
// dispatcher compares against.
enum : int32_t {
    ev_keydown = 0x0101,
    ev_keyup = 0x0102,
    ev_keychar = 0x0103,
    ev_keyrepeat = 0x0104,
    ev_mousedown = 0x0201,
    ev_mouseup = 0x0202,
    ev_mousemove = 0x0203,
    ev_mousewheel = 0x0204,
    ev_mouseenter = 0x0205,
    ev_mouseleave = 0x0206,
    ev_timertick = 0x0801,
    ev_gadgetaction = 0x2001,
    ev_gadgetpaint = 0x2002,
    ev_windowmove = 0x4001,
    ev_windowsize = 0x4002,
    ev_windowclose = 0x4003,
    ev_windowactivate = 0x4004,
    ev_user = 0x9000,  // kinds from ev_user up are the program's own (evt_emit, hot keys)
};

// Modifier key bits of tevent::mods.
enum : int32_t {
    mod_shift = 1,
    mod_ctrl = 2,
    mod_alt = 4,
};

// Game controllers reach the game as keys: each button, the left stick's four directions and
// the two triggers have a key code of their own, above every code a keyboard reports. The
// buttons are in the usual controller order (A, B, X, Y are the bottom, right, left and top
// face buttons).
enum : int32_t {
    pad_a = 233,
    pad_b,
    pad_x,
    pad_y,
    pad_back,
    pad_guide,
    pad_start,
    pad_leftstick,   // the left stick pressed in
    pad_rightstick,  // the right stick pressed in
    pad_leftshoulder,
    pad_rightshoulder,
    pad_dpup,
    pad_dpdown,
    pad_dpleft,
    pad_dpright,
    pad_stickleft,   // the left stick pushed left, right, up or down
    pad_stickright,
    pad_stickup,
    pad_stickdown,
    pad_lefttrigger,
    pad_righttrigger,
    pad_buttons = pad_stickleft - pad_a,  // buttons by number 0 .. pad_buttons - 1
};

// One event. `source` is the handle of the gadget or timer it came from (0: none).
// Keys carry Windows virtual-key codes in `data`; mouse buttons 1 left, 2 right, 3 middle.
struct tevent {
    int32_t kind = 0;
    int32_t source = 0;
    int32_t data = 0;
    int32_t mods = 0;
    int32_t x = 0, y = 0;
};

// ---------------------------------------------------------------------------------------
// Gadgets: handles (0 is none). A window without a parent is the main window, an OS window
// with an OpenGL canvas; every other window and gadget is a native widget.

using tgadget = int32_t;

enum : int32_t {
    win_titlebar = 1,
    win_resizable = 2,
    win_statusbar = 8,
    win_hidden = 64,
    win_acceptfiles = 128,
};
enum : int32_t {
    but_push = 0,
    but_checkbox = 2,
    but_radio = 3,
    but_default = 4,
    but_pushbutton = 8,
};
enum : int32_t {
    panel_active = 4,  // the panel reports mouse events
};
// gui_layout edges: each edge either keeps its distance to the parent's same edge
// (edge_aligned), or moves in proportion when the parent is resized (edge_centered).
// An edge never set is free: it follows the opposite edge, keeping the gadget's size.
enum : int32_t {
    edge_free = -1,
    edge_centered = 0,
    edge_aligned = 1,
};

struct tworkarea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
