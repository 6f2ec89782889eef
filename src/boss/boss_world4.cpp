// Its set-up, the attack loop, the hands and the collapse of its overdrive.
#include "boss/boss_world4.h"

#include <initializer_list>

#include "actors/behaviour.h"
#include "actors/direction.h"
#include "actors/enemy.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "stage/stage_context.h"

namespace {

constexpr int kImageSet = 4;
constexpr float kSpawnX = 495.0f;
constexpr float kSpawnY = 336.0f;
constexpr int kHitPoints = 2500;

// Part slots.
constexpr int kRightHand = 1;
constexpr int kLeftHand = 13;
constexpr int kUpperJaw = 5;
constexpr int kLowerJaw = 6;
constexpr int kFirstBone = 2;  // parts 2..12 fall apart in the overdrive
constexpr int kLastBone = 12;
constexpr int kSkull = 14;

constexpr int kBackdropParticle = 99;
constexpr int kBackdropImage = 6;
constexpr int kSkullImage = 13;

constexpr int kFlameImage = 37;
constexpr int kStreakImage = 7;
constexpr int kBoneBullet = 4;
constexpr int kGlowBullet = 5;
constexpr int kBoneCreatureType = 40;
constexpr float kBoneSpin = 0.31415927f;

// States of the skeleton and of a hand.
constexpr int kAttackLoop = 0;  // with the flames' set-up at c = 1
constexpr int kHandSweep = 1;
constexpr int kAttackLoopAgain = 2;
constexpr int kHandRest = 0, kHandSlam = 1, kHandRise = 2, kHandSweeping = 3;

// The skeleton keeps the particle slots of its permanent flames in work
// cells 0..4 (spine flames 1..4, then the skull flame); -1 when none.
constexpr int kSpineFlameCell = 0;
constexpr int kSpineFlameCount = 4;
constexpr int kSkullFlameCell = 4;

struct PartLayout {
  int slot, image;
  float offsetX, offsetY, damageFactor, angle;
  BossRoutine routine;
};
constexpr PartLayout kParts[] = {
    {1, 3, -100, -90, 0.5f, 0, World4BossHandRoutine},
    {13, 3, -70, -70, 0.5f, 0, World4BossHandRoutine},
    {2, 2, 36, -113, 0, 30, nullptr},
    {3, 2, 18, -137, 0, 32, nullptr},
    {4, 2, 0, -161, 0, 34, nullptr},
    {5, 4, -31, -203, 1, 10, nullptr},
    {6, 5, -31, -207, 1, -4, nullptr},
    {7, 7, 0, 0, 0, 0, nullptr},
    {8, 8, 0, 0, 0, 0, nullptr},
    {9, 9, 0, 0, 0, 0, nullptr},
    {10, 10, 0, 0, 0, 0, nullptr},
    {11, 11, 0, 0, 0, 0, nullptr},
    {12, 12, 0, 0, 0, 0, nullptr},
};

// Where each hand rests and how deep it slams, where its sweep starts, which
// way it sweeps and where it slides back in from.
struct HandPath {
  float restX, restY, floorY;
  float liftVx, liftVy;    // leaving the rest point when signalled
  float sweepX, sweepY;    // position at c = 32 of the sweep
  float sweepAngle;        // direction of the sweep, degrees
  float sweepTilt;         // drawn angle while sweeping, radians
  float returnX, returnY;  // position at c = 200
};
constexpr HandPath kRightHandPath = {395, 246, 372, -3, -3, 299, 150, 150, -0.5235988f, 675, 246};
constexpr HandPath kLeftHandPath = {425, 266, 392, -9, -4.5f, 107, 102, 225, 0.7853982f, 705, 266};

// The collapse: the frame each bone comes to rest and the angle it lies at.
struct BoneRest {
  int frame, part;
  float angleDegrees;
  bool keepAngle;
};
constexpr BoneRest kBoneRests[] = {
    {14, 12, -30, false}, {15, 11, -30, false}, {19, 10, -40, false}, {20, 9, -40, false},
    {23, 8, -30, false},  {25, 7, -10, false},  {27, 2, 0, false},    {29, 3, 0, false},
    {30, 4, 0, false},    {30, 6, 0, true},     {33, 5, -10, false},
};
// The reassembly: the frame each bone rises straight up and its speed, chosen
// so that it returns to where it fell from.
struct BoneRise {
  int frame, part;
  float speed;
};
constexpr BoneRise kBoneRises[] = {
    {400, 10, 5.029412f}, {402, 2, 5},         {402, 3, 5.075f},     {402, 12, 5.0555553f},
    {402, 11, 5.25f},     {402, 8, 5.06f},     {402, 7, 5},          {403, 9, 5},
    {404, 4, 5.0581393f}, {404, 5, 4.981132f}, {409, 6, 5.0581393f},
};
// The frame each bone stops and snaps back to its spawn angle (radians).
struct BoneSnap {
  int frame, part;
  float angle;
};
constexpr BoneSnap kBoneSnaps[] = {
    {411, 12, 0}, {412, 11, 0},         {417, 10, 0},         {422, 9, 0},          {427, 8, 0},
    {432, 7, 0},  {437, 2, 0.5235988f}, {442, 3, 0.5585054f}, {447, 4, 0.5934119f}, {452, 6, -0.0698132f},
};
constexpr int kReassembled = 457;

// A fresh random value in -0.5 .. 0.495.
float Jitter() { return static_cast<float>(GameRand() % 200) / 200.0f - 0.5f; }

// A flame picture (effect 37, white, not growing or turning); layers > 0 draw
// it that many times additively. The particle slot, or -1 when none was made.
int Flame(StageContext* stage, float x, float y, float size, int fade, float vx, float vy, int life, int layers) {
  return TrackParticleSpawn(stage, [&] {
    return SpawnImageParticle(stage, x, y, size, 0, 0, 0, fade, vx, vy, life, kFlameImage, kParticleWhite, layers);
  });
}

void Stop(Boss* body) {
  body->vx = body->vy = 0;
  body->ax = body->ay = 0;
}

Boss* PartBody(StageContext* stage, int slot) { return &stage->bossParts[slot].body; }

// A bone shot, spinning as it flies.
void BoneShot(StageContext* stage, float x, float y, float angle, int imageAngle) {
  int slot = TrackProjectileSpawn(
      stage, [&] { return SpawnProjectile(stage, kBoneBullet, x, y, 5, angle, imageAngle, 1, 1); });
  if (slot >= 0) stage->projectiles[slot].spin = kBoneSpin;
}

void BoneCreature(StageContext* stage, float x, float y, float angle) {
  SpawnEnemyWithBehaviour(kBoneCreatureType, TrailBehaviour, stage, 1, x, y, 0, 5, angle);
}

// The flames that drift off the spine and the skull, and the ground flames.
void DriftingFlames(StageContext* stage, const Boss* boss) {
  const int c = boss->counter;
  const float x = boss->x, y = boss->y;
  if (boss->state != kBossOverdrive) {
    switch (c % 40) {
      case 0:
        Flame(stage, x + 45, y - 101, 32, 10, 1.5f, Jitter(), 24, 2);
        Flame(stage, x + 15, y - 20, 80, 10, 1.5f, Jitter(), 24, 2);
        break;
      case 10: Flame(stage, x + 27, y - 125, 32, 10, 1.5f, Jitter(), 24, 2); break;
      case 20: Flame(stage, x + 9, y - 149, 32, 10, 1.5f, Jitter(), 24, 2); break;
      case 30: Flame(stage, x - 9, y - 173, 32, 10, 1.5f, Jitter(), 24, 2); break;
      default: break;
    }
  }
  switch (c % 30) {
    case 0: Flame(stage, x - 69, y + 62, 32, 10, Jitter(), -1.5f, 24, 3); break;
    case 12: Flame(stage, x - 5, y + 62, 32, 10, Jitter(), -1.5f, 24, 3); break;
    case 24: Flame(stage, x + 59, y + 62, 32, 10, Jitter(), -1.5f, 24, 3); break;
    default: break;
  }
}

// The flames that burn on the spine and in the skull for the whole loop, and
// (first time only) the three on the floor.
void LightPermanentFlames(StageContext* stage, Boss* boss) {
  const float x = boss->x, y = boss->y;
  const float spineX[kSpineFlameCount] = {x + 45, x + 27, x + 9, x - 9};
  const float spineY[kSpineFlameCount] = {y - 101, y - 125, y - 149, y - 173};
  for (int i = 0; i < kSpineFlameCount; ++i)
    boss->work[kSpineFlameCell + i].i = Flame(stage, spineX[i], spineY[i], 32, 0, 0, 0, -1, 3);
  boss->work[kSkullFlameCell].i = Flame(stage, x + 15, y - 20, 80, 0, 0, 0, -1, 3);
  if (boss->setupPending == 1) {
    for (float floorX : {x - 69, x - 5, x + 59}) Flame(stage, floorX, y + 62, 32, 0, 0, 0, -1, 1);
    boss->setupPending = 0;
  }
}

// Jaw movement, volleys from the jaw, and the decision every 300 frames.
void AttackLoop(StageContext* stage, Boss* boss, int difficulty) {
  const int c = boss->counter;
  const int w = c % 300;
  const float x = boss->x, y = boss->y;

  int open = -1;  // frames into the jaw's opening, counted back while it closes
  if (w >= 60 && w <= 80) open = w - 60;
  if (w >= 280 && w <= 299) open = 300 - w;
  if (open >= 0) {
    Boss* upper = PartBody(stage, kUpperJaw);
    Boss* lower = PartBody(stage, kLowerJaw);
    if (upper->active) upper->angle = DegreesToRadians(10 - 1.5f * open);
    if (lower->active) lower->angle = DegreesToRadians(1.5f * open - 4);
  }

  if (w >= 80 && w <= 260) {
    const int period = difficulty == 0 ? 40 : 20;
    if (w % period == 0) {
      int a = GameRand() % 60 + 105;
      BoneShot(stage, x - 55, y - 185, static_cast<float>(a), a);
      if (difficulty != 0) PlaySe(kSeSkullThrow);
    } else if (w % period == period / 2) {
      BoneCreature(stage, x - 55, y - 185, static_cast<float>(GameRand() % 60 + 105));
    }
  }

  if (w == 0 && c >= 1) SetBossState(boss, boss->hp <= boss->rage ? kBossOverdrive : kHandSweep);
}

// The collapse into a heap of bones, the floating skull, the rain of bones,
// and the reassembly piece by piece.
void Collapse(StageContext* stage, Boss* boss, int difficulty) {
  const int c = boss->counter;
  const float x = boss->x, y = boss->y;
  boss->rage = 0;

  if (c == 0) {
    boss->hittable = 0;
    boss->hurtsOnContact = 0;
    for (int i = 0; i < kSpineFlameCount; ++i) {
      RemoveParticle(stage, boss->work[kSpineFlameCell + i].i);
      boss->work[kSpineFlameCell + i].i = -1;
    }
    for (int p = kFirstBone; p <= kLastBone; ++p) {
      Boss* bone = PartBody(stage, p);
      bone->ax = 0;
      bone->ay = 0.5f;
      bone->hittable = 0;
      bone->hurtsOnContact = 0;
    }
    Boss* skull =
        &CreatePart(&stage->bossParts[kSkull], kSkullImage, BossImageSet(stage, kImageSet), x + 15, y - 20, 1, 0)->body;
    skull->shotKind = 1;  // only the chain reaches it
    skull->hurtsOnContact = 0;
    SetVelocityByAngle(skull, 2, 0);
    AttachParticleToPart(stage, boss->work[kSkullFlameCell].i, kSkull, 0, 0);
    PlaySe(kSeCrash);
  }

  for (const BoneRest& rest : kBoneRests) {
    if (rest.frame != c) continue;
    Boss* bone = PartBody(stage, rest.part);
    Stop(bone);
    if (!rest.keepAngle) bone->angle = DegreesToRadians(rest.angleDegrees);
  }

  if (c == 80) {
    AdjustParticle(boss->work[kSkullFlameCell].i, stage, kAdjustSpeed, 0);
    Stop(PartBody(stage, kSkull));
  }
  if (c == 110) {
    stage->shakeScreen = 1;
    LoopSe(kSeQuake);
  }

  if (c >= 141 && c <= 399) {
    const int period = difficulty == 0 ? 30 : 20;
    const int phase = c % period;
    if (phase == 0 || (difficulty == 0 && phase == 20)) {
      int slot = TrackProjectileSpawn(stage, [&] {
        return SpawnProjectile(stage, kBoneBullet, static_cast<float>(GameRand() % 576 + 32), 0, 5, 180, 0, 1, 1);
      });
      if (slot >= 0) stage->projectiles[slot].spin = kBoneSpin;
    } else if (phase == 10) {
      BoneCreature(stage, static_cast<float>(GameRand() % 576 + 32), 0, 180);
    }
    if (c % (difficulty == 0 ? 30 : 40) == 0) PlaySe(kSeSkullFall);
  }

  if (c == 400) {
    SetVelocityByAngle(PartBody(stage, kSkull), 2.8070176f, 180);
    stage->shakeScreen = 0;
    StopQuakeSound();
  }
  for (const BoneRise& rise : kBoneRises)
    if (rise.frame == c) SetVelocityByAngle(PartBody(stage, rise.part), rise.speed, 0);
  for (const BoneSnap& snap : kBoneSnaps) {
    if (snap.frame != c) continue;
    Boss* bone = PartBody(stage, snap.part);
    Stop(bone);
    bone->angle = snap.angle;
    PlaySe(kSeReconstruct);
  }

  if (c == kReassembled) {
    PlaySe(kSeReconstruct);
    Boss* upperJaw = PartBody(stage, kUpperJaw);
    Stop(upperJaw);
    upperJaw->angle = 0.17453292f;
    Boss* skull = PartBody(stage, kSkull);
    Stop(skull);
    skull->active = 0;
    boss->hittable = 1;
    boss->hurtsOnContact = 1;
    for (int p = kFirstBone; p <= kLastBone; ++p) {
      PartBody(stage, p)->hittable = 1;
      PartBody(stage, p)->hurtsOnContact = 1;
    }
    SetBossState(boss, kAttackLoop);
  }
}

}  // namespace

