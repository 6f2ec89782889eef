/*
 * Covers three companions the heroine sends out, each kept as a single record on the stage. The
 * thrown one flies out and homes back. The pulling one slides out, may grab a block, and slides
 * back. The called one appears, acts, and leaves in smoke. Each test starts one with its launcher,
 * then steps it frame by frame with its Step function until that returns false. The checks compare
 * positions, velocities and state changes with worked numbers. The last test drives all three
 * through UpdateShots and DrawShots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/companion_ops.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "shots_fixture.h"

namespace {

// OpenMap gives 40 × 15 tiles of 32 pixels, so the map's bottom is at y 480.
class Companions : public ShotStage {
 protected:
  // 40 x 15 tiles of open air.
  void OpenMap() { BuildMap(std::vector<const char*>(15, "........................................")); }
};

TEST_F(Companions, LaunchersStartEachCompanionAfresh) {
  // A stale spin and age are set first, to show the launcher resets them rather than keeping the
  // last flight's values.
  stage->thrownCompanion.spinDegrees = 90;
  stage->thrownCompanion.age = 12;
  LaunchThrownCompanion(stage, 10, 20, 1, 1050);
  const ThrownCompanion& t = stage->thrownCompanion;
  EXPECT_EQ(t.state, kThrownFlyingOut);
  EXPECT_EQ(t.image, &stage->enemyTypes[1]);
  EXPECT_EQ(t.leftward, 1);
  EXPECT_EQ(t.damage, 1050);
  EXPECT_EQ(t.age, 0);
  EXPECT_EQ(t.spinDegrees, 0);

  SendPullingCompanion(stage, 10, 20, 0);
  const PullingCompanion& p = stage->pullingCompanion;
  EXPECT_EQ(p.state, kPullingSliding);
  EXPECT_EQ(p.image, &stage->enemyTypes[2]);
  EXPECT_EQ(p.pullImage, &stage->enemyTypes[3]);
  // A block of -1 means no block is grabbed yet.
  EXPECT_EQ(p.block, -1);

  PlaceCalledCompanion(stage, 60, 20, 1);
  const CalledCompanion& c = stage->calledCompanion;
  EXPECT_EQ(c.state, kCalledArriving);
  EXPECT_EQ(c.image, &stage->enemyTypes[4]);
  EXPECT_EQ(c.actImage, &stage->enemyTypes[5]);
  EXPECT_EQ(c.counter, 0);
}

// Level for 20 frames at 5 pixels a frame, then dipping faster and faster
// until the map's bottom sends it back at 20 pixels a frame to be caught.
TEST_F(Companions, ThrownFliesLevelDipsAndComesBack) {
  OpenMap();
  const float heroX = 100, heroY = 300;
  LaunchThrownCompanion(stage, heroX, 299, 0, 150);
  ThrownCompanion* t = &stage->thrownCompanion;
  std::vector<float> dips;
  int frame = 0;
  // The loop stops on the frame the state changes, so the turn-back frame is neither checked for 5
  // pixels of travel nor recorded as a dip.
  while (t->state == kThrownFlyingOut) {
    const float x = t->x, y = t->y;
    ASSERT_TRUE(StepThrownCompanion(stage, heroX, heroY, false));
    ++frame;
    if (t->state != kThrownFlyingOut) break;
    EXPECT_FLOAT_EQ(t->x - x, 5);
    dips.push_back(t->y - y);
    EXPECT_EQ(t->spinDegrees, 30 * frame);
  }
  ASSERT_GE(dips.size(), 35u);
  for (int age = 0; age <= 20; ++age) EXPECT_EQ(dips[age], 0) << age;
  const std::vector<float> later(dips.begin() + 21, dips.begin() + 36);
  EXPECT_EQ(later, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
  EXPECT_GT(t->y - t->vy, 480.0f);  // turned back once below the map

  // Homing: 20 pixels a frame straight at her, caught within 20 pixels.
  EXPECT_NEAR(std::hypot(t->vx, t->vy), 20, 1e-3);
  int homing = 0;
  while (StepThrownCompanion(stage, heroX, heroY, false)) {
    // The bound makes a companion that is never caught fail the test instead of hanging it.
    ASSERT_LT(++homing, 100);
    EXPECT_NEAR(std::hypot(t->vx, t->vy), 20, 1e-3);
  }
  EXPECT_EQ(t->state, kThrownAbsent);
  EXPECT_LT(std::hypot(t->x - heroX, t->y - heroY), 20);
}

TEST_F(Companions, ThrownTurnsBackAtAWallOrEndsThereWhenScripted) {
  // Every row has a solid tile in column 10, which makes a wall spanning x 320 to 352.
  std::vector<const char*> rows(15, "..........#.............................");
  BuildMap(rows);
  for (bool scripted : {false, true}) {
    SCOPED_TRACE(scripted);
    LaunchThrownCompanion(stage, 200, 100, 0, 150);
    ThrownCompanion* t = &stage->thrownCompanion;
    int frames = 0;
    while (t->state == kThrownFlyingOut) {
      // Its right edge (x + 8) reaches the wall at 320 in this frame's step.
      const bool reaches = t->x + 8 + 5 >= 320;
      const bool present = StepThrownCompanion(stage, 200, 100, scripted);
      ASSERT_LT(++frames, 40);
      EXPECT_EQ(t->state != kThrownFlyingOut, reaches);
      if (scripted && reaches) {
        EXPECT_FALSE(present);
      }
    }
    if (scripted) {
      EXPECT_EQ(t->state, kThrownAbsent);
    } else {
      EXPECT_EQ(t->state, kThrownReturning);
      // When not scripted, it turns back at -20, 20 pixels a frame toward her.
      EXPECT_FLOAT_EQ(t->vx, -20);
    }
  }
}

TEST_F(Companions, ScriptedReturningCompanionKeepsItsVelocity) {
  OpenMap();
  LaunchThrownCompanion(stage, 200, 100, 0, 150);
  ThrownCompanion* t = &stage->thrownCompanion;
  t->state = kThrownReturning;  // as a hit leaves it
  t->vx = 3;
  t->vy = 1;
  // Scripted, it moves by its own (3, 1) instead of homing. It is still present 2 pixels from her,
  // although the homing flight is caught within 20.
  ASSERT_TRUE(StepThrownCompanion(stage, 205, 100, true));  // she is right there
  EXPECT_FLOAT_EQ(t->x, 203);
  EXPECT_FLOAT_EQ(t->y, 101);
}

// Slides out at 20 - 1.2 age, stops near age 17, slides back and is caught
// once back within 8 pixels of her, but never before age 17.
TEST_F(Companions, PullingSlidesOutAndBackToHer) {
  OpenMap();
  for (int leftward : {0, 1}) {
    SCOPED_TRACE(leftward);
    const float heroX = 600;
    SendPullingCompanion(stage, heroX, 299, leftward);
    PullingCompanion* p = &stage->pullingCompanion;
    const float sign = leftward ? -1.0f : 1.0f;
    int frame = 0;
    float farthest = 0;
    while (StepPullingCompanion(stage, heroX)) {
      // The speed falls 1.2 each frame from 20 until it reverses. The farthest point is reached
      // after 17 steps: 17 × 20 − 1.2 × (0 + … + 16) = 340 − 163.2 = 176.8 pixels.
      EXPECT_NEAR(p->vx, sign * (20 - 1.2f * frame), 1e-4);
      EXPECT_EQ(p->vy, 0);
      farthest = std::fmax(farthest, sign * (p->x - heroX));
      ASSERT_LT(++frame, 100);
    }
    EXPECT_EQ(frame, 34);  // caught at the start of its 35th frame
    EXPECT_EQ(p->state, kPullingAbsent);
    EXPECT_NEAR(farthest, 176.8f, 0.01f);
  }
}

TEST_F(Companions, PullingGrabsABlockAndDragsItBack) {
  OpenMap();
  struct Case {
    int leftward;
    float blockX;
    float dragVx;
  } cases[] = {{0, 700, -3}, {1, 500, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftward);
    stage->objectTypes[0] = ImageInfo{0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};
    stage->blocks[0] = Block{c.blockX, 300, 1, &stage->objectTypes[0], 0, 0};
    const float heroX = 600;
    SendPullingCompanion(stage, heroX, 299, c.leftward);
    PullingCompanion* p = &stage->pullingCompanion;
    int frame = 0;
    while (p->state == kPullingSliding) {
      ASSERT_TRUE(StepPullingCompanion(stage, heroX));
      ASSERT_LT(++frame, 20);
    }
    EXPECT_EQ(frame, 5);  // its edge reaches the block 84 pixels out in its 5th frame
    EXPECT_EQ(p->state, kPullingBlock);
    EXPECT_EQ(p->block, 0);
    EXPECT_EQ(stage->blocks[0].vx, c.dragVx);
    int pulled = 0;
    while (StepPullingCompanion(stage, heroX)) {
      EXPECT_EQ(p->vx, c.dragVx);
      EXPECT_EQ(stage->blocks[0].vx, c.dragVx);
      ASSERT_LT(++pulled, 100);
    }
    EXPECT_EQ(p->state, kPullingAbsent);
    EXPECT_LE(std::fabs(p->x - heroX), 8);
    EXPECT_EQ(stage->blocks[0].vx, 0);  // the block stops where it was dragged
    EXPECT_EQ(stage->blocks[0].vy, 0);
  }
}

// Here she is at x 5000, so it never comes within 8 pixels of her. It slides back leftward until
// it is off the map.
TEST_F(Companions, PullingThatMissesHerIsGoneAtTheMapEdge) {
  OpenMap();
  SendPullingCompanion(stage, 600, 299, 0);
  int frames = 0;
  // She was knocked far away: it slides back past her start and off the map.
  while (StepPullingCompanion(stage, 5000)) ASSERT_LT(++frames, 200);
  EXPECT_EQ(stage->pullingCompanion.state, kPullingAbsent);
  EXPECT_LT(stage->pullingCompanion.x, 0);
}

TEST_F(Companions, CalledArrivesActsAndLeavesInSmoke) {
  PlaceCalledCompanion(stage, 250, 300, 0);
  CalledCompanion* c = &stage->calledCompanion;
  std::vector<int> states;
  int smokeFrame = -1;
  for (int frame = 1; frame <= 80; ++frame) {
    const int before = ParticlesInUse();
    if (!StepCalledCompanion(stage)) {
      states.push_back(0);
      break;
    }
    states.push_back(c->state);
    if (ParticlesInUse() != before) smokeFrame = frame;
  }
  std::vector<int> expected;
  // That is 10 frames arriving, 40 acting and 15 leaving; the step after these returns false. The
  // smoke appears on frame 52, the second frame of leaving.
  expected.insert(expected.end(), 10, kCalledArriving);
  expected.insert(expected.end(), 40, kCalledActing);
  expected.insert(expected.end(), 15, kCalledLeaving);
  expected.push_back(kCalledAbsent);
  EXPECT_EQ(states, expected);
  EXPECT_EQ(c->x, 250);  // it never moves
  EXPECT_EQ(smokeFrame, 52);
  ASSERT_EQ(ParticlesInUse(), 3);
  for (int i = 0; i < 3; ++i) {
    const Particle& smoke = stage->particles[i];
    EXPECT_EQ(smoke.image, &stage->effectImages[38]);
    EXPECT_EQ(smoke.shape, kParticleImage);
    // The three puffs start at its x and 32 pixels below its y. Each rises at 2 with its own vx
    // somewhere in [-1, 0.99].
    EXPECT_EQ(smoke.x, 250);
    EXPECT_EQ(smoke.y, 332);
    EXPECT_EQ(smoke.vy, -2);
    EXPECT_GE(smoke.vx, -1.0f);
    EXPECT_LE(smoke.vx, 0.99f);
    EXPECT_EQ(smoke.size, 32);
    EXPECT_EQ(smoke.fade, 10);
    EXPECT_EQ(smoke.life, 24);
  }
}

TEST_F(Companions, UpdateShotsStepsThemWithTheHeroinePosition) {
  OpenMap();
  stage->player.x = 600;
  stage->player.y = 300;
  LaunchThrownCompanion(stage, 600, 299, 1, 150);
  SendPullingCompanion(stage, 600, 299, 0);
  PlaceCalledCompanion(stage, 650, 300, 0);
  UpdateShots(stage);
  // The thrown one went left 5 from 600, the pulling one right 20 from 600, and the called one
  // counted one frame. DrawShots then must not move anything.
  EXPECT_FLOAT_EQ(stage->thrownCompanion.x, 595);
  EXPECT_FLOAT_EQ(stage->pullingCompanion.x, 620);
  EXPECT_EQ(stage->calledCompanion.counter, 1);
  DrawShots(stage);
  EXPECT_FLOAT_EQ(stage->thrownCompanion.x, 595);
  // The thrown companion turned back is caught once it is back with her.
  stage->thrownCompanion.state = kThrownReturning;
  // At 595 it is 5 pixels from her at 600, inside the 20-pixel catch, so one update ends it.
  UpdateShots(stage);
  EXPECT_EQ(stage->thrownCompanion.state, kThrownAbsent);
}

}  // namespace
