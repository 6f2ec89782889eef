// Loading of event script files into the five scripts of a stage.
#include "event/event_script.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/format_text.h"
#include "event/event_script_text.h"
#include "platform/kit.h"

namespace {

StageScripts g_scripts;

const char* const kSpeakerNames[] = {
    "tovela", "system",    "muses",  "gang",   "harry",  "nector",   "sality",   "fueki",
    "rei",    "resercher", "mother", "secret", "father", "lastboss", "bossgang",
};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A decimal number as atoi reads it, held to the int range.
int ReadNumber(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// An actor's position is kept within a million pixels of the 640 x 480
// screen: far off it either way, and the portrait and balloon arithmetic on
// it (half sizes, the tail's slope) stays well inside the int range.
constexpr int kMaxScreenCoordinate = 1 << 20;
int ScreenCoordinate(int v) {
  return v < -kMaxScreenCoordinate ? -kMaxScreenCoordinate : v > kMaxScreenCoordinate ? kMaxScreenCoordinate : v;
}

// A header line "name[R]:x,y".
void ParseActor(const char* line, ScriptActor* actor) {
  char name[kScriptLineBytes];
  const char* colon = std::strchr(line, ':');
  std::size_t len = colon != nullptr ? static_cast<std::size_t>(colon - line) : std::strlen(line);
  if (len >= sizeof name) len = sizeof name - 1;
  std::memcpy(name, line, len);
  name[len] = '\0';
  actor->mirrored = 0;
  if (len > 0 && name[len - 1] == 'R') {
    actor->mirrored = 1;
    name[len - 1] = '\0';
  }
  actor->speaker = SpeakerIdOf(name);
  actor->x = 0;
  actor->y = 0;
  if (colon == nullptr) return;
  actor->x = ScreenCoordinate(ReadNumber(colon + 1));
  if (const char* comma = std::strchr(colon + 1, ',')) actor->y = ScreenCoordinate(ReadNumber(comma + 1));
}

// Appends a line break and the line to a page, keeping the page within its
// 1023 bytes; whatever does not fit is dropped at a character boundary.
void AppendLine(char* page, const char* line) {
  const std::size_t room = kScriptPageBytes - 1;
  std::size_t len = std::strlen(page);
  if (len + 1 > room) return;
  page[len++] = '\n';
  const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
  while (*p != '\0') {
    const std::size_t charLen = IsLeadByte(*p) && p[1] != '\0' ? 2 : 1;
    if (len + charLen > room) break;
    std::memcpy(page + len, p, charLen);
    len += charLen;
    p += charLen;
  }
  page[len] = '\0';
}

}  // namespace

StageScripts& TheScripts() { return g_scripts; }

EventScript& TheScript(ScriptKind kind) { return g_scripts.scripts[kind]; }

int SpeakerIdOf(const char* name) {
  if (name == nullptr) return kSpeakerOther;
  for (int i = 0; i < static_cast<int>(sizeof kSpeakerNames / sizeof kSpeakerNames[0]); ++i) {
    if (std::strcmp(name, kSpeakerNames[i]) == 0) return i + 1;
  }
  return kSpeakerOther;
}

bool LoadEventScript(EventScript* script, int file) {
  if (file <= 0) return false;
  std::memset(script, 0, sizeof *script);
  script->lastPage = -1;
  bool inBody = false;
  bool pagesFull = false;  // a page line came after the last page of room
  char line[kScriptLineBytes];
  while (kit::ReadDataLine(line, kScriptLineBytes, file) >= 0) {
    if (!inBody) {
      if (std::strcmp(line, "-----") == 0) {
        inBody = true;
      } else if (script->actorCount < kScriptActorRoom) {
        ParseActor(line, &script->actors[script->actorCount]);
        ++script->actorCount;
      }
      continue;
    }
    if (line[0] == '-') {
      if (script->lastPage + 1 >= kScriptPageRoom) {
        pagesFull = true;
        continue;
      }
      ++script->lastPage;
      script->pages[script->lastPage][0] = '\0';
      script->pageSpeaker[script->lastPage] = SpeakerIdOf(line + 1);
      continue;
    }
    // Text before the first page line, or of a page beyond the room, has no page.
    if (script->lastPage < 0 || pagesFull) continue;
    AppendLine(script->pages[script->lastPage], line);
  }
  kit::CloseDataFile(file);
  for (int i = 0; i <= script->lastPage; ++i) {
    ConvertShiftJisToUtf8(script->pages[i], script->pagesUtf8[i], kScriptPageUtf8Bytes);
  }
  return true;
}

bool LoadEventScriptFile(EventScript* script, const char* path) {
  const int file = kit::OpenDataFile(path, 0);
  if (file == 0) return false;
  return LoadEventScript(script, file);
}

void LoadStageScripts(int world, int stage) {
  char path[kTextBufferSize];
  FormatText(path, "Stage/before%d%d.txt", world, stage);
  g_scripts.beforeLoaded = LoadEventScriptFile(&g_scripts.scripts[kScriptBefore], path);
  FormatText(path, "Stage/after%d%d.txt", world, stage);
  g_scripts.afterLoaded = LoadEventScriptFile(&g_scripts.scripts[kScriptAfter], path);
  LoadEventScriptFile(&g_scripts.scripts[kScriptSecretEvent], "Stage/secretevent.txt");
  LoadEventScriptFile(&g_scripts.scripts[kScriptEpilogue1], "Stage/epilogue1.txt");
  LoadEventScriptFile(&g_scripts.scripts[kScriptEpilogue2], "Stage/epilogue2.txt");
}
