#include "actors/placed_object.h"

#include <cmath>
#include <numbers>

#include "actors/behaviour.h"
#include "actors/direction.h"
#include "actors/enemy.h"
#include "core/screen.h"
#include "stage/stage_context.h"

namespace {

// Stage files can ask for any speed. Beyond a tile a frame the tile collision
// no longer holds, so an enemy that meets tiles (a walker, a fixed-direction
// enemy unless p1 is 3) is held to that. One that passes through tiles (a
// patrol, a fixed-direction enemy with p1 3) keeps the written speed: its
// position is a float, and the fastest a file can write (21 million pixels a
// frame) only carries it off the map.
constexpr float kMaxSpawnSpeed = 32;

float SpawnSpeed(int hundredths, bool meetsTiles) {
  float speed = hundredths / 100.0f;
  if (!meetsTiles) return speed;
  if (speed > kMaxSpawnSpeed) return kMaxSpawnSpeed;
  if (speed < -kMaxSpawnSpeed) return -kMaxSpawnSpeed;
  return speed;
}

// The stage file gives the angle in whole degrees and the loader keeps it in
// radians; the spawners take degrees, so the whole number is recovered here
// (an object turned by 90 degrees gets a picture turned by 90, not by 1).
float AngleDegrees(const PlacedObject* object) {
  double degrees = std::round(object->angle * 180.0 / std::numbers::pi);
  if (!(std::fabs(degrees) < 2.0e9)) return 0;
  return static_cast<float>(degrees);
}

}  // namespace

bool IsPlacedObjectOnScreen(const PlacedObject* object, float cameraX, float cameraY) {
  int hw = object->width / 2;
  int hh = object->height / 2;
  return cameraX - hw <= object->x && object->x <= cameraX + kScreenWidth + hw && cameraY - hh <= object->y &&
         object->y <= cameraY + kScreenHeight + hh;
}

void ActivatePlacedObject(PlacedObject* object, StageContext* stage) {
  const int* p = object->param;
  float x = object->x, y = object->y;
  float angle = AngleDegrees(object);
  bool known = true;
  bool spawned = false;
  int slot = 0;
  switch (object->mode) {
    case kEnemyModeFixed:
      slot = SpawnEnemy(stage, object->type, object->hp, x, y, angle, SpawnSpeed(p[1], p[0] != 3),
                        static_cast<float>(p[2]), object->cullMode, &spawned);
      break;
    case kEnemyModePatrol:
      slot = SpawnEnemy(stage, object->type, object->hp, x, y, angle, SpawnSpeed(p[4], false),
                        DirectionDegrees(p[0] - x, p[1] - y), object->cullMode, &spawned);
      break;
    case kEnemyModeWalker:
      slot = SpawnEnemy(stage, object->type, object->hp, x, y, angle, SpawnSpeed(p[4], true),
                        DirectionDegrees(p[0] - x, 0), object->cullMode, &spawned);
      break;
    case kEnemyModeRoutine:
      slot = SpawnEnemyAtRest(stage, object->type, object->hp, x, y, angle, object->cullMode, BehaviourByNumber(p[0]),
                              &spawned);
      break;
    default: known = false; break;
  }
  if (known) {
    object->spawnedSlot = slot;
    if (spawned) {
      const int* s = object->shot;
      SetEnemyParams(slot, stage, object->mode, p[0], p[1], p[2], p[3], p[4], s[0], s[1], s[2], s[3], s[4], s[5], s[6],
                     object->spin);
    }
  }
  if (object->state == kPlacedOnceSeen || object->state == kPlacedOnceAtOnce) {
    object->state = kPlacedSpent;
  } else if (object->state == kPlacedEachSeen) {
    object->state = kPlacedRearming;
  }
}

void UpdatePlacedObjects(StageContext* stage) {
  int count = stage->placedObjectCount;
  if (count > kPlacedObjectCount) count = kPlacedObjectCount;
  float cx = stage->map.cameraX, cy = stage->map.cameraY;
  for (int i = 0; i < count; ++i) {
    PlacedObject* object = &stage->placedObjects[i];
    switch (object->state) {
      case kPlacedOnceSeen:
      case kPlacedEachSeen:
        if (IsPlacedObjectOnScreen(object, cx, cy)) ActivatePlacedObject(object, stage);
        break;
      case kPlacedOnceAtOnce: ActivatePlacedObject(object, stage); break;
      case kPlacedRearming: {
        int slot = object->spawnedSlot;
        bool enemyAlive = slot >= 0 && slot < kEnemyCount && stage->enemies[slot].active;
        if (!IsPlacedObjectOnScreen(object, cx, cy) && !enemyAlive) object->state = kPlacedEachSeen;
        break;
      }
      default: break;
    }
  }
}
