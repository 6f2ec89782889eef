// A clean stage for the boss tests: the stage record cleared, every boss
// image a 128 x 96 picture with a 100 x 80 box and the id 100 x set + index,
// every bullet and effect picture small, the heroine far away on normal.
#pragma once

#include <gtest/gtest.h>

#include "actors/enemy_pass.h"
#include "boss/boss_framework.h"
#include "play/stage_frame.h"
#include "stage/stage_context.h"
#include "support/stage_fixture.h"

class BossStage : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = &TheStage();
    ClearStageKeepingGrid(stage);
    for (int set = 0; set < kBossSetCount; ++set) {
      for (int i = 0; i < kBossSetMaxRoom; ++i) {
        stage->bossImages[set][i] = ImageInfo{100 * (set + 1) + i, -1, 128, 96, 40, 0, -50, -40, 50, 40, 0};
      }
    }
    for (ImageInfo& info : stage->bulletImages) info = ImageInfo{0, -1, 8, 8, 4, 3, -4, -4, 4, 4, 0};
    for (ImageInfo& info : stage->effectImages) info = ImageInfo{0, -1, 16, 16, 0, 0, 0, 0, 0, 0, 0};
    for (ImageInfo& info : stage->enemyTypes) info = ImageInfo{0, -1, 32, 32, 16, 3, -16, -16, 16, 16, 0};
    stage->playerImages[0] = ImageInfo{0, -1, 32, 64, 10, 0, 0, 0, 0, 0, 0};
    stage->player.info = &stage->playerImages[0];
    stage->player.x = 320;
    stage->player.y = -1000;
    stage->settings.difficulty = 1;
  }

  // The stage's boss as the stage start makes it.
  void Spawn(int world, int stageNumber, int difficulty = 1) {
    stage->world = world;
    stage->stage = stageNumber;
    stage->settings.difficulty = difficulty;
    SpawnStageBoss(stage);
  }

  // n frames of the actor pass (placed objects, enemies, boss and parts).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateActors(stage);
  }

  // Projectiles in use drawn with bullet image n.
  int ShotsOfImage(int n) const { return CountShotsOfImage(stage, n); }

  int ProjectilesInUse() const {
    int n = 0;
    for (const Projectile& p : stage->projectiles) n += p.kind != kProjectileFree ? 1 : 0;
    return n;
  }

  StageContext* stage = nullptr;
};
