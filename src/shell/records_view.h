// The records view of one stage slot (scene 4, slot in cursor2): best time
// and rank per difficulty, secrets found and achievements earned. Left and
// Right page through the cleared slots.
#pragma once

struct GameRecord;
struct SaveData;

int SceneRecords(GameRecord* game);

// The slot Right / Left pages to from `slot`: the nearest cleared slot above
// it (up to 28), else `slot` itself; the nearest cleared slot below it, else 0.
int NextRecordsSlot(const SaveData* save, int slot);
int PreviousRecordsSlot(const SaveData* save, int slot);

// "%02d:%02d:%02d" of a time in milliseconds: minutes, seconds, hundredths.
void FormatRecordTime(int timeMs, char out[16]);
