/*
 * Hands out, adjusts, moves and draws the stage's pool of projectiles. Each spawner checks its
 * numbers with AllFinite, takes a slot through NewProjectile (which takes it through
 * TakeProjectileSlot), and sets the velocity its way. MoveProjectile then advances a projectile
 * each frame until it leaves the keep-zone around the camera. Leaving that zone sets its kind back
 * to free, which is what makes the slot available to TakeProjectileSlot again. The pool and its
 * cursor live in StageContext and are shared by every spawner here.
 */
#include "actors/projectile_ops.h"

#include <cmath>
#include <numbers>

#include "actors/direction.h"
#include "actors/projectile_blend.h"
#include "actors/projectile_checks.h"
#include "platform/kit.h"
#include "stage/stage_context.h"

namespace {

// The first free slot from the cursor, wrapping once from 99 to 0; the cursor
// stays on the slot handed out. -1 when every slot is in use.
int TakeProjectileSlot(StageContext* stage) {
  int slot = stage->projectileCursor;
  // A cursor out of range starts the search at slot 0 instead of reading past the pool.
  if (slot < 0 || slot >= kProjectileCount) slot = 0;
  int wraps = 0;
  while (stage->projectiles[slot].kind != kProjectileFree) {
    if (++slot == kProjectileCount) {
      slot = 0;
      // The second wrap means every slot has been checked at least once. For example, a full pool
      // with the cursor at 98 checks 98, 99, then 0 to 99, and gives up.
      if (++wraps == 2) {
        stage->projectileCursor = 0;
        return -1;
      }
    }
  }
  stage->projectileCursor = slot;
  return slot;
}

// Takes a slot and fills the fields every projectile spawner shares; the
// caller sets the velocity and what differs. Null when refused.
Projectile* NewProjectile(StageContext* stage, int image, float x, float y, int kind, int imageAngleDegrees,
                          int vanishOnHit, int blend, int* slotOut) {
  if (image < 0 || image >= kBulletImageCount) return nullptr;
  int slot = TakeProjectileSlot(stage);
  if (slot < 0) return nullptr;
  Projectile* p = &stage->projectiles[slot];
  *p = Projectile{};
  p->x = x;
  p->y = y;
  p->kind = kind;
  p->image = &stage->bulletImages[image];
  p->imageAngle = DegreesToRadians(static_cast<float>(imageAngleDegrees));
  p->blend = blend;
  p->vanishOnHit = static_cast<unsigned char>(vanishOnHit);
  // Every projectile can touch the heroine once unless its spawner overrides this, as
  // SpawnGlowProjectile does.
  p->hitsLeft = 1;
  *slotOut = slot;
  return p;
}

// A projectile of `kind` moving by (vx, vy) a frame and speeding up by (ax, ay).
int SpawnAccelerated(StageContext* stage, int image, int kind, float x, float y, float vx, float vy, float ax, float ay,
                     int imageAngleDegrees, int vanishOnHit, int blend) {
  if (!AllFinite({x, y, vx, vy, ax, ay})) return 0;
  int slot = 0;
  Projectile* p = NewProjectile(stage, image, x, y, kind, imageAngleDegrees, vanishOnHit, blend, &slot);
  if (p) {
    p->vx = vx;
    p->vy = vy;
    p->ax = ax;
    p->ay = ay;
  }
  return slot;
}

}  // namespace

int SpawnProjectile(StageContext* stage, int image, float x, float y, float speed, float angleDegrees,
                    int imageAngleDegrees, int vanishOnHit, int blend) {
  if (!AllFinite({x, y, speed, angleDegrees})) return 0;
  int slot = 0;
  Projectile* p = NewProjectile(stage, image, x, y, kProjectileSpeed, imageAngleDegrees, vanishOnHit, blend, &slot);
  // The angle is converted to radians here. VelocityAlong then splits the speed into vx and vy.
  if (p) VelocityAlong(speed, angleDegrees * std::numbers::pi / 180.0, &p->vx, &p->vy);
  return slot;
}

int SpawnArcProjectile(StageContext* stage, int image, float x, float y, float vx, float vy, float ax, float ay,
                       int imageAngleDegrees, int vanishOnHit, int blend) {
  return SpawnAccelerated(stage, image, kProjectileArc, x, y, vx, vy, ax, ay, imageAngleDegrees, vanishOnHit, blend);
}

