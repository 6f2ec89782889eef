#include "key_script.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/input.h"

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

bool ParseKeyScript(const std::string& text, KeyScript* script, std::string* error) {
  script->lines.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;  // blank or comment
    char* end = nullptr;
    long frame = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || frame < 0 || frame > 100000000) {
      *error = "key script line " + std::to_string(lineNumber) + ": bad frame number '" + word + "'";
      return false;
    }
    KeyScriptLine entry{static_cast<int>(frame), {}};
    while (words >> word) {
      int code = KeyCodeOfName(word);
      if (code < 0) {
        *error = "key script line " + std::to_string(lineNumber) + ": unknown key '" + word + "'";
        return false;
      }
      entry.codes.push_back(code);
    }
    script->lines.push_back(entry);
  }
  // A later line for the same frame wins, so keep the file order among equals.
  std::stable_sort(script->lines.begin(), script->lines.end(),
                   [](const KeyScriptLine& a, const KeyScriptLine& b) { return a.frame < b.frame; });
  return true;
}

void KeysAtFrame(const KeyScript& script, int frame, unsigned char state[256]) {
  std::memset(state, 0, 256);
  const KeyScriptLine* current = nullptr;
  for (const KeyScriptLine& line : script.lines) {
    if (line.frame > frame) break;
    current = &line;
  }
  if (current == nullptr) return;
  for (int code : current->codes) state[code] = 1;
}
