// The boss table: which set-up creates the boss of a world and stage. Each
// boss's own file defines its set-up; one row here per boss stage.
#include "boss/boss_final.h"
#include "boss/boss_framework.h"
#include "boss/boss_framework_hazard.h"
#include "boss/boss_world1.h"
#include "boss/boss_world2.h"
#include "boss/boss_world3.h"
#include "boss/boss_world4.h"
#include "boss/boss_world5.h"
#include "boss/boss_world6.h"

namespace {

struct BossTableRow {
  int world;
  int stage;
  BossSetup setup;
};

constexpr BossTableRow kBossTable[] = {
    {1, 4, SpawnWorld1Boss}, {2, 4, SpawnWorld2Boss},   {3, 4, SpawnWorld3Boss}, {4, 4, SpawnWorld4Boss},
    {5, 4, SpawnWorld5Boss}, {6, 2, SpawnRisingHazard}, {6, 4, SpawnWorld6Boss}, {8, 1, SpawnFinalBoss},
};

}  // namespace

BossSetup FindBossSetup(int world, int stage) {
  for (const BossTableRow& row : kBossTable) {
    if (row.world == world && row.stage == stage) return row.setup;
  }
  return nullptr;
}
