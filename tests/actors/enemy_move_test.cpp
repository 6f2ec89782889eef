// The movement step: knock-back, the fixed fall, tiles and turning, leaving the view.
#include "enemy_fixture.h"

namespace {

// The floor's top is at y 320, so a 32-pixel enemy centred at y 304 stands on it. The walls span x
// 64 to 96 and x 320 to 352, so a centre stays between 112 and 304.
class EnemyMove : public EnemyStage {
 protected:
  // 20 x 15 tiles: a floor on row 10 (top at y = 320), walls at columns 2 and 10 above it.
  void BuildRoom() {
    std::vector<const char*> rows(15, "..#.......#.........");
    rows[10] = "####################";
    for (int i = 11; i < 15; ++i) rows[i] = "....................";
    BuildMap(rows);
  }
  Enemy* Walker(float x, float y, float vx, int mode, int p1) {
    Enemy* e = PlaceEnemy(0, x, y);
    e->vx = vx;
    e->mode = mode;
    e->param[0] = p1;
    // Cull mode 0 never frees the enemy, wherever it goes.
    e->cullMode = 0;
    return e;
  }
};

TEST_F(EnemyMove, KnockedBackWalkerRisesThenFallsAndOnlyThenWalksAgain) {
  BuildRoom();
  Enemy* e = Walker(200, 304, 1, kEnemyModeWalker, 0);  // standing on the floor
  ASSERT_TRUE(MoveEnemy(e, stage));
  ASSERT_EQ(e->y, 304);
  ASSERT_EQ(e->onGround, 1);
  float x0 = e->x;
  e->knockback = kKnockLeft;
  e->knockbackTimer = 0;
  // Pushed up-left 3 a frame; on the 10th frame the push turns into the fall,
  // whose 6 pixels already apply in that frame.
  const float ys[] = {301, 298, 295, 292, 289, 286, 283, 280, 277, 280, 286, 292, 298, 304};
  for (int frame = 1; frame <= 14; ++frame) {
    ASSERT_TRUE(MoveEnemy(e, stage));
    float dx = frame <= 10 ? -3.0f * frame : -30.0f;
    EXPECT_EQ(e->x, x0 + dx) << "frame " << frame;
    EXPECT_EQ(e->y, ys[frame - 1]) << "frame " << frame;
  }
  EXPECT_EQ(e->knockback, kKnockNone);
  EXPECT_EQ(e->onGround, 1);
  MoveEnemy(e, stage);
  // The knock-back left it 30 pixels left. Its own vx of 1 then moves it back one pixel, to x0 −
  // 29.
  EXPECT_EQ(e->x, x0 - 29) << "walks on at its own speed";
  EXPECT_EQ(e->y, 304);
}

TEST_F(EnemyMove, KnockedBackFlierDriftsThenStaysPut) {
  Enemy* e = Walker(100, 100, 1, kEnemyModePatrol, 0);
  e->knockback = kKnockRight;
  // Ten frames of (+3, −3) take it from (100, 100) to (130, 70). After that a patrol enemy in the
  // falling state no longer moves at all.
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(MoveEnemy(e, stage));
  EXPECT_EQ(e->x, 130);
  EXPECT_EQ(e->y, 70);
  EXPECT_EQ(e->knockback, kKnockFalling);
  for (int frame = 0; frame < 20; ++frame) ASSERT_TRUE(MoveEnemy(e, stage));
  EXPECT_EQ(e->x, 130);
  EXPECT_EQ(e->y, 70);
  EXPECT_EQ(e->vx, 1) << "its velocity is kept, just no longer applied";
}

TEST_F(EnemyMove, FallAndTileCollisionDependOnModeAndFirstParameter) {
  struct Case {
    const char* name;
    int mode, p1;
    float y, vy;
    float expectedY;
  } cases[] = {
      {"mode 0 falls 6 a frame", kEnemyModeFixed, 0, 100, 0, 106},
      {"mode 0 lands on the floor", kEnemyModeFixed, 0, 300, 0, 304},
      {"mode 0 p1 2 does not fall", kEnemyModeFixed, 2, 100, 0, 100},
      {"mode 0 p1 2 still stops on tiles", kEnemyModeFixed, 2, 300, 10, 304},
      {"mode 0 p1 3 ignores tiles", kEnemyModeFixed, 3, 300, 10, 310},
      {"walker falls onto the floor", kEnemyModeWalker, 0, 300, 0, 304},
      {"jumper collides", kEnemyModeRoutine, 7, 300, 10, 304},
      {"other routines ignore tiles", kEnemyModeRoutine, 1, 300, 10, 310},
      {"patrol ignores tiles", kEnemyModePatrol, 0, 300, 10, 310},
      {"no mode: no fall", kEnemyModeNone, 0, 100, 0, 100},
  };
  // Each case reuses slot 0 with a fresh placement. Only the y after one step is compared, against
  // the floor top at 320.
  BuildRoom();
  for (const Case& c : cases) {
    Enemy* e = Walker(150, c.y, 0, c.mode, c.p1);
    e->vy = c.vy;
    MoveEnemy(e, stage);
    EXPECT_EQ(e->y, c.expectedY) << c.name;
  }
}

TEST_F(EnemyMove, WalkersTurnAtWallsButRoutinesDoNot) {
  BuildRoom();
  struct Case {
    int mode, p1;
    float x, vx;
    bool turns;
  } cases[] = {
      {kEnemyModeWalker, 0, 300, 2, true},   // into the wall at x = 320, looking right
      {kEnemyModeWalker, 0, 120, -2, true},  // into the wall ending at x = 96, looking left
      {kEnemyModeFixed, 2, 300, 2, true},
      {kEnemyModeRoutine, 7, 300, 2, false},  // stopped by the wall, keeps pushing
  };
  for (const Case& c : cases) {
    Enemy* e = Walker(c.x, 304, c.vx, c.mode, c.p1);
    for (int frame = 0; frame < 20; ++frame) {
      MoveEnemy(e, stage);
      // 304 and 112 are the centre limits set by the walls at 320 and 96 with a 16-pixel
      // half-width.
      EXPECT_LE(e->x, 304) << c.mode;
      EXPECT_GE(e->x, 112) << c.mode;
    }
    // The walker and mode 0 with p1 2 reverse vx at a wall. The jumper kind only stops and keeps
    // its vx. Facing is 0 for rightward vx and 1 otherwise.
    EXPECT_EQ(e->vx == -c.vx, c.turns) << c.mode << " from x " << c.x;
    EXPECT_EQ(e->facing, (e->vx > 0) ? 0 : 1) << c.mode;
  }
}

TEST_F(EnemyMove, LeavingTheViewFreesByCullMode) {
  // Camera at (1000, 2000); the enemy picture is 32 x 32.
  stage->map.cameraX = 1000;
  stage->map.cameraY = 2000;
  struct Case {
    int cullMode;
    float rx, ry;  // relative to the camera
    bool alive;
  } cases[] = {
      {1, -16, 240, true},    {1, -17, 240, false},   {1, 656, 240, true}, {1, 657, 240, false},
      {1, 320, -16, true},    {1, 320, -17, false},   {1, 320, 496, true}, {1, 320, 497, false},
      {2, -176, 240, true},   {2, -177, 240, false},  {2, 816, 240, true}, {2, 817, 240, false},
      {2, 320, -136, true},   {2, 320, -137, false},  {2, 320, 616, true}, {2, 320, 617, false},
      {0, -5000, 9000, true}, {3, 5000, -9000, true},
  };
  for (const Case& c : cases) {
    Enemy* e = Walker(1000 + c.rx, 2000 + c.ry, 0, kEnemyModeNone, 0);
    e->cullMode = c.cullMode;
    EXPECT_EQ(MoveEnemy(e, stage), c.alive) << c.cullMode << " at " << c.rx << ", " << c.ry;
    EXPECT_EQ(e->active, c.alive ? 1 : 0);
  }
}

TEST_F(EnemyMove, StepAgesCountsDownCooldownAndSpins) {
  Enemy* e = Walker(100, 100, 2, kEnemyModeNone, 0);
  e->vy = -1;
  e->ax = 0.5f;
  e->ay = 0.25f;
  e->chargeCooldown = 2;
  e->spin = 0.25f;
  // One step moves by the old velocity to (102, 99) and records that move in step. Only then does
  // it add the acceleration, giving (2.5, −0.75). It also ages by 1, lowers the cooldown by 1 and
  // turns imageAngle by spin.
  MoveEnemy(e, stage);
  EXPECT_EQ(e->age, 1);
  EXPECT_EQ(e->chargeCooldown, 1);
  EXPECT_EQ(e->step[0], 2);
  EXPECT_EQ(e->step[1], -1);
  EXPECT_EQ(e->x, 102);
  EXPECT_EQ(e->y, 99);
  EXPECT_EQ(e->vx, 2.5f) << "acceleration is added after the move";
  EXPECT_EQ(e->vy, -0.75f);
  EXPECT_EQ(e->imageAngle, 0.25f);
  MoveEnemy(e, stage);
  MoveEnemy(e, stage);
  // From 2 the cooldown reaches 0 after two steps and stays there on the third.
  EXPECT_EQ(e->chargeCooldown, 0);
  EXPECT_EQ(e->age, 3);
}

}  // namespace
