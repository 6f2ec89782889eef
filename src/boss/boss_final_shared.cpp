/*
 * Keeps the final boss's archer arrow and its trailing line, along with two small helpers for
 * reaching a part's body and commanding it. NockArrow aims from the archer at a point and stores
 * the aim in work cells 0 (degrees) and 1 (radians). It then spawns a motionless arrow. LooseArrow
 * reads that stored aim, so it must follow NockArrow. It swaps the resting arrow for a flying one,
 * adds a flash and spawns the beam line. PullArrow reels both back, and ClearArrow or ForgetArrow
 * end the arrow's life. Slots are kept as -1 when absent.
 */
#include "boss/boss_final_shared.h"

#include <cmath>
#include <numbers>

#include "actors/beam_ops.h"
#include "actors/direction.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/sound.h"
#include "platform/trig.h"

namespace final_boss {

namespace {

constexpr int kArrowBullet = 27;
constexpr int kLineBullet = 28;
constexpr int kFlashEffect = 13;

// Work cells of an archer.
constexpr int kWorkAim = 0;     // degrees
constexpr int kWorkAimRad = 1;  // radians
constexpr int kWorkShot = 2;    // projectile slot or -1
constexpr int kWorkLine = 3;    // beam slot or -1

}  // namespace

Boss* PartBody(StageContext* stage, int n) { return &stage->bossParts[n].body; }

void SendSignal(Boss* body, int value) {
  // An inactive body keeps its old signal, so a command sent to a destroyed part is dropped.
  if (body->active != 0) body->signal = value;
}

float ArrowAim(const Boss* archer) { return archer->work[kWorkAim].f; }

void NockArrow(StageContext* stage, Boss* archer, float px, float py) {
  float x = archer->x, y = archer->y;
  float aim = DirectionDegrees(px - x, py - y);
  // Degrees to radians, for example 90 gives about 1.5708. Both forms are stored so LooseArrow
  // needn't recompute.
  float rad = static_cast<float>(aim * std::numbers::pi / 180.0);
  archer->work[kWorkAim].f = aim;
  archer->work[kWorkAimRad].f = rad;
  float s = Sin(rad), k = Cos(rad);
  // The arrow sits 64 units from the archer, offset by -sin and -cos like the velocity LooseArrow
  // gives it, so it lies on the flight line. A refused spawn stores -1.
  archer->work[kWorkShot].i = TrackProjectileSpawn(stage, [&] {
    // At rest on the string: no speed, and so no direction; only the picture
    // turns to the aim, whole degrees.
    return SpawnProjectile(stage, kArrowBullet, x - 64 * s, y - 64 * k, 0.0f, 0.0f, static_cast<int>(aim), 0,
                           kShotOpaque);
  });
}

void LooseArrow(StageContext* stage, Boss* archer) {
  float x = archer->x, y = archer->y;
  float aim = archer->work[kWorkAim].f;
  float rad = archer->work[kWorkAimRad].f;
  float s = Sin(rad), k = Cos(rad);
  // The resting arrow must go first, or it would stay on the string beside the flying one. A -1
  // slot is ignored.
  RemoveProjectile(stage, archer->work[kWorkShot].i);
  archer->work[kWorkShot].i = TrackProjectileSpawn(stage, [&] {
    // Straight along the aim (no pull), the picture turned to it in whole degrees.
    return SpawnArcProjectile(stage, kArrowBullet, x - 64 * s, y - 64 * k, -30 * s, -30 * k, 0.0f, 0.0f,
                              static_cast<int>(aim), 0, kShotOpaque);
  });
  // The flash starts 20 units on the side opposite the arrow and drifts with the arrow's velocity.
  SpawnImageParticleOnce(stage, x + 20 * s, y + 20 * k, 128, 0, aim, 0, 10, -30 * s, -30 * k, 20, kFlashEffect,
                         kParticleWhite);
  archer->work[kWorkLine].i = TrackBeamSpawn(stage, [&] {
    return SpawnBeam(stage, x - 32 * s, y - 32 * k, 1, 0, 30, 64, 0, 0, aim, aim, 0, 32, kLineBullet);
  });
  PlaySe(kSeArrow);
}

void PullArrow(StageContext* stage, Boss* archer) {
  // SetKeptBeam ignores a -1 line. The arrow slot is checked here because AdjustProjectile is
  // called unguarded.
  SetKeptBeam(stage, archer->work[kWorkLine].i, kBeamLengthGrowth, -60);
  int shot = archer->work[kWorkShot].i;
  if (shot >= 0) AdjustProjectile(shot, stage, kAdjustSpeed, -60);
}

void ClearArrow(StageContext* stage, Boss* archer) {
  RemoveProjectile(stage, archer->work[kWorkShot].i);
  RemoveBeam(stage, archer->work[kWorkLine].i);
  ForgetArrow(archer);
}

void ForgetArrow(Boss* archer) {
  // ResetBody zeroes the work cells, and 0 is a real slot. Without this, ClearArrow on a fresh
  // archer would free whatever holds slot 0.
  archer->work[kWorkShot].i = -1;
  archer->work[kWorkLine].i = -1;
}

}  // namespace final_boss