int SpawnSteeredProjectile(int image, StageContext* stage, float x, float y, float vx, float vy, float ax, float ay,
                           int vanishOnHit) {
  return SpawnAccelerated(stage, image, kProjectileSteered, x, y, vx, vy, ax, ay, 0, vanishOnHit, kShotOpaque);
}

int SpawnGlowProjectile(int image, StageContext* stage, float x, float y, float speed, float angleDegrees,
                        int imageAngleDegrees, int hitsLeft) {
  if (!AllFinite({x, y, speed, angleDegrees})) return 0;
  int slot = 0;
  Projectile* p = NewProjectile(stage, image, x, y, kProjectileSpeed, imageAngleDegrees, 0, kShotAdditive, &slot);
  if (p) {
    VelocityAlong(speed, angleDegrees * std::numbers::pi / 180.0, &p->vx, &p->vy);
    p->hitsLeft = hitsLeft;
  }
  return slot;
}

void AdjustProjectile(int slot, StageContext* stage, int code, float value) {
  if (slot < 0 || slot >= kProjectileCount) return;
  Projectile* p = &stage->projectiles[slot];
  if (p->kind == kProjectileFree || !std::isfinite(value)) return;
  switch (code) {
    // Only the length of the velocity changes; its current direction is read back from vx and vy.
    case kAdjustSpeed: VelocityAlong(value, DirectionRadians(p->vx, p->vy), &p->vx, &p->vy); break;
    case kAdjustDirection: {
      // The current speed is kept. For example, a velocity of (3, 4) keeps speed 5 along the new
      // direction.
      float speed = std::sqrt(p->vx * p->vx + p->vy * p->vy);
      VelocityAlong(speed, value * std::numbers::pi / 180.0, &p->vx, &p->vy);
      break;
    }
    // Stored in radians; MoveProjectile adds it to the picture angle every frame.
    case kAdjustSpin: p->spin = DegreesToRadians(value); break;
    default: break;
  }
}

namespace {

bool InKeepZone(const Projectile* p, float cameraX, float cameraY) {
  // A projectile without an image counts as a point, with no half-size widening.
  const int hw = p->image ? p->image->width / 2 : 0;
  const int hh = p->image ? p->image->height / 2 : 0;
  const float rx = p->x - cameraX;
  const float ry = p->y - cameraY;
  // The bounds are relative to the camera and strict, so a projectile exactly on an edge is
  // outside. For example, with a 32-pixel-wide image, hw is 16 and the projectile is kept while
  // -1016 < rx < 1656.
  return -1000 - hw < rx && rx < 1640 + hw && -100 - hh < ry && ry < 580 + hh;
}

}  // namespace

bool MoveProjectile(Projectile* p, float cameraX, float cameraY) {
  // Other kinds do not move, but they still age, turn by their spin and are checked against the
  // zone.
  if (p->kind == kProjectileSpeed || p->kind == kProjectileSteered || p->kind == kProjectileArc) {
    // Position uses the old velocity before acceleration is added. For example, with vx 2 and ax
    // 1, x gains 2, then 3, then 4.
    p->x += p->vx;
    p->y += p->vy;
    p->vx += p->ax;
    p->vy += p->ay;
  }
  // The steered picture follows the velocity after this frame's acceleration; spin is added on top
  // of it.
  if (p->kind == kProjectileSteered) p->imageAngle = DirectionRadians(p->vx, p->vy);
  p->imageAngle += p->spin;
  p->age += 1;
  if (InKeepZone(p, cameraX, cameraY)) return true;
  p->kind = kProjectileFree;
  return false;
}

bool ProjectileInKeepZone(const Projectile* p, float cameraX, float cameraY) { return InKeepZone(p, cameraX, cameraY); }

void DrawProjectile(const Projectile* p, float cameraX, float cameraY) {
  if (!p->image) return;
  const int passes = BeginShotBlend(p->blend);
  for (int i = 0; i < passes; ++i) {
    kit::DrawImageRotatedF(p->x - cameraX, p->y - cameraY, 1.0, -p->imageAngle, p->image->image, 1, 0);
  }
  EndShotBlend(p->blend);
}

void ClearProjectiles(StageContext* stage) {
  // Only the kind is reset; the other fields stay until NewProjectile clears the slot for reuse.
  for (Projectile& p : stage->projectiles) p.kind = kProjectileFree;
  stage->projectileCursor = 0;
}
