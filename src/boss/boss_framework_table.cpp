// The boss table: which set-up creates the boss of a world and stage. Each
// boss's own file defines its set-up; one row here per boss stage.
#include "boss/boss_framework.h"
#include "boss/boss_framework_hazard.h"
#include "boss/boss_world1.h"

namespace {

struct BossTableRow {
  int world;
  int stage;
  BossSetup setup;
};

constexpr BossTableRow kBossTable[] = {
    {1, 4, SpawnWorld1Boss},
    {6, 2, SpawnRisingHazard},
};

}  // namespace

BossSetup FindBossSetup(int world, int stage) {
  for (const BossTableRow& row : kBossTable) {
    if (row.world == world && row.stage == stage) return row.setup;
  }
  return nullptr;
}
