// Stages of tests/fixtures/stage/flow played in-process through the stage start and
// the play scenes, with scripted keys and no window.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "shell/game_record.h"
#include "stage/stage_context.h"

// The flat fixture stage (world 1 stage 1): floor top at y = 384, start tile
// (2, 10), secrets at x = 300 and 700, a checkpoint flag at (500, 320), the
// clear gate at tile (25, 9).
constexpr float kStartX = 2 * 32 + 16;
constexpr float kStandY = 11 * 32;
constexpr float kCheckpointX = 500.0f;
constexpr float kCheckpointY = 320.0f;
constexpr float kGoalX = 26 * 32 + 16;

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // StartStage on the game's settings and save record.
  bool Start(int world, int stageNumber, int restart = 0);
  // The game as the world map leaves it for the READY banner.
  void Enter(int world, int stageNumber);
  // Runs n frames of the current scene with these keys held (DirectInput
  // codes) and these MenuKeys pressed on the first of them.
  void Frames(int n, std::initializer_list<int> held = {}, std::initializer_list<int> pressed = {});
  // Runs frames of the current scene until it is `scene`; the count, or -1.
  int FramesUntilScene(int scene, int limit, std::initializer_list<int> held = {});
  // Moves the heroine (and the camera after her) to (x, y).
  void PutHeroine(float x, float y);

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
};
