// "score.dat": any bytes load without harm, a loaded record only holds values
// the game can index its tables with, and it is stored and read back byte for
// byte; the records screen and world map are then drawn from it.
#include <cstring>

#include "drive_loaded.h"
#include "fuzz_support.h"
#include "save/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("score.dat", data, size);
  static SaveData loaded;
  if (!LoadSaveData(&loaded)) return 0;
  FUZZ_CHECK(loaded.lastSlot >= 0 && loaded.lastSlot < kStoredSlotCount);
  for (int kind : loaded.animalSlots) FUZZ_CHECK(kind >= -1 && kind <= 13);
  for (int slot = 0; slot < kStoredSlotCount; ++slot) {
    for (int d = 0; d < kDifficultyCount; ++d) {
      FUZZ_CHECK(loaded.bestRank[slot][d] >= -1 && loaded.bestRank[slot][d] <= 3);
      FUZZ_CHECK(loaded.bestTime[slot][d] >= -1);
    }
  }
  unsigned char first[kSaveFileSize];
  EncodeSaveData(&loaded, first);
  if (WriteSaveData(&loaded)) {
    static SaveData again;
    FUZZ_CHECK(LoadSaveData(&again));
    unsigned char second[kSaveFileSize];
    EncodeSaveData(&again, second);
    FUZZ_CHECK(std::memcmp(first, second, kSaveFileSize) == 0);
  }
  ViewRecords(loaded);
  return 0;
}
