/*
 * Converts the player's record to and from the fixed 537-byte image of "score.dat" and keeps it up
 * to date. EncodeSaveData and DecodeSaveData share one layout. LoadSaveData either decodes the
 * file into the record or resets it. RecordStageClear updates the record and writes the whole
 * image again through WriteSaveData. Only slots 0..28 reach the file, though the record in memory
 * holds 50.
 */
#include "save/save_data.h"

#include <cstdint>
#include <cstdio>

#include "platform/files.h"
#include "save/work_dir.h"

namespace {

constexpr int kFormatByte = 5;
// Byte 1 packs the flags, byte 2 holds lastSlot and bytes 3..13 the 11 animal slots. The 29 stage
// entries of 18 bytes then end at 14 + 29 * 18 = 536, so the checksum sits in the last of the 537
// bytes.
constexpr int kEntryOffset = 14;
// An entry is byte 0 cleared, then for each difficulty d a four-byte time at 1 + 5d and a rank
// byte at 5 + 5d (d = 2 ends at byte 15), then secrets at 16 and achievements at 17.
constexpr int kEntrySize = 18;
constexpr int kChecksumOffset = 536;
constexpr int kLastAnimalKind = 13;  // animals 1..7, equipment 11..13

// The sum of bytes 0..535, cut to its low byte by the cast; the checksum byte itself is not
// summed.
unsigned char Checksum(const unsigned char* bytes) {
  unsigned sum = 0;
  for (int i = 0; i < kChecksumOffset; ++i) sum += bytes[i];
  return static_cast<unsigned char>(sum);
}

// -1 is stored as 255; other values as their low byte.
unsigned char ByteOf(int value) { return value == -1 ? 255 : static_cast<unsigned char>(value); }

// Little-endian: 70000 (0x00011170) becomes 112, 17, 1, 0, and -1 becomes four 255 bytes, which
// GetInt32 turns back into -1.
void PutInt32(unsigned char* at, int value) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

int GetInt32(const unsigned char* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<int>(v);
}

int RankOf(unsigned char byte) { return byte <= 3 ? byte : -1; }

int TimeOf(const unsigned char* at) {
  int t = GetInt32(at);
  return t < 0 ? -1 : t;
}

bool ScoreFilePath(char* path, std::size_t size) { return WorkPath("score.dat", path, size); }

}  // namespace

// For example, world 2 stage 3 gives 4 + 2 = slot 6; world 8 gives slot 28 whatever stage is
// passed.
int stageSlot(int world, int stage) { return world == 8 ? kFinalSlot : (world - 1) * 4 + (stage - 1); }

void ResetSaveData(SaveData* save) {
  save->lastSlot = 0;
  save->secretEventSeen = false;
  save->finalRouteOpen = false;
  save->endingsSeen = 0;
  for (int s = 0; s < kSaveSlotCount; ++s) {
    save->secrets[s] = 0;
    save->achievements[s] = 0;
    for (int d = 0; d < kDifficultyCount; ++d) {
      save->bestRank[s][d] = -1;
      save->bestTime[s][d] = -1;
    }
  }
  for (int i = 0; i < kAnimalSlotCount; ++i) save->animalSlots[i] = -1;
}

void EncodeSaveData(const SaveData* save, unsigned char bytes[kSaveFileSize]) {
  bytes[0] = kFormatByte;
  // endingsSeen lies above the two flag bits, so only its low six bits fit in the byte.
  bytes[1] = static_cast<unsigned char>(save->endingsSeen * 4 + (save->finalRouteOpen ? 2 : 0) +
                                        (save->secretEventSeen ? 1 : 0));
  bytes[2] = static_cast<unsigned char>(save->lastSlot);
  for (int i = 0; i < kAnimalSlotCount; ++i) bytes[3 + i] = ByteOf(save->animalSlots[i]);
  for (int s = 0; s < kStoredSlotCount; ++s) {
    unsigned char* e = bytes + kEntryOffset + kEntrySize * s;
    e[0] = save->cleared[s] ? 1 : 0;
    for (int d = 0; d < kDifficultyCount; ++d) {
      PutInt32(e + 1 + 5 * d, save->bestTime[s][d]);
      e[5 + 5 * d] = ByteOf(save->bestRank[s][d]);
    }
    e[16] = static_cast<unsigned char>(save->secrets[s]);
    e[17] = static_cast<unsigned char>(save->achievements[s]);
  }
  bytes[kChecksumOffset] = Checksum(bytes);
}

