/*
 * Spawns a deadly enemy in slot 99 and moves it through phases held in shot[0]. It starts from y
 * 6656 in phase 0 when no checkpoint was reached, or parked at 3712 in phase 2 after checkpoint 0.
 * Phase 0 waits for the heroine above 3424, then rushes at -5 per frame. Phase 1 stops at 3712.
 * Phase 2 waits for her at 3200, then creeps at -0.6 (easy) or -0.7. Phase 3 rushes again once she
 * passes 160. Phase 4 stops at 480, and phase 5 does nothing.
 */
#include "boss/boss_framework_hazard.h"

#include "actors/enemy.h"
#include "stage/stage_context.h"

namespace {

constexpr int kHazardSlot = 99;
constexpr int kHazardType = 38;
constexpr int kHazardTypeValue = 12;
constexpr int kNeverCulled = 3;

// Waypoints of the climb: the heroine's heights that set it moving and the
// heights where it stops.
constexpr float kRushTrigger = 3424;
constexpr float kMidStop = 3712;
constexpr float kCreepTrigger = 3200;
constexpr float kFinalRushTrigger = 160;
constexpr float kTopStop = 480;
constexpr float kRushSpeed = -5;

}  // namespace

void SpawnRisingHazard(StageContext* stage) {
  int reached = stage->checkpointIndex;
  // Any checkpoint beyond 0 leaves slot 99 untouched.
  if (reached != -1 && reached != 0) return;
  bool easy = stage->settings.difficulty == 0;
  Enemy* hazard = &stage->enemies[kHazardSlot];
  float y = reached == -1 ? 6656.0f : kMidStop;
  float speed = reached == -1 ? (easy ? 0.5f : 0.9f) : 0.0f;
  InitEnemy(hazard, 1, 320, y, speed, 0, 0, &stage->enemyTypes[kHazardType], RisingHazardBehaviour, kHazardTypeValue,
            kNeverCulled, 0);
  hazard->shot[0] = reached == -1 ? 0 : 2;
  hazard->deadly = 1;
}

void RisingHazardBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  float py = ctx->playerY;
  switch (e->shot[0]) {
    case 0:
      if (py < kRushTrigger) {
        e->vy = kRushSpeed;
        e->shot[0] = 1;
      }
      break;
    case 1:
      // The rush can overshoot the stop between frames, so the position is snapped back to it
      // exactly.
      if (e->y <= kMidStop) {
        e->y = kMidStop;
        e->vy = 0;
        e->shot[0] = 2;
      }
      break;
    case 2:
      if (py <= kCreepTrigger) {
        e->vy = ctx->difficulty == 0 ? -0.6f : -0.7f;
        e->shot[0] = 3;
      }
      break;
    case 3:
      if (py <= kFinalRushTrigger) {
        e->vy = kRushSpeed;
        e->shot[0] = 4;
      }
      break;
    case 4:
      if (e->y <= kTopStop) {
        e->y = kTopStop;
        e->vy = 0;
        e->shot[0] = 5;
      }
      break;
    default: break;
  }
}
