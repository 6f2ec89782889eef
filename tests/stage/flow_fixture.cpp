/*
 * Implements the FlowTest fixture. SetUp points it at the shared game and stage records and
 * prepares the flow fixture stage. Every frame helper scripts the held keys through HoldKeys
 * before running anything. TearDown releases the scripted keys so none stay held into the next
 * test.
 */
#include "flow_fixture.h"

#include "platform/host.h"
#include "play/stage_start.h"
#include "shell/play_scenes.h"
#include "shell/scenes.h"
#include "stage/tile_map.h"
#include "support/stage_fixture.h"

void FlowTest::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "stage/flow", 64);
  stage->enemyTypes[9] = ImageInfo{9, -1, 32, 32, 16, 0, -16, -16, 16, 16, 0};
  game->settings.bgmVolume = 10;
  game->settings.seVolume = 10;
}

void FlowTest::TearDown() { ReleaseScriptedKeys(); }

bool FlowTest::Start(int world, int stageNumber, int restart) {
  return StartStage(stage, world, stageNumber, &game->settings, &game->saveData, restart);
}

void FlowTest::Enter(int world, int stageNumber) { ASSERT_TRUE(EnterStageFromMap(world, stageNumber)); }

namespace {

// Holds exactly these keys (DirectInput codes) until the next call.
void HoldKeys(std::initializer_list<int> held) {
  unsigned char keys[256] = {};
  for (int code : held) keys[code] = 1;
  kit::SetScriptedKeys(keys);
}

}  // namespace

void FlowTest::Frames(int n, std::initializer_list<int> held, std::initializer_list<int> pressed) {
  HoldKeys(held);
  // The held keys are set even when n is zero, so Frames(0, keys) only changes what is held. The
  // pressed keys reach just the first frame, and the other n - 1 frames run without them.
  if (n <= 0) return;
  RunSceneFrame(game, pressed);
  RunSceneFrames(game, n - 1);
}

int FlowTest::FramesUntilScene(int scene, int limit, std::initializer_list<int> held) {
  HoldKeys(held);
  return ::FramesUntilScene(game, scene, limit);
}

void FlowTest::PutHeroine(float x, float y) {
  stage->player.x = x;
  stage->player.y = y;
  UpdateCamera(&stage->map, x, y);
}
