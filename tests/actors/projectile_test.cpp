/*
 * Tests for the projectile pool. They cover spawning into the first free slot searched from the
 * cursor, refused spawns, the defaults each spawner sets, and motion and spin per frame. They also
 * cover dropping shots outside the keep-zone around the view, the adjusters, and the update, draw
 * and clear pass. Each test starts from the ShotStage fixture, whose stage record is zeroed and
 * whose bullets are all 16 x 16 pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "actors/direction.h"
#include "actors/projectile_ops.h"
#include "shots_fixture.h"

namespace {

using Projectiles = ShotStage;

// Image 5 at (100, 100), speed 1 at direction 180; the update test shows direction 180 moves a
// shot straight down.
int SpawnDefault(StageContext* stage) { return SpawnProjectile(stage, 5, 100, 100, 1, 180, 0, 1, 1); }

TEST_F(Projectiles, PoolFillsInOrderAndDropsTheSpawnWhenFull) {
  for (int i = 0; i < kProjectileCount; ++i) {
    ASSERT_EQ(SpawnDefault(stage), i);
    EXPECT_EQ(stage->projectileCursor, i);  // the cursor stays on the slot handed out
  }
  // A refused spawn returns 0, the same as slot 0, so comparing the whole pool before and after is
  // what proves none of the four spawners wrote anything.
  Projectile before[kProjectileCount];
  std::memcpy(before, stage->projectiles, sizeof before);
  EXPECT_EQ(SpawnProjectile(stage, 7, 1, 2, 3, 4, 5, 0, 2), 0);
  EXPECT_EQ(SpawnArcProjectile(stage, 7, 1, 2, 3, 4, 5, 6, 7, 0, 2), 0);
  EXPECT_EQ(SpawnSteeredProjectile(7, stage, 1, 2, 3, 4, 5, 6, 0), 0);
  EXPECT_EQ(SpawnGlowProjectile(7, stage, 1, 2, 3, 4, 5, 6), 0);
  EXPECT_EQ(std::memcmp(before, stage->projectiles, sizeof before), 0);
}

TEST_F(Projectiles, SearchStartsAtTheCursorAndWrapsOnce) {
  struct Case {
    int cursor;
    std::vector<int> freeSlots;
    int expected;
  } cases[] = {
      {0, {0, 1}, 0},      // the cursor's own slot when free
      {30, {10, 31}, 31},  // the first free slot after the cursor
      {99, {10, 50}, 10},  // wraps from 99 to 0
      {60, {20}, 20},      // wraps past the cursor's start
      {-5, {3}, 3},        // a cursor outside the pool starts at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    // Every slot is marked busy with a non-free kind, so only the listed slots can be chosen.
    for (Projectile& p : stage->projectiles) p.kind = kProjectileArc;
    for (int slot : c.freeSlots) stage->projectiles[slot].kind = kProjectileFree;
    stage->projectileCursor = c.cursor;
    EXPECT_EQ(SpawnDefault(stage), c.expected);
    EXPECT_EQ(stage->projectileCursor, c.expected);
  }
}

TEST_F(Projectiles, SpawnersFillTheirKindAndDefaults) {
  stage->projectiles[0].kind = kProjectileArc;  // slot 0 busy with stale values
  stage->projectiles[1].spin = 9;
  stage->projectiles[1].lateDraw = 1;
  stage->projectiles[1].age = 40;

  int slot = SpawnProjectile(stage, 12, 10, 20, 3, 90, 180, 1, 0);
  ASSERT_EQ(slot, 1);
  const Projectile& a = stage->projectiles[1];
  EXPECT_EQ(a.kind, kProjectileSpeed);
  EXPECT_EQ(a.image, &stage->bulletImages[12]);
  EXPECT_FLOAT_EQ(a.vx, -3);
  EXPECT_NEAR(a.vy, 0, 1e-6);
  EXPECT_FLOAT_EQ(a.imageAngle, static_cast<float>(std::numbers::pi));
  EXPECT_EQ(a.spin, 0);
  EXPECT_EQ(a.lateDraw, 0);
  EXPECT_EQ(a.age, 0);
  EXPECT_EQ(a.hitsLeft, 1);
  EXPECT_EQ(a.vanishOnHit, 1);
  EXPECT_EQ(a.blend, kShotHalfAlpha);

  slot = SpawnArcProjectile(stage, 19, 5, 6, 1, -5, 0, 0.4f, 0, 0, 1);
  const Projectile& b = stage->projectiles[slot];
  EXPECT_EQ(b.kind, kProjectileArc);
  EXPECT_EQ(b.ay, 0.4f);
  EXPECT_EQ(b.vy, -5);
  EXPECT_EQ(b.blend, kShotOpaque);

  slot = SpawnSteeredProjectile(2, stage, 0, 0, 1, 0, 0, 0, 1);
  EXPECT_EQ(stage->projectiles[slot].kind, kProjectileSteered);
  EXPECT_EQ(stage->projectiles[slot].blend, kShotOpaque);

  slot = SpawnGlowProjectile(3, stage, 0, 0, 2, 0, 0, 4);
  const Projectile& d = stage->projectiles[slot];
  EXPECT_EQ(d.kind, kProjectileSpeed);
  EXPECT_EQ(d.blend, kShotAdditive);
  EXPECT_EQ(d.vanishOnHit, 0);
  EXPECT_EQ(d.hitsLeft, 4);
}

// Each call returns 0 without taking a slot; the in-use count of 0 is what tells these refusals
// apart from a spawn into slot 0.
TEST_F(Projectiles, BadImageIndexOrNonFiniteValuesAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(SpawnProjectile(stage, -1, 0, 0, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(SpawnProjectile(stage, kBulletImageCount, 0, 0, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(SpawnArcProjectile(stage, 1000, 0, 0, 1, 0, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(SpawnSteeredProjectile(-7, stage, 0, 0, 1, 0, 0, 0, 1), 0);
  EXPECT_EQ(SpawnGlowProjectile(100, stage, 0, 0, 1, 0, 0, 1), 0);
  EXPECT_EQ(SpawnProjectile(stage, 0, nan, 0, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(SpawnProjectile(stage, 0, 0, 0, inf, 0, 0, 1, 1), 0);
  EXPECT_EQ(SpawnArcProjectile(stage, 0, 0, 0, 1, 0, 0, nan, 0, 1, 1), 0);
  EXPECT_EQ(ProjectilesInUse(), 0);
  // Huge but finite values are taken and simply leave the view.
  int slot = SpawnProjectile(stage, 0, 0, 0, 1e30f, 12345678.0f, 0, 1, 1);
  EXPECT_EQ(ProjectilesInUse(), 1);
  EXPECT_FALSE(MoveProjectile(&stage->projectiles[slot], 0, 0));
}

// Arc spawn at (100, 100) with velocity (2, -3) and acceleration (0.5, 1). The position takes the
// old velocity before acceleration is added: the first move gives (102, 97) and then velocity
// (2.5, -2); the second gives (104.5, 95). A spin of 90 degrees adds pi/2 to the picture angle on
// each move.
TEST_F(Projectiles, MotionAddsVelocityThenAcceleration) {
  const int slot = SpawnArcProjectile(stage, 0, 100, 100, 2, -3, 0.5f, 1, 0, 0, 1);
  Projectile* p = &stage->projectiles[slot];
  AdjustProjectile(slot, stage, kAdjustSpin, 90);
  ASSERT_TRUE(MoveProjectile(p, 0, 0));
  EXPECT_FLOAT_EQ(p->x, 102);
  EXPECT_FLOAT_EQ(p->y, 97);
  EXPECT_FLOAT_EQ(p->vx, 2.5f);
  EXPECT_FLOAT_EQ(p->vy, -2);
  EXPECT_FLOAT_EQ(p->imageAngle, static_cast<float>(std::numbers::pi / 2));
  EXPECT_EQ(p->age, 1);
  ASSERT_TRUE(MoveProjectile(p, 0, 0));
  EXPECT_FLOAT_EQ(p->x, 104.5f);
  EXPECT_FLOAT_EQ(p->y, 95);
}

// Starts with vy -4 and ay 1. After one move vy is -3, so the picture still points up (angle 0).
// Six more moves bring vy to 3, so the picture turns to pi.
TEST_F(Projectiles, SteeredShotTurnsItsPictureAlongTheVelocity) {
  const int slot = SpawnSteeredProjectile(0, stage, 100, 100, 0, -4, 0, 1, 1);
  Projectile* p = &stage->projectiles[slot];
  ASSERT_TRUE(MoveProjectile(p, 0, 0));
  EXPECT_FLOAT_EQ(p->imageAngle, 0);  // still going up
  for (int i = 0; i < 6; ++i) MoveProjectile(p, 0, 0);
  EXPECT_FLOAT_EQ(p->imageAngle, 3.1415927f);  // falling now
}

// Image 16 x 16, so the keep-zone reaches 8 pixels further than the view plus
// 1000 sideways and 100 up and down.
TEST_F(Projectiles, KeepZoneAroundTheView) {
  struct Case {
    float x, y;  // relative to the camera, after the move
    bool survives;
  } cases[] = {
      {320, 240, true},     {-1007.5f, 240, true}, {-1008, 240, false}, {1647.5f, 240, true}, {1648, 240, false},
      {320, -107.5f, true}, {320, -108, false},    {320, 587.5f, true}, {320, 588, false},
  };
  // With a 640 x 480 view, half the image (8) plus the margins puts the bounds at x -1008 and 1648
  // and at y -108 and 588. A shot at exactly a bound is dropped.
  const float cameraX = 500, cameraY = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const int slot = SpawnArcProjectile(stage, 0, cameraX + c.x, cameraY + c.y, 0, 0, 0, 0, 0, 1, 1);
    // IsProjectileNearView reads the camera from the stage map, while MoveProjectile takes it as
    // arguments. The map camera is zeroed again so the move sees only the passed values. The shot
    // has zero velocity, so the move does not shift it.
    stage->map.cameraX = cameraX;
    stage->map.cameraY = cameraY;
    EXPECT_EQ(IsProjectileNearView(slot, stage), c.survives);
    stage->map.cameraX = stage->map.cameraY = 0;
    EXPECT_EQ(MoveProjectile(&stage->projectiles[slot], cameraX, cameraY), c.survives);
    EXPECT_EQ(stage->projectiles[slot].kind != kProjectileFree, c.survives);
    // Freeing the slot by hand lets the next case reuse it even when the shot survived.
    stage->projectiles[slot].kind = kProjectileFree;
  }
  EXPECT_FALSE(IsProjectileNearView(-1, stage));
  EXPECT_FALSE(IsProjectileNearView(kProjectileCount, stage));
}

TEST_F(Projectiles, ShotLeavingSidewaysFliesOnButDownwardsIsDropped) {
  // Direction 270 moves right at 10 a frame from x 630. The shot survives at 640 through 1640,
  // which is 101 moves, and is dropped at 1650 because that is past 1648.
  const int right = SpawnProjectile(stage, 0, 630, 240, 10, 270, 0, 1, 1);
  int frames = 0;
  while (MoveProjectile(&stage->projectiles[right], 0, 0)) ++frames;
  EXPECT_EQ(frames, 101);  // x 640 .. 1640, dropped at 1650
  // Straight down from y 470: it survives at 480 through 580 (11 moves) and is dropped at 590,
  // which is past the bound of 588.
  const int down = SpawnProjectile(stage, 0, 320, 470, 10, 180, 0, 1, 1);
  frames = 0;
  while (MoveProjectile(&stage->projectiles[down], 0, 0)) ++frames;
  EXPECT_EQ(frames, 11);  // y 480 .. 580, dropped at 590
}

TEST_F(Projectiles, AdjustersChangeSpeedDirectionAndSpin) {
  const int slot = SpawnProjectile(stage, 0, 0, 0, 2, 90, 0, 1, 1);  // moving left at 2
  Projectile* p = &stage->projectiles[slot];
  // Setting the speed keeps the direction (still left), and setting the direction keeps the speed
  // of 5. The spin is given in degrees and stored in radians.
  AdjustProjectile(slot, stage, kAdjustSpeed, 5);
  EXPECT_NEAR(p->vx, -5, 1e-5);
  EXPECT_NEAR(p->vy, 0, 1e-5);
  AdjustProjectile(slot, stage, kAdjustDirection, 180);
  EXPECT_NEAR(p->vx, 0, 1e-5);
  EXPECT_NEAR(p->vy, 5, 1e-5);
  AdjustProjectile(slot, stage, kAdjustSpin, -18);
  EXPECT_FLOAT_EQ(p->spin, static_cast<float>(-18 * std::numbers::pi / 180));
  // An unknown adjust code and a NaN or infinite value must each leave every byte of the shot
  // unchanged.
  const Projectile before = *p;
  AdjustProjectile(slot, stage, 33, 7);  // unknown codes do nothing
  AdjustProjectile(slot, stage, kAdjustSpin, std::nanf(""));
  AdjustProjectile(slot, stage, kAdjustSpeed, INFINITY);
  EXPECT_EQ(std::memcmp(&before, p, sizeof before), 0);
  // A free slot or one outside the pool is left alone.
  p->kind = kProjectileFree;
  AdjustProjectile(slot, stage, kAdjustSpeed, 9);
  EXPECT_NEAR(p->vy, 5, 1e-5);
  AdjustProjectile(-1, stage, kAdjustSpeed, 9);
  AdjustProjectile(kProjectileCount, stage, kAdjustSpeed, 9);
}

TEST_F(Projectiles, UpdateShotsMovesEveryShotAndDropsThoseOutOfView) {
  const int late = SpawnProjectile(stage, 0, 100, 100, 1, 180, 0, 1, 1);
  stage->projectiles[late].lateDraw = 1;
  // Starting at y 585 and moving 5 down, the shot reaches 590, past the lower bound of 588, so a
  // single update frees it.
  const int gone = SpawnProjectile(stage, 0, 100, 585, 5, 180, 0, 1, 1);
  UpdateShots(stage);
  EXPECT_FLOAT_EQ(stage->projectiles[late].y, 101);  // late shots move with the others
  EXPECT_EQ(stage->projectiles[gone].kind, kProjectileFree);
  DrawLateProjectiles(stage);
  DrawShots(stage);
  EXPECT_FLOAT_EQ(stage->projectiles[late].y, 101);  // drawing never moves anything
  // Clearing empties every slot and also sends the search cursor back to 0.
  ClearProjectiles(stage);
  EXPECT_EQ(ProjectilesInUse(), 0);
  EXPECT_EQ(stage->projectileCursor, 0);
}

}  // namespace