void SpawnWorld4Boss(StageContext* stage) {
  const ImageInfo* set = BossImageSet(stage, kImageSet);
  Boss* boss = &stage->boss;
  InitBoss(boss, kHitPoints, set, kSpawnX, kSpawnY, World4BossRoutine);
  boss->imageIndex = 1;
  boss->image = BossImageAt(set, 1);
  for (BossWork& cell : boss->work) cell.i = -1;

  for (const PartLayout& layout : kParts) {
    BossPart* part = CreatePart(&stage->bossParts[layout.slot], layout.image, set, kSpawnX + layout.offsetX,
                                kSpawnY + layout.offsetY, layout.damageFactor, layout.angle);
    part->body.routine = layout.routine;
  }

  // The backdrop behind the skeleton: boss image 6 stretched over a 256-pixel
  // square, never expiring.
  Particle& backdrop = stage->particles[kBackdropParticle];
  backdrop = Particle{};
  backdrop.active = 1;
  backdrop.shape = kParticleRect;
  backdrop.image = BossImageAt(set, kBackdropImage);
  backdrop.x = 367;
  backdrop.y = 208;
  backdrop.angle = 256;
  backdrop.turn = 256;
  backdrop.life = -1;
  backdrop.colour = kParticleWhite;
}

void World4BossRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* boss = ctx->self;
  DriftingFlames(stage, boss);

  switch (boss->state) {
    case kAttackLoop:
      if (boss->counter == 1) LightPermanentFlames(stage, boss);
      AttackLoop(stage, boss, ctx->difficulty);
      break;
    case kAttackLoopAgain: AttackLoop(stage, boss, ctx->difficulty); break;
    case kHandSweep:
      if (boss->counter == 0) {
        for (int hand : {kRightHand, kLeftHand}) {
          Boss* body = PartBody(stage, hand);
          if (body->active) body->signal = 1;
        }
      }
      if (boss->signal == 1) {
        boss->signal = 0;
        SetBossState(boss, kAttackLoopAgain);
      }
      break;
    case kBossOverdrive: Collapse(stage, boss, ctx->difficulty); break;
    default: break;
  }
}

