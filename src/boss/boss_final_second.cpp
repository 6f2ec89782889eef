// The second form of the final boss: its creation and the body's routine.
// The body rises from the first form's fall while rocks drop and the floor
// breaks open, then runs one cycle from each side of the arena: a swoop with
// the great hand ready to seize the heroine; on a miss the archer's shot, the
// core's fans and a wave of enemies; and after a wave, if the rage has reached
// the hit points, an overdrive of dashes along warning lasers.
#include <cstdint>

#include "actors/beam_ops.h"
#include "actors/behaviour.h"
#include "actors/direction.h"
#include "actors/enemy.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_final.h"
#include "boss/boss_final_shared.h"
#include "boss/boss_framework.h"
#include "core/random.h"
#include "core/sound.h"

using namespace final_boss;

namespace {

constexpr int kHp = 7000;
constexpr float kSpawnX = 504;
constexpr float kSpawnY = 288;
constexpr int kBodyImage = 1;

// Body states. Each pair is the left-hand side's (the swoop from right to
// left and what follows it) and the right-hand side's.
constexpr int kEntrance = 0;
constexpr int kSwoopLeft = 1;
constexpr int kShotLeft = 2;
constexpr int kFansLeft = 3;
constexpr int kWaveLeft = 4;
constexpr int kSwoopRight = 10;
constexpr int kShotRight = 12;
constexpr int kFansRight = 13;
constexpr int kWaveRight = 14;

// Work cells of the body.
constexpr int kWorkWave = 0;     // wave number 0..3
constexpr int kWorkJumperA = 1;  // enemy slots of wave 2, -1 none
constexpr int kWorkJumperB = 2;
constexpr int kWorkDashBeam = 3;  // beam slot, -1 none
constexpr int kWorkDashAim = 4;   // float, degrees

constexpr int kPulseEffect = 2;
constexpr std::uint32_t kBlack = 0xFF000000u;

// --- Entrance ---------------------------------------------------------------

struct Rock {
  int frame;
  float x;
};
constexpr Rock kRocks[4] = {{60, 128}, {80, 512}, {100, 384}, {120, 256}};
constexpr int kRockBullet = 29;

// Two tiles of a row break out; the four holes open two rows deep under the
// spots where the rocks fell.
struct FloorBreak {
  int frame;
  int row, column;
  float x, y;  // where the debris flies from
};
constexpr FloorBreak kBreaks[8] = {
    {134, 13, 3, 128, 432},  {137, 14, 3, 128, 464},  {154, 13, 15, 512, 432}, {157, 14, 15, 512, 464},
    {174, 13, 11, 384, 432}, {177, 14, 11, 384, 464}, {194, 13, 7, 256, 432},  {197, 14, 7, 256, 464},
};

void ClearTile(StageMap* map, int row, int column) {
  if (map->grid == nullptr || row < 0 || column < 0 || row >= map->height || column >= map->width) return;
  map->grid[row * map->width + column] = 0;
}

void BreakFloor(StageContext* stage, const FloorBreak& spot) {
  ClearTile(&stage->map, spot.row, spot.column);
  ClearTile(&stage->map, spot.row, spot.column + 1);
  struct Debris {
    int bullet;
    float vx;
  };
  static constexpr Debris kDebris[4] = {{19, 1}, {20, 2}, {21, -1}, {22, -2}};
  for (const Debris& piece : kDebris) {
    SpawnArcProjectile(stage, piece.bullet, spot.x, spot.y, piece.vx, -5, 0, 0.4f, 0, 0, kShotOpaque);
  }
  PlaySe(kSeBomb);
}

// Touching the body or any of its three parts hurts (1) or not (0).
void SetAllHurt(StageContext* stage, Boss* body, int value) {
  body->hurtsOnContact = static_cast<unsigned char>(value);
  for (int n = kCore; n <= kGreatHand; ++n) PartBody(stage, n)->hurtsOnContact = static_cast<unsigned char>(value);
}

void RunEntrance(StageContext* stage, Boss* body, int c) {
  // Moved by the frame step before the routine: up 1 pixel a frame on 2..150.
  if (c == 1) SetVelocityByAngle(body, 1, 0);
  for (const Rock& rock : kRocks) {
    if (c == rock.frame) SpawnArcProjectile(stage, kRockBullet, rock.x, -32, 0, 0, 0, 0.15f, 0, 0, kShotOpaque);
  }
  for (const FloorBreak& spot : kBreaks) {
    if (c == spot.frame) BreakFloor(stage, spot);
  }
  if (c == 150) {
    SetVelocityByAngle(body, 0, 0);
    SetAllHurt(stage, body, 1);
    stage->shakeScreen = 0;
    StopQuakeSound();
  }
  if (c == 200) SetBossState(body, kSwoopLeft);
}

// --- Swoops -----------------------------------------------------------------

// One side of the cycle; the swoop to the left starts from (504, 139) and ends
// on (136, 139), the swoop to the right the other way round.
struct Side {
  int swoop, shot, fans, wave, overdrive;
  int afterCatch;  // where a swoop that caught the heroine goes on
  int nextSwoop;   // after the wave or the overdrive: the other side's swoop
  float swoopVx;   // 51 steps of 368 / 51 pixels
  int command;     // 1 / 11: swoop begins; +1 turn; +2 over; +3 shoot; +4 fans
  int turnedFacing;
  float pulseDx;  // overdrive pulses beside the body
  float restX;    // where the overdrive leaves the body
  int restFacing;
};
constexpr Side kLeft = {
    kSwoopLeft, kShotLeft, kFansLeft, kWaveLeft, kBossOverdrive, kSwoopRight, kSwoopRight, -7.2156863f, 1,
    0,          90,        136,       0};
constexpr Side kRight = {kSwoopRight, kShotRight, kFansRight, kWaveRight, kBossOverdriveMirrored,
                         kFansRight,  kSwoopLeft, 7.2156863f, 11,         1,
                         -90,         504,        1};

void RunSwoop(StageContext* stage, Boss* body, int c, const Side& side) {
  Boss* core = PartBody(stage, kCore);
  Boss* archer = PartBody(stage, kArcher);
  Boss* hand = PartBody(stage, kGreatHand);
  if (c == 1) SendSignal(hand, -1);
  if (c == 60) {
    // Down and back up in an arc: vy 20, 19.2, ... sums to 0 over 51 frames.
    body->hurtsOnContact = 0;
    core->hurtsOnContact = 1;
    archer->hurtsOnContact = 0;
    hand->hurtsOnContact = 1;
    body->vx = side.swoopVx;
    body->vy = 20;
    body->ax = 0;
    body->ay = -0.8f;
    SendSignal(core, side.command);
    SendSignal(archer, side.command);
    SendSignal(hand, side.command);
  }
  if (c == 86) {
    SendSignal(core, side.command + 1);
    SendSignal(archer, side.command + 1);
    SendSignal(hand, side.command + 1);
    body->facing = side.turnedFacing;
  }
  if (c == 111) {
    SetVelocityByAngle(body, 0, 0);
    body->ax = 0;
    body->ay = 0;
    SetAllHurt(stage, body, 1);
    SendSignal(core, side.command + 2);
    SendSignal(archer, side.command + 2);
  }
  if (c == 171) SendSignal(hand, side.command + 2);
  // Reached only when the hand holds the heroine; a miss was reported earlier.
  if (c == 220) SetBossState(body, side.afterCatch);
  if (body->signal == 1) {
    body->signal = 0;
    SetBossState(body, side.shot);
  }
}

// --- Enemy waves --------------------------------------------------------------

int SpawnWalker(StageContext* stage, float x, float angle, int turnX, int farX) {
  bool spawned = false;
  int slot = SpawnEnemy(stage, 39, 100, x, 0, 0, 2, angle, 1, &spawned);
  if (spawned) SetEnemyParams(slot, stage, kEnemyModeWalker, turnX, 0, farX, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0);
  return spawned ? slot : -1;
}

// Wave 0: walkers that fall in and pace between their turn point and the
// arena's far side.
bool WalkerWave(StageContext* stage, int c) {
  static constexpr int kRightward[3] = {170, 298, 426};
  static constexpr int kLeftward[3] = {214, 342, 470};
  if (c == 100 || c == 220) {
    for (int x : kRightward) SpawnWalker(stage, static_cast<float>(x), 270, x + 182, 0);
    return true;
  }
  if (c == 160) {
    for (int x : kLeftward) SpawnWalker(stage, static_cast<float>(x), 90, x - 182, 640);
    return true;
  }
  return false;
}

// Wave 1: a crowd of random kinds dropped across the arena.
bool CrowdWave(StageContext* stage, int c) {
  static constexpr int kKinds[4] = {21, 22, 33, 35};
  static constexpr int kFirst[5] = {80, 208, 336, 464, 592};
  static constexpr int kSecond[5] = {48, 176, 304, 432, 560};
  const int* xs = c == 60 ? kFirst : (c == 180 ? kSecond : nullptr);
  if (xs == nullptr) return false;
  for (int n = 0; n < 5; ++n) {
    int kind = kKinds[GameRand() % 4];
    bool spawned = false;
    int slot = SpawnEnemy(stage, kind, 100, static_cast<float>(xs[n]), 0, 0, 0, 0, 1, &spawned);
    if (spawned) SetEnemyParams(slot, stage, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  return true;
}

int SpawnJumper(StageContext* stage, float x) {
  bool spawned = false;
  int slot = SpawnEnemyWithBehaviour(19, JumperBehaviour, stage, 500, x, 0, 0, 0, 0, &spawned);
  if (!spawned) return -1;
  SetEnemyParams(slot, stage, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return slot;
}

// Once set, a jumper waits 90 frames between leaps of 192 pixels at her.
void ArmJumper(StageContext* stage, int slot) {
  if (slot >= 0) SetEnemyParams(slot, stage, kEnemyModeRoutine, 7, 1, 90, 192, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Wave 2: two jumpers.
bool JumperWave(StageContext* stage, Boss* body, int c) {
  if (c == 40) body->work[kWorkJumperA].i = SpawnJumper(stage, 208);
  if (c == 85) body->work[kWorkJumperB].i = SpawnJumper(stage, 464);
  if (c == 110) ArmJumper(stage, body->work[kWorkJumperA].i);
  if (c == 155) ArmJumper(stage, body->work[kWorkJumperB].i);
  return c == 40 || c == 85;
}

void SpawnDiver(StageContext* stage, float x, float angle) {
  bool spawned = false;
  int slot = SpawnEnemy(stage, 30, 1, x, 0, 0, 8, angle, 1, &spawned);
  if (spawned) SetEnemyParams(slot, stage, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Wave 3: pairs diving from the two top corners at where she stands.
void DiverWave(StageContext* stage, int c, float px, float py) {
  bool inBurst = (c >= 120 && c <= 160) || (c >= 240 && c <= 280);
  if (!inBurst || c % 10 != 0) return;
  SpawnDiver(stage, 0, DirectionDegrees(px, py));
  SpawnDiver(stage, 640, DirectionDegrees(px - 640, py));
}

void RunWave(StageContext* stage, Boss* body, int c, const Side& side, float px, float py) {
  if (c == 0) SendSignal(PartBody(stage, kGreatHand), -2);
  int wave = body->work[kWorkWave].i;
  bool spawned = false;
  switch (wave) {
    case 0: spawned = WalkerWave(stage, c); break;
    case 1: spawned = CrowdWave(stage, c); break;
    case 2: spawned = JumperWave(stage, body, c); break;
    case 3: DiverWave(stage, c, px, py); break;
    default: break;
  }
  // Only the left-hand side's waves are announced.
  if (spawned && side.wave == kWaveLeft) PlaySe(kSeSkullFall);
  if (c == 300) {
    body->work[kWorkWave].i = (wave + 1) % 4;
    if (static_cast<float>(body->hp) <= body->rage) {
      SetBossState(body, side.overdrive);
    } else {
      SetBossState(body, side.nextSwoop);
    }
  }
}

// --- Overdrive ----------------------------------------------------------------

// Aims at the heroine and lays the warning beam along that line through the
// body: 1600 long, opening 6.4 a frame, harmless until its hit width is set.
void AimDash(StageContext* stage, Boss* body, float px, float py) {
  float aim = DirectionDegrees(px - body->x, py - body->y);
  body->work[kWorkDashAim].f = aim;
  body->work[kWorkDashBeam].i = TrackBeamSpawn(
      stage, [&] { return SpawnBeam(stage, body->x, body->y, 0.5f, 1600, 0, 0, 6.4f, 0, 0, aim, 0, 0, kLaserBullet); });
  PlaySe(kSeLaser);
}

void ArmDash(StageContext* stage, Boss* body) {
  SetKeptBeam(stage, body->work[kWorkDashBeam].i, kBeamHitHalfWidth, 30);
}

// The beam closes in 10 frames while the body dashes along it.
void Dash(StageContext* stage, Boss* body) {
  SetKeptBeam(stage, body->work[kWorkDashBeam].i, kBeamThicknessGrowth, -25.6f);
  SetVelocityByAngle(body, 32, body->work[kWorkDashAim].f);
}

void SetAllFacing(StageContext* stage, Boss* body, int facing) {
  body->facing = facing;
  for (int n = kCore; n <= kGreatHand; ++n) PartBody(stage, n)->facing = facing;
}

void EnterForDash(StageContext* stage, Boss* body, float x, int facing, float px, float py) {
  body->x = x;
  body->y = 100;
  SetVelocityByAngle(body, 0, 0);
  SetAllFacing(stage, body, facing);
  AimDash(stage, body, px, py);
}

// 421 frames: the screen turns at 60, the first dash starts from where the
// body rests at 160, then it comes back from off screen right and left in
// turn for four more dashes.
void RunOverdrive(StageContext* stage, Boss* body, int c, const Side& side, float px, float py) {
  body->rage = 0;
  if (c == 0) SendSignal(PartBody(stage, kGreatHand), 666);
  if (c >= 0 && c <= 50 && c % 10 == 0) {
    SpawnPulseParticle(kPulseEffect, stage, body->x + side.pulseDx, body->y + 45, 64, 10,
                       static_cast<float>(GameRand() % 180), 0, 0, kBlack);
    PlaySe(kSePower);
  }
  if (c == 60) {
    stage->mirrorScreen = 1;
    PlaySe(kSeBurst);
  }
  if (c == 120) {
    SendSignal(PartBody(stage, kGreatHand), -1);
    AimDash(stage, body, px, py);
  }
  if (c == 140) ArmDash(stage, body);
  if (c == 160) Dash(stage, body);
  if (c == 170) RemoveBeam(stage, body->work[kWorkDashBeam].i);
  if (c == 420) {
    SetBossState(body, side.nextSwoop);
    body->x = side.restX;
    body->y = 139;
    for (int n = kCore; n <= kGreatHand; ++n) PartBody(stage, n)->facing = side.restFacing;
    SetVelocityByAngle(body, 0, 0);
    body->ax = 0;
    body->ay = 0;
    stage->mirrorScreen = 0;
    return;
  }
  if (c < 180 || c >= 420) return;
  switch (c % 120) {
    case 60: EnterForDash(stage, body, 740, 1, px, py); break;
    case 0: EnterForDash(stage, body, -100, 0, px, py); break;
    case 20:
    case 80: ArmDash(stage, body); break;
    case 40:
    case 100: Dash(stage, body); break;
    case 50:
    case 110: RemoveBeam(stage, body->work[kWorkDashBeam].i); break;
    default: break;
  }
}

const Side* SideOf(int state) {
  switch (state) {
    case kSwoopLeft:
    case kShotLeft:
    case kFansLeft:
    case kWaveLeft:
    case kBossOverdrive: return &kLeft;
    case kSwoopRight:
    case kShotRight:
    case kFansRight:
    case kWaveRight:
    case kBossOverdriveMirrored: return &kRight;
    default: return nullptr;
  }
}

}  // namespace

void SpawnFinalBossSecondForm(StageContext* stage) {
  const ImageInfo* set = BossImageSet(stage, kImageSet);
  Boss* body = ResetBody(&stage->boss);
  body->x = kSpawnX;
  body->y = kSpawnY;
  body->hp = body->maxHp = kHp;
  body->imageSet = set;
  body->imageIndex = kBodyImage;
  body->image = BossImageAt(set, kBodyImage);
  body->routine = SecondFormBodyRoutine;
  body->facing = 1;
  body->hurtsOnContact = 0;
  body->work[kWorkWave].i = 0;
  body->work[kWorkJumperA].i = -1;
  body->work[kWorkJumperB].i = -1;
  body->work[kWorkDashBeam].i = -1;

  struct PartRow {
    int image;
    int layer;
    BossRoutine routine;
  };
  static constexpr PartRow kParts[3] = {
      {13, 1, SecondFormCoreRoutine},
      {kArcherRest, 0, SecondFormArcherRoutine},
      {3, 2, SecondFormGreatHandRoutine},
  };
  for (int n = 0; n < 3; ++n) {
    BossPart* part = CreatePart(&stage->bossParts[n], kParts[n].image, set, kSpawnX, kSpawnY, 0, 0);
    part->body.facing = 1;
    part->parent = body;
    part->body.hurtsOnContact = 0;
    part->layer = kParts[n].layer;
    part->body.routine = kParts[n].routine;
  }
  ForgetArrow(PartBody(stage, kArcher));
  stage->bossParts[kBurningHand].body.active = 0;
  // A heroine still held by the fallen form's hand would hang on a part that
  // never lets go: she drops from where she is.
  stage->player.grabbedBy = nullptr;
}

void SecondFormBodyRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* body = ctx->self;
  int c = body->counter;
  if (body->state == kEntrance) {
    RunEntrance(stage, body, c);
    return;
  }
  const Side* side = SideOf(body->state);
  if (side == nullptr) return;
  int state = body->state;
  if (state == side->swoop) {
    RunSwoop(stage, body, c, *side);
  } else if (state == side->shot) {
    if (c == 0) SendSignal(PartBody(stage, kArcher), side->command + 3);
    if (body->signal == 2) {
      body->signal = 0;
      SetBossState(body, side->fans);
    }
  } else if (state == side->fans) {
    if (c == 0) SendSignal(PartBody(stage, kCore), side->command + 4);
    if (body->signal == 2) {
      body->signal = 0;
      SetBossState(body, side->wave);
    }
  } else if (state == side->wave) {
    RunWave(stage, body, c, *side, ctx->playerX, ctx->playerY);
  } else if (state == side->overdrive) {
    RunOverdrive(stage, body, c, *side, ctx->playerX, ctx->playerY);
  }
}
