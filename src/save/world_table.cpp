// World tables, the secret counts of the stage slots and the achievement names.
#include "save/world_table.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/format_text.h"
#include "event/event_script_text.h"
#include "platform/kit.h"

namespace {

ProgressTables g_progress;

constexpr int kLineBytes = 256;

// The stage count line of a world file; false when it is missing or below 1.
bool ReadStageCount(int file, int* count) {
  int n = 0;
  if (kit::ScanDataFile(file, "%d\n", &n) != 1 || n < 1) return false;
  *count = n;
  return true;
}

// Stages a world's table may hold: four stage slots per world in worlds 1..7.
int StageRoom(int world) { return world >= 1 && world <= 7 ? kStagesPerWorld : kWorldStageRoom; }

// Reads "%d,%d,..." like sscanf into the first values a line gives, stopping
// at the first one missing; numbers beyond the int range are held to it.
void ScanCommaInts(const char* line, int* const* values, int n) {
  const char* p = line;
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      if (*p != ',') return;
      ++p;
    }
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) return;
    *values[i] = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    p = end;
  }
}

// A map point is kept within a million pixels of the 640 x 480 map: far off
// it either way, and the offsets the map draws it with stay inside the int range.
constexpr int kMaxPointCoordinate = 1 << 20;
int ClampPoint(int v) {
  return v < -kMaxPointCoordinate ? -kMaxPointCoordinate : v > kMaxPointCoordinate ? kMaxPointCoordinate : v;
}

int ClampSecrets(int n) { return n < 0 ? 0 : (n > kMaxSecretsPerStage ? kMaxSecretsPerStage : n); }

void WorldFileName(char (&path)[kTextBufferSize], int w) { FormatText(path, "Stage/world%02d.txt", w); }

}  // namespace

ProgressTables& TheProgress() { return g_progress; }

bool ReadWorldTableFile(const char* path, int world, WorldTable* table) {
  const int file = kit::OpenDataFile(path, 0);
  if (file == 0) return false;
  int count = 0;
  if (!ReadStageCount(file, &count)) {
    kit::CloseDataFile(file);
    return false;
  }
  if (count > StageRoom(world)) count = StageRoom(world);
  table->worldStageCount = count;
  for (int i = 0; i < count; ++i) {
    char line[kLineBytes];
    if (kit::ReadDataLine(line, kLineBytes, file) < 0) break;  // the file ended early
    WorldStage& s = table->stages[i];
    int* const values[6] = {&s.x, &s.y, &s.secretCount, &s.targetTime[0], &s.targetTime[1], &s.targetTime[2]};
    ScanCommaInts(line, values, 6);
    s.x = ClampPoint(s.x);
    s.y = ClampPoint(s.y);
    s.secretCount = ClampSecrets(s.secretCount);
  }
  kit::CloseDataFile(file);
  return true;
}

void LoadWorld(int w) {
  g_progress.currentWorld = w;
  char path[kTextBufferSize];
  WorldFileName(path, w);
  ReadWorldTableFile(path, w, &g_progress.world);
}

void LoadStageInfoTables() {
  for (int w = 1; w <= 7; ++w) {
    char path[kTextBufferSize];
    WorldFileName(path, w);
    // A scratch table, so the world map's table stays as it is.
    WorldTable table = {};
    if (!ReadWorldTableFile(path, w, &table)) continue;
    for (int i = 0; i < table.worldStageCount; ++i) {
      g_progress.slotSecretCount[(w - 1) * kStagesPerWorld + i] = table.stages[i].secretCount;
    }
  }
  LoadAchievementNames();
}

bool ReadAchievementNamesFile(const char* path, AchievementTable tables[kStoredSlotCount]) {
  const int file = kit::OpenDataFile(path, 0);
  if (file == 0) return false;
  for (int slot = 0; slot < kStoredSlotCount; ++slot) {
    int count = 0;
    if (kit::ScanDataFile(file, "%d\n", &count) != 1) break;
    AchievementTable& t = tables[slot];
    if (count < 0) count = 0;
    t.count = count < kAchievementNameRoom ? count : kAchievementNameRoom;
    std::memset(t.names, 0, sizeof t.names);
    std::memset(t.namesUtf8, 0, sizeof t.namesUtf8);
    // Every name line of the block is consumed, so the next block starts in
    // the right place even when this one lists more names than are kept.
    for (int k = 0; k < count; ++k) {
      char line[kAchievementNameBytes];
      if (kit::ReadDataLine(line, kAchievementNameBytes, file) < 0) break;
      if (k >= kAchievementNameRoom) continue;
      std::memcpy(t.names[k], line, sizeof line);
      ConvertShiftJisToUtf8(t.names[k], t.namesUtf8[k], kAchievementNameUtf8Bytes);
    }
  }
  kit::CloseDataFile(file);
  return true;
}

void LoadAchievementNames() { ReadAchievementNamesFile("Stage/achievements.txt", g_progress.achievements); }
