// The stage type tables read at start-up. One program per table: the build
// defines TABLE_PATH as the table's data path ("Stage/enemy.txt", ...). Any
// bytes load without harm.
#include <cstring>

#include "fuzz_support.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

#ifndef TABLE_PATH
#error "TABLE_PATH names the table this target feeds"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile(TABLE_PATH, data, size);
  // The tables fill a record of their own, as at start-up.
  static StageContext* stage = new StageContext();
  LoadStageAssets(stage);
  return 0;
}
