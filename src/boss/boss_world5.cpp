// Its routine: sweeps, hover fans, dives and the overdrive's aimed passes
// between two columns of fire.
#include "boss/boss_world5.h"

#include <cmath>
#include <initializer_list>

#include "actors/beam_ops.h"
#include "actors/direction.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/sound.h"
#include "platform/trig.h"
#include "stage/stage_context.h"

namespace {

constexpr int kImageSet = 5;
constexpr float kSpawnX = 736.0f;
constexpr float kSpawnY = 100.0f;

// States in mirrored pairs: the second of each pair starts from the left.
constexpr int kSweepFromRight = 0;
constexpr int kHoverRight = 1;
constexpr int kDiveRight = 2;
constexpr int kSweepFromLeft = 3;
constexpr int kHoverLeft = 4;
constexpr int kDiveLeft = 5;

constexpr float kRightEdge = 736.0f;
constexpr float kLeftEdge = -96.0f;
constexpr float kTopLane = 100.0f;
constexpr float kBottomLane = 350.0f;

constexpr int kFireBullet = 40;
constexpr int kFanBullet = 23;
constexpr float kFireSpin = 0.06981317f;

// Work cells: the last aim, and the beam slots of the two fire columns (-1 none).
constexpr int kAimCell = 0;
constexpr int kPillarACell = 1;
constexpr int kPillarBCell = 2;

constexpr float kColumnX = 320.0f;
constexpr int kColumnImageA = 41;
constexpr int kColumnImageB = 42;
constexpr float kWidthStep = 0.8375f;
constexpr float kThickening = 4.661f;

bool IsSweep(int s) { return s == kSweepFromRight || s == kSweepFromLeft; }
bool IsHover(int s) { return s == kHoverRight || s == kHoverLeft; }
bool IsDive(int s) { return s == kDiveRight || s == kDiveLeft; }
bool IsOverdrive(int s) { return s == kBossOverdrive || s == kBossOverdriveMirrored; }

// Images 0..3 beat the wings in flight (the sound on the downstroke), images
// 4..8 while hovering.
void BeatWings(Boss* bird) {
  const int s = bird->state;
  const int c = bird->counter;
  if (IsHover(s)) {
    switch (c % 40) {
      case 0: bird->imageIndex = 4; break;
      case 8: bird->imageIndex = 5; break;
      case 16:
        bird->imageIndex = 6;
        PlaySe(kSeSwing);
        break;
      case 24: bird->imageIndex = 7; break;
      case 32: bird->imageIndex = 8; break;
      default: break;
    }
    return;
  }
  if (!IsSweep(s) && !IsOverdrive(s) && !(IsDive(s) && c < 60)) return;
  switch (c % 40) {
    case 0: bird->imageIndex = 0; break;
    case 10:
      bird->imageIndex = 1;
      PlaySe(IsSweep(s) ? kSeSwing2 : kSeSwing);
      break;
    case 20: bird->imageIndex = 2; break;
    case 30: bird->imageIndex = 3; break;
    default: break;
  }
}

// Flies in along a lane from one side, speeding up.
void Enter(Boss* bird, bool fromRight, float laneY) {
  bird->x = fromRight ? kRightEdge : kLeftEdge;
  bird->facing = fromRight ? 1 : 0;
  bird->vx = fromRight ? -8.0f : 8.0f;
  bird->ax = fromRight ? -0.2f : 0.2f;
  bird->y = laneY;
  bird->vy = bird->ay = 0;
  bird->imageIndex = 1;
}

// A falling or rising ball of fire, slowly turning.
void Fireball(StageContext* stage, float x, float y, float vy) {
  int slot = TrackProjectileSpawn(
      stage, [&] { return SpawnArcProjectile(stage, kFireBullet, x, y, 0, vy, 0, 0.3f, 0, 1, 1); });
  if (slot >= 0) stage->projectiles[slot].spin = kFireSpin;
}

// Three entries (top, bottom from the other side, top again), fire dropped
// on the first pass and raised from the floor on the second.
void Sweep(StageContext* stage, Boss* bird, int difficulty) {
  const int c = bird->counter;
  const int cc = c % 210;
  const bool fromRight = bird->state == kSweepFromRight;
  if (cc == 1 || cc == 181) Enter(bird, fromRight, kTopLane);
  if (cc == 91) Enter(bird, !fromRight, kBottomLane);

  const bool hard = difficulty != 0;
  if (cc < 90 && (hard ? c % 10 == 0 : c % 20 == 10)) Fireball(stage, bird->x, bird->y, 0);
  if (cc > 90 && cc < 180 && (hard ? c % 10 == 5 : c % 20 == 5)) Fireball(stage, bird->x, 448, -15);

  if (cc == 201) {
    bird->vx = bird->vy = bird->ax = bird->ay = 0;
    bird->imageIndex = 1;
    SetBossState(bird, bird->state + 1);  // the hover of the same side
  }
}

float AimDegrees(float fromX, float fromY, float px, float py) { return DirectionDegrees(px - fromX, py - fromY); }

// Hovers in place, firing a fan of five aimed shots every 60 frames (120 on easy).
void Hover(StageContext* stage, Boss* bird, const BossCallContext* ctx) {
  const int c = bird->counter;
  const int period = ctx->difficulty == 0 ? 120 : 60;
  if (c > 0 && c % period == 0) {
    const float aim = AimDegrees(bird->x, bird->y, ctx->playerX, ctx->playerY);
    bird->work[kAimCell].f = aim;
    for (int offset : {-30, -15, 0, 15, 30}) {
      const float direction = aim + static_cast<float>(offset);
      SpawnProjectile(stage, offset == 0 ? kFireBullet : kFanBullet, bird->x, bird->y, 5, direction,
                      static_cast<int>(direction), 1, 1);
    }
  }
  if (c == 300) SetBossState(bird, bird->state + 1);  // the dive of the same side
}

// Takes aim, cries, and dives at where the heroine stood; the overdrive is
// tested at the end of the dive.
void Dive(StageContext* stage, Boss* bird, const BossCallContext* ctx) {
  const int c = bird->counter;
  if (c == 60) {
    const float aim = AimDegrees(bird->x, bird->y, ctx->playerX, ctx->playerY);
    bird->work[kAimCell].f = aim;
    bird->imageIndex = 1;
    bird->angle = DegreesToRadians(bird->state == kDiveRight ? aim - 90 : aim - 270);
    PlaySe(kSeCry);
  } else if (c == 100) {
    SpawnParticle(8, stage, bird->x, bird->y + 28, 160, -8, 0, 0, 0, 20, kParticleWhite);
  } else if (c == 120) {
    SetVelocityByAngle(bird, 20, bird->work[kAimCell].f);
    bird->trailOn = 1;
  } else if (c == 220) {
    bird->trailOn = 0;
    bird->angle = 0;
    if (bird->hp <= bird->rage)
      SetBossState(bird, kBossOverdrive);
    else
      SetBossState(bird, bird->x < 320 ? kSweepFromLeft : kSweepFromRight);
  }
}

// An aimed pass from one side at a random height, speeding up along its line.
void Pass(Boss* bird, bool fromRight, float px, float py) {
  const float h = static_cast<float>(GameRand() % 360 + 120);
  const float startX = fromRight ? kRightEdge : kLeftEdge;
  bird->x = startX;
  bird->y = h;
  bird->facing = fromRight ? 1 : 0;
  const float aim = DirectionRadians(px - startX, py - h);
  bird->work[kAimCell].f = aim;
  bird->angle = static_cast<float>(aim - (fromRight ? 1.5707963705062866 : 4.71238899230957));
  const double sinAim = Sin(static_cast<double>(aim));
  const double cosAim = Cos(static_cast<double>(aim));
  bird->vx = static_cast<float>(-4 * sinAim);
  bird->vy = static_cast<float>(-4 * cosAim);
  bird->ax = static_cast<float>(-0.2 * sinAim);
  bird->ay = static_cast<float>(-0.2 * cosAim);
  bird->imageIndex = 1;
  bird->trailOn = 1;
}

// A column of fire across the arena at height y: its beam slot, or -1 when
// none was made.
int Column(StageContext* stage, float y, float thickness, float thickening, float hitHalfWidth, int image) {
  return TrackBeamSpawn(stage, [&] {
    return SpawnBeam(stage, kColumnX, y, 0.5f, 1000, 0, thickness, thickening, 10, 0, 0, 0, hitHalfWidth, image);
  });
}

void RemoveColumn(StageContext* stage, BossWork* cell) {
  RemoveBeam(stage, cell->i);
  cell->i = -1;
}

void SetColumn(StageContext* stage, const BossWork& cell, int code, float value) {
  SetBeamValue(cell.i, stage, code, value);
}

// The two columns of fire that rise through the middle of the arena during
// the overdrive: they widen to 224 pixels each side, hold, and narrow again.
// A column is thickened by replacing it with a fresh beam of the thickness
// reached so far.
void FireColumns(StageContext* stage, Boss* bird) {
  const int c = bird->counter;
  BossWork& a = bird->work[kPillarACell];
  BossWork& b = bird->work[kPillarBCell];
  auto widthBoth = [&](float width) {
    SetColumn(stage, a, kBeamHitHalfWidth, width);
    SetColumn(stage, b, kBeamHitHalfWidth, width);
  };

  if (c == 6) a.i = Column(stage, 1020, 0, 2, 0, kColumnImageA);
  if (c == 70) {
    SetColumn(stage, a, kBeamThicknessGrowth, kThickening);
    SetColumn(stage, a, kBeamHitHalfWidth, 23);
  }
  if (c >= 71 && c <= 109) SetColumn(stage, a, kBeamHitHalfWidth, static_cast<float>(c - 70) * kWidthStep + 23);
  if (c == 110) {
    SetColumn(stage, a, kBeamHitHalfWidth, 56.5f);
    b.i = Column(stage, 980, 314.44f, kThickening, 56.5f, kColumnImageB);
  }
  if (c >= 111 && c <= 310 && c != 210) widthBoth(static_cast<float>(c - 70) * kWidthStep + 23);
  if (c == 210) {
    RemoveColumn(stage, &a);
    a.i = Column(stage, 980, 780.54f, kThickening, 140.25f, kColumnImageA);
  }
  if (c == 310) {
    SetColumn(stage, a, kBeamThicknessGrowth, 0);
    RemoveColumn(stage, &b);
    b.i = Column(stage, 980, 1246.642f, 0, 224, kColumnImageB);
  }
  if (c == 410) {
    RemoveColumn(stage, &a);
    a.i = Column(stage, 980, 1246.642f, 0, 224, kColumnImageA);
  }
  if (c == 510) {
    RemoveColumn(stage, &b);
    b.i = Column(stage, 980, 1246.642f, -kThickening, 224, kColumnImageB);
    SetColumn(stage, a, kBeamThicknessGrowth, -kThickening);
  }
  if (c >= 511 && c <= 776 && c != 610 && c != 710) widthBoth(224 - static_cast<float>(c - 510) * kWidthStep);
  if (c == 610) {
    RemoveColumn(stage, &a);
    a.i = Column(stage, 980, 780.5421f, -kThickening, 140.25366f, kColumnImageA);
  }
  if (c == 710) {
    RemoveColumn(stage, &b);
    b.i = Column(stage, 980, 314.4421f, -kThickening, 56.5f, kColumnImageA);
  }
  if (c == 777) {
    RemoveColumn(stage, &a);
    RemoveColumn(stage, &b);
  }
}

// Passes from the sides every 120 frames while the columns rise.
void Overdrive(StageContext* stage, Boss* bird, const BossCallContext* ctx) {
  const int c = bird->counter;
  bird->rage = 0;
  if (c == 1) {
    bird->facing = 1;
    bird->x = kRightEdge;
    bird->y = kBottomLane;
    bird->vx = -8;
    bird->vy = 0;
    bird->ax = -0.2f;
    bird->ay = 0;
  }
  // The heroine's side now fixes the order of every later pass; the counter
  // runs on.
  if (c == 119 && ctx->playerX >= 320) bird->state = kBossOverdriveMirrored;
  if (c >= 120 && c % 120 == 0) {
    const bool mirrored = bird->state == kBossOverdriveMirrored;
    bool fromLeft = mirrored;
    if (ctx->difficulty != 0) {
      const bool odd = (c / 120) % 2 == 1;
      fromLeft = mirrored ? odd : !odd;
    }
    Pass(bird, !fromLeft, ctx->playerX, ctx->playerY);
  }
  FireColumns(stage, bird);
  if (c == 800) {
    bird->angle = 0;
    SetBossState(bird, kSweepFromRight);
  }
}

}  // namespace

void SpawnWorld5Boss(StageContext* stage) {
  const int hp = stage->settings.difficulty == 0 ? 3600 : 4500;
  InitBoss(&stage->boss, hp, BossImageSet(stage, kImageSet), kSpawnX, kSpawnY, World5BossRoutine);
  stage->boss.work[kPillarACell].i = -1;
  stage->boss.work[kPillarBCell].i = -1;
}

void World5BossRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* bird = ctx->self;
  BeatWings(bird);
  const int s = bird->state;
  if (IsSweep(s))
    Sweep(stage, bird, ctx->difficulty);
  else if (IsHover(s))
    Hover(stage, bird, ctx);
  else if (IsDive(s))
    Dive(stage, bird, ctx);
  else if (IsOverdrive(s))
    Overdrive(stage, bird, ctx);
}
