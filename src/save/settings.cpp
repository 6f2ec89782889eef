#include "save/settings.h"

#include <climits>
#include <cstdio>

#include "save/atomic_file.h"
#include "save/work_dir.h"

namespace {

constexpr int kLineBytes = 256;  // a line keeps at most 255 characters

// One line without its line end (CR LF, LF or a lone CR), at most size - 1
// bytes; the rest of a longer line is skipped. False at the end of the file.
bool ReadLine(std::FILE* file, char* buffer, int size) {
  int c = std::fgetc(file);
  if (c == EOF) return false;
  int n = 0;
  while (c != EOF && c != '\n' && c != '\r') {
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  if (c == '\r') {
    c = std::fgetc(file);
    if (c != '\n' && c != EOF) std::ungetc(c, file);
  }
  buffer[n] = '\0';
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
  std::FILE* file = WorkPath("config.cfg", path, sizeof path) ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    SetDefaultSettings(settings);
    return;
  }
  char line[kLineBytes];
  for (int i = 0; i < kFileLines; ++i) {
    *FileField(settings, i) = ReadLine(file, line, kLineBytes) ? DecimalValue(line) : 0;
  }
  std::fclose(file);
  // Difficulty picks a column of the records; a value outside 0..2 plays as
  // normal (5 life points, the normal stage files), so it is read as normal.
  if (settings->difficulty < 0 || settings->difficulty > 2) settings->difficulty = 1;
}

bool SaveSettings(const Settings* settings) {
  char path[kMaxWorkPath];
  AtomicFile file;
  if (!WorkPath("config.cfg", path, sizeof path) || !BeginAtomicFile(&file, path)) return false;
  Settings copy = *settings;
  for (int i = 0; i < kFileLines; ++i) {
    char line[16];
    int n = std::snprintf(line, sizeof line, "%d\n", *FileField(&copy, i));
    WriteAtomicFile(&file, line, static_cast<std::size_t>(n));
  }
  return CommitAtomicFile(&file);
}

void CopySettings(const Settings* from, Settings* to) { *to = *from; }
