// Key scripts of the headless runner: lines "FRAME KEY KEY ...", each setting
// the keys held from that frame on until the next line; '#' starts a comment.
#pragma once

#include <string>
#include <vector>

struct KeyScriptLine {
  int frame;
  std::vector<int> codes;  // DirectInput scan codes held
};

struct KeyScript {
  std::vector<KeyScriptLine> lines;  // in frame order
};

// Scan code of a key name (UP DOWN LEFT RIGHT ENTER ESCAPE SPACE LSHIFT RSHIFT, A..Z), or -1.
int KeyCodeOfName(const std::string& name);
// Parses a script; on failure returns false with a one-line reason in error.
bool ParseKeyScript(const std::string& text, KeyScript* script, std::string* error);
// The 256 key bytes held during frame (all zero before the first line).
void KeysAtFrame(const KeyScript& script, int frame, unsigned char state[256]);
