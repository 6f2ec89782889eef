// It fades out, reappears 100 pixels behind the heroine and lashes its tongue
// (states 0 and 1: looking left or right); every third lash it fades to a
// corner for a special attack: a rain of fire (2 and 3: from the left or the
// right corner), water shots and columns (4), or a tongue reel under lightning
// (6). In overdrive (666 and 667: the lash to the left or the right) it lashes
// again and again while it cannot be hurt.
#include "boss/boss_world2.h"

#include <cstdint>

#include "actors/beam_ops.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/sound.h"

namespace {

enum ChameleonState {
  kLashLeft = 0,
  kLashRight = 1,
  kFireFromLeft = 2,
  kFireFromRight = 3,
  kWater = 4,
  kReel = 6,
};

// Images of boss set 2.
enum ChameleonImage {
  kImageStand = 0,
  kImageWaterEnd = 1,
  kImageFireEnd = 2,
  kImageReelEnd = 3,
  kImageTongue = 4,
  kImageWater = 5,
  kImageFire = 6,
  kImageReel = 7,
};

// Bullet images.
constexpr int kBulletTipLeft = 7;
constexpr int kBulletTipRight = 8;
constexpr int kBulletBaseLeft = 9;
constexpr int kBulletBaseRight = 10;
constexpr int kBulletTongue = 11;
constexpr int kBulletFire = 12;
constexpr int kBulletWater = 13;
constexpr int kBulletSpark = 14;
constexpr int kBulletColumn = 16;

constexpr int kEffectFlash = 8;
constexpr int kEffectBarrier = 36;

constexpr int kChameleonHp = 3000;
constexpr int kChameleonImageSet = 2;
constexpr float kSpawnX = 500;
constexpr float kSpawnY = 200;

constexpr int kLashCycle = 210;     // frames of one tongue lash
constexpr int kSpecialCycle = 420;  // frames of one special attack
constexpr int kLashesPerSpecial = 3;
constexpr float kBehindDistance = 100;
constexpr float kTongueRise = 13;  // the tongue leaves the mouth this far above the centre
constexpr float kFloorY = 480;     // water columns and sparks rise from here

constexpr float kLeftCornerX = 100;
constexpr float kRightCornerX = 540;
constexpr float kCornerY = 150;

constexpr float kReelSpeed = 6;
constexpr float kReelReach = 414.2f;    // tongue length when the reel starts
constexpr float kReelTipX = 463.2f;     // the tip resting at the far end, from the boss
constexpr float kReelAnchorX = 455.2f;  // the far end the shrinking tongue hangs from

constexpr int kKeptCells[] = {kChameleonTongueBase, kChameleonTongueTip, kChameleonTongueBeam, kChameleonBarrier,
                              kChameleonBolt1,      kChameleonBolt2,     kChameleonBolt3};

int& Kept(Boss* b, int cell) { return b->work[cell].i; }

// Removing a kept thing frees its slot (if the spawn had succeeded) and
// forgets it, so a later removal never touches a slot someone else took.
void RemoveProjectile(StageContext* stage, Boss* b, int cell) {
  ::RemoveProjectile(stage, Kept(b, cell));
  Kept(b, cell) = -1;
}

void RemoveBeam(StageContext* stage, Boss* b, int cell) {
  ::RemoveBeam(stage, Kept(b, cell));
  Kept(b, cell) = -1;
}

void RemoveTongue(StageContext* stage, Boss* b) {
  RemoveBeam(stage, b, kChameleonTongueBeam);
  RemoveProjectile(stage, b, kChameleonTongueBase);
  RemoveProjectile(stage, b, kChameleonTongueTip);
}

// Sets the tongue beam's length while the beam is there.
void SetTongueLength(StageContext* stage, Boss* b, double length) {
  SetKeptBeam(stage, Kept(b, kChameleonTongueBeam), kBeamLength, static_cast<float>(length));
}

int KeepProjectile(StageContext* stage, int image, float x, float y, float speed, float angle, int imageAngle,
                   int vanishOnHit, int blend) {
  return TrackProjectileSpawn(
      stage, [&] { return SpawnProjectile(stage, image, x, y, speed, angle, imageAngle, vanishOnHit, blend); });
}

int KeepArc(StageContext* stage, int image, float x, float y, float vx, float vy, float ax, int imageAngle) {
  return TrackProjectileSpawn(
      stage, [&] { return SpawnArcProjectile(stage, image, x, y, vx, vy, ax, 0, imageAngle, 0, kShotOpaque); });
}

// The tongue, straight out with no reach yet, pointing along the bar angle.
int KeepTongueBeam(StageContext* stage, float x, float y, float barAngle) {
  return TrackBeamSpawn(
      stage, [&] { return SpawnBeam(stage, x, y, 1, 0, 0, 16, 0, 0, barAngle, barAngle, 0, 3, kBulletTongue); });
}

// The tongue's root and tip resting at the open mouth.
void SpawnTongueAtMouth(StageContext* stage, Boss* b, bool lookingRight) {
  float y0 = b->y - kTongueRise;
  if (lookingRight) {
    Kept(b, kChameleonTongueBase) = KeepProjectile(stage, kBulletBaseRight, b->x + 41, y0, 0, 0, 0, 0, kShotOpaque);
    Kept(b, kChameleonTongueTip) = KeepProjectile(stage, kBulletTipRight, b->x + 49, y0, 0, 0, 270, 0, kShotOpaque);
  } else {
    Kept(b, kChameleonTongueBase) = KeepProjectile(stage, kBulletBaseLeft, b->x - 41, y0, 0, 0, 0, 0, kShotOpaque);
    Kept(b, kChameleonTongueTip) = KeepProjectile(stage, kBulletTipLeft, b->x - 49, y0, 0, 0, 90, 0, kShotOpaque);
  }
}

// Shoots the tip out with speed `speed`, decelerating by `brake` a frame, and
// lays the beam that joins it to the mouth.
void ShootTongue(StageContext* stage, Boss* b, bool lookingRight, float speed, float brake) {
  RemoveProjectile(stage, b, kChameleonTongueTip);
  float y0 = b->y - kTongueRise;
  if (lookingRight) {
    Kept(b, kChameleonTongueTip) = KeepArc(stage, kBulletTipRight, b->x + 49, y0, speed, 0, -brake, 270);
    Kept(b, kChameleonTongueBeam) = KeepTongueBeam(stage, b->x + 41, y0, 270);
  } else {
    Kept(b, kChameleonTongueTip) = KeepArc(stage, kBulletTipLeft, b->x - 49, y0, -speed, 0, brake, 90);
    Kept(b, kChameleonTongueBeam) = KeepTongueBeam(stage, b->x - 41, y0, 90);
  }
}

// Puts the boss 100 pixels behind the heroine, looking the way she looks.
// True when that is to the right.
bool AppearBehindHeroine(Boss* b, const BossCallContext* ctx) {
  bool right = ctx->playerFacing == 0;
  b->x = right ? ctx->playerX - kBehindDistance : ctx->playerX + kBehindDistance;
  b->y = ctx->playerY;
  b->facing = right ? 0 : 1;
  return right;
}

void SetTouchable(Boss* b, bool on) {
  b->hittable = on ? 1 : 0;
  b->hurtsOnContact = on ? 1 : 0;
}

void StartSpecialAttack(Boss* b) { SetBossState(b, 2 * (GameRand() % 3) + kFireFromLeft); }

void TongueLash(const BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  int c = b->counter % kLashCycle;
  if (c == 30) SetTouchable(b, false);
  if (c >= 30 && c <= 81) b->alpha = 405 - 5 * c;
  if (c == 82) {
    b->state = AppearBehindHeroine(b, ctx) ? kLashRight : kLashLeft;
    b->imageIndex = kImageStand;
    PlaySe(kSeEmerge);
  }
  if (c >= 82 && c <= 133) {
    b->alpha = 5 * c - 410;
    if (c == 133) SetTouchable(b, true);
  }
  bool right = b->state == kLashRight;
  if (c == 123) {
    b->imageIndex = kImageTongue;
    SpawnTongueAtMouth(stage, b, right);
  }
  if (c == 133) {
    PlaySe(kSeArrow);
    ShootTongue(stage, b, right, 10, 0.3f);
  }
  if (c >= 133 && c <= 200) {
    // The distance the decelerating tip has flown.
    int k = c - 132;
    SetTongueLength(stage, b, 10.3 * k - 0.15 * k * (k + 1));
  }
  if (c == 200) {
    PlaySe(kSeAttack);
    RemoveTongue(stage, b);
    b->imageIndex = kImageStand;
    b->work[kChameleonLashes].i += 1;
    if (b->work[kChameleonLashes].i >= kLashesPerSpecial) {
      b->work[kChameleonLashes].i = 0;
      if (b->hp <= b->rage) {
        SetBossState(b, kBossOverdrive);
      } else {
        StartSpecialAttack(b);
      }
    }
  }
}

// The fade out and in around the move to a corner, and the flash before the
// attack, shared by the special attacks.
void SpecialFade(StageContext* stage, Boss* b, int e) {
  if (e >= 30 && e <= 81) {
    SetTouchable(b, false);
    b->alpha = 405 - 5 * e;
  }
  if (e >= 82 && e <= 133) {
    SetTouchable(b, true);
    b->alpha = 5 * e - 410;
  }
  if (e == 150) SpawnParticle(kEffectFlash, stage, b->x, b->y, 160, -16, -25, 0, 0, 10, 0x00FFFFFFu);
}

void MoveToLeftCorner(Boss* b) {
  b->x = kLeftCornerX;
  b->y = kCornerY;
  b->facing = 0;
}

void FireRain(const BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  int c = b->counter;
  int e = c % kSpecialCycle;
  SpecialFade(stage, b, e);
  if (e == 82) {
    if (ctx->playerFacing == 0) {
      MoveToLeftCorner(b);
      b->state = kFireFromLeft;
    } else {
      b->x = kRightCornerX;
      b->y = kCornerY;
      b->facing = 1;
      b->state = kFireFromRight;
    }
    b->imageIndex = kImageStand;
  }
  if (e == 160) b->imageIndex = kImageFire;
  int every = ctx->difficulty == 0 ? 30 : 10;
  if (e >= 160 && e <= 360 && c % every == 0) {
    PlaySe(kSeFireShot);
    int r1 = GameRand();
    int r2 = GameRand();
    float speed = static_cast<float>(r1 % 30 + 50) / 10.0f;
    if (b->state == kFireFromLeft) {
      SpawnProjectile(stage, kBulletFire, static_cast<float>(r2 % 700 - 200), 0, speed, 225, 225, 0, kShotOpaque);
    } else {
      SpawnProjectile(stage, kBulletFire, static_cast<float>(840 - r2 % 700), 0, speed, 135, 135, 0, kShotOpaque);
    }
  }
  if (e == 360) b->imageIndex = kImageFireEnd;
  if (e == 419) SetBossState(b, b->hp <= b->rage ? kBossOverdrive : kLashLeft);
}

// A round of water columns rising from the floor under the given offsets.
void WaterColumns(StageContext* stage, Boss* b, int difficulty) {
  static constexpr float kEasyOffsets[] = {40, 442};
  static constexpr float kOffsets[] = {40, 241, 442};
  const float* offsets = difficulty == 0 ? kEasyOffsets : kOffsets;
  int count = difficulty == 0 ? 2 : 3;
  // vx in hundredths of a pixel, drawn evenly from [-halfSpread, halfSpread).
  const int halfSpread = difficulty == 0 ? 200 : 250;
  for (int i = 0; i < count; ++i) {
    float vx = static_cast<float>(GameRand() % (2 * halfSpread) - halfSpread) / 100.0f;
    SpawnSteeredProjectile(kBulletColumn, stage, b->x + offsets[i], kFloorY, vx, -10, 0, 0.2f, 1);
  }
}

void Water(const BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  int e = b->counter % kSpecialCycle;
  SpecialFade(stage, b, e);
  if (e == 82) MoveToLeftCorner(b);
  if (e == 160 || e == 220) {
    if (e == 160) b->imageIndex = kImageWater;
    PlaySe(kSeWaterShot);
    static constexpr float kEasyVx[] = {0, 6};
    static constexpr float kVx[] = {0, 3, 6};
    const float* vxs = ctx->difficulty == 0 ? kEasyVx : kVx;
    int count = ctx->difficulty == 0 ? 2 : 3;
    for (int i = 0; i < count; ++i) {
      SpawnSteeredProjectile(kBulletWater, stage, b->x + 40, b->y - 32, vxs[i], -5.2f, 0, 0.3f, 0);
    }
  }
  if (e == 227 || e == 287) {
    PlaySe(kSeWaterSplash);
    int rounds = ctx->difficulty == 0 ? 2 : 3;
    for (int r = 0; r < rounds; ++r) WaterColumns(stage, b, ctx->difficulty);
  }
  if (e == 360) b->imageIndex = kImageWaterEnd;
  if (e == 419) SetBossState(b, kLashLeft);
}

// Thunder, a lightning flash and a bolt hanging down from the boss (both
// moving right at vx), and sparks fanning up from the floor under it.
// Returns the bolt's beam slot, -1 when none was created.
int LightningStrike(StageContext* stage, Boss* b, int difficulty, float vx) {
  PlaySe(kSeThunder);
  SpawnRectFlash(stage, b->x - 64, b->y, b->x + 64, b->y + 330, vx, 0);
  int bolt = TrackBeamSpawn(
      stage, [&] { return SpawnBeamWithVelocity(stage, b->x, b->y, 0, 480, 0, 4, 0, 0, 0, 12, vx, 0, 0, 0); });
  int rounds = difficulty == 0 ? 2 : 3;
  for (int i = 0; i < 2 * rounds; ++i) {
    int angle = GameRand() % 120 + 300;
    float speed = static_cast<float>(GameRand() % 200 + 100) / 100.0f;
    SpawnProjectile(stage, kBulletSpark, b->x, kFloorY, speed, static_cast<float>(angle), 0, 1, kShotOpaque);
  }
  return bolt;
}

void Reel(const BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  bool easy = ctx->difficulty == 0;
  int e = b->counter % kSpecialCycle;
  SpecialFade(stage, b, e);
  if (e == 82) MoveToLeftCorner(b);
  float y0 = b->y - kTongueRise;
  if (e == 160) {
    b->imageIndex = kImageReel;
    SpawnTongueAtMouth(stage, b, true);
    Kept(b, kChameleonBarrier) = TrackParticleSpawn(stage, [&] {
      return SpawnImageParticleOnce(stage, b->x, b->y, 0, 5, 0, 12, 0, 0, 0, 21, kEffectBarrier, kParticleWhite);
    });
    PlaySe(kSeBarrier);
  }
  if (e == 180) {
    // A steady barrier until the reel ends.
    Kept(b, kChameleonBarrier) = TrackParticleSpawn(stage, [&] {
      return SpawnImageParticleOnce(stage, b->x, b->y, 100, 0, 0, 12, 0, 0, 0, 139, kEffectBarrier, kParticleWhite);
    });
  }
  if (e == 200) ShootTongue(stage, b, true, 22, 0.6f);
  if (e >= 200 && e <= 237) {
    int k = e - 199;
    SetTongueLength(stage, b, 22.6 * k - 0.3 * k * (k + 1));
  }
  if (e == 237) {
    // The tip rests at the tongue's far end.
    RemoveProjectile(stage, b, kChameleonTongueTip);
    Kept(b, kChameleonTongueTip) = KeepArc(stage, kBulletTipRight, b->x + kReelTipX, y0, 0, 0, 0, 270);
  }
  if (e == 250) {
    // The boss slides right along its tongue, which shrinks from the far end.
    b->vx = kReelSpeed;
    RemoveProjectile(stage, b, kChameleonTongueBase);
    Kept(b, kChameleonTongueBase) =
        KeepProjectile(stage, kBulletBaseRight, b->x + 33, y0, kReelSpeed, 270, 0, 0, kShotOpaque);
    AdjustParticle(Kept(b, kChameleonBarrier), stage, kAdjustSpeed, kReelSpeed);
    AdjustParticle(Kept(b, kChameleonBarrier), stage, kAdjustDirection, 270);
    RemoveBeam(stage, b, kChameleonTongueBeam);
    Kept(b, kChameleonTongueBeam) = TrackBeamSpawn(stage, [&] {
      return SpawnBeam(stage, b->x + kReelAnchorX, b->y - 14, 1, kReelReach, -kReelSpeed, 16, 0, 0, 90, 90, 0, 3,
                       kBulletTongue);
    });
    if (!easy) Kept(b, kChameleonBolt3) = LightningStrike(stage, b, ctx->difficulty, kReelSpeed);
  }
  if (e == 270 && !easy) RemoveBeam(stage, b, kChameleonBolt3);
  if (e == 285) Kept(b, kChameleonBolt2) = LightningStrike(stage, b, ctx->difficulty, kReelSpeed);
  if (e == 305) RemoveBeam(stage, b, kChameleonBolt2);
  if (e == 319) {
    if (!easy) Kept(b, kChameleonBolt1) = LightningStrike(stage, b, ctx->difficulty, 0);
    b->vx = 0;
    RemoveTongue(stage, b);
    b->imageIndex = kImageReelEnd;
  }
  if (e == 339 && !easy) RemoveBeam(stage, b, kChameleonBolt1);
  if (e == 360) b->imageIndex = kImageReelEnd;
  if (e == 419) SetBossState(b, kLashLeft);
}

// Overdrive: lash after lash from behind the heroine, untouchable. A lash is
// 56 frames (112 on easy, where it stays hidden longer and makes no sound).
void Overdrive(const BossCallContext* ctx, Boss* b) {
  StageContext* stage = ctx->stage;
  bool easy = ctx->difficulty == 0;
  int c = b->counter;
  b->rage = 0;
  if (c == 0) SetTouchable(b, false);
  int k = c % (easy ? 112 : 56);
  int emerge = easy ? 81 : 25;
  int shoot = emerge + 14;
  if (k <= 25) b->alpha = 250 - 10 * k;
  if (k == emerge) {
    if (!easy) PlaySe(kSeEmerge);
    b->state = AppearBehindHeroine(b, ctx) ? kBossOverdriveMirrored : kBossOverdrive;
    b->imageIndex = kImageTongue;
    SpawnTongueAtMouth(stage, b, b->state == kBossOverdriveMirrored);
  }
  bool right = b->state == kBossOverdriveMirrored;
  if (k >= emerge && k <= emerge + 25) b->alpha = k == emerge + 25 ? 255 : 10 * (k - emerge);
  if (k == shoot) {
    if (!easy) PlaySe(kSeArrow);
    ShootTongue(stage, b, right, 20, 2.4f);
  }
  if (k >= shoot) {
    int j = k - (shoot - 1);
    SetTongueLength(stage, b, 22.4 * j - 1.2 * j * (j + 1));
  }
  if (k == shoot + 16) RemoveTongue(stage, b);
  if (c == 448) {
    b->work[kChameleonLashes].i = 0;
    StartSpecialAttack(b);
    SetTouchable(b, true);
  }
}

}  // namespace

void SpawnWorld2Boss(StageContext* stage) {
  InitBoss(&stage->boss, kChameleonHp, BossImageSet(stage, kChameleonImageSet), kSpawnX, kSpawnY, World2BossRoutine);
}

void World2BossRoutine(BossCallContext* ctx) {
  Boss* b = ctx->self;
  if (b->setupPending != 0) {
    for (int cell : kKeptCells) Kept(b, cell) = -1;
    b->setupPending = 0;
  }
  switch (b->state) {
    case kLashLeft:
    case kLashRight: TongueLash(ctx, b); break;
    case kFireFromLeft:
    case kFireFromRight: FireRain(ctx, b); break;
    case kWater: Water(ctx, b); break;
    case kReel: Reel(ctx, b); break;
    case kBossOverdrive:
    case kBossOverdriveMirrored: Overdrive(ctx, b); break;
    default: break;
  }
}
