// The boss arenas of worlds 2 and 3 (tests/fixtures/boss): a flat
// 20 x 15 stage each, with boss image sets 2 and 3 given a 100 x 100 box.
#pragma once

#include <gtest/gtest.h>

#include "shell/game_record.h"
#include "stage/stage_context.h"
#include "support/stage_fixture.h"

class World23Arena : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the boss of stage 4 of `world` as the stage start does.
  void Spawn(int world, int difficulty = 1);
  // Sets the stage up from its fixture file and goes to the play scene.
  void StartInPlay(int world);
  // Runs the boss pass n times (the boss and its parts only).
  void Step(int n);
  void PutHeroine(float x, float y, int facing);

  // Projectiles in use drawn with bullet image n.
  int CountShots(int bullet) const;
  // Active beams drawn with bullet image n; the first is kept in *first.
  int CountBeams(int bullet, const Beam** first = nullptr) const { return ::CountBeams(stage, bullet, first); }
  // A brush (1) or chain (2) area of `damage` over (x, y), alive through the
  // next play frame's combat pass.
  void AttackAt(int kind, float x, float y, int damage);

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
  Boss* boss = nullptr;
};
