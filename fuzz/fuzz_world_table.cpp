// A world file ("Stage/world%02d.txt"): any bytes load without harm, into the
// game's table (world 1, four stage slots) and into a world-8 table of ten map
// points, and leave counts the world map can index with; the world map is
// then drawn from them.
#include "drive_loaded.h"
#include "fuzz_support.h"
#include "save/world_table.h"

namespace {

void CheckTable(const WorldTable& table, int room) {
  FUZZ_CHECK(table.worldStageCount >= 0 && table.worldStageCount <= room);
  for (const WorldStage& s : table.stages) FUZZ_CHECK(s.secretCount >= 0 && s.secretCount <= kMaxSecretsPerStage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Stage/world01.txt", data, size);
  WriteFuzzFile("Stage/world08.txt", data, size);
  LoadWorld(1);
  CheckTable(TheProgress().world, kStagesPerWorld);
  static WorldTable final;
  ReadWorldTableFile("Stage/world08.txt", 8, &final);
  CheckTable(final, kWorldStageRoom);
  LoadStageInfoTables();
  for (int count : TheProgress().slotSecretCount) FUZZ_CHECK(count >= 0 && count <= kMaxSecretsPerStage);
  DrawWorldMaps();
  return 0;
}
