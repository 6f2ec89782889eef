// The travelling body of world 3: its route, the halt while the heroine is
// close, its rage held at zero and the attacks that can hurt it.
#include "boss/boss_framework.h"
#include "boss/boss_world3.h"
#include "player/combat_boss.h"
#include "world23_fixture.h"

namespace {

constexpr float kFar = -5000;  // a heroine nowhere near the route

class World3BossTest : public World23Arena {
 protected:
  // The body spawned and run through frame `frames`, the heroine far away.
  void RunTo(int frames, int difficulty = 1) {
    PutHeroine(kFar, kFar, 0);
    Spawn(3, difficulty);
    Step(frames);
  }
  // Puts the heroine at an offset from where the body will be at the start of
  // its next routine call (after that frame's motion).
  void HeroineNextTo(float dx, float dy) { PutHeroine(boss->x + boss->vx + dx, boss->y + boss->vy + dy, 0); }
};

// Each leg ends on the frame its length gives; the next leg's motion, pose
// and image, and the position it starts from.
TEST_F(World3BossTest, TravelsItsRouteLegByLeg) {
  struct Leg {
    int leg, endFrame;
    float x, y, vx, vy, angle;
    int facing, image;
  };
  const Leg legs[] = {
      {0, 465, 800.00f, 288.00f, 1.4142f, 1.4142f, -0.7853982f, 0, 0},
      {1, 623, 1024.00f, 512.00f, 2.0000f, 0.0000f, 0.0000000f, 0, 0},
      {2, 1071, 1920.00f, 512.00f, 0.0000f, -4.0000f, 0.0000000f, 0, 0},
      {3, 1167, 1920.00f, 128.00f, 4.0000f, 0.0000f, 0.0000000f, 0, 0},
      {4, 1239, 2208.00f, 128.00f, 0.0000f, 4.0000f, 0.0000000f, 0, 0},
      {5, 1383, 2208.00f, 704.00f, 4.0000f, 0.0000f, 0.0000000f, 0, 0},
      {6, 1527, 2784.00f, 704.00f, 1.5000f, -3.0000f, 1.1071488f, 0, 0},
      {7, 1697, 3040.00f, 192.00f, 4.0000f, 0.0000f, 0.0000000f, 0, 0},
      {8, 1777, 3360.00f, 192.00f, 0.0000f, 4.0000f, 0.0000000f, 1, 0},
      {9, 1949, 3360.00f, 880.00f, -1.6000f, 0.0000f, 0.0000000f, 1, 0},
      {10, 2769, 2048.00f, 880.00f, -2.0000f, 1.0000f, 0.4636476f, 1, 0},
      {11, 3264, 1056.00f, 1376.00f, 1.5000f, 0.0000f, 0.0000000f, 0, 0},
      {12, 4992, 3648.00f, 1376.00f, 0.0000f, 0.0000f, 0.0000000f, 0, 1},
      {13, 5592, 3648.00f, 1376.00f, 0.0000f, -10.0000f, 0.0000000f, 0, 1},
  };
  RunTo(1);
  EXPECT_FLOAT_EQ(boss->x, -128);  // the velocity comes after the first frame's motion
  EXPECT_FLOAT_EQ(boss->vx, 2);
  EXPECT_EQ(boss->hitByThrown, 1);
  EXPECT_EQ(boss->shotKind, 1);
  int frame = 1;
  for (const Leg& leg : legs) {
    Step(leg.endFrame - 1 - frame);
    ASSERT_EQ(boss->state, leg.leg) << "frame " << leg.endFrame - 1;
    // Where the motion alone takes it; a snap only tidies that up.
    float reachedX = boss->x + boss->vx;
    float reachedY = boss->y + boss->vy;
    Step(1);
    frame = leg.endFrame;
    ASSERT_EQ(boss->state, leg.leg + 1) << "frame " << frame;
    EXPECT_NEAR(boss->x, leg.x, 0.25f) << "leg " << leg.leg;
    EXPECT_NEAR(boss->y, leg.y, 0.25f) << "leg " << leg.leg;
    EXPECT_NEAR(reachedX, leg.x, 2.5f) << "leg " << leg.leg;
    EXPECT_NEAR(reachedY, leg.y, 2.5f) << "leg " << leg.leg;
    EXPECT_NEAR(boss->vx, leg.vx, 1e-4) << "leg " << leg.leg;
    EXPECT_NEAR(boss->vy, leg.vy, 1e-4) << "leg " << leg.leg;
    EXPECT_FLOAT_EQ(boss->angle, leg.angle) << "leg " << leg.leg;
    EXPECT_EQ(boss->facing, leg.facing) << "leg " << leg.leg;
    EXPECT_EQ(boss->imageIndex, leg.image) << "leg " << leg.leg;
  }
  EXPECT_EQ(boss->counter, 5592);  // never reset by the legs
  Step(1000);                      // the last leg goes on for ever
  EXPECT_EQ(boss->state, 14);
  EXPECT_NEAR(boss->y, 1376 - 10000, 0.5f);
  EXPECT_EQ(boss->active, 1);
}

TEST_F(World3BossTest, HaltZoneAroundItsCentre) {
  const struct {
    float dx, dy;
    bool halts;
  } cases[] = {
      {133, 0, true},     {-133, 0, true},     {0, -81, true},     {0, 77, true},     {133, 77, true},
      {133.5f, 0, false}, {-133.5f, 0, false}, {0, -81.5f, false}, {0, 77.5f, false},
  };
  for (const auto& c : cases) {
    SetUp();
    RunTo(10);
    HeroineNextTo(c.dx, c.dy);
    Step(1);
    EXPECT_EQ(boss->vx == 0, c.halts) << c.dx << ", " << c.dy;
    EXPECT_EQ(boss->work[kRouteHalted].i, c.halts ? 1 : 0);
  }
}

// While she stays the route clock stands still; when she leaves it resumes
// with the saved velocity and every later leg ends that much later.
TEST_F(World3BossTest, WaitsForTheHeroineAndResumes) {
  RunTo(100);
  HeroineNextTo(0, 0);
  Step(1);
  float haltX = boss->x;
  Step(299);
  EXPECT_FLOAT_EQ(boss->x, haltX);
  EXPECT_EQ(boss->work[kRouteLegTimer].i, 100);
  PutHeroine(kFar, kFar, 0);
  Step(1);  // frame 401: resumes
  EXPECT_FLOAT_EQ(boss->vx, 2);
  EXPECT_EQ(boss->state, 0);
  Step(464 - 101);
  EXPECT_EQ(boss->state, 0);
  Step(1);  // the leg ends 300 frames late, where it would have ended anyway
  EXPECT_EQ(boss->state, 1);
  EXPECT_FLOAT_EQ(boss->x, 800);
  EXPECT_EQ(boss->counter, 765);
}

// A leg that ends on the frame she steps in starts halted: the velocity
// saved is the new leg's.
TEST_F(World3BossTest, LegEndingAsSheArrivesSavesTheNewVelocity) {
  RunTo(464);
  HeroineNextTo(0, 0);
  Step(1);
  EXPECT_EQ(boss->state, 1);
  EXPECT_FLOAT_EQ(boss->vx, 0);
  EXPECT_FLOAT_EQ(boss->vy, 0);
  PutHeroine(kFar, kFar, 0);
  Step(1);
  EXPECT_NEAR(boss->vx, 1.4142f, 1e-4);
  EXPECT_NEAR(boss->vy, 1.4142f, 1e-4);
}

// Rage never builds up, whatever the difficulty and the damage taken.
TEST_F(World3BossTest, NeverLosesItsTemper) {
  for (int difficulty : {0, 1, 2}) {
    SetUp();
    RunTo(1, difficulty);
    for (int frame = 0; frame < 2000; ++frame) {
      if (frame % 100 == 0) ApplyBossDamage(boss, 500, difficulty);
      Step(1);
      ASSERT_EQ(boss->rage, 0);
      ASSERT_LT(boss->state, kBossOverdrive);
    }
  }
}

// Only the chain and thrown blocks hurt it; the brush, the thrown companion
// and the charge do nothing.
TEST_F(World3BossTest, OnlyTheChainAndThrownBlocksHurtIt) {
  enum Attack { kBrush, kChain, kCompanion, kBlock };
  const struct {
    Attack attack;
    int damage;
  } cases[] = {{kBrush, 0}, {kChain, 250}, {kCompanion, 0}, {kBlock, 1000}};
  for (const auto& c : cases) {
    SetUp();
    RunTo(200);
    switch (c.attack) {
      case kBrush: AttackAt(kAttackBrush, boss->x, boss->y, 250); break;
      case kChain: AttackAt(kAttackChain, boss->x, boss->y, 250); break;
      case kCompanion:
        stage->thrownCompanion =
            ThrownCompanion{boss->x, boss->y, kThrownFlyingOut, &stage->enemyTypes[1], 0, 0, 0, 0, 0, 250};
        break;
      case kBlock:
        stage->objectTypes[0] = ImageInfo{0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};
        stage->blocks[0].x = boss->x;
        stage->blocks[0].y = boss->y;
        stage->blocks[0].active = 1;
        stage->blocks[0].type = &stage->objectTypes[0];
        break;
    }
    ResolveBossHits(stage);
    EXPECT_EQ(boss->hp, 46000 - c.damage) << "attack " << c.attack;
  }
}

// Without its images the route still runs to the end.
TEST_F(World3BossTest, MissingImagesNeverLeaveTheSet) {
  for (ImageInfo& image : stage->bossImages[2]) image = ImageInfo{};
  RunTo(1);
  for (int frame = 0; frame < 6000; ++frame) {
    Step(1);
    ASSERT_GE(boss->image, &stage->bossImages[2][0]);
    ASSERT_LE(boss->image, &stage->bossImages[2][kBossSetMaxRoom - 1]);
  }
  EXPECT_EQ(boss->state, 14);
}

}  // namespace
