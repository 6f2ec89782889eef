// Taking enemy slots, the spawners and their parameters.
#include <cmath>
#include <vector>

#include "actors/behaviour.h"
#include "actors/placed_object.h"
#include "enemy_fixture.h"

namespace {

using EnemyPool = EnemyStage;

// One row of the slot-search table: where the cursor starts, which slots already hold an enemy,
// and the slot the next spawn must land in.
struct SlotCase {
  const char* name;
  int cursor;
  std::vector<int> busy;
  int expected;
};

// The rows pin the search order: start at the cursor, or at 0 when it is out of range, step upward
// past busy slots, wrap after 98 back to 0, never hand out 99. With cursor 98 and slots 98, 0 and
// 1 busy, the search wraps, skips 0 and 1 and lands on 2.
TEST_F(EnemyPool, TakesFirstFreeSlotFromCursorAndWrapsBefore99) {
  const SlotCase cases[] = {
      {"empty pool", 0, {}, 0},
      {"skips busy slots", 5, {5, 6}, 7},
      {"free slot behind the cursor is not seen first", 5, {5}, 6},
      {"wraps from 98 to 0", 97, {97, 98}, 0},
      {"slot 99 is never handed out", 98, {98, 0, 1}, 2},
      {"cursor out of range starts at 0", 250, {0}, 1},
  };
  for (const SlotCase& c : cases) {
    SetUp();
    for (int slot : c.busy) PlaceEnemy(slot, 0, 0);
    stage->enemyCursor = c.cursor;
    bool spawned = false;
    int slot = SpawnEnemy(stage, 2, 50, 10, 20, 0, 0, 0, 1, &spawned);
    EXPECT_TRUE(spawned) << c.name;
    EXPECT_EQ(slot, c.expected) << c.name;
    // The cursor is left on the slot just handed out, not on the one after it.
    EXPECT_EQ(stage->enemyCursor, c.expected) << c.name;
    EXPECT_EQ(stage->enemies[slot].type, &stage->enemyTypes[2]) << c.name;
  }
}

TEST_F(EnemyPool, FullPoolFailsEvenWithSlot99FreeAndParamsAreNotApplied) {
  // Fills every spawnable slot while slot 99 stays inactive, so the pool counts as full even
  // though the array still has an unused entry.
  for (int i = 0; i < kEnemySpawnSlots; ++i) PlaceEnemy(i, static_cast<float>(i), 0);
  stage->enemies[0].param[0] = 1234;
  stage->enemyCursor = 40;
  bool spawned = true;
  // Each spawner signals failure by returning 0 and clearing the flag; since 0 is also a valid
  // slot, callers must read the flag, and the checks on slot 0 below show nothing was written into
  // it.
  EXPECT_EQ(SpawnEnemy(stage, 2, 50, 10, 20, 0, 0, 0, 1, &spawned), 0);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(SpawnEnemyAtRest(stage, 2, 50, 10, 20, 0, 1, DefaultBehaviour, &spawned), 0);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(SpawnEnemyWithBehaviour(2, TrailBehaviour, stage, 50, 10, 20, 0, 0, 0, &spawned), 0);
  EXPECT_FALSE(spawned);
  EXPECT_FALSE(stage->enemies[99].active);
  EXPECT_EQ(stage->enemies[0].x, 0);
  EXPECT_EQ(stage->enemies[0].type, &stage->enemyTypes[1]);

  // The placed object's spawn fails the same way and leaves slot 0 alone.
  PlacedObject object{};
  object.x = 100;
  object.y = 100;
  object.state = kPlacedEachSeen;
  object.type = 2;
  object.hp = 10;
  object.mode = kEnemyModeFixed;
  object.spawnedSlot = 17;
  object.param[0] = 5555;
  // Activation records slot 0 and moves the object to rearming even though no enemy was made,
  // while its param 5555 never reaches slot 0.
  ActivatePlacedObject(&object, stage);
  EXPECT_EQ(object.spawnedSlot, 0);
  EXPECT_EQ(object.state, kPlacedRearming);
  EXPECT_EQ(stage->enemies[0].param[0], 1234);
  EXPECT_EQ(ActiveEnemies(), kEnemySpawnSlots);
}

TEST_F(EnemyPool, TypeNumbersOutsideTheTableCreateNothing) {
  for (int type : {-1, kEnemyTypeCount, 1000000}) {
    bool spawned = true;
    EXPECT_EQ(SpawnEnemy(stage, type, 50, 0, 0, 0, 1, 0, 1, &spawned), 0) << type;
    EXPECT_FALSE(spawned) << type;
    EXPECT_EQ(SpawnEnemyAtRest(stage, type, 50, 0, 0, 0, 1, DefaultBehaviour, &spawned), 0) << type;
    EXPECT_EQ(SpawnEnemyWithBehaviour(type, DefaultBehaviour, stage, 50, 0, 0, 0, 0, 0, &spawned), 0) << type;
  }
  EXPECT_EQ(ActiveEnemies(), 0);
}

TEST_F(EnemyPool, InitEnemySetsVelocityFacingAndHitPoints) {
  // Velocity follows vx = -speed·sin(angle) and vy = -speed·cos(angle) in degrees, so 90 points
  // left and 0 points up. Facing is 1 (left) unless the enemy moves right; at speed 0 it comes
  // from the angle alone, left below 180.
  struct Case {
    float speed, angle;
    float vx, vy;
    int facing;
  } cases[] = {
      {0, 0, 0, 0, 1},                       // standing, direction 0: looks left
      {0, 179, 0, 0, 1}, {0, 180, 0, 0, 0},  // standing, direction 180 or more: looks right
      {2, 90, -2, 0, 1},                     // moving left
      {2, 270, 2, 0, 0},                     // moving right
      {3, 0, 0, -3, 1},                      // straight up
      {3, 180, 0, 3, 1},                     // straight down: -3 sin(pi) is a hair below 0, so it looks left
      {0, 270, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Enemy e{};
    // Besides the case values, 70 becomes both hp and maxHp, 90 degrees becomes imageAngle as
    // pi/2, 9 becomes typeValue and 2 the cull mode; shot[0] starts at -1.
    InitEnemy(&e, 70, 5, 6, c.speed, c.angle, 90, &stage->enemyTypes[3], DefaultBehaviour, 9, 2, 0);
    EXPECT_NEAR(e.vx, c.vx, 1e-5) << c.angle;
    EXPECT_NEAR(e.vy, c.vy, 1e-5) << c.angle;
    EXPECT_EQ(e.facing, c.facing) << c.speed << " " << c.angle;
    EXPECT_EQ(e.hp, 70);
    EXPECT_EQ(e.maxHp, 70);
    EXPECT_EQ(e.startAngle, c.angle);
    EXPECT_FLOAT_EQ(e.imageAngle, static_cast<float>(3.141592653589793 / 2));
    EXPECT_EQ(e.shot[0], -1);
    EXPECT_EQ(e.mode, kEnemyModeNone);
    EXPECT_EQ(e.cullMode, 2);
    EXPECT_EQ(e.typeValue, 9);
  }
}

TEST_F(EnemyPool, SpawnersSetSpecialCullModeAndStartClean) {
  stage->enemyTypeValue[26] = 42;
  struct Case {
    int type;
    EnemyBehaviour behaviour;
    bool withBehaviour;
    int special;
    int cullMode;
  } cases[] = {
      {26, nullptr, false, 1, 3}, {29, nullptr, false, 1, 3},      {30, nullptr, false, 1, 3},
      {27, nullptr, false, 0, 3}, {1, TrailBehaviour, true, 1, 1}, {26, SweeperBehaviour, true, 0, 1},
  };
  for (const Case& c : cases) {
    // Slot 0 left dirty by an earlier enemy.
    Enemy* old = &stage->enemies[0];
    // Leftovers are planted so each row proves the spawner zeroes param, scratch, shot, spin and
    // knockback itself instead of relying on a cleared slot.
    old->active = 0;
    old->param[2] = 9;
    old->scratch[4] = 9;
    old->shot[3] = 9;
    old->spin = 1;
    old->knockback = kKnockFalling;
    stage->enemyCursor = 0;
    // In these rows plain SpawnEnemy gives the default behaviour and cull mode 3, the behaviour
    // spawner cull mode 1; special follows the table, so type 26 gets 1 alone but 0 with the
    // sweeper.
    int slot = c.withBehaviour ? SpawnEnemyWithBehaviour(c.type, c.behaviour, stage, 10, 0, 0, 45.9f, 1, 90)
                               : SpawnEnemy(stage, c.type, 10, 0, 0, 45.9f, 1, 90, 3);
    ASSERT_EQ(slot, 0);
    const Enemy& e = stage->enemies[0];
    EXPECT_EQ(e.special, c.special) << c.type;
    EXPECT_EQ(e.cullMode, c.cullMode) << c.type;
    EXPECT_EQ(e.behaviour, c.withBehaviour ? c.behaviour : DefaultBehaviour);
    // 45.9 is cut to 45 before the conversion to radians.
    EXPECT_FLOAT_EQ(e.imageAngle, static_cast<float>(45 * 3.141592653589793 / 180)) << "cut to whole degrees";
    EXPECT_EQ(e.param[2], 0);
    EXPECT_EQ(e.scratch[4], 0);
    EXPECT_EQ(e.shot[3], 0);
    EXPECT_EQ(e.spin, 0);
    EXPECT_EQ(e.knockback, kKnockNone);
  }
  // typeValue is copied from the stage's per-type table: the last row spawned type 26, whose entry
  // was set to 42.
  EXPECT_EQ(stage->enemies[0].typeValue, stage->enemyTypeValue[26]);

  // At rest: no speed, upright picture, the angle kept as the start direction.
  stage->enemies[0].active = 0;
  // Angle 200 is kept as startAngle; facing 0 follows from 200 being 180 or more, as with
  // InitEnemy at speed 0.
  SpawnEnemyAtRest(stage, 29, 10, 0, 0, 200, 2, JumperBehaviour);
  EXPECT_EQ(stage->enemies[0].vx, 0);
  EXPECT_EQ(stage->enemies[0].imageAngle, 0);
  EXPECT_EQ(stage->enemies[0].startAngle, 200);
  EXPECT_EQ(stage->enemies[0].facing, 0);
  EXPECT_EQ(stage->enemies[0].special, 1);
}

// SetEnemyParams writes mode, the five params, the seven shot values and spin, and clears scratch,
// but only in an active slot inside the pool; slot 4 below was never placed, so its 77 survives.
TEST_F(EnemyPool, SetEnemyParamsOnlyTouchesActiveSlots) {
  Enemy* e = PlaceEnemy(3, 0, 0);
  e->scratch[7] = 5;
  SetEnemyParams(3, stage, 99, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 0.5f);
  EXPECT_EQ(e->mode, 99);
  EXPECT_EQ(e->param[0], 1);
  EXPECT_EQ(e->param[4], 5);
  EXPECT_EQ(e->shot[0], 10);
  EXPECT_EQ(e->shot[6], 16);
  EXPECT_EQ(e->scratch[7], 0);
  EXPECT_EQ(e->spin, 0.5f);

  stage->enemies[4].param[0] = 77;
  SetEnemyParams(4, stage, 99, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 0.5f);
  EXPECT_EQ(stage->enemies[4].param[0], 77);
  // Slots outside the pool are ignored.
  SetEnemyParams(-1, stage, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  SetEnemyParams(kEnemyCount, stage, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Truncation toward zero, with values outside int range, NaN and infinity mapped to 0 instead of
// an undefined float-to-int conversion.
TEST(EnemyAngles, WholeDegreesCutsTowardZeroAndSurvivesAbsurdValues) {
  EXPECT_EQ(WholeDegrees(1.9f), 1);
  EXPECT_EQ(WholeDegrees(-1.9f), -1);
  EXPECT_EQ(WholeDegrees(359.99f), 359);
  EXPECT_EQ(WholeDegrees(1e30f), 0);
  EXPECT_EQ(WholeDegrees(-1e30f), 0);
  EXPECT_EQ(WholeDegrees(NAN), 0);
  EXPECT_EQ(WholeDegrees(INFINITY), 0);
}

TEST_F(EnemyPool, VelocityHelpersSetFacing) {
  Enemy* e = PlaceEnemy(0, 0, 0);
  SetVelocityByAngle(e, 2, 270);
  EXPECT_NEAR(e->vx, 2, 1e-5);
  EXPECT_EQ(e->facing, 0);
  // TurnVelocity keeps the speed and replaces the direction: 2 at 270 becomes 2 at 90, so vx goes
  // from 2 to -2 and facing flips to left.
  TurnVelocity(e, 90);
  EXPECT_NEAR(e->vx, -2, 1e-5);
  EXPECT_NEAR(e->vy, 0, 1e-5);
  EXPECT_EQ(e->facing, 1);
  SetVelocityByAngle(e, 0, 0);  // a speed of 0 looks left
  EXPECT_EQ(e->facing, 1);
  TurnVelocity(e, 270);  // still no speed: stays looking left
  EXPECT_EQ(e->facing, 1);
}

}  // namespace
