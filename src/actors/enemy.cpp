/*
 * Creates and configures enemies in the stage's pool. The three public spawners differ only in
 * behaviour, cull mode and how the special flag is picked. Each goes through SpawnInto, which
 * takes a slot from the rotating stage->enemyCursor, wipes the record and hands it to InitEnemy.
 * SetEnemyParams loads a placed object's mode, params, shots and spin into an active slot. The
 * velocity helpers turn degree directions into vx and vy with the same sine and cosine formula
 * InitEnemy uses.
 */
#include "actors/enemy.h"

#include <cmath>
#include <numbers>

#include "actors/behaviour.h"
#include "actors/direction.h"
#include "platform/trig.h"
#include "stage/stage_context.h"

namespace {

// Enemy types hit only by the chain and hurting even an attacking heroine.
bool IsSpecialType(int typeNumber) { return typeNumber == 26 || typeNumber == 29 || typeNumber == 30; }

// First free slot from the cursor; the cursor wraps from 98 to 0 and the second
// wrap gives up. Returns -1 when slots 0..98 are all busy.
int TakeEnemySlot(StageContext* stage) {
  // A cursor outside 0..kEnemySpawnSlots-1 restarts at 0, and the scan wraps at kEnemySpawnSlots,
  // so slots from kEnemySpawnSlots upward are never handed out here.
  int cursor = stage->enemyCursor;
  if (cursor < 0 || cursor >= kEnemySpawnSlots) cursor = 0;
  int wraps = 0;
  while (stage->enemies[cursor].active) {
    ++cursor;
    if (cursor >= kEnemySpawnSlots) {
      cursor = 0;
      // With every slot busy and the cursor at 50, the scan covers 50..98, then 0..98 again, and
      // gives up at the second wrap with the cursor left at 0.
      if (++wraps == 2) {
        stage->enemyCursor = cursor;
        return -1;
      }
    }
  }
  stage->enemyCursor = cursor;
  return cursor;
}

// Shared by the three spawners: a slot, a clean record, then InitEnemy.
int SpawnInto(StageContext* stage, int typeNumber, EnemyBehaviour behaviour, int hp, float x, float y,
              float imageAngleDegrees, float speed, float angleDegrees, int cullMode, int special, bool* spawned) {
  if (spawned) *spawned = false;
  // The type is checked before a slot is taken, so a bad type number leaves the cursor where it
  // was.
  if (typeNumber < 0 || typeNumber >= kEnemyTypeCount) return 0;
  int slot = TakeEnemySlot(stage);
  if (slot < 0) return 0;
  Enemy* enemy = &stage->enemies[slot];
  // Nothing of a previous occupant leaks into the new enemy.
  *enemy = Enemy{};
  InitEnemy(enemy, hp, x, y, speed, angleDegrees, WholeDegrees(imageAngleDegrees), &stage->enemyTypes[typeNumber],
            behaviour, stage->enemyTypeValue[typeNumber], cullMode, special);
  if (spawned) *spawned = true;
  return slot;
}

// A vx of exactly 0 counts as facing left here, unlike InitEnemy, which then decides by the
// direction.
void FaceByVelocity(Enemy* enemy) { enemy->facing = enemy->vx > 0 ? 0 : 1; }

}  // namespace

int WholeDegrees(float degrees) {
  // Truncation toward zero, kept inside the int range for absurd data.
  if (!(degrees > -2.0e9f && degrees < 2.0e9f)) return 0;
  return static_cast<int>(degrees);
}

