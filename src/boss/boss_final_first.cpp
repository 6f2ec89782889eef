// The first form of the final boss. The body stands still; its four parts
// fight: the core pulses, the archer shoots a tethered arrow once every 340
// frames (or at a captive), the great hand reaches for the heroine, holds her
// for the archer and throws her away, and the burning hand patrols above and
// slams down onto her. When the rage reaches the hit points the great hand
// tells the body, whose overdrive mirrors the screen under sweeping lasers.
#include <cstdint>

#include "actors/beam_ops.h"
#include "actors/direction.h"
#include "actors/particle_ops.h"
#include "boss/boss_final.h"
#include "boss/boss_final_shared.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/sound.h"

using namespace final_boss;

namespace {

constexpr int kHp = 4000;
constexpr float kSpawnX = 504;
constexpr float kSpawnY = 288;

// Images of boss set 7.
constexpr int kCoreImage = 10;  // 10, 11, 12: the pulse
constexpr int kHandOpen = 3;
constexpr int kHandReach = 4;
constexpr int kHandHold = 5;
constexpr int kHandFist = 6;
constexpr int kHandGrab = 19;
constexpr int kHandMiss = 20;
constexpr int kHandOverdrive = 21;
constexpr int kHandThrown = 22;
constexpr int kHandThrow = 23;
constexpr int kBurningHandImage = 18;

constexpr int kFlameEffect = 37;
constexpr int kPulseEffect = 2;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Archer states.
constexpr int kArcherIdle = 0;
constexpr int kArcherCaptive = 1;
constexpr int kArcherShoot = 2;
// The idle cycle: the shot is drawn at 300 and the cycle restarts after 340.
constexpr int kArcherDrawFrame = 300;
// Great hand states (and kBossOverdrive while the body rages).
constexpr int kHandWait = 0;
constexpr int kHandReaching = 1;
constexpr int kHandHolding = 2;
constexpr float kHandReachDistance = 250;
// Burning hand states.
constexpr int kPatrol = 0;
constexpr int kSlam = 1;
constexpr int kRise = 2;
constexpr float kPatrolY = 198;
constexpr float kSlamFloorY = 392;

// Work cells: the body's three laser slots; the burning hand's flame slot and
// the patrol frame it resumes at.
constexpr int kWorkLaser = 0;  // 0, 1, 2
constexpr int kWorkFlame = 0;
constexpr int kWorkResume = 1;

// The overdrive's three sweeps of diagonal lasers from above the screen. Each
// opens for 20 frames, hurts from then on, closes at +40 and is gone at +50.
struct LaserSweep {
  int start;
  int count;
  float x[3];
  float angle;         // 135 runs down to the left, 225 down to the right
  float hitHalfWidth;  // while opening
};
constexpr LaserSweep kSweeps[3] = {
    {180, 1, {640, 0, 0}, 135, 0},
    {240, 2, {80, -80, 0}, 225, 0},
    {300, 3, {640, 800, 480}, 135, 10},
};
constexpr int kOverdriveEnd = 400;

void RunLaserSweeps(StageContext* stage, Boss* body, int c) {
  for (const LaserSweep& sweep : kSweeps) {
    int t = c - sweep.start;
    for (int n = 0; n < sweep.count; ++n) {
      int& slot = body->work[kWorkLaser + n].i;
      if (t == 0) {
        slot = TrackBeamSpawn(stage, [&] {
          return SpawnBeam(stage, sweep.x[n], -50, 1, 1024, 0, 0, 6.4f, 0, 0, sweep.angle, 0, sweep.hitHalfWidth,
                           kLaserBullet);
        });
      } else if (t == 20) {
        SetKeptBeam(stage, slot, kBeamHitHalfWidth, 30);
      } else if (t == 40) {
        SetKeptBeam(stage, slot, kBeamThicknessGrowth, -25.6f);
      } else if (t == 50) {
        RemoveBeam(stage, slot);
      }
    }
    if (t == 0) PlaySe(kSeLaser);
  }
}

void RunOverdrive(StageContext* stage, Boss* body) {
  int c = body->counter;
  body->rage = 0;
  if (c >= 0 && c <= 50 && c % 10 == 0) {
    SpawnPulseParticle(kPulseEffect, stage, body->x - 90, body->y + 45, 64, 10, static_cast<float>(GameRand() % 180), 0,
                       0, kBlack);
    PlaySe(kSePower);
  }
  if (c == 60) {
    stage->mirrorScreen = 1;
    SendSignal(PartBody(stage, kGreatHand), 2);
    PlaySe(kSeBurst);
  }
  RunLaserSweeps(stage, body, c);
  if (c == kOverdriveEnd) {
    stage->mirrorScreen = 0;
    SendSignal(PartBody(stage, kGreatHand), 3);
    SetBossState(body, 0);
  }
}

// The archer's shot, t frames after the draw: loose at 10, pull back at 30,
// back at rest at 40.
void ArcherShotStep(BossCallContext* ctx, int t) {
  Boss* archer = ctx->self;
  if (t == 0) {
    archer->imageIndex = kArcherDrawn;
    archer->x -= 20;
    archer->y += 40;
    NockArrow(ctx->stage, archer, ctx->playerX, ctx->playerY);
    archer->angle = DegreesToRadians(ArrowAim(archer) - 90);
  } else if (t == 10) {
    LooseArrow(ctx->stage, archer);
  } else if (t == 30) {
    PullArrow(ctx->stage, archer);
  } else if (t == 40) {
    ClearArrow(ctx->stage, archer);
    archer->x += 20;
    archer->y -= 40;
    archer->angle = 0;
    archer->imageIndex = kArcherRest;
  }
}

// Wing beats of the idle cycle before the shot: slow at first, then every
// 4 frames from 258 on.
int ArcherIdleImage(int c, int current) {
  struct Beat {
    int frame;
    int image;
  };
  static constexpr Beat kBeats[] = {
      {0, 7},   {18, 8},  {36, 9},  {54, 7},  {70, 8},  {86, 9},  {102, 7}, {116, 8}, {130, 9}, {144, 7}, {158, 8},
      {170, 9}, {182, 7}, {192, 8}, {202, 9}, {212, 7}, {220, 8}, {228, 9}, {236, 7}, {242, 8}, {248, 9}, {254, 7},
  };
  if (c >= 258) {
    int beat = (c - 258) % 12;
    if (beat == 0) return kArcherWingUp;
    if (beat == 4) return kArcherWingDown;
    if (beat == 8) return kArcherRest;
    return current;
  }
  for (const Beat& b : kBeats) {
    if (b.frame == c) return b.image;
  }
  return current;
}

void SetFlameOffset(StageContext* stage, const Boss* hand, float offsetX) {
  int flame = hand->work[kWorkFlame].i;
  if (flame >= 0) AdjustParticle(flame, stage, kAdjustOffsetX, offsetX);
}

// The patrol: left at 3 pixels a frame from frame 60 of each 240, right from 180.
void PatrolLeft(StageContext* stage, Boss* hand) {
  hand->facing = 1;
  SetVelocityByAngle(hand, 3, 90);
  SetFlameOffset(stage, hand, 8);
}

void PatrolRight(StageContext* stage, Boss* hand) {
  hand->facing = 0;
  SetVelocityByAngle(hand, 3, 270);
  SetFlameOffset(stage, hand, -8);
}

}  // namespace

