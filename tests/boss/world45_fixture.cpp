/*
 * Stepping helpers for the world-4 and world-5 boss tests and the scenario setup: enemies of age 0
 * are counted after each frame, and FramesWithParticles follows every frame with the particle
 * pass.
 */
#include "world45_fixture.h"

#include "actors/particle_ops.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "support/stage_fixture.h"

int World45Stage::NewEnemies() const {
  int count = 0;
  for (const Enemy& e : stage->enemies) count += e.active != 0 && e.age == 0 ? 1 : 0;
  return count;
}

int World45Stage::FramesCountingEnemies(int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    Frames(1);
    count += NewEnemies();
  }
  return count;
}

void World45Stage::FramesWithParticles(int n) {
  for (int i = 0; i < n; ++i) {
    Frames(1);
    UpdateParticles(stage);
  }
}

void World45Scenario::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "boss", 32);
  for (int set = 0; set < kBossSetCount; ++set) {
    for (int i = 0; i < kBossSetMaxRoom; ++i) {
      // The first field is 100 times the set number plus the slot, e.g. set index 3, slot 5 gives
      // 405, so every placeholder picture is distinct.
      stage->bossImages[set][i] = ImageInfo{100 * (set + 1) + i, -1, 128, 96, 40, 0, -50, -40, 50, 40, 0};
    }
  }
}
