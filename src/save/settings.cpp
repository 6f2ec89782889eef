#include "save/settings.h"

#include <climits>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "save/work_dir.h"

namespace {

constexpr int kLineBytes = 256;  // a line keeps at most 255 characters

// One line of `text` from *pos without its line end (CR LF, LF or a lone
// CR), at most size - 1 bytes; the rest of a longer line is skipped. False
// at the end of the text.
bool ReadLine(const std::string& text, std::size_t* pos, char* buffer, int size) {
  std::size_t at = *pos;
  if (at >= text.size()) return false;
  int n = 0;
  while (at < text.size() && text[at] != '\n' && text[at] != '\r') {
    if (n < size - 1) buffer[n++] = text[at];
    ++at;
  }
  if (at < text.size() && text[at] == '\r') {
    ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  } else if (at < text.size()) {
    ++at;  // the line feed
  }
  buffer[n] = '\0';
  *pos = at;
  return true;
}

// Leading blanks, an optional sign and digits, like atoi; anything else gives
// 0, and values beyond the int range saturate instead of overflowing.
int DecimalValue(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\v' || *text == '\f') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// The file's nine values, in file order.
int* FileField(Settings* s, int line) {
  switch (line) {
    case 0:
    case 1:
    case 2:
    case 3: return &s->keyCode[line];
    case 4: return &s->seVolume;
    case 5: return &s->bgmVolume;
    case 6: return &s->difficulty;
    case 7: return &s->replayEvents;
    default: return &s->playMode;
  }
}

constexpr int kFileLines = 9;

}  // namespace

void SetDefaultSettings(Settings* settings) {
  settings->keyCode[0] = 30;  // A
  settings->keyCode[1] = 31;  // S
  settings->keyCode[2] = 32;  // D
  settings->keyCode[3] = 33;  // F
  settings->seVolume = 8;
  settings->bgmVolume = 8;
  settings->difficulty = 1;
  settings->replayEvents = 0;
  settings->playMode = 0;
}

void LoadSettings(Settings* settings) {
  char path[kMaxWorkPath];
  std::string text;
  // Nine lines; what lies past the first 16 MiB is not read, and anything
  // but a regular file counts as missing.
  if (!WorkPath("config.cfg", path, sizeof path) ||
      kit::ReadWholeFile(path, kit::kMaxSettingsFileBytes, kit::Oversize::kTruncate, &text) != kit::FileStatus::kOk) {
    SetDefaultSettings(settings);
    return;
  }
  char line[kLineBytes];
  std::size_t pos = 0;
  for (int i = 0; i < kFileLines; ++i) {
    *FileField(settings, i) = ReadLine(text, &pos, line, kLineBytes) ? DecimalValue(line) : 0;
  }
  // Difficulty picks a column of the records; a value outside 0..2 plays as
  // normal (5 life points, the normal stage files), so it is read as normal.
  if (settings->difficulty < 0 || settings->difficulty > 2) settings->difficulty = 1;
}

bool SaveSettings(const Settings* settings) {
  char path[kMaxWorkPath];
  kit::AtomicFile file;
  if (!WritableWorkPath("config.cfg", path, sizeof path) || !kit::BeginAtomicFile(&file, path)) return false;
  Settings copy = *settings;
  for (int i = 0; i < kFileLines; ++i) {
    char line[16];
    int n = std::snprintf(line, sizeof line, "%d\n", *FileField(&copy, i));
    kit::WriteAtomicFile(&file, line, static_cast<std::size_t>(n));
  }
  return kit::CommitAtomicFile(&file);
}

void CopySettings(const Settings* from, Settings* to) { *to = *from; }
