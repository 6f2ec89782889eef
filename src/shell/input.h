// Keyboard input: pressed-this-frame flags for menus and actions, and the word
// of keys held during play.
#pragma once

struct Settings;

// Watched keys, index into MenuKeys::held and MenuKeys::pressed.
enum MenuKey {
  kKeyUp = 0, kKeyDown, kKeyLeft, kKeyRight, kKeyEnter, kKeyEscape, kKeyX,
  kKeyAction0, kKeyAction1, kKeySpace, kKeyAction2, kKeyAction3,
  kMenuKeyCount
};

struct MenuKeys {
  unsigned char held[kMenuKeyCount];
  int keyCode[4];
  unsigned char pressed[kMenuKeyCount];
  unsigned char spare[8];
};

// Bits of StageKeys::held.
enum StageKeyBit {
  kHeldShift = 1 << 0, kHeldZ = 1 << 1, kHeldX = 1 << 2, kHeldC = 1 << 3,
  kHeldUp = 1 << 4, kHeldLeft = 1 << 5, kHeldRight = 1 << 6, kHeldDown = 1 << 7,
};

struct StageKeys {
  int held;
  int lastDirection;
};
