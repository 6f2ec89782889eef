// "Stage/achievements.txt": any bytes load without harm, and every name kept
// is a terminated string within its buffer, in the file's code and in UTF-8.
#include <cstring>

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
  return 0;
}
