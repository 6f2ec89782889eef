#include "boss/boss_world1.h"
#include "boss_fixture.h"
#include "player/combat_boss.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"

namespace {

class World1Boss : public BossStage {
 protected:
  // The boss on the right post, as the stage start makes it.
  Boss* Start(int difficulty = 1) {
    Spawn(1, 4, difficulty);
    return &stage->boss;
  }

  // The boss put into state s (entered from `from`) at x on the floor; the
  // next frame is frame 0 of the state.
  Boss* Enter(int s, int from, float x, int difficulty = 1) {
    Boss* boss = Start(difficulty);
    boss->x = x;
    boss->state = from;
    SetBossState(boss, s);
    return boss;
  }
};

TEST_F(World1Boss, WaitingPostsDecideOnFrame120ByTheHeroinesPlace) {
  struct Case {
    int post;  // waiting state
    float postX;
    float heroineX;
    int difficulty;
    bool enraged;
    int next;
  };
  const Case cases[] = {
      {kW1WaitRight, 540, 430, 1, false, kW1BiteLeft},
      {kW1WaitRight, 540, 429.9f, 1, false, kW1LeapLeft},
      {kW1WaitRight, 540, 209, 1, false, kW1DashLeft},
      {kW1WaitRight, 540, 209, 0, false, kW1LeapLeft},  // no dash on easy
      {kW1WaitRight, 540, 209, 2, true, kBossOverdrive},
      {kW1WaitLeft, 100, 431, 2, false, kW1DashRight},
      {kW1WaitLeft, 100, 431, 0, false, kW1LeapRight},
      {kW1WaitLeft, 100, 430, 1, false, kW1LeapRight},
      {kW1WaitLeft, 100, 210, 1, false, kW1BiteRight},
      {kW1WaitLeft, 100, 300, 0, true, kBossOverdriveMirrored},
      {kW1WaitMiddle, 320, 431, 1, false, kW1LeapRight},
      {kW1WaitMiddle, 320, 430, 1, false, kW1BiteRight},
      {kW1WaitMiddle, 320, 320, 1, false, kW1BiteLeft},
      {kW1WaitMiddle, 320, 210, 1, false, kW1LeapLeft},
      {kW1WaitMiddle, 320, 320.5f, 1, true, kBossOverdriveMirrored},
      {kW1WaitMiddle, 320, 320, 1, true, kBossOverdrive},
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = Start(c.difficulty);
    boss->state = c.post;
    boss->x = c.postX;
    stage->player.x = c.heroineX;
    Frames(119);
    ASSERT_EQ(boss->state, c.post);
    if (c.enraged) boss->rage = static_cast<float>(boss->hp);
    Frames(1);
    EXPECT_EQ(boss->state, c.next) << "post " << c.post << " heroine at " << c.heroineX << " difficulty "
                                   << c.difficulty;
    EXPECT_EQ(boss->previousState, c.post);
    EXPECT_EQ(boss->counter, -1);
  }
}

TEST_F(World1Boss, IdlePostsFaceInwardAndAlternateTheirPictures) {
  Boss* boss = Start();
  boss->facing = 0;
  Frames(1);
  EXPECT_EQ(boss->facing, 1);
  EXPECT_EQ(boss->imageIndex, 0);
  Frames(58);
  EXPECT_EQ(boss->imageIndex, 0);  // counter 59
  Frames(1);
  EXPECT_EQ(boss->imageIndex, 1);
  EXPECT_EQ(boss->image, &stage->bossImages[0][0]);  // picked up on the next frame
  Frames(1);
  EXPECT_EQ(boss->image, &stage->bossImages[0][1]);
}

// Each move from its first frame to the waiting post it ends on.
TEST_F(World1Boss, MovesCarryItBetweenThePosts) {
  struct Case {
    int move, from;
    float startX;
    int frames;
    float endX;
    int endState;
    int facing;
  };
  const Case cases[] = {
      {kW1LeapLeft, kW1WaitRight, 540, 101, 320, kW1WaitMiddle, 1},
      {kW1LeapLeft, kW1WaitMiddle, 320, 101, 100, kW1WaitLeft, 1},
      {kW1LeapRight, kW1WaitLeft, 100, 101, 320, kW1WaitMiddle, 0},
      {kW1LeapRight, kW1WaitMiddle, 320, 101, 540, kW1WaitRight, 0},
      {kW1DashLeft, kW1WaitRight, 540, 83, 100, kW1WaitLeft, 1},
      {kW1DashRight, kW1WaitLeft, 100, 83, 540, kW1WaitRight, 0},
      {kW1BiteLeft, kW1WaitRight, 540, 101, 540, kW1WaitRight, 1},
      {kW1BiteLeft, kW1WaitMiddle, 320, 101, 320, kW1WaitMiddle, 1},
      {kW1BiteRight, kW1WaitLeft, 100, 101, 100, kW1WaitLeft, 0},
      {kW1BiteRight, kW1WaitMiddle, 320, 101, 320, kW1WaitMiddle, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = Enter(c.move, c.from, c.startX);
    boss->facing = c.move == kW1DashRight ? 0 : 1;
    Frames(c.frames - 1);
    EXPECT_EQ(boss->state, c.move) << "move " << c.move << " ended a frame early";
    Frames(1);
    EXPECT_EQ(boss->state, c.endState) << "move " << c.move << " from " << c.from;
    EXPECT_NEAR(boss->x, c.endX, 1e-3) << "move " << c.move << " from " << c.from;
    EXPECT_NEAR(boss->y, 352, 1e-3);
    EXPECT_EQ(boss->vx, 0);
    EXPECT_EQ(boss->angle, 0);
    EXPECT_EQ(boss->trailOn, 0);
    EXPECT_EQ(boss->hittable, 1);
    EXPECT_EQ(boss->facing, c.facing);
    EXPECT_EQ(ProjectilesInUse(),
              c.move == kW1DashLeft || c.move == kW1DashRight || c.move == kW1BiteLeft || c.move == kW1BiteRight
                  ? 0  // the bite's shot is gone again
                  : 1);
  }
}

TEST_F(World1Boss, LeapCannotBeHurtWhileAirborneAndDivesWithAShot) {
  Boss* boss = Enter(kW1LeapLeft, kW1WaitRight, 540);
  for (int c = 0; c <= 100; ++c) {
    Frames(1);
    EXPECT_EQ(boss->hittable, (c >= 80 && c < 100) ? 0 : 1) << "frame " << c;
    if (c == 90) {
      ASSERT_EQ(ShotsOfImage(5), 1);
      const Projectile& shot = stage->projectiles[0];
      EXPECT_NEAR(shot.x, boss->x + 53, 1e-3);
      EXPECT_NEAR(shot.vx, -11, 1e-3);
      EXPECT_NEAR(shot.vy, 11, 1e-3);
      EXPECT_EQ(shot.hitsLeft, 2);
    }
  }
  // From the middle post on: a brush stroke over the arena lands only once
  // it is back on the ground.
  ASSERT_EQ(boss->state, kW1WaitMiddle);
  stage->attacks[0] = AttackArea{kAttackBrush, 0, 0, 640, 480, 1, 301};
  SetBossState(boss, kW1LeapLeft);
  Frames(81);
  ResolveBossHits(stage);
  EXPECT_EQ(boss->hp, 1500);
  Frames(20);
  ResolveBossHits(stage);
  EXPECT_EQ(boss->hp, 1199);
  EXPECT_GE(boss->rage, 301);
}

TEST_F(World1Boss, BiteShotIsRemovedTenFramesLaterOnlyIfItWasMade) {
  struct Case {
    int othersInUse;  // projectiles of others, in slots 99 downwards
    int inUseAfterBite, inUseAfterRemoval;
  };
  const Case cases[] = {
      {0, 1, 0},
      {99, 100, 99},    // the bite lands in slot 0, the one slot left
      {100, 100, 100},  // full pool: no bite shot, and slot 0 (someone else's) stays
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = Enter(kW1BiteLeft, kW1WaitRight, 540);
    for (int i = 0; i < c.othersInUse; ++i) stage->projectiles[99 - i].kind = kProjectileArc;
    stage->projectileCursor = 50;
    Frames(91);
    EXPECT_EQ(ProjectilesInUse(), c.inUseAfterBite) << c.othersInUse;
    Frames(10);
    EXPECT_EQ(ProjectilesInUse(), c.inUseAfterRemoval) << c.othersInUse;
    EXPECT_EQ(boss->state, kW1WaitRight);
  }
}

TEST_F(World1Boss, OverdriveChargesThreeTimesOrOnceOnEasyAndEndsOnTheFarPost) {
  struct Case {
    int state;
    int difficulty;
    int charges;
    float endX;
    int endState;
  };
  const Case cases[] = {
      {kBossOverdrive, 1, 3, 100, kW1WaitLeft},
      {kBossOverdrive, 0, 1, 100, kW1WaitLeft},
      {kBossOverdriveMirrored, 2, 3, 540, kW1WaitRight},
      {kBossOverdriveMirrored, 0, 1, 540, kW1WaitRight},
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = Start(c.difficulty);
    boss->rage = static_cast<float>(boss->hp);
    SetBossState(boss, c.state);
    bool mirrored = c.state == kBossOverdriveMirrored;
    for (int frame = 0; frame <= 348; ++frame) {
      Frames(1);
      ASSERT_EQ(boss->rage, 0) << frame;
      if (frame == 0) {
        EXPECT_NEAR(boss->vx, mirrored ? -10 : 10, 1e-4);
      }
      if (frame == (c.difficulty == 0 ? 120 : 60)) {
        EXPECT_EQ(boss->vx, 0);
      }
      bool firstCharge = frame == (c.difficulty == 0 ? 280 : 240);
      if (firstCharge) {
        // The first charge comes back in from the side it ran off to.
        EXPECT_EQ(boss->x, mirrored ? 68 : 572);
        EXPECT_NEAR(boss->vx, mirrored ? 16 : -16, 1e-4);
        EXPECT_EQ(boss->facing, mirrored ? 0 : 1);
      }
    }
    EXPECT_EQ(ShotsOfImage(5), c.charges) << "state " << c.state << " difficulty " << c.difficulty;
    EXPECT_EQ(boss->state, c.endState);
    EXPECT_EQ(boss->x, c.endX);
    EXPECT_EQ(boss->y, 352);
    EXPECT_EQ(boss->vx, 0);
    EXPECT_EQ(boss->angle, 0);
  }
}

TEST_F(World1Boss, RageFillsTheGaugeAndThrowsItIntoOverdrive) {
  // On easy a full gauge takes 7200 frames; damage brings the temper cap down to it.
  Boss* boss = Start(0);
  stage->player.x = 320;
  Frames(1);
  EXPECT_FLOAT_EQ(boss->rage, 1500.0f / 7200);
  EXPECT_TRUE(ApplyBossDamage(boss, 1200, 0) == false);
  EXPECT_EQ(boss->hp, 300);
  EXPECT_FLOAT_EQ(boss->rage, 300);  // 600 gained, cut back to the hit points
  Frames(119);
  EXPECT_EQ(boss->state, kBossOverdrive);
}

// The whole fight in the play scene on the fixture arena.
class World1Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    game = &TheGame();
    stage = &TheStage();
    PrepareStageFixture(game, stage, "boss", 32);
    for (int i = 0; i < kBossSetMaxRoom; ++i) {
      stage->bossImages[0][i] = ImageInfo{100 + i, -1, 128, 96, 40, 0, -50, -40, 50, 40, 0};
    }
  }

