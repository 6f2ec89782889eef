// A stage file ("Stage/stage11.txt"): any bytes load without harm, and the
// stage they describe starts and runs a second of play frames. With the
// sample data's type tables (TOVELA_DATA) its objects are real enemies and
// blocks; without them every type is empty.
#include <cstring>

#include "fuzz_support.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "shell/input.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
#include "stage/stage_frame.h"
#include "stage/stage_start.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Stage/stage11.txt", data, size);
  StageContext* stage = &TheStage();
  static SaveData save;
  static bool ready = false;
  if (!ready) {
    ResetSaveData(&save);
    FuzzDirectory();
    if (CopySampleTables()) LoadStageAssets(stage);
    ready = true;
  }
  Settings settings;
  SetDefaultSettings(&settings);
  if (!StartStage(stage, 1, 1, &settings, &save, 0)) {
    FUZZ_CHECK(stage->map.width == 0 && stage->map.height == 0);
    return 0;
  }
  FUZZ_CHECK(stage->map.width >= 1 && stage->map.height >= 1);
  FUZZ_CHECK(static_cast<long long>(stage->map.width) * stage->map.height <= kMaxMapTiles);
  FUZZ_CHECK(stage->placedObjectCount >= 0 && stage->placedObjectCount <= kPlacedObjectCount);
  FUZZ_CHECK(stage->secretCount >= 0 && stage->secretCount <= kSecretCount);
  FUZZ_CHECK(stage->blockCount >= 0 && stage->blockCount <= kBlockCount);
  FUZZ_CHECK(stage->checkpointCount >= 0 && stage->checkpointCount <= kCheckpointCount);
  MenuKeys keys;
  std::memset(&keys, 0, sizeof keys);
  for (int frame = 0; frame < 60; ++frame) RunStageFrame(stage, &keys, static_cast<unsigned int>(frame));
  return 0;
}
