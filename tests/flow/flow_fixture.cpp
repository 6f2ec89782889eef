/*
 * FlowTest runs the game's scenes without a window. SetUp makes the platform headless, points the
 * data directory at the fixture's flow folder, clears the scripted keys and resets the shared game
 * and stage records to a small known state. A test then begins a stage through Start or Enter and
 * drives it with Frames, which calls the current scene's body once per frame with the keys given.
 * FramesUntilScene and PutHeroine build on these.
 */
#include "flow/flow_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "shell/play_scenes.h"
#include "shell/scenes.h"
#include "stage/stage_start.h"
#include "stage/tile_map.h"

void FlowTest::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/flow");
  // An all-zero key table: no key is held.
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

  // After the zeroing, only the entries the tests use are filled.
  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  stage->enemyTypes[9] = ImageInfo{9, -1, 32, 32, 16, 0, -16, -16, 16, 16, 0};
  stage->popupFont = -1;
  game->settings.difficulty = 1;
  game->settings.bgmVolume = 10;
  game->settings.seVolume = 10;
  // Called after the memset, so the save data holds its reset values rather than zeros.
  ResetSaveData(&game->saveData);
  game->offscreenImage = -1;
}

void FlowTest::TearDown() {
  // Clears the keys so keys held by one test do not carry into the next.
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
}

bool FlowTest::Start(int world, int stageNumber, int restart) {
  return StartStage(stage, world, stageNumber, &game->settings, &game->saveData, restart);
}

void FlowTest::Enter(int world, int stageNumber) { ASSERT_TRUE(EnterStageFromMap(world, stageNumber)); }

void FlowTest::Frames(int n, std::initializer_list<int> held, std::initializer_list<int> pressed) {
  unsigned char keys[256] = {};
  for (int code : held) keys[code] = 1;
  kit::SetScriptedKeys(keys);
  for (int i = 0; i < n; ++i) {
    std::memset(game->menuKeys.pressed, 0, sizeof game->menuKeys.pressed);
    // Keys in pressed count only on the first frame; the held keys stay in the scripted table for
    // all n frames.
    if (i == 0) {
      for (int key : pressed) game->menuKeys.pressed[key] = 1;
    }
    // The scene is looked up on every frame, since a body can change SceneId.
    SceneBody body = SceneBodyOf(game->SceneId);
    // An ASSERT in a helper returns only from Frames; the calling test goes on.
    ASSERT_NE(body, nullptr) << "scene " << game->SceneId;
    body(game);
  }
}

int FlowTest::FramesUntilScene(int scene, int limit, std::initializer_list<int> held) {
  // Returns the number of frames run until the scene is reached, 1 if the first frame reaches it,
  // or -1 after limit frames.
  for (int n = 1; n <= limit; ++n) {
    Frames(1, held);
    if (game->SceneId == scene) return n;
  }
  return -1;
}

void FlowTest::PutHeroine(float x, float y) {
  stage->player.x = x;
  stage->player.y = y;
  // The camera is moved with the heroine so the view holds her new position.
  UpdateCamera(&stage->map, x, y);
}
