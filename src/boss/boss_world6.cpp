// The crow keeps between a right post (x 540) and a left post (x 100) on the
// floor at y 352. States come in mirrored pairs, the first of each pair for the
// right post: 0/7 dash across and hop back, 1/4 wait, 2/5 peck, 3/6 hop over,
// 9/8 hop at the heroine, 10/11 dash out and back (low hit points), 666/667
// overdrive.
#include "boss/boss_world6.h"

#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/sound.h"
#include "platform/kit.h"

namespace {

enum CrowState {
  kDashHopRight = 0,
  kWaitRight = 1,
  kPeckFromRight = 2,
  kHopOverFromRight = 3,
  kWaitLeft = 4,
  kPeckFromLeft = 5,
  kHopOverFromLeft = 6,
  kDashHopLeft = 7,
  kHopAtFromLeft = 8,
  kHopAtFromRight = 9,
  kDashBackRight = 10,
  kDashBackLeft = 11,
};

// Images of boss set 6.
enum CrowImage {
  kImageStand = 0,  // and 1, alternating every 40 frames
  kImagePeckRaise = 2,
  kImagePeck = 3,
  kImagePeckBack = 4,
  kImageCrouch = 5,
  kImageDash = 6,
  kImageJump = 7,
  kImageLanding = 8,
  kImageCry = 9,
};

constexpr int kCrowHp = 6000;
constexpr int kCrowImageSet = 6;
constexpr float kSpawnX = 540;
constexpr float kSpawnY = 352;
constexpr float kFloorY = 352;
constexpr float kRightPostX = 540;
constexpr float kLeftPostX = 100;

constexpr int kLowHp = 2000;   // below: the dash out and back replaces the hops
constexpr int kHalfHp = 4000;  // below: a waiting crow hops at the heroine
constexpr float kPeckReach = 200;

constexpr float kDashSpeed = 30;
constexpr float kHopBackVxRight = 2.4590163f;  // three of these carry it 450 px back
constexpr float kHopBackVxLeft = -2.4043715f;

constexpr int kShockBullet = 24;
constexpr int kFireBullet = 12;
constexpr int kPeckBullet = 26;
constexpr int kPeckEffect = 7;
constexpr int kWhiteEffect = 32;

// work cells: the slots of the peck's shot and flash and of the overdrive's
// white screen, -1 when there is none.
constexpr int kWorkPeckShot = 0;
constexpr int kWorkPeckFlash = 1;
constexpr int kWorkWhite = 2;

void Stop(Boss* b) {
  b->vx = 0;
  b->vy = 0;
}

void StopAll(Boss* b) {
  Stop(b);
  b->ax = 0;
  b->ay = 0;
}

// Standing: images 0 and 1 take turns every 40 frames.
void Stand(Boss* b) {
  int e = b->counter % 80;
  if (e == 0) b->imageIndex = kImageStand;
  if (e == 40) b->imageIndex = kImageStand + 1;
}

// A jump under a gravity of 0.5 a frame.
void Launch(Boss* b, float vx, float vy) {
  b->vx = vx;
  b->vy = vy;
  b->ax = 0;
  b->ay = 0.5f;
}

// Two waves running out along the floor in both directions.
void ShockWaves(StageContext* stage, const Boss* b) {
  SpawnArcProjectile(stage, kShockBullet, b->x + 20, kFloorY, 10, 0, 0, 0, 0, 0, 2);
  SpawnArcProjectile(stage, kShockBullet, b->x - 20, kFloorY, -10, 0, 0, 0, 0, 0, 2);
  PlaySe(kSeLanding);
}

// One of the three breath shots (shot 0, 1, 2: upper, straight, lower).
void BreathShot(StageContext* stage, const Boss* b, int shot, bool toLeft) {
  static const float kVy[3] = {0, 0, 1};
  static const float kAy[3] = {-0.0804f, 0, 0.0804f};
  static const int kAngleLeft[3] = {75, 90, 105};
  static const int kAngleRight[3] = {285, 270, 255};
  if (toLeft) {
    SpawnArcProjectile(stage, kFireBullet, b->x - 30, b->y - 6, 0, kVy[shot], -0.3f, kAy[shot], kAngleLeft[shot], 1, 1);
  } else {
    SpawnArcProjectile(stage, kFireBullet, b->x + 30, b->y - 6, 0, kVy[shot], 0.3f, kAy[shot], kAngleRight[shot], 1, 1);
  }
}

// A flash and a short shot thrust out in front of the beak.
void Peck(StageContext* stage, Boss* b, bool toLeft) {
  float angle = toLeft ? 90.0f : 270.0f;
  float vx = toLeft ? -10.0f : 10.0f;
  float x = b->x;
  float y = b->y;
  b->work[kWorkPeckFlash].i = TrackParticleSpawn(stage, [&] {
    return SpawnImageParticle(stage, x, y, 128, 0, angle, 0, 0, vx, 0, 10, kPeckEffect, kParticleWhite, 2);
  });
  b->work[kWorkPeckShot].i = TrackProjectileSpawn(
      stage, [&] { return SpawnProjectile(stage, kPeckBullet, x, y, 10, angle, static_cast<int>(angle), 0, 2); });
  PlaySe(kSeCrow);
}

// Frees a kept particle slot if it still holds the particle the crow made: a
// short-lived flash may have ended already and its slot gone to another effect.
void RemoveParticle(StageContext* stage, int* slot, int effect, int shape) {
  if (*slot >= 0 && *slot < kParticleCount) {
    Particle* p = &stage->particles[*slot];
    if (p->active != 0 && p->image == &stage->effectImages[effect] && p->shape == shape) p->active = 0;
  }
  *slot = -1;
}

void RemovePeck(StageContext* stage, Boss* b) {
  int* shot = &b->work[kWorkPeckShot].i;
  if (*shot >= 0 && *shot < kProjectileCount) {
    Projectile* p = &stage->projectiles[*shot];
    if (p->kind != kProjectileFree && p->image == &stage->bulletImages[kPeckBullet]) p->kind = kProjectileFree;
  }
  *shot = -1;
  RemoveParticle(stage, &b->work[kWorkPeckFlash].i, kPeckEffect, kParticleImage);
}

// The kept white-screen particle, or null when it is gone.
Particle* WhiteScreen(StageContext* stage, const Boss* b) {
  int slot = b->work[kWorkWhite].i;
  if (slot < 0 || slot >= kParticleCount) return nullptr;
  Particle* p = &stage->particles[slot];
  if (p->active == 0 || p->image != &stage->effectImages[kWhiteEffect] || p->shape != kParticleRect) return nullptr;
  return p;
}

// A landing that sends shock waves along the floor.
void LandWithShock(StageContext* stage, Boss* b) {
  StopAll(b);
  b->imageIndex = kImageLanding;
  ShockWaves(stage, b);
}

// Frame t of a peck: the beak raised, thrust at 20 (flash and shot), drawn
// back at 25, put away at 30.
void PeckFrames(StageContext* stage, Boss* b, int t, bool toLeft) {
  if (t == 0) {
    b->imageIndex = kImagePeckRaise;
  } else if (t == 20) {
    b->imageIndex = kImagePeck;
    Peck(stage, b, toLeft);
  } else if (t == 25) {
    b->imageIndex = kImagePeckBack;
  } else if (t == 30) {
    RemovePeck(stage, b);
    b->imageIndex = kImageStand;
  }
}

// Frames 0..105 of both dashes from a post: standing, a crouch at 60, the
// 15-frame dash across from 90, crouched and turned back at 105. True on the
// frames it handled, false on every other.
bool DashAcross(Boss* b, int c, bool right) {
  if (c < 60) {
    Stand(b);
  } else if (c == 60) {
    b->imageIndex = kImageCrouch;
  } else if (c == 90) {
    b->imageIndex = kImageDash;
    b->trailOn = 1;
    SetVelocityByAngle(b, kDashSpeed, right ? 90.0f : 270.0f);
  } else if (c == 105) {
    b->imageIndex = kImageCrouch;
    b->facing = right ? 0 : 1;
    b->trailOn = 0;
    Stop(b);
  } else {
    return false;
  }
  return true;
}

void EnterOverdrive(Boss* b, int state, int facing) {
  SetBossState(b, state);
  b->facing = facing;
  b->imageIndex = kImageCry;
}

// States 0 and 7: dash to the other post, then three hops back, each landing
// with shock waves; then a breath (or overdrive) before waiting.
void DashAndHopBack(BossCallContext* ctx, Boss* b) {
  const bool right = b->state == kDashHopRight;
  const int c = b->counter;
  if (c == 1 && b->hp <= kLowHp) {
    b->state = right ? kDashBackRight : kDashBackLeft;  // counter kept
    return;
  }
  if (DashAcross(b, c, right)) return;
  if (c == 165 || c == 286 || c == 407) {
    b->imageIndex = kImageJump;
    Launch(b, right ? kHopBackVxRight : kHopBackVxLeft, -15);
  } else if (c == 226 || c == 347) {
    LandWithShock(ctx->stage, b);
  } else if (c == 468) {
    StopAll(b);
    b->facing = right ? 1 : 0;
    b->imageIndex = kImageCry;
    ShockWaves(ctx->stage, b);
  } else if (c == 528) {
    if (b->hp <= b->rage) {
      EnterOverdrive(b, right ? kBossOverdrive : kBossOverdriveMirrored, right ? 1 : 0);
    } else {
      BreathShot(ctx->stage, b, 0, right);
      PlaySe(kSeFireEmit);
    }
  } else if (c == 530 || c == 532) {
    BreathShot(ctx->stage, b, (c - 528) / 2, right);
  } else if (c == 548) {
    b->imageIndex = kImageStand;
    SetBossState(b, right ? kWaitRight : kWaitLeft);
  }
}

// States 1 and 4: wait on a post; peck a heroine who comes close, else after
// three seconds hop over the arena (or at her, below half the hit points).
void Wait(BossCallContext* ctx, Boss* b) {
  const bool right = b->state == kWaitRight;
  const int c = b->counter;
  // On the right post this also fires while she stands to the crow's right.
  if (right ? ctx->playerX >= b->x - kPeckReach : ctx->playerX <= b->x + kPeckReach) {
    SetBossState(b, right ? kPeckFromRight : kPeckFromLeft);
    return;
  }
  Stand(b);
  if (c == 60 && b->hp <= b->rage) {
    if (right) {
      EnterOverdrive(b, kBossOverdrive, 1);
    } else {
      EnterOverdrive(b, kBossOverdriveMirrored, 0);
    }
  } else if (c == 180) {
    if (b->hp <= b->rage) {
      EnterOverdrive(b, kBossOverdriveMirrored, right ? 1 : 0);
    } else if (b->hp < kHalfHp) {
      SetBossState(b, right ? kHopAtFromRight : kHopAtFromLeft);
    } else {
      SetBossState(b, right ? kHopOverFromRight : kHopOverFromLeft);
    }
  }
}

// States 2 and 5: one peck, then back to the post's dash.
void PeckState(BossCallContext* ctx, Boss* b) {
  const bool right = b->state == kPeckFromRight;
  const int c = b->counter;
  PeckFrames(ctx->stage, b, c, right);
  if (c == 30) SetBossState(b, right ? kDashHopRight : kDashHopLeft);
}

// States 3 and 6: one long hop to the other post.
void HopOver(BossCallContext* ctx, Boss* b) {
  const bool right = b->state == kHopOverFromRight;
  const int c = b->counter;
  if (c == 0) {
    b->imageIndex = kImageJump;
    Launch(b, right ? -11.0f : 11.0f, -10);
  } else if (c == 41) {
    LandWithShock(ctx->stage, b);
  } else if (c == 80) {
    b->facing = right ? 0 : 1;
    b->imageIndex = kImageStand;
    SetBossState(b, right ? kWaitLeft : kWaitRight);
  }
}

// States 9 (from the right post) and 8 (from the left): hop beside the
// heroine, peck towards her, then hop to the other post.
void HopAt(BossCallContext* ctx, Boss* b) {
  const bool fromRight = b->state == kHopAtFromRight;
  const int c = b->counter;
  if (c == 0) {
    b->imageIndex = kImageJump;
    float target = fromRight ? ctx->playerX + 100 : ctx->playerX - 100;
    Launch(b, (target - b->x) / 21, -5);
  } else if (c == 21 || c == 101) {
    StopAll(b);
    b->imageIndex = kImageLanding;
  } else if (c >= 30 && c <= 60) {
    PeckFrames(ctx->stage, b, c - 30, fromRight);
  } else if (c == 80) {
    b->imageIndex = kImageJump;
    Launch(b, ((fromRight ? kLeftPostX : kRightPostX) - b->x) / 21, -5);
  } else if (c == 120) {
    b->facing = fromRight ? 0 : 1;
    b->imageIndex = kImageStand;
    SetBossState(b, fromRight ? kDashHopLeft : kDashHopRight);
  }
}

// States 10 and 11: dash to the other post and straight back, then a breath
// without its sound (or overdrive).
void DashAndBack(BossCallContext* ctx, Boss* b) {
  const bool right = b->state == kDashBackRight;
  const int c = b->counter;
  if (DashAcross(b, c, right)) return;
  if (c == 125) {
    b->imageIndex = kImageDash;
    b->trailOn = 1;
    SetVelocityByAngle(b, kDashSpeed, right ? 270.0f : 90.0f);
  } else if (c == 140) {
    b->facing = right ? 1 : 0;
    b->imageIndex = kImageStand;
    b->trailOn = 0;
    Stop(b);
  } else if (c == 150) {
    b->imageIndex = kImageCry;
  } else if (c == 160) {
    if (b->hp <= b->rage) {
      EnterOverdrive(b, kBossOverdriveMirrored, 0);
    } else {
      BreathShot(ctx->stage, b, 0, right);
    }
  } else if (c == 162 || c == 164) {
    BreathShot(ctx->stage, b, (c - 160) / 2, right);
  } else if (c == 180) {
    b->imageIndex = kImageStand;
    SetBossState(b, right ? kWaitRight : kWaitLeft);
  }
}

// States 666 and 667: the screen whitens and shakes while debris rises from
// below for six seconds; then back to state 0 (666) or 7 (667).
void Overdrive(BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  const int c = b->counter;
  b->rage = 0;
  if (c == 0) {
    b->imageIndex = kImageStand;
  } else if (c == 60) {
    // Alpha 0 rising by 5 a frame.
    b->work[kWorkWhite].i = TrackParticleSpawn(
        stage, [&] { return SpawnRectParticle(stage, 0, 0, kScreenWidth, kScreenHeight, -5, 0, 0, 500, 0x00FFFFFFu); });
    b->imageIndex = kImageCry;
    stage->shakeScreen = 1;
    LoopSe(kSeQuake);
  } else if (c == 94) {
    if (Particle* white = WhiteScreen(stage, b)) white->fade = 0;  // holds at alpha 170
  } else if (c >= 121 && c <= 480 && c % 5 == 0) {
    int r1 = GameRand();
    int r2 = GameRand();
    int slot = TrackProjectileSpawn(stage, [&] {
      return SpawnSteeredProjectile(80 + r1 % 4, stage, static_cast<float>(r2 % 640), 480, 0, -1, 0, -0.1f, 1);
    });
    if (slot >= 0) stage->projectiles[slot].lateDraw = 1;
  } else if (c == 540) {
    if (Particle* white = WhiteScreen(stage, b)) white->fade = 10;
  } else if (c == 557) {
    RemoveParticle(stage, &b->work[kWorkWhite].i, kWhiteEffect, kParticleRect);
    b->imageIndex = kImageStand;
    stage->shakeScreen = 0;
    StopQuakeSound();
    SetBossState(b, b->state == kBossOverdrive ? kDashHopRight : kDashHopLeft);
  }
}

}  // namespace

void SpawnWorld6Boss(StageContext* stage) {
  Boss* b = &stage->boss;
  InitBoss(b, kCrowHp, BossImageSet(stage, kCrowImageSet), kSpawnX, kSpawnY, World6BossRoutine);
  b->work[kWorkPeckShot].i = -1;
  b->work[kWorkPeckFlash].i = -1;
  b->work[kWorkWhite].i = -1;
}

void World6BossRoutine(BossCallContext* ctx) {
  Boss* b = ctx->self;
  b->setupPending = 0;
  switch (b->state) {
    case kDashHopRight:
    case kDashHopLeft: DashAndHopBack(ctx, b); break;
    case kWaitRight:
    case kWaitLeft: Wait(ctx, b); break;
    case kPeckFromRight:
    case kPeckFromLeft: PeckState(ctx, b); break;
    case kHopOverFromRight:
    case kHopOverFromLeft: HopOver(ctx, b); break;
    case kHopAtFromLeft:
    case kHopAtFromRight: HopAt(ctx, b); break;
    case kDashBackRight:
    case kDashBackLeft: DashAndBack(ctx, b); break;
    case kBossOverdrive:
    case kBossOverdriveMirrored: Overdrive(ctx, b); break;
    default: break;
  }
}
