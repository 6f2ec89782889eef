// A stage file ("Stage/stage11.txt"): any bytes load without harm, and the
// stage they describe starts and runs a second of play frames, the heroine
// walking right, attacking, jumping and using her animals. With the sample
// data's type tables (TOVELA_DATA) its objects are real enemies and blocks;
// without them every type is empty.
#include <cstring>

#include "core/input.h"
#include "fuzz_support.h"
#include "platform/host.h"
#include "play/stage_frame.h"
#include "play/stage_start.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
#include "stage_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Stage/stage11.txt", data, size);
  StageContext* stage = &TheStage();
  static SaveData save;
  static bool ready = false;
  if (!ready) {
    ResetSaveData(&save);
    for (int i = 0; i < kAnimalSlotCount; ++i) save.animalSlots[i] = i < 7 ? i + 1 : -1;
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
  PlayStageSecond(stage);
  return 0;
}
