// The crow's arena of tests/fixtures/boss (world 6 stage 4: a flat floor
// whose top is y 384, the heroine starting at tile (3, 10)), run in-process.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "shell/game_record.h"
#include "stage/stage_context.h"

constexpr float kRightPost = 540.0f;
constexpr float kLeftPost = 100.0f;
constexpr float kCrowFloor = 352.0f;
// Neither waiting test fires here: 320 < 540 - 200 and 320 > 100 + 200.
constexpr float kNeutralX = 320.0f;

// A shot the crow made, with the state and counter it was made on.
struct FiredShot {
  int state, counter;
  int bullet;
  float x, y, vx, vy, ax, ay;
  float imageAngleDegrees;
  int lateDraw;
};

class World6BossTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // StartStage on world 6 stage 4 (normal difficulty) with the heroine parked
  // at kNeutralX, out of the play loop.
  void StartArena();
  // One frame of the actor, shot and particle passes, in the play frame's
  // order; shots new after the actor pass are added to `fired`.
  void Step();
  // Steps until the crow's state is s; false when `limit` frames ran first.
  bool StepUntilState(int s, int limit);
  // Steps until the counter of the current state reads c.
  void StepToCounter(int c);
  // Puts the crow into state s at (x, floor) as its routine would; the next
  // frame reads counter 0.
  void EnterState(int s, float x);
  // The shots fired on counter c of state s.
  std::vector<FiredShot> FiredAt(int s, int c) const;

  // The play scenes, as the world map enters them.
  void EnterFromMap();
  void SceneFrames(int n);
  int SceneFramesUntil(int scene, int limit);

  std::vector<FiredShot> fired;
  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
  Boss* crow = nullptr;
};
