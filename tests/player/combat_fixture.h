// A bare stage for the combat pass: the heroine standing at (320, 240) with
// five life points, nothing else in play, the goal far away.
#pragma once

#include <gtest/gtest.h>

#include "player/combat.h"
#include "stage/stage_context.h"

constexpr float kHeroX = 320.0f;
constexpr float kHeroY = 240.0f;

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A projectile in slot n at (x, y) drawn with `image`.
  Projectile* Shot(int n, float x, float y, const ImageInfo* image, int vanishOnHit = 0);
  // A boss at (x, y) with a 100 x 100 box, full health, hittable, harmful to touch.
  Boss* MakeBoss(float x, float y, int hp = 5000);
  // Part n of the boss at (x, y) with the same box.
  BossPart* MakePart(int n, float x, float y, float damageFactor);
  AttackArea* Area(int n, int kind, float left, float top, float right, float bottom, int damage);

  StageContext* stage = nullptr;
  Player* hero = nullptr;
  ImageInfo heroImage{};
  ImageInfo bullet{};       // radius 14, weight 3
  ImageInfo bossImage{};    // box -50..50, radius 40, boss set 1
  ImageInfo enemyType{};    // radius 16, weight 4
  ImageInfo secretImage{};  // radius 16
  ImageInfo blockType{};    // box -16..16
};
