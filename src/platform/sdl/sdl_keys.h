#pragma once
#include <SDL.h>

namespace platform {

// The Windows virtual-key code the game's key tables use for an SDL key, or
// 0 for keys it has no code for. Letters and digits follow the keyboard
// layout (the key that types "A" is 65); keys that type something else on
// this layout fall back to their position on a US keyboard.
int VirtualKey(SDL_Keycode key, SDL_Scancode scancode);

// The left or right variant of a modifier (160 and 161 for Shift, 162 and
// 163 for Ctrl, 164 and 165 for Alt), reported besides the plain code
// (16, 17, 18); 0 for every other key.
int SidedVirtualKey(SDL_Keycode key);

// The character code a key delivers on its own the way Windows does
// (Backspace 8, Tab 9, Enter 13, Escape 27), or 0: these keys produce no
// text input event.
int ControlCharacter(SDL_Keycode key);

}  // namespace platform