bool DecodeSaveData(SaveData* save, const unsigned char* bytes, std::size_t size) {
  if (size < static_cast<std::size_t>(kSaveFileSize) || Checksum(bytes) != bytes[kChecksumOffset]) return false;
  save->secretEventSeen = (bytes[1] & 1) != 0;
  save->finalRouteOpen = (bytes[1] & 2) != 0;
  save->endingsSeen = bytes[1] >> 2;
  save->lastSlot = bytes[2] < kStoredSlotCount ? bytes[2] : 0;
  for (int i = 0; i < kAnimalSlotCount; ++i) {
    unsigned char kind = bytes[3 + i];
    // 255, which is how an empty slot is stored, fails kind <= 13 and comes back as -1.
    save->animalSlots[i] = kind <= kLastAnimalKind ? kind : -1;
  }
  for (int s = 0; s < kStoredSlotCount; ++s) {
    const unsigned char* e = bytes + kEntryOffset + kEntrySize * s;
    save->cleared[s] = e[0] != 0;
    for (int d = 0; d < kDifficultyCount; ++d) {
      save->bestTime[s][d] = TimeOf(e + 1 + 5 * d);
      save->bestRank[s][d] = RankOf(e[5 + 5 * d]);
    }
    save->secrets[s] = e[16];
    save->achievements[s] = e[17];
  }
  return true;
}

bool LoadSaveData(SaveData* save) {
  char path[kMaxWorkPath];
  unsigned char bytes[kSaveFileSize];
  std::size_t got = 0;
  // Only the first 537 bytes are read; anything but a regular file counts as missing.
  kit::ReadingFile file;
  if (ScoreFilePath(path, sizeof path) &&
      kit::OpenForReading(path, kSaveFileSize, kit::Oversize::kTruncate, &file) == kit::FileStatus::kOk) {
    // One read may return fewer bytes than asked for, so reads repeat until 537 bytes are in or a
    // read gives nothing. When the file cannot be opened, got stays 0.
    while (got < sizeof bytes) {
      const long n = kit::ReadFromFile(&file, bytes + got, sizeof bytes - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    kit::CloseReadingFile(&file);
  }
  // A failed decode changes nothing, so ResetSaveData alone decides the record's contents in that
  // case.
  if (DecodeSaveData(save, bytes, got)) return true;
  ResetSaveData(save);
  return false;
}

bool WriteSaveData(const SaveData* save) {
  char path[kMaxWorkPath];
  unsigned char bytes[kSaveFileSize];
  EncodeSaveData(save, bytes);
  return WritableWorkPath("score.dat", path, sizeof path) && kit::ReplaceFile(path, bytes, sizeof bytes);
}

bool SecretCheck(const SaveData* save) {
  if (save->secretEventSeen) return false;
  int found = 0;
  for (int s = 0; s < kStoredSlotCount; ++s) {
    for (int bit = 0; bit < 8; ++bit) found += (save->secrets[s] >> bit) & 1;
  }
  // The threshold is 56 of the 29 * 8 = 232 bits the stored slots can hold.
  return found >= 56;
}

void RecordStageClear(SaveData* save, int slot, int difficulty, int timeMs, int rank, int mergedAchievements,
                      int mergedSecrets) {
  if (slot < 0 || slot >= kSaveSlotCount || difficulty < 0 || difficulty >= kDifficultyCount) return;
  save->cleared[slot] = true;
  save->achievements[slot] = mergedAchievements;
  save->secrets[slot] = mergedSecrets;
  int& bestTime = save->bestTime[slot][difficulty];
  // Lower is better for both: a time of 59500 replaces 61000, and rank 0 (S) replaces 2.
  if (bestTime == -1 || bestTime > timeMs) bestTime = timeMs;
  int& bestRank = save->bestRank[slot][difficulty];
  if (bestRank == -1 || bestRank > rank) bestRank = rank;
  save->lastSlot = slot;
  // The write's result is not used here, so when it fails only the record in memory holds the
  // clear.
  WriteSaveData(save);
}
