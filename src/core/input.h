// Keyboard input: pressed-this-frame flags for menus and actions, and the word
// of keys held during play. Keys are DirectInput scan codes.
#pragma once

struct Settings;

// Watched keys, index into MenuKeys::held and MenuKeys::pressed.
enum MenuKey {
  kKeyUp = 0,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyEnter,
  kKeyEscape,
  kKeyX,
  kKeyAction0,
  kKeyAction1,
  kKeySpace,
  kKeyAction2,
  kKeyAction3,
  kMenuKeyCount
};

struct MenuKeys {
  unsigned char held[kMenuKeyCount];     // 1 if the key was down at the last update
  int keyCode[4];                        // the configured action keys
  unsigned char pressed[kMenuKeyCount];  // 1 only on the frame the key went down
  unsigned char spare[8];                // cleared every update, unused
};

// Bits of StageKeys::held.
enum StageKeyBit {
  kHeldShift = 1 << 0,
  kHeldZ = 1 << 1,
  kHeldX = 1 << 2,
  kHeldC = 1 << 3,
  kHeldUp = 1 << 4,
  kHeldLeft = 1 << 5,
  kHeldRight = 1 << 6,
  kHeldDown = 1 << 7,
};

struct StageKeys {
  int held;
  int lastDirection;  // the whole held word of the last frame with a direction key
};

// Scan codes of the keys the game names.
enum KeyCode {
  kCodeEscape = 1,
  kCodeEnter = 28,
  kCodeLeftShift = 42,
  kCodeZ = 44,
  kCodeX = 45,
  kCodeC = 46,
  kCodeRightShift = 54,
  kCodeSpace = 57,
  kCodeUp = 200,
  kCodeLeft = 203,
  kCodeRight = 205,
  kCodeDown = 208,
};

// Scan codes of the letters A..Z, in alphabetical order.
extern const int kLetterCodes[26];

// Latch update: a key fires on the update it goes down and must be seen up
// before it can fire again.
void UpdateMenuKeys(MenuKeys* keys);
void SetMenuKeyCodes(MenuKeys* keys, const Settings* settings);
void ReadStageKeys(StageKeys* stageKeys);
// The code of the alphabetically first letter held in a 256-byte key state, or -1.
int FindPressedLetter(const char keyState[256]);
// 0..25 for the letter with this code, -1 for any other code.
int LetterOfCode(int code);
// True when the scene's decide key (Enter or Space) was pressed this frame.
bool DecidePressed(const MenuKeys* keys);
