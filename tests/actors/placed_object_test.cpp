// Placed objects: the on-screen test, activation by mode and state, re-arming,
// and stage data that asks for the impossible.
#include "actors/placed_object.h"

#include <climits>
#include <cmath>

#include "actors/behaviour.h"
#include "actors/enemy_pass.h"
#include "enemy_fixture.h"
#include "play/stage_frame.h"

namespace {

class Placed : public EnemyStage {
 protected:
  // A standing enemy that never leaves by itself (cull mode 0, ignores tiles).
  PlacedObject* AddObject(float x, float y, int state, int mode = kEnemyModeFixed) {
    PlacedObject* o = &stage->placedObjects[stage->placedObjectCount++];
    *o = PlacedObject{};
    o->x = x;
    o->y = y;
    o->state = state;
    o->mode = mode;
    o->type = 4;
    o->hp = 30;
    o->param[0] = 3;
    return o;
  }
  void LookAt(float cameraX, float cameraY) {
    stage->map.cameraX = cameraX;
    stage->map.cameraY = cameraY;
  }
};

TEST_F(Placed, OnScreenIncludesTheEdgesAndGrowsWithTheSize) {
  struct Case {
    float x, y;
    int width, height;
    bool on;
  } cases[] = {
      {740, 300, 0, 0, true},                             // exactly on the right edge
      {741, 300, 0, 0, false},   {100, 300, 0, 0, true},  // exactly on the left edge
      {99.5f, 300, 0, 0, false}, {400, 50, 0, 0, true},  {400, 530, 0, 0, true},
      {400, 531, 0, 0, false},   {400, 49, 0, 0, false}, {750, 300, 21, 0, true},  // half of 21 is 10
      {751, 300, 21, 0, false},  {400, 40, 0, 20, true},
  };
  for (const Case& c : cases) {
    PlacedObject o{};
    o.x = c.x;
    o.y = c.y;
    o.width = c.width;
    o.height = c.height;
    EXPECT_EQ(IsPlacedObjectOnScreen(&o, 100, 50), c.on) << c.x << ", " << c.y;
  }
}

TEST_F(Placed, StateTwoRearmsOnlyAfterItsSpotLeftTheViewAndItsEnemyIsGone) {
  PlacedObject* o = AddObject(640, 240, kPlacedEachSeen);  // on the right edge
  LookAt(0, 0);
  UpdatePlacedObjects(stage);
  ASSERT_EQ(o->state, kPlacedRearming);
  ASSERT_EQ(ActiveEnemies(), 1);
  Enemy* first = &stage->enemies[o->spawnedSlot];
  EXPECT_EQ(first->hp, 30);

  // Its enemy is gone but the spot is still in view: no re-arm, no new enemy.
  first->active = 0;
  for (int i = 0; i < 5; ++i) UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedRearming);
  EXPECT_EQ(ActiveEnemies(), 0);

  // The spot leaves the view by one pixel: armed again, nothing created out of view.
  LookAt(-1, 0);
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedEachSeen);
  EXPECT_EQ(ActiveEnemies(), 0);

  // Back in view: a new enemy.
  LookAt(0, 0);
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedRearming);
  EXPECT_EQ(ActiveEnemies(), 1);

  // Off screen while its enemy still lives: stays waiting.
  LookAt(2000, 0);
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedRearming);
}

TEST_F(Placed, StateTwoWithAFullPoolRearmsOnceSlotZeroIsFree) {
  for (int i = 0; i < kEnemySpawnSlots; ++i) PlaceEnemy(i, 5000, 5000);
  PlacedObject* o = AddObject(300, 240, kPlacedEachSeen);
  o->spawnedSlot = 50;
  LookAt(0, 0);
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedRearming);
  EXPECT_EQ(o->spawnedSlot, 0);
  EXPECT_EQ(stage->enemies[0].x, 5000) << "slot 0 keeps its own enemy";

  LookAt(1000, 0);
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedRearming) << "slot 0 is still busy";
  stage->enemies[0].active = 0;
  UpdatePlacedObjects(stage);
  EXPECT_EQ(o->state, kPlacedEachSeen);
}

