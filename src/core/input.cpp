/*
 * Turns kit key states into latched menu-key flags and the stage's held-key bit word, and maps
 * letter scan codes to alphabet positions. UpdateMenuKeys watches the action codes last copied in
 * by SetMenuKeyCodes, so new settings reach the menus only after that call.
 */
#include "core/input.h"

#include "core/settings_record.h"
#include "platform/kit.h"

const int kLetterCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

namespace {

// Configured codes come from "config.cfg" and may be anything.
bool KeyDown(int code) { return code >= 0 && code < 256 && kit::IsKeyDown(code) == 1; }

// Fixed keys map to their own scan codes; the four action slots read the configured codes, with
// kKeyAction3 taken by the default case.
int WatchedCode(const MenuKeys* keys, int index) {
  switch (index) {
    case kKeyUp: return kCodeUp;
    case kKeyDown: return kCodeDown;
    case kKeyLeft: return kCodeLeft;
    case kKeyRight: return kCodeRight;
    case kKeyEnter: return kCodeEnter;
    case kKeyEscape: return kCodeEscape;
    case kKeyX: return kCodeX;
    case kKeyAction0: return keys->keyCode[0];
    case kKeyAction1: return keys->keyCode[1];
    case kKeySpace: return kCodeSpace;
    case kKeyAction2: return keys->keyCode[2];
    default: return keys->keyCode[3];
  }
}

}  // namespace

void UpdateMenuKeys(MenuKeys* keys) {
  // Cleared on every update, so a pressed flag lasts exactly one update.
  for (unsigned char& p : keys->pressed) p = 0;
  for (unsigned char& s : keys->spare) s = 0;
  for (int i = 0; i < kMenuKeyCount; ++i) {
    if (KeyDown(WatchedCode(keys, i))) {
      // Sets pressed only on the up-to-down edge; held stops it from firing again while the key
      // stays down.
      if (keys->held[i] == 0) keys->pressed[i] = keys->held[i] = 1;
    } else {
      keys->held[i] = 0;
    }
  }
}

void SetMenuKeyCodes(MenuKeys* keys, const Settings* settings) {
  for (int i = 0; i < 4; ++i) keys->keyCode[i] = settings->keyCode[i];
}

void ReadStageKeys(StageKeys* stageKeys) {
  int held = 0;
  if (KeyDown(kCodeLeftShift) || KeyDown(kCodeRightShift)) held |= kHeldShift;
  if (KeyDown(kCodeZ)) held |= kHeldZ;
  if (KeyDown(kCodeX)) held |= kHeldX;
  if (KeyDown(kCodeC)) held |= kHeldC;
  if (KeyDown(kCodeUp)) held |= kHeldUp;
  if (KeyDown(kCodeLeft)) held |= kHeldLeft;
  if (KeyDown(kCodeRight)) held |= kHeldRight;
  if (KeyDown(kCodeDown)) held |= kHeldDown;
  stageKeys->held = held;
  // Stored only when a direction is held, so it carries the last direction through frames with
  // none, along with the other keys held in that frame.
  if (held & (kHeldUp | kHeldLeft | kHeldRight | kHeldDown)) stageKeys->lastDirection = held;
}

int FindPressedLetter(const char keyState[256]) {
  for (int code : kLetterCodes) {
    if (keyState[code] == 1) return code;
  }
  return -1;
}

int LetterOfCode(int code) {
  for (int i = 0; i < 26; ++i) {
    if (kLetterCodes[i] == code) return i;
  }
  return -1;
}

bool DecidePressed(const MenuKeys* keys) { return keys->pressed[kKeyEnter] || keys->pressed[kKeySpace]; }
