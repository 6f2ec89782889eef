// The keyboard table: DirectInput scan codes (the numbers the game and
// "config.cfg" use) to SDL scancodes and back.
#pragma once

#include <SDL_scancode.h>

namespace kit {

// SDL_SCANCODE_UNKNOWN for a code no key has.
SDL_Scancode ScanCodeToSdl(int code);
// 0 for a key the table does not cover.
int SdlToScanCode(SDL_Scancode scancode);

}  // namespace kit
