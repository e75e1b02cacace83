// Translation of SDL keys into the Windows virtual-key codes the game's bindings use.
#pragma once

#include <cstdint>

// The virtual-key code of an SDL key (SDL_Keycode, SDL_Scancode), 0 when it has none.
// Letters and digits give their upper-case ASCII codes; modifier keys give their sided
// codes (160..165) because the bindings tell left and right Ctrl apart. Punctuation keys
// that the keyboard layout turns into other characters fall back to their US position.
int32_t keymap_vk(int32_t keycode, int32_t scancode);
