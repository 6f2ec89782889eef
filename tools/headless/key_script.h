// Key scripts of the headless runner: lines "FRAME KEY KEY ...", each setting
// the keys held from that frame on until the next line; '#' starts a comment.
// A script is read once into a list sorted by frame, which the run walks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeyScriptLine {
  int frame;
  std::uint32_t first;  // its codes: codes[first .. first + count)
  std::uint32_t count;
};

struct KeyScript {
  std::vector<KeyScriptLine> lines;  // in frame order; among equal frames, in file order
  std::vector<std::uint8_t> codes;   // DirectInput scan codes held, line after line
  std::size_t next = 0;              // the first line after the frame last asked for
  int lastFrame = 0;
};

// Scan code of a key name (UP DOWN LEFT RIGHT ENTER ESCAPE SPACE LSHIFT RSHIFT, A..Z), or -1.
int KeyCodeOfName(const std::string& name);
// Parses a script; on failure returns false with a one-line reason in error.
bool ParseKeyScript(const std::string& text, KeyScript* script, std::string* error);
// The 256 key bytes held during frame (all zero before the first line).
// Frames asked for in rising order cost only the lines passed over; an
// earlier frame is found again by a binary search.
void KeysAtFrame(KeyScript& script, int frame, unsigned char state[256]);
