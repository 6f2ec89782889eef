/*
 * Sets up a headless stage for boss arenas with fixture data, placeholder pictures and a clean
 * stage and game record. From there a test can spawn the boss bare with Spawn or start the whole
 * stage with StartInPlay, run boss-only frames with Step, count live shots and beams, and place a
 * short-lived attack box.
 */
#include "boss_bosses23/arena_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "boss/boss_framework.h"
#include "platform/host.h"
#include "save/save_data.h"
#include "shell/scene_machine.h"
#include "stage/stage_start.h"

void ArenaTest::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  // TOVELA_FIXTURES overrides the built-in fixture directory; either way the boss_bosses23 folder
  // under it is read.
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/boss_bosses23");
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);

  game = &TheGame();
  stage = &TheStage();
  // The loader keeps its tile grid between stages; everything else starts clean.
  int* grid = stage->map.grid;
  // The grid pointer and its capacity are saved and put back after the wipe so the loader's buffer
  // survives it.
  int capacity = stage->map.gridCapacity;
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
  std::memset(static_cast<void*>(game), 0, sizeof *game);

  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  stage->popupFont = -1;
  for (int set = 2; set <= 3; ++set) {
    for (int i = 0; i < kBossSetRoom[set - 1]; ++i) {
      // Only sets 2 and 3 (array rows 1 and 2) get boxes, each filled up to its room in
      // kBossSetRoom.
      stage->bossImages[set - 1][i] = ImageInfo{100 * set + i, -1, 128, 128, 40, 0, -50, -50, 50, 50, 0};
    }
  }
  for (ImageInfo& bullet : stage->bulletImages) bullet = ImageInfo{0, -1, 32, 32, 10, 3, 0, 0, 0, 0, 1};
  game->settings.difficulty = 1;
  ResetSaveData(&game->saveData);
  game->offscreenImage = -1;
  boss = &stage->boss;
}

void ArenaTest::TearDown() {
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
}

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
  // Only the boss pass runs, so the shots and particles it makes are neither moved nor aged here.
  for (int i = 0; i < n; ++i) UpdateBossActors(stage);
}

void ArenaTest::PutHeroine(float x, float y, int facing) {
  stage->player.x = x;
  stage->player.y = y;
  stage->player.facing = facing;
}

int ArenaTest::CountShots(int bullet) const {
  int count = 0;
  for (const Projectile& p : stage->projectiles) {
    count += p.kind != kProjectileFree && p.image == &stage->bulletImages[bullet];
  }
  return count;
}

int ArenaTest::CountBeams(int bullet, const Beam** first) const {
  int count = 0;
  for (const Beam& beam : stage->beams) {
    if (beam.active == 0 || beam.image != &stage->bulletImages[bullet]) continue;
    // When given, first points at the first match in array order; it is left untouched when
    // nothing matches.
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
