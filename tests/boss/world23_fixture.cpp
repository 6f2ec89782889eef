/*
 * Provides the worlds 2 and 3 arena fixture. SetUp loads the "boss" fixture stage, fills boss
 * image sets 2 and 3 and every bullet image, then points `boss` at the stage's boss. Tests then
 * either spawn and step the boss alone, or start the stage and run play frames.
 */
#include "world23_fixture.h"

#include "boss/boss_framework.h"
#include "play/stage_start.h"
#include "shell/scene_machine.h"
#include "support/stage_fixture.h"

void World23Arena::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "boss", 64);
  for (int set = 2; set <= 3; ++set) {
    for (int i = 0; i < kBossSetRoom[set - 1]; ++i) {
      // Sets are stored at set - 1, and ids are 100 * set + i; set 2, slot 3 gets id 203.
      stage->bossImages[set - 1][i] = ImageInfo{100 * set + i, -1, 128, 128, 40, 0, -50, -50, 50, 50, 0};
    }
  }
  for (ImageInfo& bullet : stage->bulletImages) bullet = ImageInfo{0, -1, 32, 32, 10, 3, 0, 0, 0, 0, 1};
  boss = &stage->boss;
}

void World23Arena::TearDown() { ReleaseScriptedKeys(); }

void World23Arena::Spawn(int world, int difficulty) {
  stage->world = world;
  stage->stage = 4;
  stage->settings.difficulty = difficulty;
  SpawnStageBoss(stage);
}

void World23Arena::StartInPlay(int world) {
  ASSERT_TRUE(StartStage(stage, world, 4, &game->settings, &game->saveData, 0));
  // If the stage fails to start, the ASSERT returns before the scene is switched.
  game->SceneId = kScenePlay;
}

void World23Arena::Step(int n) {
  for (int i = 0; i < n; ++i) UpdateBossActors(stage);
}

void World23Arena::PutHeroine(float x, float y, int facing) {
  stage->player.x = x;
  stage->player.y = y;
  stage->player.facing = facing;
}

int World23Arena::CountShots(int bullet) const { return CountShotsOfImage(stage, bullet); }

void World23Arena::AttackAt(int kind, float x, float y, int damage) {
  // The area is a 20 x 20 square centred on (x, y); x = 500 spans 490 to 510.
  AttackArea* area = SpawnAttackArea(stage, kind, x - 10, y - 10, x + 10, y + 10, damage);
  ASSERT_NE(area, nullptr);
  area->life = 2;  // the play frame ages attack areas once before its combat pass
}