void SpawnFinalBoss(StageContext* stage) {
  const ImageInfo* set = BossImageSet(stage, kImageSet);
  Boss* body = &stage->boss;
  InitBoss(body, kHp, set, kSpawnX, kSpawnY, FinalBodyRoutine);
  body->facing = 1;
  for (int n = 0; n < 3; ++n) body->work[kWorkLaser + n].i = -1;

  struct PartRow {
    int image;
    float x, y;
    float damageFactor;
    int layer;
    BossRoutine routine;
  };
  static constexpr PartRow kParts[4] = {
      {kCoreImage, kSpawnX, kSpawnY, 0, 1, FinalCoreRoutine},
      {kArcherRest, kSpawnX, kSpawnY, 0, 0, FinalArcherRoutine},
      {kHandOpen, kSpawnX, kSpawnY, 0, 2, FinalGreatHandRoutine},
      {kBurningHandImage, 404, kPatrolY, 0.5f, 1, FinalBurningHandRoutine},
  };
  for (int n = 0; n < 4; ++n) {
    const PartRow& row = kParts[n];
    BossPart* part = CreatePart(&stage->bossParts[n], row.image, set, row.x, row.y, row.damageFactor, 0);
    part->layer = row.layer;
    part->body.routine = row.routine;
  }
  ForgetArrow(PartBody(stage, kArcher));
  PartBody(stage, kBurningHand)->work[kWorkFlame].i = -1;
  stage->finalBossPhase = 2;
}

void FinalBodyRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* body = ctx->self;
  if (body->state == 0) {
    Boss* hand = PartBody(stage, kGreatHand);
    if (static_cast<float>(body->hp) <= body->rage && hand->active != 0) hand->signal = 1;
    if (body->signal == 1) {
      body->signal = 0;
      SetBossState(body, kBossOverdrive);
    }
  } else if (body->state == kBossOverdrive) {
    RunOverdrive(stage, body);
  }
}

void FinalCoreRoutine(BossCallContext* ctx) {
  Boss* core = ctx->self;
  switch (core->counter % 80) {
    case 0: core->imageIndex = kCoreImage; break;
    case 20:
    case 60: core->imageIndex = kCoreImage + 1; break;
    case 40: core->imageIndex = kCoreImage + 2; break;
    default: break;
  }
}

void FinalArcherRoutine(BossCallContext* ctx) {
  Boss* archer = ctx->self;
  int c = archer->counter;
  switch (archer->state) {
    case kArcherIdle:
      if (c < kArcherDrawFrame) {
        if (archer->signal == 1) {
          archer->signal = 0;
          SetBossState(archer, kArcherCaptive);
          return;
        }
        archer->imageIndex = ArcherIdleImage(c, archer->imageIndex);
        return;
      }
      ArcherShotStep(ctx, c - kArcherDrawFrame);
      if (c == kArcherDrawFrame + 40) archer->counter = -1;
      return;
    case kArcherCaptive:
      if (archer->signal == 2) {
        SetBossState(archer, kArcherShoot);
        archer->signal = 0;
        return;
      }
      if (c % 18 == 0)
        archer->imageIndex = kArcherWingUp;
      else if (c % 18 == 6)
        archer->imageIndex = kArcherWingDown;
      else if (c % 18 == 12)
        archer->imageIndex = kArcherRest;
      return;
    case kArcherShoot:
      ArcherShotStep(ctx, c);
      if (c == 80) SetBossState(archer, kArcherIdle);
      return;
    default: return;
  }
}

void FinalGreatHandRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* hand = ctx->self;
  int c = hand->counter;
  switch (hand->state) {
    case kHandWait:
      if (hand->signal == 1) {
        hand->imageIndex = kHandFist;
        hand->signal = 0;
        SendSignal(&stage->boss, 1);
        SetBossState(hand, kBossOverdrive);
      } else if (ctx->playerX >= hand->x - kHandReachDistance) {
        SetBossState(hand, kHandReaching);
      }
      return;
    case kHandReaching: {
      int t = c % 300;
      if (t == 50) hand->imageIndex = kHandReach;
      if (t == 110) {
        hand->imageIndex = kHandGrab;
        hand->grabMode = 1;
      }
      if (hand->grabMode == 2) {
        // She is held 100 pixels to the hand's left: the archer takes aim.
        hand->imageIndex = kHandHold;
        SendSignal(PartBody(stage, kArcher), 1);
        hand->hurtsOnContact = 0;
        SetBossState(hand, kHandHolding);
      } else if (hand->grabMode == 0 || hand->grabMode == 1) {
        if (t == 120) {
          hand->imageIndex = kHandMiss;
          hand->grabMode = 0;
        } else if (t == 130) {
          hand->imageIndex = kHandFist;
        } else if (t == 240) {
          hand->imageIndex = kHandOpen;
        } else if (t == 299) {
          SetBossState(hand, kHandWait);
        }
      }
      return;
    }
    case kHandHolding:
      if (c == 1) hand->grabMode = 0;
      if (c == 100) {
        // Thrown away from x 640: always to the left, at speed 30.
        stage->player.grabbedBy = nullptr;
        KnockPlayerBack(&stage->player, 640, 30);
        SendSignal(PartBody(stage, kArcher), 2);
        hand->imageIndex = kHandThrow;
        hand->hurtsOnContact = 1;
      } else if (c == 110) {
        hand->imageIndex = kHandThrown;
      } else if (c == 150) {
        hand->imageIndex = kHandOpen;
        SetBossState(hand, kHandWait);
      }
      return;
    case kBossOverdrive:
      if (hand->signal == 2) {
        hand->signal = 0;
        hand->imageIndex = kHandOverdrive;
      } else if (hand->signal == 3) {
        hand->signal = 0;
        hand->imageIndex = kHandOpen;
        SetBossState(hand, kHandWait);
      }
      return;
    default: return;
  }
}

void FinalBurningHandRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* hand = ctx->self;
  int c = hand->counter;
  if (hand->setupPending != 0) {
    // A flame that never ends, glued to the hand.
    int flame = TrackParticleSpawn(stage, [&] {
      return SpawnImageParticle(stage, hand->x + 8, hand->y - 19, 32, 0, 0, 0, 0, 0, 0, -1, kFlameEffect,
                                kParticleWhite, 3);
    });
    hand->work[kWorkFlame].i = flame;
    if (flame >= 0) AttachParticleToPart(stage, flame, kBurningHand, 8, -19);
    hand->setupPending = 0;
  }
  if (c % 20 == 0) {
    float drift = static_cast<float>(GameRand() % 200) / 200.0f - 0.5f;
    SpawnImageParticle(stage, hand->x + 8, hand->y - 19, 32, 0, 0, 0, 10, drift, -1.5f, 24, kFlameEffect,
                       kParticleWhite, 2);
  }
  switch (hand->state) {
    case kPatrol:
      if (c % 240 == 60) PatrolLeft(stage, hand);
      if (c % 240 == 180) PatrolRight(stage, hand);
      if (ctx->playerX >= hand->x - 32 && ctx->playerX <= hand->x + 32) {
        hand->vx = 0;
        hand->vy = 0;
        hand->work[kWorkResume].i = c;
        SetBossState(hand, kSlam);
      }
      return;
    case kSlam:
      if (c == 30) {
        hand->vx = 0;
        hand->vy = 20;
      }
      if (c > 30 && hand->y >= kSlamFloorY) {
        hand->vx = 0;
        hand->vy = -6;
        SetBossState(hand, kRise);
      }
      return;
    case kRise:
      if (hand->y <= kPatrolY) {
        // Back on the patrol line: the patrol goes on where it stopped.
        hand->vy = 0;
        int resume = hand->work[kWorkResume].i;
        SetBossState(hand, kPatrol);
        hand->counter = resume;
        if (resume % 240 < 60 || resume % 240 >= 180) {
          PatrolRight(stage, hand);
        } else {
          PatrolLeft(stage, hand);
        }
      }
      return;
    default: return;
  }
}
