/*
 * Sets up the final-boss arena from the "boss" fixture. It gives boss image set 6 tiny hit boxes
 * and a grabbing pose whose box reaches far down. StartFinal must run before any frame helper,
 * because it starts world 8 stage 1, resets the attempt and switches to the play scene.
 */
#include "final_fixture.h"

#include "boss/boss_framework.h"
#include "play/stage_start.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "stage/tile_map.h"
#include "support/stage_fixture.h"

void FinalBossTest::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "boss", 64);
  for (int i = 0; i < kBossSetRoom[6]; ++i) {
    stage->bossImages[6][i] = ImageInfo{700 + i, -1, 64, 64, 10, 0, -2, -2, 2, 2, 0};
  }
  // The box spans x -100 to 100 and y -100 to 150 around the centre, so the grab can reach the
  // heroine on the floor.
  stage->bossImages[6][kGrabImage] = ImageInfo{700 + kGrabImage, -1, 64, 64, 10, 0, -100, -100, 100, 150, 0};
}

// Scripted keys are released so that held input does not carry over into the next test.
void FinalBossTest::TearDown() { ReleaseScriptedKeys(); }

void FinalBossTest::StartFinal() {
  ASSERT_TRUE(StartStage(stage, 8, 1, &game->settings, &game->saveData, 0));
  ResetAttempt(game, stage);
  game->SceneId = kScenePlay;
}

void FinalBossTest::BossFrames(int n) {
  for (int i = 0; i < n; ++i) UpdateBossActors(stage);
}

void FinalBossTest::PlayFrames(int n) { RunSceneFrames(game, n); }

void FinalBossTest::PutHeroine(float x, float y) {
  stage->player.x = x;
  stage->player.y = y;
  // The camera follows her at once, so view checks in the next frame see the new place.
  UpdateCamera(&stage->map, x, y);
}

int FinalBossTest::ActiveEnemies() const {
  int n = 0;
  for (const Enemy& enemy : stage->enemies) n += enemy.active != 0 ? 1 : 0;
  return n;
}
