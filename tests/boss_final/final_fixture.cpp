/*
 * Prepares the final boss on world 8 stage 1, headless, from the boss_final fixtures. A test
 * drives it either by the boss pass alone (BossFrames) or by whole scene frames (PlayFrames), with
 * helpers to place the heroine and to count active beams and enemies.
 */
#include "boss_final/final_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "boss/boss_framework.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "stage/stage_start.h"
#include "stage/tile_map.h"

void FinalBossTest::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/boss_final");
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);

  game = &TheGame();
  stage = &TheStage();
  // The loader keeps its tile grid between stages; everything else starts clean.
  int* grid = stage->map.grid;
  int capacity = stage->map.gridCapacity;
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
  std::memset(static_cast<void*>(game), 0, sizeof *game);

  // Tile 1 (the floor) is kind 0: solid on every side.
  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  stage->popupFont = -1;
  // Every picture of set 7 gets a 4-pixel box; the grab picture is then given a 200 by 250 box
  // instead.
  for (int i = 0; i < kBossSetRoom[6]; ++i) {
    stage->bossImages[6][i] = ImageInfo{700 + i, -1, 64, 64, 10, 0, -2, -2, 2, 2, 0};
  }
  stage->bossImages[6][kGrabImage] = ImageInfo{700 + kGrabImage, -1, 64, 64, 10, 0, -100, -100, 100, 150, 0};
  game->settings.difficulty = 1;
  ResetSaveData(&game->saveData);
  game->offscreenImage = -1;
}

void FinalBossTest::TearDown() {
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
}

void FinalBossTest::StartFinal() {
  ASSERT_TRUE(StartStage(stage, 8, 1, &game->settings, &game->saveData, 0));
  // ResetAttempt follows StartStage, and the scene is set to play directly rather than reached
  // through the shell.
  ResetAttempt(game, stage);
  game->SceneId = kScenePlay;
}

void FinalBossTest::BossFrames(int n) {
  for (int i = 0; i < n; ++i) UpdateBossActors(stage);
}

void FinalBossTest::PlayFrames(int n) {
  for (int i = 0; i < n; ++i) {
    // The pressed flags are zeroed before each frame so a press left in menuKeys never reaches the
    // scene body.
    std::memset(game->menuKeys.pressed, 0, sizeof game->menuKeys.pressed);
    SceneBody body = SceneBodyOf(game->SceneId);
    // A missing body stops the loop with a failure naming the scene id.
    ASSERT_NE(body, nullptr) << "scene " << game->SceneId;
    body(game);
  }
}

void FinalBossTest::PutHeroine(float x, float y) {
  stage->player.x = x;
  stage->player.y = y;
  // The camera is moved with her so the view follows the new position at once.
  UpdateCamera(&stage->map, x, y);
}

int FinalBossTest::ActiveBeams() const {
  int n = 0;
  for (const Beam& beam : stage->beams) n += beam.active != 0 ? 1 : 0;
  return n;
}

int FinalBossTest::ActiveEnemies() const {
  int n = 0;
  for (const Enemy& enemy : stage->enemies) n += enemy.active != 0 ? 1 : 0;
  return n;
}
