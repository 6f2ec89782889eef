// The final arena of tests/fixtures/boss (20 x 15 tiles, floor in rows
// 13 and 14, start tile (3, 10)) with a hand-made boss image set 7: every
// image has a tiny box at the body's centre except the great hand's grabbing
// pose (image 19), whose box reaches down to the floor.
#pragma once

#include <gtest/gtest.h>

#include "shell/game_record.h"
#include "stage/boss_record.h"
#include "stage/stage_context.h"
#include "support/stage_fixture.h"

constexpr int kGrabImage = 19;
// Where she stands on the floor (the floor's top is y = 416).
constexpr float kFloorStandY = 384.0f;

class FinalBossTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // World 8 stage 1 set up by the stage start: the first form is created.
  void StartFinal();
  // Frames of the boss pass alone (the heroine stays where she is put):
  // UpdateBossActors n times.
  void BossFrames(int n);
  // Whole play-scene frames: the boss pass, her movement, the combat pass
  // and the HUD with its stage-end sequences.
  void PlayFrames(int n);
  void PutHeroine(float x, float y);

  Boss* Body() { return &stage->boss; }
  Boss* Part(int n) { return &stage->bossParts[n].body; }
  int ActiveBeams() const { return CountBeams(stage, kAnyImage); }
  int ActiveEnemies() const;

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
};
