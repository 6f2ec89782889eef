/*
 * Counts live shots of one bullet image, new enemies and active beams, and runs whole scene
 * frames. SetUp wipes the shared stage and game but keeps the map grid, gives every boss set
 * placeholder boxes and sets difficulty 1. Frames calls whichever scene body the current scene id
 * selects, so a scene change takes effect on the next frame.
 */
#include "boss_bosses45/bosses45_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "actors/particle_ops.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "stage/tile_map.h"

int Bosses45Stage::ShotsOfImage(int n) const {
  int count = 0;
  for (const Projectile& p : stage->projectiles) {
    count += p.kind != kProjectileFree && p.image == &stage->bulletImages[n] ? 1 : 0;
  }
  return count;
}

int Bosses45Stage::NewEnemies() const {
  int count = 0;
  // Counted after a frame, this gives the active enemies whose age still reads 0.
  for (const Enemy& e : stage->enemies) count += e.active != 0 && e.age == 0 ? 1 : 0;
  return count;
}

int Bosses45Stage::FramesCountingEnemies(int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    Frames(1);
    count += NewEnemies();
  }
  return count;
}

void Bosses45Stage::FramesWithParticles(int n) {
  for (int i = 0; i < n; ++i) {
    Frames(1);
    // The particle pass runs after the scene body of each frame.
    UpdateParticles(stage);
  }
}

int Bosses45Stage::BeamsInUse() const {
  int count = 0;
  for (const Beam& b : stage->beams) count += b.active != 0 ? 1 : 0;
  return count;
}

void Bosses45Scenario::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/boss_bosses45");
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
  game = &TheGame();
  stage = &TheStage();
  int* grid = stage->map.grid;
  int capacity = stage->map.gridCapacity;
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, 32, 64, 10, 0, 0, 0, 0, 0, 0};
  for (int set = 0; set < kBossSetCount; ++set) {
    for (int i = 0; i < kBossSetMaxRoom; ++i) {
      stage->bossImages[set][i] = ImageInfo{100 * (set + 1) + i, -1, 128, 96, 40, 0, -50, -40, 50, 40, 0};
    }
  }
  stage->popupFont = -1;
  game->settings.difficulty = 1;
  ResetSaveData(&game->saveData);
  game->offscreenImage = -1;
}

int Bosses45Scenario::FramesUntilScene(int scene, int limit) {
  // n starts at 1 and is checked after each frame, so the result is the number of frames run, and
  // a scene that is already current still costs one frame. The result is -1 when limit frames pass
  // without reaching the scene.
  for (int n = 1; n <= limit; ++n) {
    SceneBodyOf(game->SceneId)(game);
    if (game->SceneId == scene) return n;
  }
  return -1;
}

void Bosses45Scenario::Frames(int n) {
  for (int i = 0; i < n; ++i) SceneBodyOf(game->SceneId)(game);
}
