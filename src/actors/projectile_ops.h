// Enemy and boss shots: spawning, adjusting, moving and drawing the 100
// projectiles, and the per-frame pass over projectiles, beams and companions.
//
// Spawners hand out the first free slot from StageContext::projectileCursor
// (wrapping once from 99 to 0) and return its number; a full pool returns 0
// and creates nothing, so a caller must not touch slot 0 after a failed spawn.
// A bullet image index outside 0..99, or a position or velocity that is not a
// finite number, is refused the same way. Angles are degrees; direction 0 is
// up, 90 left, 180 down, 270 right.
#pragma once

#include "stage/projectile_record.h"

struct StageContext;

int SpawnProjectile(StageContext* stage, int image, float x, float y, float speed, float angleDegrees,
                    int imageAngleDegrees, int vanishOnHit, int blend);
int SpawnArcProjectile(StageContext* stage, int image, float x, float y, float vx, float vy, float ax, float ay,
                       int imageAngleDegrees, int vanishOnHit, int blend);
// Its picture is turned along the velocity from the first move on.
int SpawnSteeredProjectile(int image, StageContext* stage, float x, float y, float vx, float vy, float ax, float ay,
                           int vanishOnHit);
// Additive, never vanishes on a hit, can touch the heroine hitsLeft times.
int SpawnGlowProjectile(int image, StageContext* stage, float x, float y, float speed, float angleDegrees,
                        int imageAngleDegrees, int hitsLeft);

// Codes of AdjustProjectile and AdjustParticle.
enum AdjustCode {
  kAdjustFade = 21,
  kAdjustSpeed = 31,
  kAdjustDirection = 32,
  kAdjustSpin = 40,
  kAdjustOffsetX = 50,
  kAdjustOffsetY = 51
};
// On a slot in use: 31 speed (keeping the direction), 32 direction in degrees
// (keeping the speed), 40 spin in degrees per frame. Anything else, and a
// value that is not a finite number, does nothing.
void AdjustProjectile(int slot, StageContext* stage, int code, float value);

// Whether a slot in use lies inside the keep-zone of MoveProjectile for the
// current camera; false for a free slot.
bool IsProjectileNearView(int slot, StageContext* stage);

// One frame of motion; false (and the slot freed) once it has left the
// keep-zone: 1000 pixels beyond the view's sides, 100 above and below.
bool MoveProjectile(Projectile* projectile, float cameraX, float cameraY);
// Whether a projectile at its place lies inside that keep-zone.
bool ProjectileInKeepZone(const Projectile* projectile, float cameraX, float cameraY);
void DrawProjectile(const Projectile* projectile, float cameraX, float cameraY);

// The play frame's pass: projectiles move and draw (late ones only move), then
// beams, then the thrown, pulling and called companions.
void UpdateShots(StageContext* stage);
// The same for the ending's scripted scenes: the thrown companion ends at its
// first tile contact and never homes.
void UpdateShotsScripted(StageContext* stage);
// Projectiles marked lateDraw, drawn after the heroine.
void DrawLateProjectiles(StageContext* stage);
// Frozen frames: every projectile in use, every active beam, the companions.
void DrawShots(StageContext* stage);

// Frees every projectile (stage start, miss, boss defeat) and resets the cursor.
void ClearProjectiles(StageContext* stage);
