// Projectiles, beams and the heroine's companions: the records. The operations
// are in actors/projectile_ops.h, actors/beam_ops.h and actors/companion_ops.h.
#pragma once

#include "core/image_info.h"

// Projectile::kind
enum ProjectileKind {
  kProjectileFree = 0,
  kProjectileSpeed = 1,    // shot from a speed and a direction
  kProjectileSteered = 2,  // picture turned along the velocity every frame
  kProjectileArc = 3,      // shot from a velocity and an acceleration
};

// Projectile::blend and Beam::blend
enum ShotBlend { kShotHalfAlpha = 0, kShotOpaque = 1, kShotAdditive = 2 };

// A shot of an enemy or a boss; one of the 100 StageContext::projectiles.
struct Projectile {
  float x, y;                 // centre, stage pixels
  int kind;                   // ProjectileKind; 0 = free slot
  const ImageInfo* image;     // a bulletImages record: picture, radius, weight
  float imageAngle;           // drawn rotation, radians
  int age;                    // frames since spawn
  float vx, vy, ax, ay;       // pixels per frame, per frame
  float spin;                 // radians added to imageAngle every frame
  int blend;                  // ShotBlend
  unsigned char vanishOnHit;  // 1: freed when it touches the heroine
  int hitsLeft;               // can touch the heroine while above 0
  unsigned char lateDraw;     // 1: drawn after the heroine (DrawLateProjectiles)
};

// A stretchable rotating bar; one of the 10 StageContext::beams.
struct Beam {
  float x, y;  // pivot, stage pixels
  int active;
  const ImageInfo* image;  // a bulletImages record
  float angle;             // radians; the bar's axis is (sin a, cos a): straight down at 0
  int age;                 // 0 at spawn, never advanced
  float vx, vy, ax, ay;    // motion of the pivot
  float pivot;             // fraction of the length behind the pivot (0..1)
  float spin;              // radians added to angle every frame
  int blend;               // ShotBlend
  float length;            // drawn length, pixels
  float lengthGrowth;      // added to length every frame
  float thickness;         // drawn width, pixels
  float thicknessGrowth;   // added to thickness every frame
  float hitHalfWidth;      // half width of the harmful box across the axis
  int hitsLeft;            // harmful while above 0
};

// ThrownCompanion::state
enum ThrownState { kThrownAbsent = 0, kThrownFlyingOut = 1, kThrownReturning = 2 };

// The companion the heroine throws: flies out, dips, comes back spinning.
struct ThrownCompanion {
  float x, y;
  int state;               // ThrownState
  const ImageInfo* image;  // enemyTypes[1]
  int age;
  float vx, vy;
  int spinDegrees;  // +30 per frame
  int leftward;     // 1 when thrown to the left
  int damage;
};

// PullingCompanion::state
enum PullingState { kPullingAbsent = 0, kPullingSliding = 1, kPullingBlock = 2 };

// The companion that slides out, grabs a block and drags it back.
struct PullingCompanion {
  float x, y;
  int state;               // PullingState
  const ImageInfo* image;  // the sliding picture
  int age;
  float vx, vy;
  int leftward;
  int block;                   // index of the held block, -1 none
  const ImageInfo* pullImage;  // the pulling picture
};

// CalledCompanion::state
enum CalledState { kCalledAbsent = 0, kCalledArriving = 1, kCalledActing = 2, kCalledLeaving = 3 };

// The companion the heroine calls beside her for a strike.
struct CalledCompanion {
  float x, y;
  int state;               // CalledState
  const ImageInfo* image;  // arriving and leaving picture
  int counter;
  float vx, vy;  // never set: it stays where it was placed
  int leftward;
  const ImageInfo* actImage;  // acting picture
};
