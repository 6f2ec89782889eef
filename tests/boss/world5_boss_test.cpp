/*
 * Tests the world-5 bird boss through its states: the two sweeps (0 and 3) along the top and
 * bottom lanes with their fire drops and spouts, the hover (1) with aimed fans, the dives (2 and
 * 5) that pick the next move, and the overdrive with its aimed passes and fire columns. Enter
 * spawns the bird and sets a state so that the next frame is frame 0, PutHeroine moves the target,
 * and Pillar finds a fire column through the beam slot kept in the bird's work array. Looped cases
 * call SetUp first to reset the stage.
 */
#include <cmath>
#include <set>

#include "actors/direction.h"
#include "boss/boss_world5.h"
#include "world45_fixture.h"

namespace {

// Converts degrees to radians for angles checked against the bird's radian values.
constexpr float kRad = 3.141592653589793f / 180.0f;

class World5BossTest : public World45Stage {
 protected:
  Boss* Start(int difficulty = 1) {
    Spawn(5, 4, difficulty);
    return &stage->boss;
  }
  // The bird put into state s at (x, y); the next frame is frame 0 of the state.
  Boss* Enter(int s, float x, float y, int difficulty = 1) {
    Boss* bird = Start(difficulty);
    bird->x = x;
    bird->y = y;
    SetBossState(bird, s);
    return bird;
  }
  void PutHeroine(float x, float y) {
    stage->player.x = x;
    stage->player.y = y;
  }
  const Beam* Pillar(int cell) const {
    int slot = stage->boss.work[cell].i;
    // A slot outside the pool or an inactive beam reads as no column, so a column that has ended
    // gives nullptr.
    return slot >= 0 && slot < kBeamCount && stage->beams[slot].active ? &stage->beams[slot] : nullptr;
  }
};

TEST_F(World5BossTest, SpawnsOnTheRightWithHitPointsByDifficulty) {
  // Difficulty 0 gives 3600 hit points; 1 and 2 give 4500.
  const int hp[] = {3600, 4500, 4500};
  for (int d = 0; d < 3; ++d) {
    Boss* bird = Start(d);
    EXPECT_EQ(bird->hp, hp[d]) << d;
    EXPECT_EQ(bird->maxHp, hp[d]) << d;
    EXPECT_EQ(bird->x, 736);
    EXPECT_EQ(bird->y, 100);
    EXPECT_EQ(bird->state, 0);
    EXPECT_EQ(bird->imageSet, &stage->bossImages[4][0]);
    EXPECT_EQ(bird->routine, World5BossRoutine);
  }
}

TEST_F(World5BossTest, SweepsEnterTopBottomTopAndStopInTheArena) {
  struct Case {
    int state;
    float firstX, secondX, stopX;
    int firstFacing;
  };
  // State 0 enters from the right at x 736, moving left at 8; state 3 enters from the left at -96,
  // moving right. The stops at 538 and 102 lie 218 either side of x 320, and each sweep hands on
  // to the next state (1 or 4).
  const Case cases[] = {{0, 736, -96, 538, 1}, {3, -96, 736, 102, 0}};
  for (const Case& c : cases) {
    Boss* bird = Enter(c.state, 0, 0);
    // Enter's next frame is frame 0, so two frames reach frame 1.
    Frames(2);  // frame 1
    EXPECT_EQ(bird->x, c.firstX) << c.state;
    EXPECT_EQ(bird->y, 100);
    EXPECT_EQ(bird->vx, c.firstFacing == 1 ? -8 : 8);
    EXPECT_EQ(bird->facing, c.firstFacing);
    Frames(90);  // 91: the bottom lane from the other side
    EXPECT_EQ(bird->x, c.secondX) << c.state;
    EXPECT_EQ(bird->y, 350);
    EXPECT_EQ(bird->facing, 1 - c.firstFacing);
    Frames(90);  // 181: the top lane again
    EXPECT_EQ(bird->x, c.firstX) << c.state;
    EXPECT_EQ(bird->y, 100);
    Frames(19);
    EXPECT_EQ(bird->state, c.state);
    Frames(1);  // 201
    // Checked as near rather than equal because the stop comes from slowing down with ax; both vx
    // and ax are cleared by frame 201.
    EXPECT_NEAR(bird->x, c.stopX, 1e-3) << c.state;
    EXPECT_EQ(bird->vx, 0);
    EXPECT_EQ(bird->ax, 0);
    EXPECT_EQ(bird->imageIndex, 1);
    EXPECT_EQ(bird->state, c.state + 1);
  }
}

TEST_F(World5BossTest, SweepsDropFireAndRaiseSpoutsByDifficulty) {
  struct Case {
    int difficulty, drops, spouts;
  };
  // Drops fall from the top lane (y 100, vy 0) and spouts rise from the floor (y 448, vy -15).
  // Difficulty 0 makes 4 of each; 1 and 2 make 8 drops and 9 spouts.
  const Case cases[] = {{0, 4, 4}, {1, 8, 9}, {2, 8, 9}};
  for (const Case& c : cases) {
    SetUp();
    Start(c.difficulty);
    Frames(201);
    int drops = 0, spouts = 0;
    for (const Projectile& p : stage->projectiles) {
      if (p.kind == kProjectileFree) continue;
      EXPECT_EQ(p.image, &stage->bulletImages[40]);
      // Each fire shot spins 4 degrees (0.0698 rad) and falls under ay 0.3.
      EXPECT_FLOAT_EQ(p.spin, 0.06981317f);
      EXPECT_FLOAT_EQ(p.ay, 0.3f);
      if (p.vy == 0 && p.y == 100) ++drops;
      if (p.vy == -15 && p.y == 448) ++spouts;
    }
    EXPECT_EQ(drops, c.drops) << c.difficulty;
    EXPECT_EQ(spouts, c.spouts) << c.difficulty;
    EXPECT_EQ(ShotsOfImage(40), c.drops + c.spouts) << c.difficulty;
  }
}

TEST_F(World5BossTest, HoverFiresAimedFansThenDives) {
  struct Case {
    int difficulty, fans;
  };
  // Each fan is five shots 15 degrees apart, with image 40 in the centre and image 23 for the
  // other four. Difficulty 1 therefore throws 5 centre shots and 20 side shots.
  const Case cases[] = {{0, 2}, {1, 5}};
  for (const Case& c : cases) {
    SetUp();
    Boss* bird = Enter(1, 538, 100, c.difficulty);
    PutHeroine(538, 400);  // straight below: the fan centres on 180 degrees
    Frames(300);
    // The bird still hovers through frame 299; frame 300 starts the dive (state 2).
    EXPECT_EQ(bird->state, 1);
    Frames(1);  // 300
    EXPECT_EQ(bird->state, 2);
    EXPECT_EQ(ShotsOfImage(40), c.fans) << c.difficulty;
    EXPECT_EQ(ShotsOfImage(23), 4 * c.fans) << c.difficulty;
    std::set<int> directions;
    for (const Projectile& p : stage->projectiles) {
      if (p.kind == kProjectileFree) continue;
      int direction = static_cast<int>(std::lround(DirectionDegrees(p.vx, p.vy)));
      directions.insert(direction);
      if (direction == 180) {
        EXPECT_EQ(p.image, &stage->bulletImages[40]);
      }
      // Shots are drawn turned to their own direction.
      EXPECT_NEAR(p.imageAngle, direction * kRad, 1e-4);
    }
    EXPECT_EQ(directions, (std::set<int>{150, 165, 180, 195, 210}));
  }
}

TEST_F(World5BossTest, DiveAimsAtTheHeroineAndPicksTheNextMove) {
  struct Case {
    int state;
    float birdX, heroX;
    bool enraged;
    float angleDegrees;  // drawn angle while diving
    int next;
  };
  const Case cases[] = {
      {2, 538, 538, false, 90, 0},  // straight down, ends right of the middle: sweeps from the right
      {2, 538, 238, false, 45, 3},  // down and to the left, ends left of it: sweeps from the left
      {5, 102, 102, false, -90, 3}, {2, 538, 538, true, 90, kBossOverdrive}, {5, 102, 402, true, -45, kBossOverdrive},
  };
  for (const Case& c : cases) {
    Boss* bird = Enter(c.state, c.birdX, 100);
    PutHeroine(c.heroX, 400);
    // At frame 60 the dive's aim is stored in work[0].f, taken toward the heroine 300 below (400 -
    // 100).
    Frames(61);  // 60
    const float aim = DirectionDegrees(c.heroX - c.birdX, 300);
    EXPECT_FLOAT_EQ(bird->work[0].f, aim);
    EXPECT_NEAR(bird->angle, c.angleDegrees * kRad, 1e-4) << c.state << " " << c.heroX;
    Frames(60);  // 120
    // From frame 120 the bird moves at speed 20 along the aim, with the trail shown.
    EXPECT_NEAR(bird->vx, -20 * std::sin(aim * kRad), 1e-3);
    EXPECT_NEAR(bird->vy, -20 * std::cos(aim * kRad), 1e-3);
    EXPECT_EQ(bird->trailOn, 1);
    // Rage filled at frame 120 is read by the decision at frame 220, which then picks the
    // overdrive instead of a sweep.
    if (c.enraged) bird->rage = static_cast<float>(bird->hp);
    Frames(99);
    EXPECT_EQ(bird->state, c.state);
    Frames(1);  // 220
    EXPECT_EQ(bird->trailOn, 0);
    // At the end of the dive the trail is off and the drawn angle is back to 0.
    EXPECT_EQ(bird->angle, 0);
    EXPECT_EQ(bird->state, c.next) << c.state << " " << c.heroX;
  }
}

TEST_F(World5BossTest, OverdrivePassesComeFromTheSidesTheHeroineChose) {
  struct Case {
    int difficulty;
    float heroX;  // at frame 119
    int state;
    bool fromRight[3];  // passes at frames 120, 240, 360
  };
  // The heroine's x at frame 119 picks the pattern: below 320 the plain overdrive, from 320 up the
  // mirrored one. At difficulty 0 all three passes come from one side; at 1 and 2 they alternate,
  // e.g. 319.9 gives right, left, right.
  const Case cases[] = {
      {0, 100, kBossOverdrive, {true, true, true}},           {0, 400, kBossOverdriveMirrored, {false, false, false}},
      {1, 319.9f, kBossOverdrive, {true, false, true}},       {1, 320, kBossOverdriveMirrored, {false, true, false}},
      {2, 600, kBossOverdriveMirrored, {false, true, false}},
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* bird = Enter(kBossOverdrive, 538, 100, c.difficulty);
    PutHeroine(200, 300);
    Frames(2);  // 1: off along the floor
    // At frame 1 of the overdrive the bird runs along the floor (y 350), leaving the right edge at
    // 8 a frame to the left.
    EXPECT_EQ(bird->x, 736);
    EXPECT_EQ(bird->y, 350);
    EXPECT_EQ(bird->vx, -8);
    Frames(117);
    EXPECT_EQ(bird->state, kBossOverdrive);
    PutHeroine(c.heroX, 300);
    Frames(1);  // 119
    EXPECT_EQ(bird->state, c.state) << c.difficulty << " " << c.heroX;
    EXPECT_EQ(bird->counter, 119);
    for (int pass = 0; pass < 3; ++pass) {
      Frames(pass == 0 ? 1 : 120);
      ASSERT_EQ(bird->counter, 120 * (pass + 1));
      EXPECT_EQ(bird->x, c.fromRight[pass] ? 736 : -96) << c.difficulty << " pass " << pass;
      EXPECT_EQ(bird->facing, c.fromRight[pass] ? 1 : 0);
      EXPECT_GE(bird->y, 120);
      EXPECT_LT(bird->y, 480);
      // Along the line to the heroine, speeding up along it.
      const float dx = c.heroX - bird->x, dy = 300 - bird->y;
      // A normalised cross product near 0 means the velocity lies on the line to the heroine, and
      // a positive dot product means it points toward her. The speed is 4, with an acceleration of
      // 0.2 along the same line.
      EXPECT_NEAR((bird->vx * dy - bird->vy * dx) / (std::hypot(bird->vx, bird->vy) * std::hypot(dx, dy)), 0, 1e-5);
      EXPECT_GT(bird->vx * dx + bird->vy * dy, 0);
      EXPECT_NEAR(std::hypot(bird->vx, bird->vy), 4, 1e-4);
      EXPECT_NEAR(std::hypot(bird->ax, bird->ay), 0.2, 1e-5);
      EXPECT_EQ(bird->trailOn, 1);
      // Rage stays at 0 through every pass.
      EXPECT_EQ(bird->rage, 0);
    }
  }
}

TEST_F(World5BossTest, FireColumnsWidenHoldAndNarrow) {
  Boss* bird = Enter(kBossOverdrive, 538, 100);
  PutHeroine(100, 400);
  // Widths are never negative, so -1 can mark an absent column.
  constexpr float kNone = -1;
  struct Case {
    int frame;
    float a, b;  // hitHalfWidth of each column, kNone when it is not there
  };
  // Once growing, widths change by 0.8375 a frame, e.g. 56.5 at frame 110 to 131.875 at frame 200
  // over 90 frames. They hold at 224 from 310 to 510, then shrink at the same rate until both
  // columns end at 777. At 210 and from 610 to 710 the two columns are about one frame's step
  // apart.
  const Case cases[] = {
      {5, kNone, kNone},         {6, 0, kNone},
      {70, 23, kNone},           {100, 48.125f, kNone},
      {110, 56.5f, 56.5f},       {200, 131.875f, 131.875f},
      {210, 140.25f, 139.4125f}, {310, 224, 224},
      {400, 224, 224},           {510, 224, 224},
      {600, 148.625f, 148.625f}, {610, 140.25366f, 141.0875f},
      {700, 64.875f, 64.875f},   {710, 57.3375f, 56.5f},
      {776, 1.225f, 1.225f},     {777, kNone, kNone},
  };
  // at starts at -1 because Enter's next frame is frame 0, so frame f needs f + 1 frames.
  int at = -1;
  for (const Case& c : cases) {
    Frames(c.frame - at);
    at = c.frame;
    ASSERT_EQ(bird->counter, c.frame);
    const Beam* a = Pillar(1);
    const Beam* b = Pillar(2);
    if (c.a == kNone) {
      EXPECT_EQ(a, nullptr) << c.frame;
    } else if (a != nullptr) {
      EXPECT_NEAR(a->hitHalfWidth, c.a, 1e-3) << c.frame;
    } else {
      ADD_FAILURE() << "column A missing at " << c.frame;
    }
    if (c.b == kNone) {
      EXPECT_EQ(b, nullptr) << c.frame;
    } else if (b != nullptr) {
      EXPECT_NEAR(b->hitHalfWidth, c.b, 1e-3) << c.frame;
    } else {
      ADD_FAILURE() << "column B missing at " << c.frame;
    }
    // Each fresh column starts at the thickness the one before it reached.
    if (c.frame == 6) {
      // Column A starts low at y 1020 with no thickness, thicknessGrowth 2 and image 41. Column B,
      // checked at frame 110, sits at y 980 with image 42.
      EXPECT_EQ(a->y, 1020);
      EXPECT_EQ(a->thickness, 0);
      EXPECT_EQ(a->thicknessGrowth, 2);
      EXPECT_EQ(a->image, &stage->bulletImages[41]);
    }
    if (c.frame == 70) {
      // By frame 70 the growth has reached 4.661; at frame 510 both columns shrink at -4.661.
      EXPECT_FLOAT_EQ(a->thicknessGrowth, 4.661f);
    }
    if (c.frame == 110) {
      EXPECT_EQ(b->y, 980);
      EXPECT_FLOAT_EQ(b->thickness, 314.44f);
      EXPECT_EQ(b->image, &stage->bulletImages[42]);
    }
    if (c.frame == 210) {
      EXPECT_FLOAT_EQ(a->thickness, 780.54f);
    }
    if (c.frame == 310) {
      EXPECT_EQ(a->thicknessGrowth, 0);
      EXPECT_FLOAT_EQ(b->thickness, 1246.642f);
    }
    if (c.frame == 510) {
      EXPECT_FLOAT_EQ(a->thicknessGrowth, -4.661f);
      EXPECT_FLOAT_EQ(b->thicknessGrowth, -4.661f);
    }
    if (c.frame == 710) {
      EXPECT_EQ(b->image, &stage->bulletImages[41]);
    }
  }
  // No beam of any image is left after frame 777. By frame 800 the bird is back in state 0 with
  // its angle reset.
  EXPECT_EQ(CountBeams(stage, kAnyImage), 0);
  Frames(800 - at);
  EXPECT_EQ(bird->state, 0);
  EXPECT_EQ(bird->angle, 0);
}

TEST_F(World5BossTest, FullBeamPoolLeavesOtherBeamsAlone) {
  Boss* bird = Enter(kBossOverdrive, 538, 100);
  // Every slot but the last is filled, leaving one free for the overdrive.
  for (int i = 0; i < kBeamCount - 1; ++i) {
    stage->beams[i] = Beam{};
    stage->beams[i].active = 1;
    stage->beams[i].hitHalfWidth = 7;
    stage->beams[i].image = &stage->bulletImages[0];
  }
  Frames(801);
  EXPECT_EQ(bird->state, 0);
  // Through the whole overdrive, none of the filled beams is freed or resized.
  for (int i = 0; i < kBeamCount - 1; ++i) {
    EXPECT_EQ(stage->beams[i].active, 1) << i;
    EXPECT_EQ(stage->beams[i].hitHalfWidth, 7) << i;
  }
}

}  // namespace