void World4BossHandRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* hand = ctx->self;
  if (ctx->part == nullptr) return;
  const int slot = static_cast<int>(ctx->part - stage->bossParts);
  const bool right = slot == kRightHand;
  const HandPath& path = right ? kRightHandPath : kLeftHandPath;
  const int c = hand->counter;

  if (hand->setupPending == 1) {
    int flame = Flame(stage, hand->x + 8, hand->y - 19, 32, 0, 0, 0, -1, 3);
    AttachParticleToPart(stage, flame, slot, 8, -19);
    hand->setupPending = 0;
  }
  if (c % 20 == 0) Flame(stage, hand->x + 8, hand->y - 19, 32, 10, Jitter(), -1.5f, 24, 2);

  switch (hand->state) {
    case kHandRest:
      if (hand->signal == 1) {
        hand->signal = 0;
        SetBossState(hand, kHandSweeping);
        hand->vx = path.liftVx;
        hand->vy = path.liftVy;
      } else if (ctx->playerX >= hand->x - 32 && ctx->playerX <= hand->x + 32) {
        hand->vx = 0;
        hand->vy = 10;
        SetBossState(hand, kHandSlam);
      }
      break;
    case kHandSlam:
      if (hand->y >= path.floorY) {
        hand->vx = 0;
        hand->vy = -3;
        SetBossState(hand, kHandRise);
      }
      break;
    case kHandRise:
      if (hand->y <= path.restY) {
        hand->vy = 0;
        hand->x = path.restX;
        hand->y = path.restY;
        SetBossState(hand, kHandRest);
      }
      break;
    case kHandSweeping:
      if (c == 32) {
        Stop(hand);
        hand->x = path.sweepX;
        hand->y = path.sweepY;
      } else if (c == 120) {
        if (right) PlaySe(kSeBrush);
        SetVelocityByAngle(hand, 20, path.sweepAngle);
        hand->angle = path.sweepTilt;
        SpawnProjectile(stage, kGlowBullet, hand->x, hand->y, 20, path.sweepAngle, static_cast<int>(path.sweepAngle), 0,
                        2);
        SpawnImageParticle(stage, hand->x, hand->y, 128, 0, path.sweepAngle, 0, 0, hand->vx, hand->vy, 60, kStreakImage,
                           kParticleWhite, 2);
      } else if (c == 200) {
        hand->x = path.returnX;
        hand->y = path.returnY;
        hand->angle = 0;
        SetVelocityByAngle(hand, 5, 90);
      } else if (c == 256) {
        Stop(hand);
        if (right && stage->boss.active) stage->boss.signal = 1;
        SetBossState(hand, kHandRest);
      }
      break;
    default: break;
  }
}
