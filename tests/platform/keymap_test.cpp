// The DirectInput key table and the scripted keyboard of headless runs.
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/host.h"
#include "platform/kit.h"

namespace {

// One row of the key table; the name only labels failures, while code and sdl must map to each
// other in both directions.
struct KeyCase {
  const char* name;
  int code;
  SDL_Scancode sdl;
};

// Every key the game names, with the DirectInput code the game uses for it.
const KeyCase kNamedKeys[] = {
    {"Up", 200, SDL_SCANCODE_UP},       {"Down", 208, SDL_SCANCODE_DOWN},    {"Left", 203, SDL_SCANCODE_LEFT},
    {"Right", 205, SDL_SCANCODE_RIGHT}, {"Enter", 28, SDL_SCANCODE_RETURN},  {"Escape", 1, SDL_SCANCODE_ESCAPE},
    {"Space", 57, SDL_SCANCODE_SPACE},  {"LShift", 42, SDL_SCANCODE_LSHIFT}, {"RShift", 54, SDL_SCANCODE_RSHIFT},
    {"A", 30, SDL_SCANCODE_A},          {"B", 48, SDL_SCANCODE_B},           {"C", 46, SDL_SCANCODE_C},
    {"D", 32, SDL_SCANCODE_D},          {"E", 18, SDL_SCANCODE_E},           {"F", 33, SDL_SCANCODE_F},
    {"G", 34, SDL_SCANCODE_G},          {"H", 35, SDL_SCANCODE_H},           {"I", 23, SDL_SCANCODE_I},
    {"J", 36, SDL_SCANCODE_J},          {"K", 37, SDL_SCANCODE_K},           {"L", 38, SDL_SCANCODE_L},
    {"M", 50, SDL_SCANCODE_M},          {"N", 49, SDL_SCANCODE_N},           {"O", 24, SDL_SCANCODE_O},
    {"P", 25, SDL_SCANCODE_P},          {"Q", 16, SDL_SCANCODE_Q},           {"R", 19, SDL_SCANCODE_R},
    {"S", 31, SDL_SCANCODE_S},          {"T", 20, SDL_SCANCODE_T},           {"U", 22, SDL_SCANCODE_U},
    {"V", 47, SDL_SCANCODE_V},          {"W", 17, SDL_SCANCODE_W},           {"X", 45, SDL_SCANCODE_X},
    {"Y", 21, SDL_SCANCODE_Y},          {"Z", 44, SDL_SCANCODE_Z},
};

// Round trip for each named key; streaming the name into each expectation shows which row failed.
TEST(KeyMap, EveryNamedKeyMapsBothWays) {
  for (const KeyCase& k : kNamedKeys) {
    EXPECT_EQ(kit::ScanCodeToSdl(k.code), k.sdl) << k.name;
    EXPECT_EQ(kit::SdlToScanCode(k.sdl), k.code) << k.name;
  }
}

// The two numberings share the same small range, so this pins which side each function reads:
// ScanCodeToSdl takes a DirectInput code, and 44 must come back as Z, never as Space.
TEST(KeyMap, CodesThatCollideBetweenTheTwoNumberingsAreNotConfused) {
  // 44 is SDL's Space but DirectInput's Z; 57 is DirectInput's Space.
  EXPECT_EQ(kit::ScanCodeToSdl(44), SDL_SCANCODE_Z);
  EXPECT_EQ(kit::ScanCodeToSdl(57), SDL_SCANCODE_SPACE);
  EXPECT_EQ(kit::SdlToScanCode(SDL_SCANCODE_SPACE), 57);
}

// Walks every DirectInput code from 0 to 255; any code that maps to a real SDL scancode must map
// back to itself, so no two codes can share one scancode.
TEST(KeyMap, TableIsOneToOne) {
  for (int code = 0; code < 256; ++code) {
    const SDL_Scancode sdl = kit::ScanCodeToSdl(code);
    if (sdl != SDL_SCANCODE_UNKNOWN) {
      EXPECT_EQ(kit::SdlToScanCode(sdl), code) << code;
    }
  }
  // 0 and 255 are unmapped, and an unknown scancode maps back to 0, so 0 is the no-key value in
  // both directions.
  EXPECT_EQ(kit::ScanCodeToSdl(0), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(kit::ScanCodeToSdl(255), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(kit::SdlToScanCode(SDL_SCANCODE_UNKNOWN), 0);
}

// In headless mode the held state comes from SetScriptedKeys; IsKeyDown gives 1 for a held code
// and 0 for the rest, including -1 and 256 just outside the 256-entry range.
TEST(ScriptedKeys, HeadlessKeysComeFromTheScript) {
  kit::SetHeadless(true);
  unsigned char held[256] = {};
  held[44] = 1;   // Z
  held[200] = 1;  // Up
  kit::SetScriptedKeys(held);
  EXPECT_EQ(kit::IsKeyDown(44), 1);
  EXPECT_EQ(kit::IsKeyDown(200), 1);
  EXPECT_EQ(kit::IsKeyDown(57), 0);
  EXPECT_EQ(kit::IsKeyDown(-1), 0);
  EXPECT_EQ(kit::IsKeyDown(256), 0);
  char all[256];
  kit::GetAllKeys(all);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(all[i], (i == 44 || i == 200) ? 1 : 0) << i;

  // Passing an all-clear array again releases Z, so a later script replaces the held state rather
  // than adding to it.
  std::memset(held, 0, sizeof held);
  kit::SetScriptedKeys(held);
  EXPECT_EQ(kit::IsKeyDown(44), 0);
}

}  // namespace