TEST_F(Placed, StatesOneAndThreeFireOnceOthersNever) {
  struct Case {
    int state;
    bool inView;
    int spawned;
    int stateAfter;
  } cases[] = {
      {kPlacedOnceSeen, true, 1, kPlacedSpent},
      {kPlacedOnceSeen, false, 0, kPlacedOnceSeen},
      {kPlacedOnceAtOnce, false, 1, kPlacedSpent},
      {kPlacedSpent, true, 0, kPlacedSpent},
      {7, true, 0, 7},
      {-1, true, 0, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    PlacedObject* o = AddObject(300, 240, c.state);
    LookAt(c.inView ? 0 : 3000, 0);
    for (int i = 0; i < 3; ++i) UpdatePlacedObjects(stage);
    EXPECT_EQ(ActiveEnemies(), c.spawned) << c.state;
    EXPECT_EQ(o->state, c.stateAfter) << c.state;
  }
}

TEST_F(Placed, ModesAimAndEquipTheEnemy) {
  LookAt(0, 0);
  struct Case {
    const char* name;
    int mode;
    int p[5];
    float vx, vy;
    EnemyBehaviour behaviour;
  } cases[] = {
      {"fixed: p2 / 100 along p3", kEnemyModeFixed, {0, 150, 90, 0, 0}, -1.5f, 0, DefaultBehaviour},
      {"patrol: heads for (p1, p2)", kEnemyModePatrol, {300, 340, 0, 0, 200}, 0, 2, DefaultBehaviour},
      {"walker: heads for x = p1", kEnemyModeWalker, {100, 999, 0, 0, 50}, -0.5f, 0, DefaultBehaviour},
      {"routine 4 at rest", kEnemyModeRoutine, {4, 0, 0, 0, 0}, 0, 0, PathBehaviour},
      {"routine 0 is the turret", kEnemyModeRoutine, {0, 0, 0, 0, 0}, 0, 0, DefaultBehaviour},
      {"routine 8 is the turret", kEnemyModeRoutine, {8, 0, 0, 0, 0}, 0, 0, DefaultBehaviour},
      {"routine number out of range", kEnemyModeRoutine, {INT_MIN, 0, 0, 0, 0}, 0, 0, DefaultBehaviour},
  };
  for (const Case& c : cases) {
    SetUp();
    PlacedObject* o = AddObject(300, 240, kPlacedOnceSeen, c.mode);
    for (int i = 0; i < 5; ++i) o->param[i] = c.p[i];
    for (int i = 0; i < 7; ++i) o->shot[i] = 10 + i;
    o->spin = 0.125f;
    o->cullMode = 2;
    ActivatePlacedObject(o, stage);
    const Enemy& e = stage->enemies[o->spawnedSlot];
    ASSERT_TRUE(e.active) << c.name;
    EXPECT_NEAR(e.vx, c.vx, 1e-5) << c.name;
    EXPECT_NEAR(e.vy, c.vy, 1e-5) << c.name;
    EXPECT_EQ(e.behaviour, c.behaviour) << c.name;
    EXPECT_EQ(e.mode, c.mode) << c.name;
    EXPECT_EQ(e.param[1], c.p[1]) << c.name;
    EXPECT_EQ(e.shot[6], 16) << c.name;
    EXPECT_EQ(e.spin, 0.125f) << c.name;
    EXPECT_EQ(e.cullMode, 2) << c.name;
    EXPECT_EQ(e.hp, 30) << c.name;
  }
}

TEST_F(Placed, ObjectAngleReachesTheEnemyInDegrees) {
  // The loader keeps the file's whole degrees in radians.
  LookAt(0, 0);
  PlacedObject* tilted = AddObject(300, 240, kPlacedOnceSeen);
  tilted->angle = static_cast<float>(90 * 3.141592653589793 / 180);
  ActivatePlacedObject(tilted, stage);
  EXPECT_FLOAT_EQ(stage->enemies[tilted->spawnedSlot].imageAngle, static_cast<float>(3.141592653589793 / 2));

  // A routine enemy at rest keeps the direction as its start angle and looks along it.
  PlacedObject* turret = AddObject(300, 240, kPlacedOnceSeen, kEnemyModeRoutine);
  turret->param[0] = 0;
  turret->angle = static_cast<float>(270 * 3.141592653589793 / 180);
  ActivatePlacedObject(turret, stage);
  const Enemy& e = stage->enemies[turret->spawnedSlot];
  EXPECT_EQ(e.startAngle, 270);
  EXPECT_EQ(e.facing, 0);
  EXPECT_EQ(e.imageAngle, 0);
}

TEST_F(Placed, BadStageDataIsSkippedOrClamped) {
  LookAt(0, 0);
  // Unknown mode: nothing is created, the state still advances.
  PlacedObject* unknown = AddObject(300, 240, kPlacedOnceSeen, 5);
  unknown->spawnedSlot = 12;
  // Types outside the enemy table: skipped.
  AddObject(300, 240, kPlacedOnceSeen)->type = -3;
  AddObject(300, 240, kPlacedOnceSeen)->type = kEnemyTypeCount;
  UpdatePlacedObjects(stage);
  EXPECT_EQ(ActiveEnemies(), 0);
  EXPECT_EQ(unknown->state, kPlacedSpent);
  EXPECT_EQ(unknown->spawnedSlot, 12);

  // Absurd speeds: held to a tile a frame where the enemy meets tiles, as
  // written where it passes through them. Absurd angle: an upright picture.
  const struct {
    const char* name;
    int mode, p0, speedParam;
    float speed;
  } speeds[] = {
      {"fixed, meets tiles", kEnemyModeFixed, 0, 4000, 32},
      {"fixed, no fall, meets tiles", kEnemyModeFixed, 2, -4000, -32},
      {"fixed, ignores tiles", kEnemyModeFixed, 3, 4000, 40},
      {"fixed, ignores tiles, far", kEnemyModeFixed, 3, INT_MAX, INT_MAX / 100.0f},
      {"fixed, at the bound", kEnemyModeFixed, 0, 3200, 32},
      {"walker", kEnemyModeWalker, 1000, 4000, 32},
      {"patrol", kEnemyModePatrol, 1000, 4000, 40},
      {"patrol, backwards", kEnemyModePatrol, 1000, -250000, -2500},
  };
  for (const auto& c : speeds) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlacedObject* fast = AddObject(300, 240, kPlacedOnceSeen, c.mode);
    fast->param[0] = c.p0;
    fast->param[1] = c.mode == kEnemyModeFixed ? c.speedParam : 240;  // patrols: towards (p0, p1)
    fast->param[4] = c.speedParam;
    fast->param[2] = 270;  // fixed direction: to the right
    fast->angle = 1e30f;
    ActivatePlacedObject(fast, stage);
    const Enemy& e = stage->enemies[fast->spawnedSlot];
    ASSERT_TRUE(e.active);
    EXPECT_NEAR(e.vx, c.speed, std::fabs(c.speed) * 1e-5);
    EXPECT_NEAR(e.vy, 0, std::fabs(c.speed) * 1e-5);
    EXPECT_EQ(e.imageAngle, 0);
  }

  // A count beyond the table and a slot number beyond the pool are harmless.
  SetUp();
  PlacedObject* waiting = AddObject(3000, 240, kPlacedRearming);
  waiting->spawnedSlot = 5000;
  stage->placedObjectCount = 1000000;
  UpdatePlacedObjects(stage);
  EXPECT_EQ(waiting->state, kPlacedEachSeen);
  stage->placedObjectCount = -4;
  UpdatePlacedObjects(stage);
}

TEST_F(Placed, ActorPassRunsObjectsBeforeEnemies) {
  // The enemy made by the object moves in the same frame it was created.
  LookAt(0, 0);
  PlacedObject* o = AddObject(300, 240, kPlacedOnceSeen);
  o->param[1] = 100;  // 1 pixel a frame
  o->param[2] = 90;   // to the left
  UpdateActors(stage);
  const Enemy& e = stage->enemies[o->spawnedSlot];
  EXPECT_EQ(e.age, 1);
  EXPECT_EQ(e.x, 299);
}

}  // namespace
