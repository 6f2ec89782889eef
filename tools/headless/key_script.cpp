/*
 * Turns key-script text into one flat vector of scan codes plus one record per line giving where
 * that line's codes start and how many there are, and then answers which keys are held at a frame.
 * ParseKeyScript resets the script, appends codes line by line, and stable-sorts the records by
 * frame. KeysAtFrame moves a cursor through those sorted records, keeping the cursor and the last
 * frame asked for inside the script.
 */
#include "key_script.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/input.h"

// Fixed names are tried first, then a single uppercase letter through kLetterCodes. Lowercase or
// longer names give -1, so "a" is unknown.
int KeyCodeOfName(const std::string& name) {
  static const struct {
    const char* name;
    int code;
  } kNamed[] = {
      {"UP", kCodeUp},       {"DOWN", kCodeDown},        {"LEFT", kCodeLeft},
      {"RIGHT", kCodeRight}, {"ENTER", kCodeEnter},      {"ESCAPE", kCodeEscape},
      {"SPACE", kCodeSpace}, {"LSHIFT", kCodeLeftShift}, {"RSHIFT", kCodeRightShift},
  };
  for (const auto& k : kNamed) {
    if (name == k.name) return k.code;
  }
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return kLetterCodes[name[0] - 'A'];
  return -1;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool ParseKeyScript(const std::string& text, KeyScript* script, std::string* error) {
  *script = KeyScript{};
  int lineNumber = 0;
  std::size_t start = 0;
  std::string word;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++lineNumber;
    // The search is from the line's start, so it can find a '#' on a later line. That position is
    // past end, and stop then falls back to the line's end.
    const std::size_t hash = text.find('#', start);
    const std::size_t stop = hash < end ? hash : end;
    std::size_t at = start;
    start = end + 1;
    // The words of the line, the frame number first.
    bool first = true;
    // first is the current size of codes, so this entry owns exactly the codes appended below.
    KeyScriptLine entry{0, static_cast<std::uint32_t>(script->codes.size()), 0};
    while (true) {
      while (at < stop && IsBlank(text[at])) ++at;
      if (at >= stop) break;
      const std::size_t wordStart = at;
      while (at < stop && !IsBlank(text[at])) ++at;
      word.assign(text, wordStart, at - wordStart);
      if (first) {
        first = false;
        char* wordEnd = nullptr;
        const long frame = std::strtol(word.c_str(), &wordEnd, 10);
        // strtol must use up the whole word, so "12x" is rejected; "-3" fails the range check.
        if (*wordEnd != '\0' || frame < 0 || frame > 100000000) {
          *error = "key script line " + std::to_string(lineNumber) + ": bad frame number '" + word + "'";
          return false;
        }
        entry.frame = static_cast<int>(frame);
        continue;
      }
      const int code = KeyCodeOfName(word);
      if (code < 0) {
        *error = "key script line " + std::to_string(lineNumber) + ": unknown key '" + word + "'";
        return false;
      }
      script->codes.push_back(static_cast<std::uint8_t>(code));
      ++entry.count;
    }
    if (!first) script->lines.push_back(entry);  // blank and comment lines set nothing
  }
  // A later line for the same frame wins, so keep the file order among equals.
  std::stable_sort(script->lines.begin(), script->lines.end(),
                   [](const KeyScriptLine& a, const KeyScriptLine& b) { return a.frame < b.frame; });
  return true;
}

// Asking for an earlier frame than last time sets the cursor back by binary search to the first
// line after frame. Otherwise it only steps forward. next - 1 is then the last line at or before
// frame; among equal frames, stable sorting makes the last one in the file win.
void KeysAtFrame(KeyScript& script, int frame, unsigned char state[256]) {
  std::memset(state, 0, 256);
  const std::vector<KeyScriptLine>& lines = script.lines;
  if (frame < script.lastFrame) {
    script.next =
        static_cast<std::size_t>(std::upper_bound(lines.begin(), lines.end(), frame,
                                                  [](int f, const KeyScriptLine& line) { return f < line.frame; }) -
                                 lines.begin());
  }
  while (script.next < lines.size() && lines[script.next].frame <= frame) ++script.next;
  script.lastFrame = frame;
  if (script.next == 0) return;
  const KeyScriptLine& current = lines[script.next - 1];
  // Codes are stored as bytes, so every index is inside the 256-byte state.
  for (std::uint32_t i = 0; i < current.count; ++i) state[script.codes[current.first + i]] = 1;
}
