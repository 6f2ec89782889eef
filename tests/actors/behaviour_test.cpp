// The behaviour routines' schedules, paths and shots, and the stage values
// that would make them divide by zero or never stop.
#include "actors/behaviour.h"

#include <climits>
#include <cmath>
#include <vector>

#include "actors/enemy_pass.h"
#include "actors/placed_object.h"
#include "enemy_fixture.h"
#include "play/stage_frame.h"

namespace {

// Each test in this fixture calls one behaviour routine by hand on an enemy it places. The rest of
// the frame update is skipped unless a test calls UpdateEnemies or UpdateActors. Each check then
// reads only the enemy's velocity and fields and the shared projectile pool.
class Behaviour : public EnemyStage {
 protected:
  // Every call reuses enemy slot 0, so a second Routine in one test re-initialises the enemy an
  // earlier pointer still refers to. Only the first params.size() entries of param are written.
  Enemy* Routine(EnemyBehaviour behaviour, std::vector<int> params, float x = 300, float y = 200) {
    Enemy* e = PlaceEnemy(0, x, y);
    e->behaviour = behaviour;
    e->mode = kEnemyModeRoutine;
    for (size_t i = 0; i < params.size(); ++i) e->param[i] = params[i];
    return e;
  }
  // Runs the routine alone at the given age, the heroine at (px, py).
  void RunAt(Enemy* e, int age, float px = 0, float py = 0) {
    // The age is written, not advanced, so a routine keyed on age can be probed at any frame
    // without running the frames before it.
    e->age = age;
    // The heroine's position goes in through the context, not through stage->player, so these
    // calls ignore wherever the fixture put her.
    BehaviourContext ctx{stage, e, 1, px, py};
    e->behaviour(&ctx);
  }
  // Collects every slot that is not free, whichever enemy fired it, in pool order.
  std::vector<const Projectile*> Shots() const {
    std::vector<const Projectile*> shots;
    for (const Projectile& p : stage->projectiles)
      if (p.kind != kProjectileFree) shots.push_back(&p);
    return shots;
  }
  void ClearShots() {
    // Every slot is reset and the allocation cursor goes back to 0, so the next shots are made in
    // an empty pool.
    for (Projectile& p : stage->projectiles) p = Projectile{};
    stage->projectileCursor = 0;
  }
  // Checks speed v along a degrees as (-v sin a, -v cos a). For example 150 degrees at speed 2
  // gives vx = -1 and vy ≈ 1.732, which is left and down on screen.
  static void ExpectHeading(const Projectile* p, float speed, float degrees, const char* what) {
    double a = degrees * 3.141592653589793 / 180;
    EXPECT_NEAR(p->vx, -speed * std::sin(a), 1e-4) << what << " at " << degrees;
    EXPECT_NEAR(p->vy, -speed * std::cos(a), 1e-4) << what << " at " << degrees;
  }
};

// Ages 1 to 120 give vx -2 and ages 120 to 239 give +2, because 120 % 240 = 120. Age 240 gives 0
// again, so vx goes back to -2. Shots come only on multiples of 30, so 480 frames make 16 volleys
// of 3.
TEST_F(Behaviour, SweeperTurnsAt120And240AndFiresAThreeWaySpreadEvery30) {
  Enemy* e = Routine(SweeperBehaviour, {1});
  int volleys = 0;
  for (int age = 1; age <= 480; ++age) {
    size_t before = Shots().size();
    RunAt(e, age);
    float expected = (age % 240 >= 120) ? 2.0f : -2.0f;
    ASSERT_EQ(e->vx, expected) << "age " << age;
    ASSERT_EQ(e->vy, 0);
    size_t fired = Shots().size() - before;
    ASSERT_EQ(fired, age % 30 == 0 ? 3u : 0u) << "age " << age;
    // The headings are checked once, on the first volley at age 30, while the pool still holds
    // just those three shots.
    if (fired && volleys++ == 0) {
      auto shots = Shots();
      ExpectHeading(shots[0], 2, 150, "sweeper");
      ExpectHeading(shots[1], 2, 180, "sweeper");
      ExpectHeading(shots[2], 2, 210, "sweeper");
      EXPECT_NEAR(shots[0]->imageAngle, 150 * 3.141592653589793 / 180, 1e-5);
    }
    if (Shots().size() > 90) ClearShots();
  }
}

// Tiles are 32 pixels here. That makes a 64-pixel side of 32 frames and a 32-pixel side of 16
// frames at 2 a frame. One round is therefore 2 × (32 + 16) = 96 frames, and afterTurn[3] equals
// start.
TEST_F(Behaviour, RectanglePathTurnsAfter16_48_64And96Frames) {
  // p3 = 2 tiles wide, p4 = 1 tile high, 2 pixels a frame: sides of 16 and 32 frames.
  struct Case {
    int p2;
    float start[2];
    float afterTurn[4][2];  // after k = 16, 48, 64, 96
  } cases[] = {
      {7, {0, 2}, {{2, 0}, {0, -2}, {-2, 0}, {0, 2}}},
      {8, {2, 0}, {{0, -2}, {-2, 0}, {0, 2}, {2, 0}}},
      {9, {0, -2}, {{-2, 0}, {0, 2}, {2, 0}, {0, -2}}},
      {10, {-2, 0}, {{0, 2}, {2, 0}, {0, -2}, {-2, 0}}},
  };
  for (const Case& c : cases) {
    // 7 and 9 run the short side first (k = 16, 48, 64), 8 and 10 the long one (32, 48, 80).
    const int turns[4] = {c.p2 % 2 ? 16 : 32, 48, c.p2 % 2 ? 64 : 80, 96};
    Enemy* e = Routine(PathBehaviour, {4, c.p2, 2, 1, 200});
    // The path routine leaves the velocity alone for ages 1 to 9 and sets the first side's heading
    // at age 10.
    for (int age = 1; age < 10; ++age) RunAt(e, age);
    EXPECT_EQ(e->vx, 0) << "nothing before age 10";
    RunAt(e, 10);
    EXPECT_NEAR(e->vx, c.start[0], 1e-5) << c.p2;
    EXPECT_NEAR(e->vy, c.start[1], 1e-5) << c.p2;
    int next = 0;
    for (int k = 1; k <= 96; ++k) {
      float vx = e->vx, vy = e->vy;
      RunAt(e, 10 + k);
      // Between the listed turns the velocity must stay bit-for-bit unchanged, so a turn one frame
      // early or late fails the exact comparison.
      if (next < 4 && k == turns[next]) {
        EXPECT_NEAR(e->vx, c.afterTurn[next][0], 1e-4) << c.p2 << " k " << k;
        EXPECT_NEAR(e->vy, c.afterTurn[next][1], 1e-4) << c.p2 << " k " << k;
        ++next;
      } else {
        ASSERT_TRUE(e->vx == vx && e->vy == vy) << c.p2 << " turned at k " << k;
      }
    }
  }
}

// With {4, 1} the first side runs at 315 degrees. Age 40 is 30 frames in and heads 45 degrees. Age
// 130 is 120 frames in and is back at 315. Ages are skipped between calls, so the heading must
// follow from the age alone.
TEST_F(Behaviour, DiamondAndParallelogramPaths) {
  Enemy* diamond = Routine(PathBehaviour, {4, 1});
  RunAt(diamond, 10);
  EXPECT_NEAR(diamond->vx, 3.2000f, 1e-3);  // 4.5255 along 315 degrees
  EXPECT_NEAR(diamond->vy, -3.2000f, 1e-3);
  RunAt(diamond, 40);
  EXPECT_NEAR(diamond->vx, -3.2000f, 1e-3);
  EXPECT_NEAR(diamond->vy, -3.2000f, 1e-3);
  RunAt(diamond, 130);  // the next round starts again at 315
  EXPECT_NEAR(diamond->vx, 3.2000f, 1e-3);

  // With {4, 3, 4} the turns fall at 64, 352, 416 and 704 frames. That alternates a 64-frame side
  // with a 288-frame side, and the directions go round from up-left to up-right, down-right and
  // down-left.
  Enemy* slant = Routine(PathBehaviour, {4, 3, 4});  // L = 64
  RunAt(slant, 10);
  EXPECT_EQ(slant->vx, -2);
  EXPECT_EQ(slant->vy, -2);
  const struct {
    int k;
    float vx, vy;
  } turns[] = {{64, 2, -2}, {352, 2, 2}, {416, -2, 2}, {704, -2, -2}};
  for (const auto& t : turns) {
    RunAt(slant, 10 + t.k);
    EXPECT_NEAR(slant->vx, t.vx, 1e-4) << t.k;
    EXPECT_NEAR(slant->vy, t.vy, 1e-4) << t.k;
  }
}

// Each case runs 300 frames and must leave the enemy still. For p2 3 and 10 the values are not
// checked; those cases only have to return every frame.
TEST_F(Behaviour, InvalidPathsStayPut) {
  const std::vector<int> cases[] = {
      {4, 7, 2, 1, 0},               // p5 = 0: no speed to divide by
      {4, 8, 1, -1, 100},            // a round of 0 frames
      {4, 9, 1, 1, 100000},          // sides shorter than a frame: round of 0 frames
      {4, 3, INT_MAX, 0, 0},         // slanted side too long for an int
      {4, 10, INT_MAX, INT_MAX, 1},  // a round too long for an int
      {4, 11},                       // no such path
  };
  for (const auto& params : cases) {
    Enemy* e = Routine(PathBehaviour, params);
    for (int age = 1; age <= 300; ++age) RunAt(e, age);
    bool movesOnlyIfValid = params[1] == 3 || params[1] == 10;
    if (!movesOnlyIfValid) {
      EXPECT_EQ(e->vx, 0) << params[1];
      EXPECT_EQ(e->vy, 0) << params[1];
    }
  }
}

// In shot[], entry 0 picks the pattern (1 along travel, 2 aimed, 3 fan) and 1 is the bullet image.
// Entry 4 is the period, and a fan runs from entry 3 to entry 5 by entry 6. Some counts: 0..90 by
// 30 fires 0, 30, 60 and 90, which is 4 shots. Step 0 gives 91 shots over 0..90. A step of -5 over
// 0..9 gives 10, the same as step 1. INT_MAX-1 by 7 fires once without wrapping past the end.
TEST_F(Behaviour, DefaultShootingPatterns) {
  struct Case {
    const char* name;
    int shot[7];
    int age;
    int fired;
  } cases[] = {
      {"fan with start = end fires once", {3, 2, 100, 30, 60, 30, 10}, 60, 1},
      {"fan 0..90 by 30", {3, 2, 100, 0, 60, 90, 30}, 60, 4},
      {"fan with start past end fires nothing", {3, 2, 100, 90, 60, 0, 30}, 60, 0},
      {"fan step 0 is taken as 1", {3, 2, 100, 0, 60, 90, 0}, 60, 91},
      {"fan with a negative step", {3, 2, 100, 0, 60, 9, -5}, 60, 10},
      {"fan wider than the pool stops when it is full", {3, 2, 100, INT_MIN, 60, INT_MAX, 1}, 60, 100},
      {"fan end at the int limit", {3, 2, 100, INT_MAX - 1, 60, INT_MAX, 7}, 60, 1},
      {"single aimed shot", {2, 2, 100, 45, 60, 0, 0}, 60, 1},
      {"direction of travel", {1, 2, 100, 0, 60, 0, 0}, 120, 1},
      {"not on the period", {1, 2, 100, 0, 60, 0, 0}, 61, 0},
      {"period 0", {1, 2, 100, 0, 0, 0, 0}, 60, 0},
      {"negative period", {1, 2, 100, 0, -60, 0, 0}, 60, 0},
      {"bullet image below the table", {1, -1, 100, 0, 60, 0, 0}, 60, 0},
      {"bullet image past the table", {1, kBulletImageCount, 100, 0, 60, 0, 0}, 60, 0},
      {"no pattern", {-1, 2, 100, 0, 60, 0, 0}, 60, 0},
      {"unknown pattern", {7, 2, 100, 0, 60, 0, 0}, 60, 0},
  };
  for (const Case& c : cases) {
    // The stage is cleared again for each case, so shots from earlier cases do not add to the
    // count.
    SetUp();
    Enemy* e = Routine(DefaultBehaviour, {});
    e->mode = kEnemyModeFixed;
    for (int i = 0; i < 7; ++i) e->shot[i] = c.shot[i];
    RunAt(e, c.age);
    EXPECT_EQ(static_cast<int>(Shots().size()), c.fired) << c.name;
  }
}

// With the heroine 100 pixels straight left, the aimed shot heads 90 degrees, which is (-3, 0).
// Its speed of 3 comes from shot[2] = 300, and its image is bulletImages[5] from shot[1]. The
// period of 10 lets the shots at ages 10, 20, 30 and 40 each fire.
TEST_F(Behaviour, DefaultShotDirections) {
  Enemy* e = Routine(DefaultBehaviour, {});
  e->mode = kEnemyModeFixed;
  int aimed[7] = {2, 5, 300, 666, 10, 0, 0};
  for (int i = 0; i < 7; ++i) e->shot[i] = aimed[i];
  RunAt(e, 10, e->x - 100, e->y);  // the heroine straight to the left
  ASSERT_EQ(Shots().size(), 1u);
  ExpectHeading(Shots()[0], 3, 90, "aimed");
  EXPECT_EQ(Shots()[0]->image, &stage->bulletImages[5]);

  ClearShots();
  // Standing with vx and vy at 0, it fires along startAngle 200. Once vx is 1 the travel direction
  // is 270, which is right.
  e->shot[0] = 1;  // along the travel, or the start direction while standing
  e->startAngle = 200;
  RunAt(e, 20);
  ExpectHeading(Shots()[0], 3, 200, "standing");
  ClearShots();
  e->vx = 1;
  RunAt(e, 30);
  ExpectHeading(Shots()[0], 3, 270, "moving right");

  ClearShots();
  // A fan from 170 to 190 by 10 makes shots at 170, 180 and 190. shot[2] = 100 gives speed 1.
  int fan[7] = {3, 5, 100, 170, 10, 190, 10};
  for (int i = 0; i < 7; ++i) e->shot[i] = fan[i];
  RunAt(e, 40);
  ASSERT_EQ(Shots().size(), 3u);
  ExpectHeading(Shots()[2], 1, 190, "fan");
}

// The placed object spawns its enemy on the first UpdateActors, 10 pixels left of A, so it first
// heads right at speed 1. scratch[0] holds the current leg. Leg 0 heads for A and leg 1 heads for
// B, and each leg change must happen within 1 pixel of that end. Reaching A takes about 10 frames
// and each 20-pixel leg about 20, so flips land near frames 10, 30, 50 and 70, giving 4 by frame
// 80.
TEST_F(Behaviour, PatrolShuttlesBetweenItsTwoPoints) {
  PlacedObject* o = &stage->placedObjects[stage->placedObjectCount++];
  o->x = 100;
  o->y = 100;
  o->state = kPlacedOnceAtOnce;
  o->type = 1;
  o->hp = 10;
  o->mode = kEnemyModePatrol;
  const int p[5] = {110, 100, 110, 120, 100};  // A = (110, 100), B = (110, 120), speed 1
  for (int i = 0; i < 5; ++i) o->param[i] = p[i];
  UpdateActors(stage);  // frame 1
  Enemy* e = &stage->enemies[o->spawnedSlot];
  ASSERT_EQ(e->vx, 1);
  // Each time it comes within 1 pixel of the end it heads for, it turns to the other one.
  int flips = 0;
  for (int frame = 2; frame <= 80; ++frame) {
    int leg = e->scratch[0];
    UpdateEnemies(stage);
    if (e->scratch[0] == leg) continue;
    ++flips;
    float ex = 110, ey = leg == 0 ? 100 : 120;
    EXPECT_LE(std::hypot(e->x - ex, e->y - ey), 1.0f) << "frame " << frame;
    EXPECT_NEAR(e->vy, leg == 0 ? 1 : -1, 0.01) << "frame " << frame;
  }
  EXPECT_EQ(flips, 4);
}

// The floor is row 10, with its top at y 320, so the 32-pixel enemy at y 304 stands on it. Angle
// 270 at speed 1 starts it right. It paces between x 80 and 120, and those bounds must be hit
// exactly, never passed. It turns about every 40 frames, so 150 frames give at least 3 turns.
TEST_F(Behaviour, WalkerPacesBetweenTwoXPositions) {
  std::vector<const char*> rows(15, "....................");
  rows[10] = "####################";
  BuildMap(rows);
  Enemy* e = PlaceEnemy(0, 100, 304, 1, 270);
  e->behaviour = DefaultBehaviour;
  SetEnemyParams(0, stage, kEnemyModeWalker, 120, 0, 80, 0, 100, -1, 0, 0, 0, 0, 0, 0, 0);
  float lowest = 1000, highest = -1000;
  int turns = 0;
  for (int frame = 0; frame < 150; ++frame) {
    float vx = e->vx;
    UpdateEnemies(stage);
    // A turn is counted each time the sign of vx changes across one update.
    turns += (vx > 0) != (e->vx > 0);
    lowest = std::fmin(lowest, e->x);
    highest = std::fmax(highest, e->x);
    ASSERT_EQ(e->y, 304);
  }
  EXPECT_EQ(highest, 120);
  EXPECT_EQ(lowest, 80);
  EXPECT_GE(turns, 3);
}

// Each routine fires a burst only for certain p2 and age pairs. Sprinkler p2 1 fires 2 at age 100
// and none at 50. p2 3 fires nothing at 90 and 7 at 180. p2 4 starts its burst at 120 degrees. The
// ring shooter's last shot is drawn at 300 degrees, the sixth of six shots 60 degrees apart.
TEST_F(Behaviour, SprinklerAndRingShooterBursts) {
  struct Case {
    EnemyBehaviour routine;
    int p2;
    int age;
    int fired;
    float firstDirection;
  } cases[] = {
      {SprinklerBehaviour, 1, 100, 2, 0},   {SprinklerBehaviour, 1, 50, 0, 0},    {SprinklerBehaviour, 2, 90, 7, 0},
      {SprinklerBehaviour, 3, 90, 0, 0},    {SprinklerBehaviour, 3, 180, 7, 0},   {SprinklerBehaviour, 4, 180, 7, 120},
      {SprinklerBehaviour, 5, 100, 2, 0},   {SprinklerBehaviour, 6, 100, 0, 0},   {RingShooterBehaviour, 1, 180, 6, 0},
      {RingShooterBehaviour, 1, 120, 0, 0}, {RingShooterBehaviour, 2, 120, 6, 0}, {RingShooterBehaviour, 3, 360, 0, 0},
  };
  for (const Case& c : cases) {
    // The stage is cleared for each case, so the pool holds only that case's burst.
    SetUp();
    Enemy* e = Routine(c.routine, {2, c.p2});
    RunAt(e, c.age);
    auto shots = Shots();
    ASSERT_EQ(static_cast<int>(shots.size()), c.fired) << c.p2 << " at " << c.age;
    if (c.fired == 0) continue;
    ExpectHeading(shots[0], 2, c.firstDirection, "first shot");
    if (c.routine == SprinklerBehaviour) {
      EXPECT_EQ(shots[0]->image, &stage->bulletImages[37]);
      EXPECT_EQ(shots.back()->imageAngle, 0) << "sprinkler shots stay upright";
    } else {
      EXPECT_EQ(shots[0]->image, &stage->bulletImages[15]);
      EXPECT_NEAR(shots.back()->imageAngle, 300 * 3.141592653589793 / 180, 1e-5);
    }
  }
  // p2 5 also sets facing 0 (right) at age 1, besides its shots at age 100.
  Enemy* e = Routine(SprinklerBehaviour, {2, 5});
  RunAt(e, 1);
  EXPECT_EQ(e->facing, 0) << "p2 5 turns to look right at age 1";
}

// Drops (kinds 1 and 3) fall at 3 with no acceleration. They first fire at ages 90 and 180, and
// not one frame earlier. Lobs use ay 0.1 and vy = -p5/100 in this table: 400 gives -4 and 250
// gives -2.5. Their vx depends on the kind: 4 gives 3, 7 gives -3, 8 gives 4.5 and 9 gives -4.5.
// Spin is 6 degrees in radians for drops and 4 for lobs. Only kind 5 clears vanishOnHit.
TEST_F(Behaviour, MortarDropsAndLobs) {
  struct Case {
    int p2, p3, p4, p5;
    int lastAge;
    int fired;
    float vx, vy;  // of the last shot
    float spin;
    int vanishOnHit;
  } cases[] = {
      {1, 0, 0, 0, 90, 1, 0, 3, 0.10471976f, 1},
      {1, 0, 0, 0, 89, 0, 0, 0, 0, 0},
      {3, 0, 0, 0, 180, 1, 0, 3, 0.10471976f, 1},
      {3, 0, 0, 0, 179, 0, 0, 0, 0, 0},
      {2, 60, 5, 400, 65, 2, 0, -4, 0.06981317f, 1},
      {4, 60, 5, 400, 65, 2, 3, -4, 0.06981317f, 1},
      {7, 60, 5, 400, 65, 2, -3, -4, 0.06981317f, 1},
      {8, 60, 5, 400, 65, 2, 4.5f, -4, 0.06981317f, 1},
      {9, 60, 5, 400, 65, 2, -4.5f, -4, 0.06981317f, 1},
      {5, 60, 5, 250, 60, 3, 0, -2.5f, 0.06981317f, 0},
      {2, 0, 0, 400, 200, 0, 0, 0, 0, 0},    // period 0
      {2, -60, 5, 400, 200, 0, 0, 0, 0, 0},  // negative period
      {6, 60, 5, 400, 200, 0, 0, 0, 0, 0},   // no such kind
  };
  for (const Case& c : cases) {
    SetUp();
    Enemy* e = Routine(MortarBehaviour, {6, c.p2, c.p3, c.p4, c.p5});
    for (int age = 1; age <= c.lastAge; ++age) RunAt(e, age);
    auto shots = Shots();
    ASSERT_EQ(static_cast<int>(shots.size()), c.fired) << c.p2 << " until " << c.lastAge;
    if (c.fired == 0) continue;
    const Projectile* p = shots.back();
    EXPECT_EQ(p->image, &stage->bulletImages[40]);
    EXPECT_NEAR(p->vx, c.vx, 1e-5) << c.p2;
    EXPECT_NEAR(p->vy, c.vy, 1e-5) << c.p2;
    EXPECT_EQ(p->spin, c.spin) << c.p2;
    EXPECT_EQ(p->vanishOnHit, c.vanishOnHit) << c.p2;
    EXPECT_EQ(p->ay, c.p2 == 1 || c.p2 == 3 ? 0.0f : 0.1f) << c.p2;
  }
}

// Every slot is busy with kind speed, so neither mortar can make a shot. A failed spawn hands back
// slot 0, and the routine must not write spin into that slot.
TEST_F(Behaviour, MortarSpinsOnlyTheShotItMade) {
  for (Projectile& p : stage->projectiles) {
    p.kind = kProjectileSpeed;
    p.image = &stage->bulletImages[1];
  }
  // A full pool: nothing is made and slot 0, returned for the failure, keeps its spin.
  Enemy* lobber = Routine(MortarBehaviour, {6, 2, 10, 0, 400});
  RunAt(lobber, 10);
  Enemy* dropper = Routine(MortarBehaviour, {6, 1});
  RunAt(dropper, 90);
  EXPECT_EQ(stage->projectiles[0].spin, 0);

  // Slot 0 busy, room behind it: the new shot spins, slot 0 does not.
  for (int i = 1; i < kProjectileCount; ++i) stage->projectiles[i] = Projectile{};
  // With slots 1 and up free, the new shot lands in slot 1 and only it gets the 6-degree spin.
  RunAt(dropper, 180);
  EXPECT_EQ(stage->projectiles[0].spin, 0);
  EXPECT_EQ(stage->projectiles[1].spin, 0.10471976f);
}

// The floor is on row 10, so enemies placed at y 304 stand on it.
class Jumper : public Behaviour {
 protected:
  void SetUp() override {
    Behaviour::SetUp();
    std::vector<const char*> rows(15, "....................");
    rows[10] = "####################";
    BuildMap(rows);
  }
};

TEST_F(Jumper, JumpsAtTheHeroineAndLandsNearWhereSheStood) {
  Enemy* e = Routine(JumperBehaviour, {7, 1, 60, 64, 0}, 200, 304);
  stage->player.x = 300;
  stage->player.y = 304;
  for (int frame = 1; frame < 60; ++frame) UpdateEnemies(stage);
  EXPECT_EQ(e->vy, 0) << "waits for its period";
  UpdateEnemies(stage);
  ASSERT_EQ(e->param[4], 1);
  EXPECT_NEAR(e->vy, -7.7539f, 1e-3);
  EXPECT_NEAR(e->vx, 100 / 31.0156f, 1e-3);
  EXPECT_EQ(e->facing, 0);
  int airborne = 0;
  while (e->param[4] == 1 && airborne < 100) {
    UpdateEnemies(stage);
    ++airborne;
  }
  EXPECT_GE(airborne, 30);
  EXPECT_LE(airborne, 34);
  EXPECT_NEAR(e->x, 300, 8);
  EXPECT_EQ(e->y, 304);
  EXPECT_EQ(e->vx, 0);
  EXPECT_EQ(e->ay, 0);
}

// A period of 0 or less, a height of 0 or less, or a kind other than 1 keeps it grounded through
// 130 frames. That covers two periods of a valid jumper.
TEST_F(Jumper, InvalidJumpersStayOnTheGround) {
  const std::vector<int> cases[] = {
      {7, 1, 0, 64, 0},                       // no waiting period
      {7, 1, -5, 64, 0},  {7, 1, 60, 0, 0},   // no height
      {7, 1, 60, -64, 0}, {7, 2, 60, 64, 0},  // not a jumper kind
  };
  for (const auto& params : cases) {
    // Jumper::SetUp clears the stage and also rebuilds the floor for each case.
    SetUp();
    Enemy* e = Routine(JumperBehaviour, params, 200, 304);
    for (int frame = 0; frame < 130; ++frame) UpdateEnemies(stage);
    EXPECT_EQ(e->param[4], 0) << params[2] << " " << params[3];
    EXPECT_EQ(e->vx, 0);
    EXPECT_EQ(e->y, 304);
  }
}

// Standing at 700, it moves at 2 toward her when she is 100 pixels away on its own level. It stays
// put when she is 10, 300 or 700 pixels away, or at y 300. Phase param[1] stays 1 in every case.
TEST_F(Behaviour, FloorGuardFollowsTheHeroineAndDropsToTheLowerFloor) {
  struct Walk {
    float px, py, ex;
    float vx;
  } walks[] = {
      {600, 200, 700, -2}, {800, 200, 700, 2}, {710, 200, 700, 0},
      {600, 300, 700, 0},  {400, 200, 700, 0}, {1400, 200, 700, 0},
  };
  for (const Walk& w : walks) {
    Enemy* e = Routine(FloorGuardBehaviour, {5, 1}, w.ex, 200);
    RunAt(e, 1, w.px, w.py);
    EXPECT_EQ(e->vx, w.vx) << w.px << ", " << w.py;
    EXPECT_EQ(e->param[1], 1);
  }

  // The heroine on the middle landing calls the guard to x = 512; there it
  // goes down to y = 336 and follows her on the lower floor.
  Enemy* e = Routine(FloorGuardBehaviour, {5, 1}, 500, 296);
  stage->player.x = 500;
  stage->player.y = 240;
  UpdateEnemies(stage);
  EXPECT_EQ(e->param[1], 2);
  EXPECT_EQ(e->vx, 2);
  for (int frame = 0; frame < 6; ++frame) UpdateEnemies(stage);
  EXPECT_EQ(e->x, 512);
  EXPECT_EQ(e->param[1], 3);
  EXPECT_EQ(e->vy, 2.5f);
  for (int frame = 0; frame < 16; ++frame) UpdateEnemies(stage);
  EXPECT_EQ(e->y, 336);
  EXPECT_EQ(e->param[1], 4);
  stage->player.x = 900;
  stage->player.y = 300;
  UpdateEnemies(stage);
  EXPECT_EQ(e->vx, 2);
  EXPECT_EQ(e->vy, 0);

  // Starting at an odd x it never meets 512 exactly and walks on in phase 2.
  Enemy* odd = Routine(FloorGuardBehaviour, {5, 1}, 501, 296);
  stage->player.x = 500;
  stage->player.y = 240;
  for (int frame = 0; frame < 20; ++frame) UpdateEnemies(stage);
  EXPECT_EQ(odd->param[1], 2);
  EXPECT_EQ(odd->x, 539);
}

// A particle appears only on ages divisible by 5, counted as the change in active particles after
// each call.
TEST_F(Behaviour, TrailLeavesAnImageEveryFiveFrames) {
  Enemy* e = Routine(TrailBehaviour, {});
  int spawned = 0;
  for (int age = 1; age <= 20; ++age) {
    RunAt(e, age);
    int now = 0;
    for (const Particle& p : stage->particles) now += p.active ? 1 : 0;
    EXPECT_EQ(now - spawned, age % 5 == 0 ? 1 : 0) << age;
    spawned = now;
  }
  EXPECT_EQ(stage->particles[0].image, &stage->effectImages[37]);
}

}  // namespace
