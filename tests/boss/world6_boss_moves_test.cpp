// The crow's moves frame by frame: dashes and hops between its posts, the
// waiting decisions, pecks, hops over and at the heroine, the low-hit-point
// dash and the overdrive.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/particle_ops.h"
#include "boss/boss_damage.h"
#include "world6_fixture.h"

namespace {

constexpr float kNear = 0.01f;

// States 0 and 7 from spawn frame 1 (counter 1) to the wait: the dash, three
// hops that land where they started in height, shock waves, the breath.
TEST_F(World6BossTest, DashAndHopBackBetweenThePosts) {
  struct Case {
    int state;
    float startX;
    float dashEndX;   // after the 15 frames of the dash, counter 105
    float hopLength;  // x covered by each 61-frame hop
    int facingAfterDash, facingAtCry;
    float breathOffset, breathAx;
    int waitState;
  };
  const Case cases[] = {
      {0, kRightPost, kRightPost - 450, 61 * 2.4590163f, 0, 1, -30, -0.3f, 1},
      {7, kRightPost - 450, kRightPost, 61 * -2.4043715f, 1, 0, 30, 0.3f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    StartArena();
    if (c.state != 0) EnterState(c.state, c.startX);
    StepToCounter(59);
    EXPECT_EQ(crow->imageIndex, 1);  // standing, second picture from counter 40
    Step();
    EXPECT_EQ(crow->imageIndex, 5);
    StepToCounter(90);
    EXPECT_EQ(crow->imageIndex, 6);
    EXPECT_EQ(crow->trailOn, 1);
    StepToCounter(105);
    EXPECT_NEAR(crow->x, c.dashEndX, kNear);
    EXPECT_EQ(crow->facing, c.facingAfterDash);
    EXPECT_EQ(crow->trailOn, 0);
    EXPECT_EQ(crow->imageIndex, 5);
    StepToCounter(165);
    EXPECT_EQ(crow->imageIndex, 7);
    const int landings[3] = {226, 347, 468};
    for (int k = 0; k < 3; ++k) {
      StepToCounter(landings[k]);
      EXPECT_NEAR(crow->x, c.dashEndX + (k + 1) * c.hopLength, kNear) << "landing " << k;
      EXPECT_NEAR(crow->y, kCrowFloor, kNear);
      EXPECT_EQ(crow->imageIndex, k < 2 ? 8 : 9);
      std::vector<FiredShot> waves = FiredAt(c.state, landings[k]);
      ASSERT_EQ(waves.size(), 2u);
      for (const FiredShot& w : waves) {
        EXPECT_EQ(w.bullet, 24);
        EXPECT_FLOAT_EQ(w.y, kCrowFloor);
        EXPECT_NEAR(w.x, crow->x + (w.vx > 0 ? 20 : -20), kNear);
        EXPECT_FLOAT_EQ(std::abs(w.vx), 10);
      }
    }
    EXPECT_EQ(crow->facing, c.facingAtCry);
    EXPECT_EQ(crow->vx, 0);
    EXPECT_EQ(crow->ay, 0);
    StepToCounter(547);
    Step();
    for (int k : {528, 530, 532}) {
      std::vector<FiredShot> breath = FiredAt(c.state, k);
      ASSERT_EQ(breath.size(), 1u) << k;
      EXPECT_EQ(breath[0].bullet, 12);
      EXPECT_NEAR(breath[0].x, crow->x + c.breathOffset, kNear);
      EXPECT_FLOAT_EQ(breath[0].y, kCrowFloor - 6);
      EXPECT_FLOAT_EQ(breath[0].ax, c.breathAx);
    }
    EXPECT_FLOAT_EQ(FiredAt(c.state, 528)[0].ay, -0.0804f);
    EXPECT_FLOAT_EQ(FiredAt(c.state, 532)[0].ay, 0.0804f);
    EXPECT_FLOAT_EQ(FiredAt(c.state, 532)[0].vy, 1);
    EXPECT_EQ(fired.size(), 9u);
    EXPECT_EQ(crow->state, c.waitState);
    EXPECT_EQ(crow->imageIndex, 0);
    Step();
    EXPECT_EQ(crow->counter, 0);
  }
}

// Below 2000 hit points the first frame of state 0 or 7 turns into the dash
// out and back; only that frame decides.
TEST_F(World6BossTest, LowHitPointsDashOutAndBack) {
  struct Case {
    int state, hp, hpFromCounter;
    int expected;  // state on counter 2
  };
  const Case cases[] = {
      {0, 2000, 1, 10}, {7, 1500, 1, 11}, {0, 2001, 1, 0}, {0, 1000, 2, 0},  // too late: only counter 1 decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10000 + c.hp);
    SetUp();
    StartArena();
    EnterState(c.state, c.state == 0 ? kRightPost : kLeftPost);
    if (c.hpFromCounter == 1) crow->hp = c.hp;
    StepToCounter(1);
    crow->hp = c.hp;
    Step();
    EXPECT_EQ(crow->state, c.expected);
    EXPECT_EQ(crow->counter, 2);  // the counter runs on through the switch
  }
}

TEST_F(World6BossTest, DashOutAndBackThenBreathesWithoutHops) {
  for (int state : {10, 11}) {
    SCOPED_TRACE(state);
    SetUp();
    StartArena();
    const float post = state == 10 ? kRightPost : kRightPost - 450;
    EnterState(state, post);
    StepToCounter(105);
    EXPECT_NEAR(crow->x, state == 10 ? post - 450 : post + 450, kNear);
    EXPECT_EQ(crow->facing, state == 10 ? 0 : 1);
    StepToCounter(125);
    EXPECT_EQ(crow->trailOn, 1);
    StepToCounter(140);
    EXPECT_NEAR(crow->x, post, kNear);
    EXPECT_EQ(crow->facing, state == 10 ? 1 : 0);
    EXPECT_EQ(crow->trailOn, 0);
    StepToCounter(150);
    EXPECT_EQ(crow->imageIndex, 9);
    StepToCounter(179);
    Step();
    ASSERT_EQ(fired.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(fired[k].counter, 160 + 2 * k);
      EXPECT_EQ(fired[k].bullet, 12);
      EXPECT_NEAR(fired[k].x, state == 10 ? post - 30 : post + 30, kNear);
      EXPECT_FLOAT_EQ(fired[k].ax, state == 10 ? -0.3f : 0.3f);
    }
    EXPECT_EQ(crow->state, state == 10 ? 1 : 4);
  }
}

// What a waiting crow does next: peck a near heroine at once, else at
// counter 60 or 180 lose its temper, hop at her or hop over.
TEST_F(World6BossTest, WaitingDecisions) {
  struct Case {
    const char* name;
    int state;
    float heroineX;
    int hp;
    int rageFull;  // counter before which rage is raised to the hit points; 0 never
    int expectedState, atCounter, facing;
  };
  const Case cases[] = {
      {"right, far", 1, kNeutralX, 6000, 0, 3, 180, 1},
      {"right, at 4000 hp", 1, kNeutralX, 4000, 0, 3, 180, 1},
      {"right, below 4000 hp", 1, kNeutralX, 3999, 0, 9, 180, 1},
      {"right, near", 1, kRightPost - 200, 6000, 0, 2, 0, 1},
      {"right, heroine behind", 1, 620, 6000, 0, 2, 0, 1},
      {"right, rage by 60", 1, kNeutralX, 6000, 59, 666, 60, 1},
      {"right, rage by 180", 1, kNeutralX, 6000, 100, 667, 180, 1},
      {"left, far", 4, kNeutralX, 6000, 0, 6, 180, 0},
      {"left, below 4000 hp", 4, kNeutralX, 3000, 0, 8, 180, 0},
      {"left, near", 4, kLeftPost + 200, 6000, 0, 5, 0, 0},
      {"left, rage by 60", 4, kNeutralX, 6000, 59, 667, 60, 0},
      {"left, rage by 180", 4, kNeutralX, 6000, 100, 667, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartArena();
    stage->player.x = c.heroineX;
    EnterState(c.state, c.state == 1 ? kRightPost : kLeftPost);
    crow->hp = c.hp;
    if (c.rageFull > 0) StepToCounter(c.rageFull);
    crow->rage = c.rageFull > 0 ? static_cast<float>(c.hp) : 0.0f;
    if (c.atCounter > 0) StepToCounter(c.atCounter - 1);
    Step();
    EXPECT_EQ(crow->state, c.expectedState);
    EXPECT_EQ(crow->previousState, c.state);
    EXPECT_EQ(crow->counter, -1);
    EXPECT_EQ(crow->facing, c.facing);
    if (c.expectedState >= 666) {
      EXPECT_EQ(crow->imageIndex, 9);
    }
  }
}

// A peck: flash and shot on counter 20, both removed on counter 30, then the
// post's dash.
TEST_F(World6BossTest, PeckThrustsAndWithdraws) {
  for (int state : {2, 5}) {
    SCOPED_TRACE(state);
    SetUp();
    StartArena();
    const float post = state == 2 ? kRightPost : kLeftPost;
    EnterState(state, post);
    StepToCounter(20);
    EXPECT_EQ(crow->imageIndex, 3);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].bullet, 26);
    EXPECT_FLOAT_EQ(fired[0].x, post);
    EXPECT_FLOAT_EQ(fired[0].vx, state == 2 ? -10 : 10);
    int flashes = 0;
    for (const Particle& p : stage->particles) flashes += p.active != 0 && p.image == &stage->effectImages[7];
    EXPECT_EQ(flashes, 1);
    StepToCounter(25);
    EXPECT_EQ(crow->imageIndex, 4);
    StepToCounter(29);
    Step();
    for (const Projectile& p : stage->projectiles) EXPECT_EQ(p.kind, kProjectileFree);
    EXPECT_EQ(crow->state, state == 2 ? 0 : 7);
    EXPECT_EQ(crow->imageIndex, 0);
  }
}

// The flash lives ten frames, so by the withdrawal its slot may hold another
// effect; that one stays.
TEST_F(World6BossTest, PeckWithdrawalLeavesAnotherEffectInTheFlashSlot) {
  StartArena();
  EnterState(2, kRightPost);
  StepToCounter(20);
  int flash = -1;
  for (int i = 0; i < kParticleCount; ++i) {
    if (stage->particles[i].active != 0 && stage->particles[i].image == &stage->effectImages[7]) flash = i;
  }
  ASSERT_GE(flash, 0);
  StepToCounter(29);
  ASSERT_EQ(stage->particles[flash].active, 0);
  int spark = SpawnParticle(3, stage, 10, 10, 8, 0, 0, 0, 0, 50, kParticleWhite);
  ASSERT_EQ(spark, flash);
  Step();
  EXPECT_EQ(crow->state, 0);
  EXPECT_EQ(stage->particles[flash].active, 1);
}

TEST_F(World6BossTest, HopOverLandsOnTheOtherSide) {
  struct Case {
    int state;
    float startX, landX;
    int facing, waitState;
  };
  const Case cases[] = {
      {3, kRightPost, kRightPost - 41 * 11, 0, 4},
      {6, kLeftPost, kLeftPost + 41 * 11, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    StartArena();
    EnterState(c.state, c.startX);
    StepToCounter(41);
    EXPECT_NEAR(crow->x, c.landX, kNear);
    EXPECT_NEAR(crow->y, kCrowFloor, kNear);
    EXPECT_EQ(crow->imageIndex, 8);
    EXPECT_EQ(FiredAt(c.state, 41).size(), 2u);
    StepToCounter(79);
    EXPECT_NEAR(crow->x, c.landX, kNear);
    Step();
    EXPECT_EQ(crow->state, c.waitState);
    EXPECT_EQ(crow->facing, c.facing);
  }
}

// Hopping at the heroine: it lands 100 pixels on her far side, pecks back at
// her, then hops to the other post.
TEST_F(World6BossTest, HopAtTheHeroineThenToTheOtherPost) {
  struct Case {
    int state;
    float startX, heroineX, landX, postX;
    float peckVx;
    int facing, nextState;
  };
  const Case cases[] = {
      {9, kRightPost, 200, 300, kLeftPost, -10, 0, 7},
      {8, kLeftPost, 400, 300, kRightPost, 10, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    StartArena();
    stage->player.x = c.heroineX;
    EnterState(c.state, c.startX);
    StepToCounter(21);
    EXPECT_NEAR(crow->x, c.landX, kNear);
    EXPECT_NEAR(crow->y, kCrowFloor, kNear);
    StepToCounter(50);
    ASSERT_EQ(FiredAt(c.state, 50).size(), 1u);
    EXPECT_FLOAT_EQ(FiredAt(c.state, 50)[0].vx, c.peckVx);
    StepToCounter(60);
    for (const Projectile& p : stage->projectiles) EXPECT_EQ(p.kind, kProjectileFree);
    StepToCounter(101);
    EXPECT_NEAR(crow->x, c.postX, kNear);
    EXPECT_NEAR(crow->y, kCrowFloor, kNear);
    StepToCounter(119);
    Step();
    EXPECT_EQ(crow->state, c.nextState);
    EXPECT_EQ(crow->facing, c.facing);
  }
}

// Overdrive: rage held at 0, the screen whitens to alpha 170 and shakes,
// 72 pieces of debris rise, and it all clears on counter 557.
TEST_F(World6BossTest, OverdriveWhitensShakesAndRaisesDebris) {
  struct Case {
    int fromState;
    int overdrive, afterState;
  };
  const Case cases[] = {
      {0, 666, 0},
      {7, 667, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overdrive);
    SetUp();
    StartArena();
    if (c.fromState != 0) EnterState(c.fromState, kRightPost - 450);
    StepToCounter(527);
    crow->rage = static_cast<float>(crow->hp);
    Step();
    ASSERT_EQ(crow->state, c.overdrive);
    EXPECT_EQ(crow->facing, c.overdrive == 666 ? 1 : 0);
    EXPECT_TRUE(FiredAt(c.fromState, 528).empty());  // no breath
    const float x = crow->x;
    fired.clear();

    StepToCounter(60);
    EXPECT_EQ(crow->rage, 0);
    EXPECT_EQ(stage->shakeScreen, 1);
    EXPECT_EQ(crow->imageIndex, 9);
    int white = -1;
    for (int i = 0; i < kParticleCount; ++i) {
      if (stage->particles[i].active != 0 && stage->particles[i].shape == kParticleRect) white = i;
    }
    ASSERT_GE(white, 0);
    StepToCounter(200);
    EXPECT_EQ(stage->particles[white].colour >> 24, 170u);
    StepToCounter(539);
    EXPECT_EQ(stage->particles[white].colour >> 24, 170u);
    ApplyBossDamage(crow, 100, 1);  // a hit during the overdrive leaves no temper
    StepToCounter(556);
    EXPECT_EQ(crow->rage, 0);
    Step();
    EXPECT_EQ(stage->particles[white].active, 0);
    EXPECT_EQ(stage->shakeScreen, 0);
    EXPECT_EQ(crow->state, c.afterState);
    EXPECT_EQ(crow->imageIndex, 0);
    EXPECT_FLOAT_EQ(crow->x, x);  // 667 goes on as the left post's move wherever it stands

    ASSERT_EQ(fired.size(), 72u);
    for (const FiredShot& d : fired) {
      EXPECT_EQ(d.counter % 5, 0);
      EXPECT_GE(d.counter, 125);
      EXPECT_LE(d.counter, 480);
      EXPECT_GE(d.bullet, 80);
      EXPECT_LE(d.bullet, 83);
      EXPECT_FLOAT_EQ(d.y, 480);
      EXPECT_FLOAT_EQ(d.ay, -0.1f);
      EXPECT_EQ(d.lateDraw, 1);
    }
  }
}

}  // namespace
