// Keyboard state in DirectInput scan codes: kept from the key events the
// window's message pump hands over, or in headless runs and replays from the
// scripted key bytes. IsKeyDown also counts the keys held by game controllers;
// GetAllKeys is the keyboard alone, GetHeldKeys both.
#include <SDL.h>

#include <cstring>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/keymap.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {

namespace {

// One row of the code table: `code` is the DirectInput scan code (1 to 255) and `sdl` its SDL
// scancode. Both lookups walk the rows in order and stop at the first match.
struct KeyPair {
  int code;
  SDL_Scancode sdl;
};

// One row per key of a standard keyboard.
constexpr KeyPair kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
};

// Indexed by scan code, and nonzero means held. It is read only while ReadsScripted() is true. It
// starts all zero, so a headless run that never gets scripted keys sees no key down.
unsigned char g_scripted[256];
bool g_held[SDL_NUM_SCANCODES];  // keys whose press reached the game and that are still down
// Set by UseScriptedKeys. Besides choosing the scripted bytes, it also stops controller keys from
// being added in IsKeyDown and GetHeldKeys.
bool g_useScripted = false;

// A headless run reads the scripted bytes even when UseScriptedKeys was never called.
bool ReadsScripted() { return g_useScripted || IsHeadless(); }

}  // namespace

namespace detail {

void NoteKeyEvent(const SDL_KeyboardEvent& key, bool reachesGame) {
  const SDL_Scancode sc = key.keysym.scancode;
  // The range check keeps the g_held index in bounds. Repeats are dropped, so a held key changes
  // state only on its first press and on its release.
  if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES || key.repeat != 0) return;
  // A release clears the key whether or not its press reached the game, so no key can stay stuck
  // down.
  if (key.state == SDL_RELEASED) {
    g_held[sc] = false;
  } else if (reachesGame) {
    g_held[sc] = true;
  }
}

// Clears every SDL scancode, including keys the table does not cover.
void ReleaseAllKeys() { std::memset(g_held, 0, sizeof g_held); }

}  // namespace detail

// A linear search of kKeys. For example, 57 gives SDL_SCANCODE_SPACE, while 84, which has no row,
// gives SDL_SCANCODE_UNKNOWN.
SDL_Scancode ScanCodeToSdl(int code) {
  for (const KeyPair& k : kKeys) {
    if (k.code == code) return k.sdl;
  }
  return SDL_SCANCODE_UNKNOWN;
}

// No row uses code 0, so a result of 0 always means the key is not covered.
int SdlToScanCode(SDL_Scancode scancode) {
  for (const KeyPair& k : kKeys) {
    if (k.sdl == scancode) return k.code;
  }
  return 0;
}

void SetScriptedKeys(const unsigned char state[256]) {
  // A null pointer leaves the previous scripted state in place. Otherwise all 256 bytes are
  // copied.
  if (state != nullptr) std::memcpy(g_scripted, state, sizeof g_scripted);
}

void UseScriptedKeys(bool scripted) { g_useScripted = scripted; }

// Only the real keyboard counts here: scripted bytes and controllers are ignored. A headless run
// answers false whatever g_held holds, and keys without a row in kKeys never count.
bool AnyKeyboardKeyDown() {
  if (IsHeadless()) return false;
  for (const KeyPair& k : kKeys) {
    if (g_held[k.sdl]) return true;
  }
  return false;
}

int IsKeyDown(int code) {
  // This check must come before anything indexes g_scripted, which has 256 entries.
  if (code <= 0 || code > 255) return 0;
  // A controller input standing in for the key holds it too, except while a
  // replay plays back: its keys already hold what the controllers held.
  if (!g_useScripted && detail::GamepadKeyDown(code)) return 1;
  // Scripted input answers from the bytes alone and never looks at g_held.
  if (ReadsScripted()) return g_scripted[code] != 0 ? 1 : 0;
  const SDL_Scancode sdl = ScanCodeToSdl(code);
  // This covers a code in range that has no row, such as 84: it reads as up.
  if (sdl == SDL_SCANCODE_UNKNOWN) return 0;
  return g_held[sdl] ? 1 : 0;
}

void GetAllKeys(char state[256]) {
  if (state == nullptr) return;
  // Zeroing first makes codes without a row read 0.
  std::memset(state, 0, 256);
  if (ReadsScripted()) {
    // Index 0 stays 0, matching IsKeyDown, which rejects code 0.
    for (int i = 1; i < 256; ++i) state[i] = g_scripted[i] != 0 ? 1 : 0;
    return;
  }
  for (const KeyPair& k : kKeys) state[k.code] = g_held[k.sdl] ? 1 : 0;
}

void GetHeldKeys(char state[256]) {
  GetAllKeys(state);
  // GetAllKeys has already ignored a null state. With scripted keys, the controllers are skipped
  // as in IsKeyDown, but a headless run without UseScriptedKeys still adds them.
  if (state == nullptr || g_useScripted) return;
  for (int code = 1; code < 256; ++code) {
    if (detail::GamepadKeyDown(code)) state[code] = 1;
  }
}

}  // namespace kit
