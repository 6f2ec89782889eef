// The standing and walking shooters: sweeper, sprinkler, ring shooter, mortar,
// and the trail left by some boss spawns.
#include <cstdint>
#include <initializer_list>

#include "actors/behaviour.h"
#include "actors/particle_effects.h"
#include "actors/projectile_ops.h"
#include "core/sound.h"
#include "stage/stage_context.h"

namespace {

constexpr int kSweeperImage = 15;
constexpr int kSprinklerImage = 37;
constexpr int kMortarImage = 40;
constexpr float kDropSpin = 0.10471976f;  // 6 degrees a frame
constexpr float kLobSpin = 0.06981317f;   // 4 degrees a frame

bool Every(int age, int period) { return age % period == 0; }

// A shot whose direction is also its image angle.
void ShootAlong(StageContext* stage, const Enemy* e, int image, float speed, int degrees) {
  SpawnProjectile(stage, image, e->x, e->y, speed, static_cast<float>(degrees), degrees, 1, 1);
}

// A shot of the sprinkler: image angle 0 whatever the direction.
void Sprinkle(StageContext* stage, const Enemy* e, int degrees) {
  SpawnProjectile(stage, kSprinklerImage, e->x, e->y, 2, static_cast<float>(degrees), 0, 1, 1);
}

// The spawners report a refused shot as slot 0, which is also a real slot: a
// shot landed in slot 0 only when that slot was free before and is busy now.
// The follow-up changes below touch a slot only when the shot was made.
bool ShotMade(const StageContext* stage, int slot, bool slotZeroWasFree) {
  return slot != 0 || (slotZeroWasFree && stage->projectiles[0].kind != kProjectileFree);
}

// A lobbed shot of the mortar, with its spin and, when it starts near the view, the boom.
void Lob(StageContext* stage, const Enemy* e, float vx, int vanishOnHit) {
  float vy = -e->param[4] / 100.0f;
  bool zeroFree = stage->projectiles[0].kind == kProjectileFree;
  int slot = SpawnArcProjectile(stage, kMortarImage, e->x, e->y, vx, vy, 0, 0.1f, 0, vanishOnHit, 1);
  if (!ShotMade(stage, slot, zeroFree)) return;
  stage->projectiles[slot].spin = kLobSpin;
  if (IsProjectileNearView(slot, stage)) PlaySe(kSeBomb);
}

}  // namespace

void SweeperBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  if (e->age == 1) {
    e->vx = -2;
    e->vy = 0;
  }
  int phase = e->age % 240;
  if (phase == 120) {
    e->vx = 2;
    e->vy = 0;
  } else if (phase == 0) {
    e->vx = -2;
    e->vy = 0;
  }
  if (Every(e->age, 30)) {
    for (int degrees : {150, 180, 210}) ShootAlong(ctx->stage, e, kSweeperImage, 2, degrees);
  }
}

void SprinklerBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  StageContext* stage = ctx->stage;
  static constexpr int kUpFan[7] = {0, 20, 40, 60, 300, 320, 340};
  static constexpr int kDownFan[7] = {120, 140, 160, 180, 200, 220, 240};
  switch (e->param[1]) {
    case 1:
      if (Every(e->age, 100)) {
        Sprinkle(stage, e, 0);
        Sprinkle(stage, e, 90);
      }
      break;
    case 2:
    case 3:
      if (Every(e->age, e->param[1] == 2 ? 90 : 180)) {
        for (int degrees : kUpFan) Sprinkle(stage, e, degrees);
      }
      break;
    case 4:
      if (Every(e->age, 180)) {
        for (int degrees : kDownFan) Sprinkle(stage, e, degrees);
      }
      break;
    case 5:
      if (e->age == 1) {
        e->facing = 0;
      } else if (Every(e->age, 100)) {
        Sprinkle(stage, e, 0);
        Sprinkle(stage, e, 270);
      }
      break;
    default: break;
  }
}

void RingShooterBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  int p2 = e->param[1];
  if ((p2 == 1 && Every(e->age, 180)) || (p2 == 2 && Every(e->age, 120))) {
    for (int degrees = 0; degrees < 360; degrees += 60) ShootAlong(ctx->stage, e, kSweeperImage, 2, degrees);
  }
}

void MortarBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  StageContext* stage = ctx->stage;
  int p2 = e->param[1];
  if (p2 == 1 || p2 == 3) {
    if (Every(e->age, p2 == 1 ? 90 : 180)) {
      bool zeroFree = stage->projectiles[0].kind == kProjectileFree;
      int slot = SpawnProjectile(stage, kMortarImage, e->x, e->y, 3, 180, 0, 1, 1);
      if (ShotMade(stage, slot, zeroFree)) stage->projectiles[slot].spin = kDropSpin;
    }
    return;
  }
  // The lobbing kinds fire on a period p3; a period below 1 is not valid data
  // and fires nothing (it would divide by zero).
  int period = e->param[2];
  if (period < 1) return;
  std::int64_t phase = e->age % period;
  std::int64_t at = e->param[3];
  switch (p2) {
    case 2:
      if (phase == at) Lob(stage, e, 0, 1);
      break;
    case 4:
      if (phase == at) Lob(stage, e, 3, 1);
      break;
    case 7:
      if (phase == at) Lob(stage, e, -3, 1);
      break;
    case 8:
      if (phase == at) Lob(stage, e, 4.5f, 1);
      break;
    case 9:
      if (phase == at) Lob(stage, e, -4.5f, 1);
      break;
    case 5:
      if (phase == at || phase == at + 15 || phase == at + 30) Lob(stage, e, 0, 0);
      break;
    default: break;
  }
}

void TrailBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  if (Every(e->age, 5)) {
    SpawnTrailImage(ctx->stage, e->x, e->y);
  }
}