void InitEnemy(Enemy* enemy, int hp, float x, float y, float speed, float angleDegrees, int imageAngleDegrees,
               const ImageInfo* type, EnemyBehaviour behaviour, int typeValue, int cullMode, int special) {
  // Speed 2 at 90 degrees gives vx = -2 and vy about 0, so the enemy moves left. At 0 degrees it
  // gives vx about 0 and vy = -2, so it moves up.
  double a = angleDegrees * std::numbers::pi / 180;
  enemy->x = x;
  enemy->y = y;
  enemy->active = 1;
  enemy->cullMode = cullMode;
  enemy->vx = static_cast<float>(-speed * Sin(a));
  enemy->vy = static_cast<float>(-speed * Cos(a));
  enemy->type = type;
  enemy->special = static_cast<unsigned char>(special);
  enemy->hp = hp;
  enemy->maxHp = hp;
  enemy->startAngle = angleDegrees;
  enemy->ax = 0;
  enemy->ay = 0;
  enemy->behaviour = behaviour;
  enemy->typeValue = typeValue;
  enemy->age = 0;
  enemy->knockback = kKnockNone;
  enemy->chargeCooldown = 0;
  enemy->deadly = 0;
  // The picture angle is kept in radians from the whole degrees, while startAngle keeps the
  // unrounded degrees.
  enemy->imageAngle = static_cast<float>(imageAngleDegrees * std::numbers::pi / 180);
  enemy->shot[0] = -1;
  enemy->mode = kEnemyModeNone;
  if (enemy->vx > 0) {
    enemy->facing = 0;
  } else if (enemy->vx < 0) {
    enemy->facing = 1;
  } else {
    // When vx is exactly 0 (speed 0, or a purely vertical direction), directions below 180 face
    // left (1) and the rest face right (0). For example, a resting enemy given 270 looks right.
    enemy->facing = angleDegrees < 180 ? 1 : 0;
  }
}

int SpawnEnemy(StageContext* stage, int typeNumber, int hp, float x, float y, float imageAngleDegrees, float speed,
               float angleDegrees, int cullMode, bool* spawned) {
  return SpawnInto(stage, typeNumber, DefaultBehaviour, hp, x, y, imageAngleDegrees, speed, angleDegrees, cullMode,
                   IsSpecialType(typeNumber), spawned);
}

int SpawnEnemyWithBehaviour(int typeNumber, EnemyBehaviour behaviour, StageContext* stage, int hp, float x, float y,
                            float imageAngleDegrees, float speed, float angleDegrees, bool* spawned) {
  // These spawners always use cull mode 1, and an enemy is special exactly when its behaviour is
  // TrailBehaviour, whatever its type.
  return SpawnInto(stage, typeNumber, behaviour, hp, x, y, imageAngleDegrees, speed, angleDegrees, 1,
                   behaviour == TrailBehaviour, spawned);
}

int SpawnEnemyAtRest(StageContext* stage, int typeNumber, int hp, float x, float y, float angle, int cullMode,
                     EnemyBehaviour behaviour, bool* spawned) {
  // Speed and picture angle are both 0, so `angle` only sets startAngle and, through the zero-vx
  // rule in InitEnemy, the facing.
  return SpawnInto(stage, typeNumber, behaviour, hp, x, y, 0, 0, angle, cullMode, IsSpecialType(typeNumber), spawned);
}

void SetEnemyParams(int slot, StageContext* stage, int mode, int p1, int p2, int p3, int p4, int p5, int shot0,
                    int shot1, int shot2, int shot3, int shot4, int shot5, int shot6, float spin) {
  // The bound is the whole pool (kEnemyCount), which is wider than the spawn slots TakeEnemySlot
  // uses.
  if (slot < 0 || slot >= kEnemyCount) return;
  Enemy* enemy = &stage->enemies[slot];
  if (!enemy->active) return;
  enemy->spin = spin;
  enemy->mode = mode;
  const int params[5] = {p1, p2, p3, p4, p5};
  const int shots[7] = {shot0, shot1, shot2, shot3, shot4, shot5, shot6};
  for (int i = 0; i < 5; ++i) enemy->param[i] = params[i];
  for (int i = 0; i < 7; ++i) enemy->shot[i] = shots[i];
  // Scratch is zeroed so a behaviour's per-enemy state never carries over from the slot's previous
  // occupant.
  for (int& cell : enemy->scratch) cell = 0;
}

void SetVelocityByAngle(Enemy* enemy, float speed, float angleDegrees) {
  double a = angleDegrees * std::numbers::pi / 180;
  enemy->vx = static_cast<float>(-speed * Sin(a));
  enemy->vy = static_cast<float>(-speed * Cos(a));
  FaceByVelocity(enemy);
}

void TurnVelocity(Enemy* enemy, float angleDegrees) {
  // For example, a velocity of (3, 4) has speed 5. Turned to 270 degrees it becomes vx = 5 and vy
  // about 0, and the enemy faces right.
  float speed = std::sqrt(enemy->vx * enemy->vx + enemy->vy * enemy->vy);
  SetVelocityByAngle(enemy, speed, angleDegrees);
}
