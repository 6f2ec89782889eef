// Helpers for the world-4 and world-5 boss tests: counting what a boss threw
// into the pools, and the whole stage played through the scene machine on
// the arenas of tests/fixtures/boss.
#pragma once

#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "shell/game_record.h"

class World45Stage : public BossStage {
 protected:
  // Enemies created during the last frame (not yet moved).
  int NewEnemies() const;
  // Runs n frames and adds up the enemies each of them created.
  int FramesCountingEnemies(int n);
  // n frames of the actor pass followed by the particle pass, so that flames
  // burn out as they do in play.
  void FramesWithParticles(int n);
};

class World45Scenario : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs scene frames until the scene is `scene`; the count, or -1. The
  // menu keys' pressed flags are left as the test sets them.
  int FramesUntilScene(int scene, int limit) { return ::FramesUntilScene(game, scene, limit, PressedKeys::kKept); }
  void Frames(int n) { RunSceneFrames(game, n, PressedKeys::kKept); }

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
};
