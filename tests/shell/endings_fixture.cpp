/*
 * Sets up and drives EndingsTest. SetUp makes the platform headless, points it at the fixture data
 * and points the work directory at a TempDir. It then zeroes the game, stage, script and progress
 * records so each test starts from the same state. The helpers advance the current scene one frame
 * at a time through RunSceneFrame and read back the score.dat that scenes save there.
 */
#include "endings_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/input.h"
#include "event/event_script.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/scenes.h"
#include "stage/tile_map.h"
#include "support/stage_fixture.h"

void EndingsTest::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/shell/endings");
  // path() is empty when no scratch directory could be made, so the test stops before handing it
  // to SetWorkDirectory.
  ASSERT_FALSE(work.path().empty());
  SetWorkDirectory(work.path().c_str());
  // All 256 scripted keys start released.
  unsigned char none[256] = {};
  kit::SetScriptedKeys(none);

  game = &TheGame();
  stage = &TheStage();
  // The stage loader keeps its tile grid between stages; everything else starts clean.
  int* grid = stage->map.grid;
  const int capacity = stage->map.gridCapacity;
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  std::memset(static_cast<void*>(&TheScripts()), 0, sizeof TheScripts());
  std::memset(static_cast<void*>(&TheProgress()), 0, sizeof TheProgress());

  // Tile kind 0 is solid on all four sides.
  stage->map.tileKinds[0] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  stage->playerImages[0] = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  stage->popupFont = -1;
  ResetSaveData(&game->saveData);
  game->settings.difficulty = 1;
  game->settings.bgmVolume = 10;
  game->settings.seVolume = 10;
  game->offscreenImage = -1;
}

void EndingsTest::TearDown() { SetWorkDirectory(nullptr); }

void EndingsTest::Enter(int scene) {
  game->SceneId = scene;
  game->sceneTimer = 0;
}

void EndingsTest::Step(std::initializer_list<int> pressed) { RunSceneFrame(game, pressed); }

int EndingsTest::FramesUntilLeaving(int limit, std::initializer_list<int> pressed) {
  const int scene = game->SceneId;
  for (int n = 1; n <= limit; ++n) {
    Step(pressed);
    // n counts this frame, so a scene that leaves on its first step returns 1.
    if (game->SceneId != scene) return n;
  }
  return -1;
}

// The frame whose sceneTimer is t is not run: the next Step runs it.
void EndingsTest::RunUntilTimer(int t) {
  while (game->sceneTimer < t) Step();
}

bool EndingsTest::SavedRecord(SaveData* out) const {
  if (!work.Exists("score.dat")) return false;
  const std::string bytes = work.Read("score.dat");
  // Returns false when score.dat is missing, or whatever DecodeSaveData returns for its bytes.
  return DecodeSaveData(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
