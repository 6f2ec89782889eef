#include "arena_fixture.h"

#include "boss/boss_framework.h"
#include "shell/scene_machine.h"
#include "stage/stage_start.h"
#include "support/stage_fixture.h"

void ArenaTest::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "boss_bosses23", 64);
  for (int set = 2; set <= 3; ++set) {
    for (int i = 0; i < kBossSetRoom[set - 1]; ++i) {
      stage->bossImages[set - 1][i] = ImageInfo{100 * set + i, -1, 128, 128, 40, 0, -50, -50, 50, 50, 0};
    }
  }
  for (ImageInfo& bullet : stage->bulletImages) bullet = ImageInfo{0, -1, 32, 32, 10, 3, 0, 0, 0, 0, 1};
  boss = &stage->boss;
}

void ArenaTest::TearDown() { ReleaseScriptedKeys(); }

void ArenaTest::Spawn(int world, int difficulty) {
  stage->world = world;
  stage->stage = 4;
  stage->settings.difficulty = difficulty;
  SpawnStageBoss(stage);
}

void ArenaTest::StartInPlay(int world) {
  ASSERT_TRUE(StartStage(stage, world, 4, &game->settings, &game->saveData, 0));
  game->SceneId = kScenePlay;
}

void ArenaTest::Step(int n) {
  for (int i = 0; i < n; ++i) UpdateBossActors(stage);
}

void ArenaTest::PutHeroine(float x, float y, int facing) {
  stage->player.x = x;
  stage->player.y = y;
  stage->player.facing = facing;
}

int ArenaTest::CountShots(int bullet) const { return CountShotsOfImage(stage, bullet); }

int ArenaTest::CountBeams(int bullet, const Beam** first) const {
  int count = 0;
  for (const Beam& beam : stage->beams) {
    if (beam.active == 0 || beam.image != &stage->bulletImages[bullet]) continue;
    if (count == 0 && first != nullptr) *first = &beam;
    ++count;
  }
  return count;
}

void ArenaTest::AttackAt(int kind, float x, float y, int damage) {
  AttackArea* area = SpawnAttackArea(stage, kind, x - 10, y - 10, x + 10, y + 10, damage);
  ASSERT_NE(area, nullptr);
  area->life = 2;  // the play frame ages attack areas once before its combat pass
}
