#include "support/stage_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "save/save_data.h"
#include "shell/scenes.h"
#include "stage/stage_map.h"

void ClearStageKeepingGrid(StageContext* stage) {
  int* grid = stage->map.grid;
  int capacity = stage->map.gridCapacity;
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
}

void PrepareStageFixture(GameRecord* game, StageContext* stage, const char* folder, int heroineWidth) {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/" + folder);
  ReleaseScriptedKeys();

  ClearStageKeepingGrid(stage);
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, heroineWidth, 64, 10, 0, 0, 0, 0, 0, 0};
  stage->popupFont = -1;
  game->settings.difficulty = 1;
  ResetSaveData(&game->saveData);
  game->offscreenImage = -1;
}

void ReleaseScriptedKeys() {
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
}

int CountShotsOfImage(const StageContext* stage, int n) {
  int count = 0;
  for (const Projectile& p : stage->projectiles) {
    count += p.kind != kProjectileFree && p.image == &stage->bulletImages[n] ? 1 : 0;
  }
  return count;
}

int CountActiveBeams(const StageContext* stage) {
  int count = 0;
  for (const Beam& beam : stage->beams) count += beam.active != 0 ? 1 : 0;
  return count;
}

int FramesUntilScene(GameRecord* game, int scene, int limit) {
  for (int n = 1; n <= limit; ++n) {
    SceneBodyOf(game->SceneId)(game);
    if (game->SceneId == scene) return n;
  }
  return -1;
}

void RunSceneFrames(GameRecord* game, int n) {
  for (int i = 0; i < n; ++i) {
    std::memset(game->menuKeys.pressed, 0, sizeof game->menuKeys.pressed);
    SceneBody body = SceneBodyOf(game->SceneId);
    ASSERT_NE(body, nullptr) << "scene " << game->SceneId;
    body(game);
  }
}
