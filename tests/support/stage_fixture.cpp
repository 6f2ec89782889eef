/*
 * Supports the tests that run stages in-process. It resets the game and stage records to a fresh
 * state without losing the loader's grid buffer, counts the projectiles and beams drawn with a
 * given bullet image, and drives the current scene's body frame by frame. The scene body is looked
 * up again on every frame, so once a frame switches scenes, the next frame runs the new scene.
 */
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
  // The memset also zeroes the grid pointer and capacity. Restoring them keeps the loader's buffer
  // owned and reusable instead of lost.
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  stage->map.grid = grid;
  stage->map.gridCapacity = capacity;
}

void PrepareStageFixture(GameRecord* game, StageContext* stage, const char* folder, int heroineWidth) {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  // $TOVELA_FIXTURES, when set, replaces the built-in fixtures directory.
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/" + folder);
  ReleaseScriptedKeys();

  ClearStageKeepingGrid(stage);
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  // Set after the clear, which would otherwise wipe it: tile kind 0 blocks on all four sides.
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
    // A projectile counts only while its kind is not kProjectileFree, so a freed slot that still
    // points at the image is skipped.
    count += p.kind != kProjectileFree && p.image == &stage->bulletImages[n] ? 1 : 0;
  }
  return count;
}

int CountBeams(const StageContext* stage, int n, const Beam** first) {
  int count = 0;
  for (const Beam& beam : stage->beams) {
    // With kAnyImage the image test is skipped and every active beam counts.
    if (beam.active == 0 || (n != kAnyImage && beam.image != &stage->bulletImages[n])) continue;
    if (count == 0 && first != nullptr) *first = &beam;
    ++count;
  }
  return count;
}

const Beam* FirstBeam(const StageContext* stage, int n) {
  const Beam* first = nullptr;
  CountBeams(stage, n, &first);
  return first;
}

namespace {

// Runs the body of the current scene, its result in *result; false (and a
// failure) on a scene with no body.
bool CallSceneBody(GameRecord* game, int* result) {
  SceneBody body = SceneBodyOf(game->SceneId);
  if (body == nullptr) {
    ADD_FAILURE() << "scene " << game->SceneId << " has no body";
    return false;
  }
  *result = body(game);
  return true;
}

// One scene frame with the pressed flags as `keys` says; false on a scene
// with no body.
bool SceneFrame(GameRecord* game, PressedKeys keys) {
  // With kKept the flags are left untouched, so a key set before the run stays pressed on every
  // frame.
  if (keys == PressedKeys::kCleared) std::memset(game->menuKeys.pressed, 0, sizeof game->menuKeys.pressed);
  int result = 0;
  return CallSceneBody(game, &result);
}

}  // namespace

int RunSceneFrame(GameRecord* game, std::initializer_list<int> pressed) {
  // The flags are cleared first, so only the listed keys are pressed, whatever earlier frames
  // left.
  std::memset(game->menuKeys.pressed, 0, sizeof game->menuKeys.pressed);
  for (int key : pressed) game->menuKeys.pressed[key] = 1;
  int result = 0;
  CallSceneBody(game, &result);
  return result;
}

void RunSceneFrames(GameRecord* game, int n, PressedKeys keys) {
  for (int i = 0; i < n; ++i) {
    if (!SceneFrame(game, keys)) return;
  }
}

int FramesUntilScene(GameRecord* game, int scene, int limit, PressedKeys keys) {
  for (int n = 1; n <= limit; ++n) {
    if (!SceneFrame(game, keys)) return -1;
    // n counts the frame that made the switch, so a switch on the first frame returns 1.
    if (game->SceneId == scene) return n;
  }
  return -1;
}
