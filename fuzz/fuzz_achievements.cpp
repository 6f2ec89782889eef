// "Stage/achievements.txt": any bytes load without harm, and every name kept
// is a terminated string within its buffer, in the file's code and in UTF-8;
// the names are then shown on the records screen.
#include <cstring>

#include "drive_loaded.h"
#include "fuzz_support.h"
#include "save/world_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Stage/achievements.txt", data, size);
  LoadAchievementNames();
  for (const AchievementTable& table : TheProgress().achievements) {
    FUZZ_CHECK(table.count >= 0 && table.count <= kAchievementNameRoom);
    for (int i = 0; i < table.count; ++i) {
      FUZZ_CHECK(std::memchr(table.names[i], '\0', kAchievementNameBytes) != nullptr);
      FUZZ_CHECK(std::memchr(table.namesUtf8[i], '\0', kAchievementNameUtf8Bytes) != nullptr);
    }
  }
  // The names shown on the records screen, every achievement of every slot won.
  static SaveData all;
  ResetSaveData(&all);
  for (int slot = 0; slot < kSaveSlotCount; ++slot) {
    all.cleared[slot] = true;
    all.achievements[slot] = 0xFF;
  }
  ViewRecords(all);
  return 0;
}
