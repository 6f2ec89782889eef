/*
 * Checks the direction helpers, which turn a screen vector into an angle where up is 0 and angles
 * grow counter-clockwise. Degree results stay in [0, 360). The axes are exact, and a zero or
 * not-a-number vector points up. Turning the angle back into a velocity with VelocityAlong gives
 * the same direction. A projectile spawned along an angle moves (-v sin a, -v cos a) each frame.
 */
#include "actors/direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "actors/projectile_ops.h"
#include "shots_fixture.h"

namespace {

struct DirectionCase {
  float dx, dy;
  float degrees;
};

// Up is 0, and angles turn counter-clockwise on screen: left 90, down 180, right 270.
const DirectionCase kDirections[] = {
    {0, 0, 0},   {0, -1, 0},   {-1, 0, 90}, {0, 1, 180},   {1, 0, 270},           {-1, -1, 45},         {-1, 1, 135},
    {1, 1, 225}, {1, -1, 315}, {-3, 0, 90}, {0, -0.5f, 0}, {-1, -1.7320508f, 30}, {1.7320508f, 1, 240},
};

TEST(Direction, DegreesAndRadiansFollowTheConvention) {
  for (const DirectionCase& c : kDirections) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    EXPECT_NEAR(DirectionDegrees(c.dx, c.dy), c.degrees, 1e-4);
    EXPECT_NEAR(DirectionRadians(c.dx, c.dy), c.degrees * std::numbers::pi / 180, 1e-6);
    EXPECT_GE(DirectionDegrees(c.dx, c.dy), 0.0f);
    EXPECT_LT(DirectionDegrees(c.dx, c.dy), 360.0f);
  }
}

TEST(Direction, AxesAreExact) {
  EXPECT_EQ(DirectionDegrees(-2, 0), 90.0f);
  EXPECT_EQ(DirectionDegrees(2, 0), 270.0f);
  EXPECT_EQ(DirectionDegrees(0, 2), 180.0f);
  // The zero vector has no direction and is reported as 0, straight up.
  EXPECT_EQ(DirectionDegrees(0, 0), 0.0f);
  EXPECT_EQ(DirectionRadians(-2, 0), 1.5707964f);
  EXPECT_EQ(DirectionRadians(2, 0), 4.712389f);
  EXPECT_EQ(DirectionRadians(0, 2), 3.1415927f);
  EXPECT_EQ(DirectionRadians(0, -2), 0.0f);
}

TEST(Direction, NotANumberPointsUp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(DirectionDegrees(nan, 1), 0.0f);
  EXPECT_EQ(DirectionRadians(1, nan), 0.0f);
}

TEST(Direction, TurningAVelocityBackGivesItsDirection) {
  for (int degrees = 0; degrees < 360; degrees += 15) {
    float vx = 0, vy = 0;
    // VelocityAlong takes radians, so the loop converts each 15-degree step first.
    VelocityAlong(3, degrees * std::numbers::pi / 180, &vx, &vy);
    EXPECT_NEAR(DirectionDegrees(vx, vy), static_cast<float>(degrees), 1e-3) << degrees;
  }
}

using ProjectileDirection = ShotStage;

// Speed v along direction a is (-v sin a, -v cos a): a shot at 90 moves left.
TEST_F(ProjectileDirection, ShotsMoveAlongTheirDirection) {
  struct Case {
    float degrees;
    float dx, dy;  // displacement after one frame at speed 2
  } cases[] = {{0, 0, -2}, {90, -2, 0}, {180, 0, 2}, {270, 2, 0}, {45, -1.4142135f, -1.4142135f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const int slot = SpawnProjectile(stage, 0, 300, 200, 2, c.degrees, 0, 1, 1);
    Projectile* p = &stage->projectiles[slot];
    ASSERT_EQ(p->kind, kProjectileSpeed);
    // After one move at speed 2 the offset is the full velocity, for example (-√2, -√2) at 45
    // degrees.
    ASSERT_TRUE(MoveProjectile(p, 0, 0));
    EXPECT_NEAR(p->x - 300, c.dx, 1e-5);
    EXPECT_NEAR(p->y - 200, c.dy, 1e-5);
    // The slot is freed by hand so each case's spawn starts from the same pool.
    p->kind = kProjectileFree;
  }
}

}  // namespace
