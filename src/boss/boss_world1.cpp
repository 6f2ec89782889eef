#include "boss/boss_world1.h"

#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/sound.h"

namespace {

// Images of set 1.
constexpr int kImageCrouch = 2;
constexpr int kImageLeap = 3;
constexpr int kImageDash = 4;
constexpr int kImageBiteWindUp = 7;
constexpr int kImageBite = 9;
constexpr int kImageAirborne = 10;

constexpr float kFloorY = 352;
constexpr float kRightPostX = 540;
constexpr float kLeftPostX = 100;
constexpr float kMiddleX = 320;
// The heroine's x that splits the floor into near-left, middle and near-right.
constexpr float kNearLeft = 210;
constexpr float kNearRight = 430;

constexpr float kTilt30 = 0.5235988f;
constexpr float kTilt10 = 0.17453292f;
constexpr float kTilt15 = 0.2617994f;

// The bite projectile's slot (or -1) lives in the first scratch cell from the
// bite's frame 90 to its frame 100.
constexpr int kBiteShotCell = 0;

bool LostTemper(const Boss* boss) { return static_cast<float>(boss->hp) <= boss->rage; }

void Stop(Boss* boss) { SetVelocityByAngle(boss, 0, 0); }

// Idle picture on a post: images 0 and 1 alternating every second.
void IdleImage(Boss* boss) { boss->imageIndex = (boss->counter / 60) % 2; }

void Flash(StageContext* stage, float x, float y) {
  SpawnParticle(8, stage, x, y, 160, -16, -25, 0, 0, 10, 0x00FFFFFFu);
}

void Streak(StageContext* stage, float x, float y, float rotationDegrees, float vx, float vy) {
  SpawnPulseParticleEx(stage, x, y, 128, 0, rotationDegrees, 0, vx, vy, 60, 7, 1);
}

void WaitRight(BossCallContext* ctx) {
  Boss* boss = ctx->self;
  int c = boss->counter;
  if (c == 1) boss->facing = 1;
  IdleImage(boss);
  if (c != 120) return;
  float px = ctx->playerX;
  if (LostTemper(boss)) {
    SetBossState(boss, kBossOverdrive);
  } else if (px < kNearLeft && ctx->difficulty > 0) {
    SetBossState(boss, kW1DashLeft);
  } else if (px >= kNearRight) {
    SetBossState(boss, kW1BiteLeft);
  } else {
    SetBossState(boss, kW1LeapLeft);
  }
}

void WaitLeft(BossCallContext* ctx) {
  Boss* boss = ctx->self;
  int c = boss->counter;
  if (c == 1) boss->facing = 0;
  IdleImage(boss);
  if (c != 120) return;
  float px = ctx->playerX;
  if (LostTemper(boss)) {
    SetBossState(boss, kBossOverdriveMirrored);
  } else if (px > kNearRight && ctx->difficulty > 0) {
    SetBossState(boss, kW1DashRight);
  } else if (px <= kNearLeft) {
    SetBossState(boss, kW1BiteRight);
  } else {
    SetBossState(boss, kW1LeapRight);
  }
}

void WaitMiddle(BossCallContext* ctx) {
  Boss* boss = ctx->self;
  IdleImage(boss);
  if (boss->counter != 120) return;
  float px = ctx->playerX;
  if (LostTemper(boss)) {
    SetBossState(boss, px > kMiddleX ? kBossOverdriveMirrored : kBossOverdrive);
  } else if (px > kNearRight) {
    SetBossState(boss, kW1LeapRight);
  } else if (px > kMiddleX) {
    SetBossState(boss, kW1BiteRight);
  } else if (px > kNearLeft) {
    SetBossState(boss, kW1BiteLeft);
  } else {
    SetBossState(boss, kW1LeapLeft);
  }
}

// Leap up and over by 110 pixels, hang, then dive down and over by 110 with a
// shot: one post further along. dir is -1 to the left, +1 to the right.
void Leap(BossCallContext* ctx, int dir) {
  Boss* boss = ctx->self;
  StageContext* stage = ctx->stage;
  bool left = dir < 0;
  switch (boss->counter) {
    case 0:
      boss->facing = left ? 1 : 0;
      boss->imageIndex = kImageCrouch;
      break;
    case 60:
      boss->imageIndex = kImageLeap;
      boss->vx = 5.5f * static_cast<float>(dir);
      boss->vy = -5.5f;
      PlaySe(kSeLeap);
      break;
    case 80:
      boss->hittable = 0;
      boss->imageIndex = kImageAirborne;
      boss->vx = boss->vy = 0;
      boss->angle = left ? kTilt30 : -kTilt30;
      if (left) {
        Flash(stage, boss->x, boss->y);
      } else {
        Flash(stage, boss->x - 12, boss->y + 30);
      }
      break;
    case 90: {
      PlaySe(kSeDash);
      boss->vx = 11.0f * static_cast<float>(dir);
      boss->vy = 11;
      float sx = left ? boss->x + 53 : boss->x - 67;
      float sy = left ? boss->y - 14 : boss->y - 6;
      int direction = left ? 135 : 225;
      SpawnGlowProjectile(5, stage, sx, sy, 15.556349f, static_cast<float>(direction), direction, 2);
      Streak(stage, sx, sy, static_cast<float>(direction), boss->vx, boss->vy);
      break;
    }
    case 100: {
      boss->hittable = 1;
      boss->angle = 0;
      Stop(boss);
      int from = left ? kW1WaitRight : kW1WaitLeft;
      int to = left ? kW1WaitLeft : kW1WaitRight;
      if (boss->previousState == from) {
        SetBossState(boss, kW1WaitMiddle);
      } else if (boss->previousState == kW1WaitMiddle) {
        SetBossState(boss, to);
      }
      break;
    }
    default: break;
  }
}

// Dash along the floor from one outer post to the other: 22 frames at 20.
void Dash(BossCallContext* ctx, int dir) {
  Boss* boss = ctx->self;
  switch (boss->counter) {
    case 0: boss->imageIndex = kImageCrouch; break;
    case 40: SpawnParticle(8, ctx->stage, boss->x, boss->y + 28, 160, -8, 0, 0, 0, 20, kParticleWhite); break;
    case 60:
      boss->imageIndex = kImageDash;
      SetVelocityByAngle(boss, 20, dir < 0 ? 90.0f : 270.0f);
      boss->trailOn = 1;
      PlaySe(kSeCharge);
      break;
    case 82:
      boss->angle = 0;
      Stop(boss);
      SetBossState(boss, dir < 0 ? kW1WaitLeft : kW1WaitRight);
      boss->trailOn = 0;
      break;
    default: break;
  }
}

// Bite: a short-lived shot reaching 100 pixels, then back to the post.
void Bite(BossCallContext* ctx, int dir) {
  Boss* boss = ctx->self;
  StageContext* stage = ctx->stage;
  bool left = dir < 0;
  switch (boss->counter) {
    case 0:
      boss->facing = left ? 1 : 0;
      boss->imageIndex = kImageCrouch;
      break;
    case 60:
      boss->imageIndex = kImageBiteWindUp;
      PlaySe(kSeBrush);
      break;
    case 90: {
      boss->imageIndex = kImageBite;
      int direction = left ? 90 : 270;
      float x = boss->x, y = boss->y + 48;
      boss->work[kBiteShotCell].i = TrackProjectileSpawn(
          stage, [&] { return SpawnGlowProjectile(6, stage, x, y, 10, static_cast<float>(direction), direction, 1); });
      break;
    }
    case 100: {
      RemoveProjectile(stage, boss->work[kBiteShotCell].i);
      boss->work[kBiteShotCell].i = -1;
      if (left) {
        int back = boss->previousState;
        boss->previousState = boss->state;
        boss->state = back;
        boss->counter = -1;
      } else {
        boss->angle = 0;
        Stop(boss);
        SetBossState(boss, boss->previousState);
      }
      break;
    }
    default: break;
  }
}

// A run across the floor with a shot and a streak along it; fromRight: the
// charge enters on the right and runs left.
void Charge(StageContext* stage, Boss* boss, bool fromRight) {
  PlaySe(kSeCharge);
  boss->y = kFloorY;
  if (fromRight) {
    boss->facing = 1;
    boss->x = 572;
    SetVelocityByAngle(boss, 16, 90);
    boss->angle = -kTilt15;
    SpawnGlowProjectile(5, stage, 640, 380, 16, 90, 90, 1);
    Streak(stage, 640, 380, 90, -16, 0);
  } else {
    boss->facing = 0;
    boss->x = 68;
    SetVelocityByAngle(boss, 16, 270);
    boss->angle = kTilt10;
    SpawnGlowProjectile(5, stage, 0, 380, 16, 270, 270, 1);
    Streak(stage, 0, 380, 270, 16, 0);
  }
}

// Overdrive: runs off screen, howls, then charges across the floor (three
// times, or once on easy) and ends on the far post. mirrored: state 667,
// which runs off to the left and ends on the right post.
void Overdrive(BossCallContext* ctx, bool mirrored) {
  Boss* boss = ctx->self;
  StageContext* stage = ctx->stage;
  int c = boss->counter;
  boss->rage = 0;
  bool easy = ctx->difficulty == 0;
  if (c == 0) {
    boss->imageIndex = kImageAirborne;
    boss->angle = mirrored ? -kTilt15 : kTilt10;
    boss->facing = mirrored ? 1 : 0;
    SetVelocityByAngle(boss, mirrored ? -10.0f : 10.0f, 270);
  }
  if (c == (easy ? 120 : 60)) {
    Stop(boss);
    PlaySe(kSeHowl);
  }
  if (easy) {
    if (c == 280) Charge(stage, boss, !mirrored);
  } else if (c >= 240 && c <= 320) {
    // The first and last charges come from the side it ran off to.
    if (c % 80 == 0) Charge(stage, boss, !mirrored);
    if (c % 80 == 40) Charge(stage, boss, mirrored);
  }
  if (c == 348) {
    Stop(boss);
    boss->x = mirrored ? kRightPostX : kLeftPostX;
    boss->y = kFloorY;
    boss->facing = mirrored ? 1 : 0;
    boss->angle = 0;
    SetBossState(boss, mirrored ? kW1WaitRight : kW1WaitLeft);
  }
}

}  // namespace

void SpawnWorld1Boss(StageContext* stage) {
  InitBoss(&stage->boss, 1500, BossImageSet(stage, 1), kRightPostX, kFloorY, World1BossRoutine);
}

void World1BossRoutine(BossCallContext* ctx) {
  switch (ctx->self->state) {
    case kW1WaitRight: WaitRight(ctx); break;
    case kW1LeapLeft: Leap(ctx, -1); break;
    case kW1DashLeft: Dash(ctx, -1); break;
    case kW1WaitLeft: WaitLeft(ctx); break;
    case kW1DashRight: Dash(ctx, 1); break;
    case kW1LeapRight: Leap(ctx, 1); break;
    case kW1BiteLeft: Bite(ctx, -1); break;
    case kW1BiteRight: Bite(ctx, 1); break;
    case kW1WaitMiddle: WaitMiddle(ctx); break;
    case kBossOverdrive: Overdrive(ctx, false); break;
    case kBossOverdriveMirrored: Overdrive(ctx, true); break;
    default: break;
  }
}