  // Runs scene frames until the scene is `scene`; the count, or -1. The
  // menu keys' pressed flags are left as the test sets them.
  int FramesUntilScene(int scene, int limit) { return ::FramesUntilScene(game, scene, limit, PressedKeys::kKept); }
  void Frames(int n) { RunSceneFrames(game, n, PressedKeys::kKept); }

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
};

TEST_F(World1Scenario, SpawnsOnItsStageFightsAndItsFallClearsTheStage) {
  ASSERT_TRUE(EnterStageFromMap(1, 4));
  ASSERT_EQ(stage->boss.active, 1);
  EXPECT_EQ(stage->boss.hp, 1500);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  // The heroine stands near the left wall: on normal the boss dashes at her.
  Frames(120);
  EXPECT_EQ(stage->boss.state, kW1DashLeft);
  Frames(83);
  EXPECT_EQ(stage->boss.state, kW1WaitLeft);
  EXPECT_NEAR(stage->boss.x, 100, 1e-3);

  stage->attacks[0] = AttackArea{kAttackBrush, 0, 0, 640, 480, 2, 301};
  Frames(1);
  EXPECT_EQ(stage->boss.hp, 1199);
  stage->attacks[0] = AttackArea{kAttackBrush, 0, 0, 640, 480, 2, 2000};
  Frames(1);
  EXPECT_EQ(stage->boss.active, 0);
  EXPECT_EQ(stage->bossDefeatShot.active, 1);
  EXPECT_GT(FramesUntilScene(kSceneResults, 300), 0);
}

}  // namespace
