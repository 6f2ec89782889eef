// The whole game on the sample data with a controller only, through the real
// frame loop as the runner drives it: decide on the title and on the world
// map, jump in the stage, pause and resume without deciding twice; and the
// key row of the settings screen, which captures keyboard letters only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/random.h"
#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"
#include "support/virtual_pad.h"

namespace {

class GamepadPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* data = std::getenv("TOVELA_DATA");
    kit::SetHeadless(true);
    kit::SetHeadlessGamepads(true);
    kit::SetDataDirectory(data != nullptr ? data : TOVELA_DATA_DIR);
    SetWorkDirectory(dir.path().c_str());
    SeedGameRandom(1);
    unsigned char none[256] = {};
    kit::SetScriptedKeys(none);
    // A game in progress that has cleared 1-1, so the map leads straight into
    // that stage without its story event.
    SaveData save{};
    ResetSaveData(&save);
    save.cleared[0] = true;
    ASSERT_TRUE(WriteSaveData(&save));
    ASSERT_EQ(StartUp(&TheGame()), 0);
    started = true;
  }
  void TearDown() override {
    pad.reset();
    if (started) kit::PlatformEnd();
    kit::SetHeadlessGamepads(false);
    SetWorkDirectory(nullptr);
  }

  // Frames of the loop as the runner runs them.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_NE(kit::ProcessMessages(), -1);
      ASSERT_EQ(SceneFrame(&TheGame()), 0);
    }
  }
  void Tap(SDL_GameControllerButton button) {
    pad->Press(button);
    Run(1);
    pad->Release(button);
    Run(1);
  }
  int Scene() const { return TheGame().SceneId; }

  TempDir dir;
  bool started = false;
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadPlay, DecideThroughTheTitleAndTheMapThenJumpAndPause) {
  pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->ok()) << SDL_GetError();
  Run(5);
  ASSERT_EQ(kit::GamepadCount(), 1);
  ASSERT_EQ(Scene(), kSceneTitle);

  // Start on the title's first item: the saved game's world map.
  Tap(SDL_CONTROLLER_BUTTON_A);
  Run(65);
  ASSERT_EQ(Scene(), kSceneWorldMap);
  ASSERT_EQ(TheGame().cursor, 0);

  // South on the map starts stage 1-1; held on, it does not jump when play begins.
  pad->Press(SDL_CONTROLLER_BUTTON_A);
  Run(200);
  ASSERT_EQ(Scene(), kScenePlay);
  const Player& heroine = TheStage().player;
  EXPECT_EQ(heroine.jumpUsed, 0);
  pad->Release(SDL_CONTROLLER_BUTTON_A);
  Run(30);
  ASSERT_EQ(heroine.airborne, 0) << "she stands on the ground";

  // South jumps.
  const float groundY = heroine.y;
  Tap(SDL_CONTROLLER_BUTTON_A);
  Run(6);
  EXPECT_EQ(heroine.jumpUsed, 1);
  EXPECT_LT(heroine.y, groundY - 10.0f);
  Run(90);

  // East is an action button in a stage, never the pause.
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(Scene(), kScenePlay);

  // Start pauses; held on in the pause menu it does not decide there.
  pad->Press(SDL_CONTROLLER_BUTTON_START);
  Run(10);
  EXPECT_EQ(Scene(), kScenePause);
  pad->Release(SDL_CONTROLLER_BUTTON_START);
  Run(1);
  EXPECT_EQ(Scene(), kScenePause);
  // Pressed again in the menu it decides the first item, resume.
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Scene(), kScenePlay);
}

TEST_F(GamepadPlay, KeyRowOfTheSettingsCapturesTheKeyboardOnly) {
  pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->ok()) << SDL_GetError();
  Run(5);
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Tap(SDL_CONTROLLER_BUTTON_A);
  Run(65);
  ASSERT_EQ(Scene(), kSceneSettingsFromTitle);
  for (int row = 0; row < 5; ++row) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(TheGame().cursor, 5);
  const Settings before = TheGame().editSettings;

  // The four action buttons hold the configured letters, yet capture nothing.
  const SDL_GameControllerButton actions[] = {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
  for (SDL_GameControllerButton b : actions) pad->Press(b);
  Run(5);
  EXPECT_EQ(kit::IsKeyDown(before.keyCode[0]), 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(TheGame().editSettings.keyCode[k], before.keyCode[k]) << "key " << k;

  // A letter typed meanwhile is captured as usual.
  unsigned char keys[256] = {};
  keys[16] = 1;  // Q
  kit::SetScriptedKeys(keys);
  Run(1);
  keys[16] = 0;
  kit::SetScriptedKeys(keys);
  EXPECT_EQ(TheGame().editSettings.keyCode[0], 16);
  for (SDL_GameControllerButton b : actions) pad->Release(b);

  // East cancels: the screen fades out without storing the captured key.
  Tap(SDL_CONTROLLER_BUTTON_B);
  Run(65);
  EXPECT_EQ(Scene(), kSceneTitle);
  EXPECT_EQ(TheGame().settings.keyCode[0], before.keyCode[0]);
}

}  // namespace
