// "config.cfg": any bytes load without harm, and what was loaded is written
// and read back unchanged; the settings are then used where the game uses
// them (the settings panel drawn, volumes applied, music faded).
#include <cstring>

#include "drive_loaded.h"
#include "fuzz_support.h"
#include "save/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("config.cfg", data, size);
  Settings loaded;
  LoadSettings(&loaded);
  FUZZ_CHECK(loaded.difficulty >= 0 && loaded.difficulty <= 2);
  loaded.reserved = 0;
  if (SaveSettings(&loaded)) {
    Settings again;
    LoadSettings(&again);
    again.reserved = 0;
    FUZZ_CHECK(std::memcmp(&loaded, &again, sizeof loaded) == 0);
  }
  FUZZ_CHECK(UseSettings(loaded));
  return 0;
}
