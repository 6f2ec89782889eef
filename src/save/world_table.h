// The per-world table that places the stages on the world map and gives their
// target times, the secret counts of every stage slot, and the achievement
// names. Read from "Stage/world%02d.txt" and "Stage/achievements.txt"; nothing
// here is written back. One instance with static storage (TheProgress()).
#pragma once

#include "save/save_data.h"

constexpr int kWorldStageRoom = 10;         // map points of one world
constexpr int kStagesPerWorld = 4;          // stage slots of each of worlds 1..7
constexpr int kMaxSecretsPerStage = 8;      // bits 0..7 of SaveData::secrets
constexpr int kAchievementNameRoom = 5;     // names kept per slot
constexpr int kAchievementNameBytes = 256;  // 255 bytes of Shift-JIS and the terminator
// Every Shift-JIS byte becomes at most three bytes of UTF-8.
constexpr int kAchievementNameUtf8Bytes = 3 * (kAchievementNameBytes - 1) + 1;

struct WorldStage {
  int x, y;           // map point, pixels on the 640 x 480 world map (held within +-2^20)
  int secretCount;    // secret items of the stage, 0..8
  int targetTime[3];  // milliseconds, per difficulty 0..2
};

struct WorldTable {
  int worldStageCount;  // map points of the loaded world, 0 until a table was read
  WorldStage stages[kWorldStageRoom];
};

struct AchievementTable {
  int count;                                                        // names of the slot, 0..5
  char names[kAchievementNameRoom][kAchievementNameBytes];          // Shift-JIS, as in the file
  char namesUtf8[kAchievementNameRoom][kAchievementNameUtf8Bytes];  // the same, for drawing
};

struct ProgressTables {
  int currentWorld;  // the world whose table is loaded
  WorldTable world;
  int slotSecretCount[kStoredSlotCount];  // slots of worlds 1..7; filled by LoadStageInfoTables
  AchievementTable achievements[kStoredSlotCount];
};

ProgressTables& TheProgress();

// currentWorld = w, then reads "Stage/world%02d.txt" into the world table. A
// missing or unusable file (no stage count, or a count below 1) keeps the
// table as it was.
void LoadWorld(int w);
// Reads a world file at `path` into `table`: the stage count, then one line
// "x,y,secrets,easy,normal,hard" per stage. At most 10 stages are read, and at
// most four in worlds 1..7 (`world`), which have four stage slots each; secret
// counts are clamped to 0..8. Values a line does not give keep their previous
// contents. False, with the table untouched, when the file is missing or its
// count is missing or below 1.
bool ReadWorldTableFile(const char* path, int world, WorldTable* table);

// The secret counts of the slots of worlds 1..7 (from their world files), then
// the achievement names.
void LoadStageInfoTables();
// Reads "Stage/achievements.txt" into the names of slots 0..28; a missing file
// keeps the names read before.
void LoadAchievementNames();
// Reads an achievement name file at `path`: per slot 0..28 a count line and
// that many name lines. Names past the fifth are skipped, a negative count is
// taken as 0, and lines longer than 255 bytes go on as the next line. A file
// that ends early leaves the slots it did not reach as they were. False when
// the file is missing.
bool ReadAchievementNamesFile(const char* path, AchievementTable tables[kStoredSlotCount]);
