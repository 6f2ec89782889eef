// The body travels a fixed route of fifteen legs (its `state`): in from the
// left, down, right, up and across the stage, back down to the bottom, a long
// stand, and away upwards. Thrown blocks and the chain are the only things that
// hurt it. Its route clock stops while the heroine is close to its centre, so
// she can ride it and it waits for her.
#include "boss/boss_world3.h"

#include "boss/boss_framework.h"

namespace {

constexpr int kRouteHp = 46000;
constexpr int kRouteImageSet = 3;
constexpr float kSpawnX = -128;
constexpr float kSpawnY = 288;

// Image 1 of boss set 3 from the stop at the end of leg 12 on (0 before).
constexpr int kImageLastStand = 1;

// The heroine halts the body while she is within this box around its centre.
constexpr float kHaltHalfWidth = 133;
constexpr float kHaltAbove = 81;
constexpr float kHaltBelow = 77;

// Frames of each leg; the last leg (14) never ends.
constexpr int kLegFrames[] = {464, 158, 448, 96, 72, 144, 144, 170, 80, 172, 820, 495, 1728, 600};
constexpr int kLastLeg = 14;

int& LegTimer(Boss* b) { return b->work[kRouteLegTimer].i; }
int& Halted(Boss* b) { return b->work[kRouteHalted].i; }

// What happens at the end of leg `leg`: the velocity (and pose) of the next.
void EndLeg(Boss* b, int leg) {
  switch (leg) {
    case 0:
      b->x = 800;
      b->y = 288;
      TurnVelocity(b, 225);
      b->angle = -0.7853982f;
      break;
    case 1:
      b->x = 1024;
      b->y = 512;
      b->angle = 0;
      TurnVelocity(b, 270);
      break;
    case 2: SetVelocityByAngle(b, 4, 0); break;
    case 3:
    case 5: TurnVelocity(b, 270); break;
    case 4: TurnVelocity(b, 180); break;
    case 6:
      b->vx = 1.5f;
      b->vy = -3;
      b->angle = 1.1071488f;
      break;
    case 7:
      b->x = 3040;
      b->y = 192;
      SetVelocityByAngle(b, 4, 270);
      b->angle = 0;
      break;
    case 8:
      TurnVelocity(b, 180);
      b->facing = 1;
      break;
    case 9: SetVelocityByAngle(b, 1.6f, 90); break;
    case 10:
      b->vx = -2;
      b->vy = 1;
      b->angle = 0.4636476f;
      break;
    case 11:
      b->x = 1056;
      b->y = 1376;
      SetVelocityByAngle(b, 1.5f, 270);
      b->facing = 0;
      b->angle = 0;
      break;
    case 12:
      b->imageIndex = kImageLastStand;
      SetVelocityByAngle(b, 0, 270);
      b->facing = 0;
      b->angle = 0;
      break;
    case 13: SetVelocityByAngle(b, 10, 0); break;
    default: break;
  }
}

}  // namespace

void SpawnWorld3Boss(StageContext* stage) {
  InitBoss(&stage->boss, kRouteHp, BossImageSet(stage, kRouteImageSet), kSpawnX, kSpawnY, World3BossRoutine);
}

void World3BossRoutine(BossCallContext* ctx) {
  Boss* b = ctx->self;
  b->rage = 0;
  if (b->counter == 1) {
    // The velocity comes after this frame's motion step: it moves from frame 2 on.
    b->facing = 0;
    b->hitByThrown = 1;
    b->shotKind = 1;
    b->state = 0;
    Halted(b) = 0;
    LegTimer(b) = 0;
    SetVelocityByAngle(b, 2, 270);
  }

  // The route: legs change state directly, so counter keeps counting from spawn.
  if (b->state >= 0 && b->state < kLastLeg && LegTimer(b) == kLegFrames[b->state]) {
    EndLeg(b, b->state);
    b->state += 1;
    LegTimer(b) = 0;
  }

  const float px = ctx->playerX;
  const float py = ctx->playerY;
  bool inside =
      px >= b->x - kHaltHalfWidth && px <= b->x + kHaltHalfWidth && py >= b->y - kHaltAbove && py <= b->y + kHaltBelow;
  if (inside) {
    if (Halted(b) == 0) {
      b->work[kRouteSavedVx].f = b->vx;
      b->work[kRouteSavedVy].f = b->vy;
      b->vx = 0;
      b->vy = 0;
      Halted(b) = 1;
    }
  } else {
    if (Halted(b) != 0) {
      b->vx = b->work[kRouteSavedVx].f;
      b->vy = b->work[kRouteSavedVy].f;
      Halted(b) = 0;
    }
    LegTimer(b) += 1;
  }
}
