/*
 * Checks the heroine's side of ResolveCombat and the touch geometry beneath it. The geometry cases
 * call the helpers directly with plain numbers. The rest place shots, beams, tiles, enemies,
 * flags, secrets or the goal on the fixture's stage, run one pass, and read back her life, state,
 * knock-back, gauge and the stage timers. Knock-back states 102 and 103 follow the side the
 * contact came from. A pass that costs her last point is expected to stop before pickups,
 * checkpoints and the goal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "combat_fixture.h"
#include "stage/player_record.h"
#include "stage/tile_map.h"

namespace {

// The result is -1 for no touch; a touch gives 0 or 1 depending on where the rectangle's centre x
// lies relative to cx. Touch is judged by the distance to the nearest point, ends included: from
// (48, 28) the corner (40, 20) is about 11.31 away, so radius 11 misses and 11.4 touches.
TEST(TouchGeometryTest, AreaTouchesCircleByDistanceToTheRectangle) {
  const AttackArea area{1, 0.0f, 0.0f, 40.0f, 20.0f, 1, 50};  // x 0..40, y 0..20
  struct Case {
    float cx, cy, r;
    int expected;
  };
  const Case cases[] = {
      {50, 10, 10, 0},                        // edge reached exactly: centre x 20 is left of cx
      {50.5f, 10, 10, -1}, {-10, 10, 10, 1},  // the rectangle lies to the right
      {20, 10, 0, 0},                         // inside, centre x equal to cx
      {48, 28, 11, -1},                       // corner at distance 8 * sqrt 2
      {48, 28, 11.4f, 0},  {50, 30, 14, -1},  // corner at distance 14.14
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AreaTouchesCircle(&area, c.cx, c.cy, c.r), c.expected) << c.cx << ", " << c.cy << " r " << c.r;
  }
}

// The box x -10..40 is used as is when facing is 1 (90..140) and is mirrored when facing is 0
// (60..110).
TEST(TouchGeometryTest, BodyBoxIsMirroredWhenFacingRight) {
  ImageInfo image{100, -1, 64, 64, 20, 0, -10, -5, 40, 5, 0};
  Boss body{};
  body.x = 100;
  body.y = 100;
  body.image = &image;
  body.facing = 1;  // box x 90..140
  EXPECT_TRUE(BodyOverlapsRect(&body, 130, 90, 150, 110));
  EXPECT_FALSE(BodyOverlapsRect(&body, 60, 90, 89, 110));
  EXPECT_FALSE(BodyOverlapsRect(&body, 140, 90, 150, 110));  // touching edges do not overlap
  body.facing = 0;                                           // box x 60..110
  EXPECT_FALSE(BodyOverlapsRect(&body, 130, 90, 150, 110));
  EXPECT_TRUE(BodyOverlapsRect(&body, 60, 90, 89, 110));
  // With facing 0 the box starts at 60, so radius 10 from x 50 just reaches it and radius 9 does
  // not.
  EXPECT_EQ(BodyTouchesCircle(&body, 50, 100, 10), 1);
  EXPECT_EQ(BodyTouchesCircle(&body, 50, 100, 9), -1);
}

// An all-zero image counts as no box, even for a circle centred on the body.
TEST(TouchGeometryTest, EmptyBodyBoxTouchesNothing) {
  ImageInfo image{};
  Boss body{};
  body.x = 100;
  body.y = 100;
  body.image = &image;
  body.facing = 1;
  EXPECT_EQ(BodyTouchesCircle(&body, 100, 100, 50), -1);
}

// TouchBar returns 0 on touch. The bar reaches 50 each way along its axis and 8 across, ends
// included, with nothing added for her size. At a quarter turn the axis is horizontal, so x 369
// (49 along) touches, while a point 40 off the axis does not.
TEST_F(CombatTest, TouchBarReachesLengthBothWaysAlongItsAxis) {
  // A bar through (320, 100) along the vertical at angle 0, 50 long, 8 across.
  struct Case {
    float x, y;
    float angle;
    bool touched;
  };
  const double quarter = 3.141592653589793 / 2;
  const Case cases[] = {
      {320, 150, 0, true},
      {320, 50, 0, true},
      {320, 151, 0, false},
      {328, 100, 0, true},
      {329, 100, 0, false},
      {369, 100, static_cast<float>(quarter), true},
      {320, 140, static_cast<float>(quarter), false},
  };
  for (const Case& c : cases) {
    hero->x = c.x;
    hero->y = c.y;
    EXPECT_EQ(TouchBar(hero, 320, 100, 50, c.angle, 8) == 0, c.touched) << c.x << ", " << c.y;
  }
}

// Each parry adds 1, then 2, then 3, and 3 after that, and the gauge caps at 10. Four parries give
// 9; five would give 12 and stop at 10. hitCount still counts every parry.
TEST_F(CombatTest, ParriesGainOneTwoThreeThenThreeUpToTen) {
  struct Case {
    int startGauge;
    int shots;
    int gauge;
  };
  const Case cases[] = {{0, 1, 1}, {0, 2, 3}, {0, 3, 6}, {0, 4, 9}, {0, 5, 10}, {5, 3, 10}};
  for (const Case& c : cases) {
    SetUp();
    hero->state = 1;  // dashing
    hero->commandGauge = c.startGauge;
    for (int n = 0; n < c.shots; ++n) Shot(n, kHeroX + 5, kHeroY, &bullet, 1);
    ResolveCombat(stage);
    EXPECT_EQ(hero->commandGauge, c.gauge) << c.startGauge << " + " << c.shots << " parries";
    EXPECT_EQ(hero->hitCount, c.shots);
    EXPECT_EQ(stage->life, 5);
    EXPECT_EQ(stage->projectiles[0].kind, 0);  // vanishes on the hit
  }
}

// Popups sit at her position minus the camera, 70 above her. Without vanishOnHit the shot stays in
// its slot with hitsLeft spent.
TEST_F(CombatTest, ParryShowsTheGainInCyanAboveHer) {
  hero->state = 24;  // dashing down
  stage->map.cameraX = 100;
  stage->map.cameraY = 50;
  Shot(0, kHeroX, kHeroY + 10, &bullet);
  Shot(1, kHeroX, kHeroY - 10, &bullet);
  ResolveCombat(stage);
  EXPECT_STREQ(stage->popups[0].text, "+1");
  EXPECT_STREQ(stage->popups[1].text, "+2");
  EXPECT_EQ(stage->popups[1].colour, 0x00FFFF);
  EXPECT_FLOAT_EQ(stage->popups[0].x, kHeroX - 100);
  EXPECT_FLOAT_EQ(stage->popups[0].y, kHeroY - 50 - 70);
  EXPECT_EQ(stage->projectiles[0].hitsLeft, 0);  // stays, spent
  EXPECT_EQ(stage->projectiles[0].kind, 1);
}

// States 0, 99, 4 and 10 are hurt. A hit costs one point, gives 40 invulnerable frames and
// knock-back at the bullet's weight 3, sets ringTimer from 9999 to 60, clears flag 0, and leaves
// the shot's hitsLeft at 1.
TEST_F(CombatTest, ShotHurtsUnlessSheAttacks) {
  struct Case {
    int state;
    int life;
    int knockState;
  };
  // The shot lies right of her, so a hit pushes her left (103).
  const Case cases[] = {{0, 4, 103}, {99, 4, 103}, {4, 4, 103}, {10, 4, 103},
                        {1, 5, 1},   {2, 5, 2},    {20, 5, 20}, {25, 5, 25}};
  for (const Case& c : cases) {
    SetUp();
    hero->state = c.state;
    hero->ringTimer = 9999;
    Shot(0, kHeroX + 20, kHeroY, &bullet);
    ResolveCombat(stage);
    EXPECT_EQ(stage->life, c.life) << "state " << c.state;
    EXPECT_EQ(hero->state, c.knockState) << "state " << c.state;
    if (c.life == 4) {
      EXPECT_EQ(hero->invulnerable, 40);
      EXPECT_FLOAT_EQ(hero->knockbackSpeed, 3.0f);
      EXPECT_EQ(hero->ringTimer, 60);
      EXPECT_EQ(stage->challengeFlags[0], 0);
      EXPECT_EQ(stage->projectiles[0].hitsLeft, 1);
    }
  }
}

// Only one point is lost, but the second contact, from her left, sets the direction.
TEST_F(CombatTest, SecondContactInAFrameCostsNoSecondLifePoint) {
  Shot(0, kHeroX + 20, kHeroY, &bullet);  // pushes her left
  Shot(1, kHeroX - 20, kHeroY, &bullet);  // pushes her right
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 4);
  EXPECT_EQ(hero->state, 102);  // the later contact still knocks her back
}

TEST_F(CombatTest, InvulnerableOrInactiveHeroineIsNotTouched) {
  Shot(0, kHeroX, kHeroY, &bullet);
  hero->invulnerable = 3;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 5);
  hero->invulnerable = 0;
  hero->active = 0;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 5);
}

TEST_F(CombatTest, ShotsWithoutRadiusOrHitsAreIgnored) {
  ImageInfo harmless = bullet;
  harmless.radius = 0;
  Shot(0, kHeroX, kHeroY, &harmless);
  Shot(1, kHeroX, kHeroY, &bullet)->hitsLeft = 0;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 5);
}

// She stands 90 from the pivot, inside the length of 100 and within 8 across. The image weight 7
// becomes her knock-back speed, and the beam stays active.
TEST_F(CombatTest, BeamHurtsAlongItsWholeLengthBothWays) {
  ImageInfo beamImage = bullet;
  beamImage.weight = 7;
  Beam& beam = stage->beams[2];
  beam.active = 1;
  beam.image = &beamImage;
  beam.x = kHeroX - 5;
  beam.y = kHeroY + 90;  // she is 90 above the pivot; the bar is drawn downwards
  beam.length = 100;
  beam.pivot = 0;
  beam.hitHalfWidth = 8;
  beam.hitsLeft = 1;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 4);
  EXPECT_FLOAT_EQ(hero->knockbackSpeed, 7.0f);
  EXPECT_EQ(hero->state, 102);  // her x is not below the beam's
  EXPECT_EQ(beam.active, 1);
}

// Left-side harm gives 103 and right-side harm gives 102 whatever her facing. Top and bottom
// follow facing: 1 gives 102, 0 gives 103. Contact bits without their harmful bit cost nothing.
TEST_F(CombatTest, HarmfulTilesPushHerAwayFromTheSide) {
  struct Case {
    int bits;
    int facing;
    int state;  // -1: not hurt
  };
  const Case cases[] = {
      {kContactTop | kContactTopHarmful, 1, 102},
      {kContactTop | kContactTopHarmful, 0, 103},
      {kContactBottom | kContactBottomHarmful, 1, 102},
      {kContactLeft | kContactLeftHarmful, 1, 103},
      {kContactRight | kContactRightHarmful, 0, 102},
      {kContactLeftHarmful | kContactRightHarmful, 0, 103},  // only the first case applies
      {kContactTop | kContactLeft | kContactRight | kContactBottom, 0, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    hero->contactBits = c.bits;
    hero->facing = c.facing;
    ResolveCombat(stage);
    if (c.state < 0) {
      EXPECT_EQ(stage->life, 5) << std::hex << c.bits;
      EXPECT_EQ(hero->state, 0);
    } else {
      EXPECT_EQ(stage->life, 4) << std::hex << c.bits;
      EXPECT_EQ(hero->state, c.state) << std::hex << c.bits;
      EXPECT_FLOAT_EQ(hero->knockbackSpeed, 3.0f);
    }
  }
}

// A non-zero invulnerable counter or a running clear timer each skip tile damage.
TEST_F(CombatTest, HarmfulTilesSpareHerWhileInvulnerableOrAfterTheGoal) {
  hero->contactBits = kContactTopHarmful;
  hero->invulnerable = 1;
  ResolveCombat(stage);
  EXPECT_EQ(hero->state, 0);
  hero->invulnerable = 0;
  stage->clearTimer = 3;
  ResolveCombat(stage);
  EXPECT_EQ(hero->state, 0);
  EXPECT_EQ(stage->life, 5);
}

// An ordinary enemy costs one point at its type's weight 4. A deadly one takes 99 at once, which
// drives life to -94, deactivates her and starts missTimer.
TEST_F(CombatTest, EnemyContactCostsOneOrNinetyNine) {
  Enemy& enemy = stage->enemies[7];
  enemy.active = 1;
  enemy.type = &enemyType;
  enemy.x = kHeroX + 20;
  enemy.y = kHeroY;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 4);
  EXPECT_EQ(hero->state, 103);
  EXPECT_FLOAT_EQ(hero->knockbackSpeed, 4.0f);

  SetUp();
  Enemy& hazard = stage->enemies[99];
  hazard.active = 1;
  hazard.type = &enemyType;
  hazard.x = kHeroX;
  hazard.y = kHeroY + 10;
  hazard.deadly = 1;
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 5 - 99);
  EXPECT_EQ(hero->active, 0);
  EXPECT_EQ(stage->missTimer, 1);
}

// dx and dy are her offset from the flag. The window is x -54..-10 and y -32..96, ends included.
// Reaching it sets state 2 and index 3, clears raiseFrames, and copies secretTaken into
// secretKept.
TEST_F(CombatTest, CheckpointWindowLiesLeftOfTheFlag) {
  struct Case {
    float dx, dy;  // her position relative to the flag
    bool reached;
  };
  const Case cases[] = {{-55, 0, false},  {-54, 0, true},    {-10, 0, true},  {-9.5f, 0, false}, {0, 0, false},
                        {-30, -32, true}, {-30, -33, false}, {-30, 96, true}, {-30, 97, false}};
  for (const Case& c : cases) {
    SetUp();
    Checkpoint& flag = stage->checkpoints[3];
    flag.state = 1;
    flag.raiseFrames = 5;
    flag.x = kHeroX - c.dx;
    flag.y = kHeroY - c.dy;
    stage->secretTaken[2] = 1;
    ResolveCombat(stage);
    EXPECT_EQ(flag.state, c.reached ? 2 : 1) << c.dx << ", " << c.dy;
    EXPECT_EQ(stage->checkpointIndex, c.reached ? 3 : -1);
    EXPECT_EQ(stage->secretKept[2], c.reached ? 1 : 0);
    EXPECT_EQ(flag.raiseFrames, c.reached ? 0 : 5);
  }
}

// With the top-left tile at (10, 5) the window spans x 352..416 and y 224..288, ends included.
// Reaching it starts clearTimer at 1 and stops her walking.
TEST_F(CombatTest, GoalWindowAroundTheGate) {
  struct Case {
    float x, y;  // her position; the gate's top-left tile is (10, 5)
    bool reached;
  };
  const Case cases[] = {{352, 224, true},  {416, 288, true},     {351.5f, 250, false}, {416.5f, 250, false},
                        {380, 223, false}, {380, 288.5f, false}, {380, 250, true}};
  for (const Case& c : cases) {
    SetUp();
    stage->map.goalTileX = 10;
    stage->map.goalTileY = 5;
    hero->x = c.x;
    hero->y = c.y;
    hero->walking = 1;
    ResolveCombat(stage);
    EXPECT_EQ(stage->clearTimer, c.reached ? 1 : 0) << c.x << ", " << c.y;
    EXPECT_EQ(hero->walking, c.reached ? 0 : 1);
  }
}

TEST_F(CombatTest, GoalDoesNotRestartARunningClearSequence) {
  stage->map.goalTileX = 9;
  stage->map.goalTileY = 4;
  stage->clearTimer = 40;
  ResolveCombat(stage);
  EXPECT_EQ(stage->clearTimer, 40);
}

// The pick-up distance is below twice the radius of 16, on either side: 31.9 and -20 take the
// secret, exactly 32 does not.
TEST_F(CombatTest, SecretsArePickedUpWithinTwiceTheirRadius) {
  struct Case {
    float dx;
    bool taken;
  };
  const Case cases[] = {{31.9f, true}, {32, false}, {-20, true}};
  for (const Case& c : cases) {
    SetUp();
    Secret& secret = stage->secrets[4];
    secret = Secret{kHeroX + c.dx, kHeroY, 1, &secretImage};
    ResolveCombat(stage);
    EXPECT_EQ(secret.active, c.taken ? 0 : 1) << c.dx;
    EXPECT_EQ(stage->secretTaken[4], c.taken ? 1 : 0);
  }
}

// The shot takes her last point, so the secret under her, the flag 30 to her right and the goal
// are all left unprocessed.
TEST_F(CombatTest, LastLifePointEndsThePassBeforeThePickUps) {
  stage->life = 1;
  stage->secrets[0] = Secret{kHeroX, kHeroY, 1, &secretImage};
  Checkpoint& flag = stage->checkpoints[0];
  flag.state = 1;
  flag.x = kHeroX + 30;
  flag.y = kHeroY;
  stage->map.goalTileX = 8;
  stage->map.goalTileY = 4;
  Shot(0, kHeroX + 5, kHeroY, &bullet);
  ResolveCombat(stage);
  EXPECT_EQ(stage->life, 0);
  EXPECT_EQ(hero->active, 0);
  EXPECT_EQ(stage->missTimer, 1);
  EXPECT_EQ(stage->secrets[0].active, 1);
  EXPECT_EQ(flag.state, 1);
  EXPECT_EQ(stage->clearTimer, 0);

  // The frames of the miss sequence that follow take nothing either, and the
  // sequence is not started again.
  stage->missTimer = 2;
  // With missTimer already at 2, nothing restarts the miss or picks anything up.
  ResolveCombat(stage);
  EXPECT_EQ(stage->missTimer, 2);
  EXPECT_EQ(stage->secrets[0].active, 1);
  EXPECT_EQ(stage->secretTaken[0], 0);
  EXPECT_EQ(flag.state, 1);
  EXPECT_EQ(stage->checkpointIndex, -1);
  EXPECT_EQ(stage->clearTimer, 0);
}

// Flag 0 is always cleared. Flag 1 is also cleared in 1-3, 2-1 and 6-3, flag 2 only in 2-4, and in
// 1-1 both stay set.
TEST_F(CombatTest, LosingTheLastLifeClearsTheStagesOwnConditions) {
  struct Case {
    int world, stage;
    int flag1, flag2;
  };
  const Case cases[] = {{1, 3, 0, 1}, {2, 1, 0, 1}, {6, 3, 0, 1}, {2, 4, 1, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    SetUp();
    stage->world = c.world;
    stage->stage = c.stage;
    stage->life = 1;
    stage->challengeFlags[1] = stage->challengeFlags[2] = 1;
    Shot(0, kHeroX, kHeroY, &bullet);
    ResolveCombat(stage);
    EXPECT_EQ(stage->challengeFlags[0], 0);
    EXPECT_EQ(stage->challengeFlags[1], c.flag1) << c.world << "-" << c.stage;
    EXPECT_EQ(stage->challengeFlags[2], c.flag2) << c.world << "-" << c.stage;
  }
}

}  // namespace
