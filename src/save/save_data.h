// Progress and records of the player, kept in "score.dat" (537 bytes with a
// one-byte additive checksum) in the working directory.
#pragma once

#include <cstddef>

constexpr int kSaveSlotCount = 50;    // room in memory
constexpr int kStoredSlotCount = 29;  // slots 0..28 are stored
constexpr int kFinalSlot = 28;        // world 8's only stage
constexpr int kAnimalSlotCount = 11;
constexpr int kDifficultyCount = 3;
constexpr int kSaveFileSize = 537;

struct SaveData {
  int lastSlot;          // stage last left to the world map
  bool secretEventSeen;  // opens the route to world 7
  int endingsSeen;       // bit 0 epilogue 1, bit 1 epilogue 2 (6 bits stored)
  bool finalRouteOpen;   // route from world 6 to world 8
  bool cleared[kSaveSlotCount];
  int secrets[kSaveSlotCount];                     // bits 0..7: secret items ever found
  int animalSlots[kAnimalSlotCount];               // animal kind per slot, -1 empty
  int bestRank[kSaveSlotCount][kDifficultyCount];  // 0 S .. 3 C, -1 none
  int bestTime[kSaveSlotCount][kDifficultyCount];  // milliseconds, -1 none
  int achievements[kSaveSlotCount];                // bits 0..7: achievements ever earned
};

// (world - 1) * 4 + (stage - 1) for worlds 1..7, 28 for world 8.
int stageSlot(int world, int stage);

// Reads "score.dat". A missing, short or damaged file resets the record and
// gives false; bytes after the first 537 are ignored. Slots 29..49 keep their
// values. Values that would index past the game's tables are taken as empty:
// a lastSlot above 28 becomes 0, animal kinds outside 0..13 become -1 (empty),
// ranks outside 0..3 become -1, and negative times become -1 (none).
bool LoadSaveData(SaveData* save);
// Writes "score.dat" as a whole, replacing the old file only once the new one
// is complete; false when it could not be stored (play goes on from memory).
bool WriteSaveData(const SaveData* save);
// The state of a new game; `cleared` is left as it is.
void ResetSaveData(SaveData* save);
// True when the secret event is due: not yet seen and at least 56 secret
// items found over slots 0..28.
bool SecretCheck(const SaveData* save);

// The file image of a record, field by field, little-endian, with its checksum.
void EncodeSaveData(const SaveData* save, unsigned char bytes[kSaveFileSize]);
// Decodes a file image; false (record untouched) when it is shorter than 537
// bytes or its checksum does not match.
bool DecodeSaveData(SaveData* save, const unsigned char* bytes, std::size_t size);

// The record update after a cleared stage: marks the slot cleared, stores the
// merged secret and achievement masks, keeps the better time and rank for the
// difficulty (an equal value does not replace the stored one), sets lastSlot
// and writes "score.dat". Slots outside 0..49 or difficulties outside 0..2
// change nothing.
void RecordStageClear(SaveData* save, int slot, int difficulty, int timeMs, int rank, int mergedAchievements,
                      int mergedSecrets);
