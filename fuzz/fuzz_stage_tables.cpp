// The stage type tables read at start-up. One program per table: the build
// defines TABLE_PATH as the table's data path ("Stage/enemy.txt", ...). Any
// bytes load without harm; with the sample data (TOVELA_DATA) the other
// tables and stage 1-1 are the sample's, and the stage starts and runs a
// second of play with the fuzzed table.
#include "fuzz_support.h"
#include "play/stage_start.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
#include "stage_play.h"

#ifndef TABLE_PATH
#error "TABLE_PATH names the table this target feeds"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool withStage = false;
  static bool ready = false;
  static SaveData save;
  if (!ready) {
    FuzzDirectory();
    withStage = CopySampleTables() && CopySampleFile("Stage/stage11.txt");
    ResetSaveData(&save);
    for (int i = 0; i < kAnimalSlotCount; ++i) save.animalSlots[i] = i < 7 ? i + 1 : -1;
    ready = true;
  }
  WriteFuzzFile(TABLE_PATH, data, size);
  // The tables fill the stage record, as at start-up.
  StageContext* stage = &TheStage();
  LoadStageAssets(stage);
  if (!withStage) return 0;
  Settings settings;
  SetDefaultSettings(&settings);
  if (StartStage(stage, 1, 1, &settings, &save, 0)) PlayStageSecond(stage);
  return 0;
}
