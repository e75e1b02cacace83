// SDL key to virtual-key code tables.
#include "platform/keymap.hpp"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <iterator>

namespace {

// A source code and its virtual-key code. lookup searches the tables linearly and takes the first
// match.
struct tkeypair {
    int32_t from;
    int32_t vk;
};

// Keys whose SDL keycode is not the character they type.
const tkeypair keytable[] = {
    {SDLK_BACKSPACE, 8},    {SDLK_TAB, 9},          {SDLK_CLEAR, 12},
    {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},    {SDLK_ESCAPE, 27},      {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},      {SDLK_PAGEDOWN, 34},    {SDLK_END, 35},
    {SDLK_HOME, 36},        {SDLK_LEFT, 37},        {SDLK_UP, 38},
    {SDLK_RIGHT, 39},       {SDLK_DOWN, 40},        {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},      {SDLK_DELETE, 46},      {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},        {SDLK_APPLICATION, 93}, {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},        {SDLK_KP_2, 98},        {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},       {SDLK_KP_5, 101},       {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},       {SDLK_KP_8, 104},       {SDLK_KP_9, 105},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},   {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},  {SDLK_KP_DIVIDE, 111},  {SDLK_F1, 112},
    {SDLK_F2, 113},         {SDLK_F3, 114},         {SDLK_F4, 115},
    {SDLK_F5, 116},         {SDLK_F6, 117},         {SDLK_F7, 118},
    {SDLK_F8, 119},         {SDLK_F9, 120},         {SDLK_F10, 121},
    {SDLK_F11, 122},        {SDLK_F12, 123},        {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145}, {SDLK_LSHIFT, 160},     {SDLK_RSHIFT, 161},
    {SDLK_LCTRL, 162},      {SDLK_RCTRL, 163},      {SDLK_LALT, 164},
    {SDLK_RALT, 165},       {SDLK_SEMICOLON, 186},  {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},      {SDLK_MINUS, 189},      {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191},      {SDLK_BACKQUOTE, 192},  {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},  {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

// Punctuation by key position, for layouts where the key types another character.
const tkeypair scantable[] = {
    {SDL_SCANCODE_SEMICOLON, 186},    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},        {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},       {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},        {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},   {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_NONUSHASH, 220},
};

// Returns 0 when nothing matches, and keymap_vk passes that on as "no code".
int32_t lookup(const tkeypair* begin, const tkeypair* end, int32_t from) {
    auto it = std::find_if(begin, end, [from](const tkeypair& p) { return p.from == from; });
    return it == end ? 0 : it->vk;
}

}  // namespace

int32_t keymap_vk(int32_t keycode, int32_t scancode) {
    // Lower-case letters are shifted to upper case: 'q' gives 'Q'.
    if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
    if (keycode >= '0' && keycode <= '9') return keycode;
    // The keycode table is checked before any scancode, so a key that types its own character is
    // found here first.
    if (int32_t vk = lookup(std::begin(keytable), std::end(keytable), keycode)) return vk;
    // Letters and digits of other layouts (an accented letter on its own key, a digit row that
    // types symbols) keep their US position so that bindings to them still work.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // In SDL's scancode order 0 follows 9 rather than coming before 1, so the digit row is handled
    // in two parts.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    // This is the last resort. SDL_SCANCODE_NONUSHASH shares code 220 with the backslash key.
    return lookup(std::begin(scantable), std::end(scantable), scancode);
}
