// DefaultBehaviour: the patrols of modes 1 and 2 and the shooting patterns
// driven by an enemy's shot values; and the table of numbered routines.
#include <cstdint>

#include "actors/behaviour.h"
#include "actors/direction.h"
#include "actors/projectile_ops.h"
#include "stage/stage_context.h"

namespace {

// shot[] cells as the placed object fills them.
enum ShotCell { kPattern = 0, kImage = 1, kSpeed = 2, kAngle = 3, kPeriod = 4, kEndAngle = 5, kAngleStep = 6 };
constexpr int kAimAtHeroine = 666;

// Mode 1: shuttles between A = (p1, p2) and B = (p3, p4). The spawn aimed it at A.
void PatrolBetweenPoints(Enemy* e) {
  const int* p = e->param;
  if (e->scratch[0] == 0) {
    float dx = e->x - p[0], dy = e->y - p[1];
    if (dx * dx + dy * dy <= 1) {
      e->scratch[0] = 1;
      TurnVelocity(e, DirectionDegrees(p[2] - e->x, p[3] - e->y));
    }
  } else {
    float dx = e->x - p[2], dy = e->y - p[3];
    if (dx * dx + dy * dy <= 1) {
      e->scratch[0] = 0;
      TurnVelocity(e, DirectionDegrees(p[0] - e->x, p[1] - e->y));
    }
  }
}

// Mode 2: walks between x = p1 and x = p3.
void WalkBetween(Enemy* e) {
  const int* p = e->param;
  int goal = e->scratch[0] == 0 ? p[0] : p[2];
  int next = e->scratch[0] == 0 ? p[2] : p[0];
  if ((e->vx >= 0 && e->x >= goal) || (e->vx < 0 && e->x <= goal)) {
    e->scratch[0] = e->scratch[0] == 0 ? 1 : 0;
    TurnVelocity(e, DirectionDegrees(next - e->x, 0));
  }
}

void Shoot(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  const int* s = e->shot;
  int period = s[kPeriod];
  if (e->age < 1 || period < 1 || e->age % period != 0) return;
  int image = s[kImage];
  if (image < 0 || image >= kBulletImageCount) return;
  float speed = s[kSpeed] / 100.0f;
  StageContext* stage = ctx->stage;
  switch (s[kPattern]) {
    case 1: {
      float dir = (e->vx == 0 && e->vy == 0) ? e->startAngle : DirectionDegrees(e->vx, e->vy);
      SpawnProjectile(stage, image, e->x, e->y, speed, dir, WholeDegrees(dir), 1, 1);
      break;
    }
    case 2:
      if (s[kAngle] == kAimAtHeroine) {
        float dir = DirectionDegrees(ctx->playerX - e->x, ctx->playerY - e->y);
        SpawnProjectile(stage, image, e->x, e->y, speed, dir, WholeDegrees(dir), 1, 1);
      } else {
        SpawnProjectile(stage, image, e->x, e->y, speed, static_cast<float>(s[kAngle]), s[kAngle], 1, 1);
      }
      break;
    case 3: {
      // A step below 1 would never reach the end angle. Past the pool's size
      // every further spawn fails anyway, so the fan stops there.
      std::int64_t stepSize = s[kAngleStep] < 1 ? 1 : s[kAngleStep];
      int fired = 0;
      for (std::int64_t a = s[kAngle]; a <= s[kEndAngle] && fired < kProjectileCount; a += stepSize, ++fired) {
        SpawnProjectile(stage, image, e->x, e->y, speed, static_cast<float>(a), static_cast<int>(a), 1, 1);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

void DefaultBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  if (e->mode == kEnemyModePatrol) {
    PatrolBetweenPoints(e);
  } else if (e->mode == kEnemyModeWalker) {
    WalkBetween(e);
  }
  Shoot(ctx);
}

EnemyBehaviour BehaviourByNumber(int number) {
  switch (number) {
    case 1: return SweeperBehaviour;
    case 2: return SprinklerBehaviour;
    case 3: return RingShooterBehaviour;
    case 4: return PathBehaviour;
    case 5: return FloorGuardBehaviour;
    case 6: return MortarBehaviour;
    case 7: return JumperBehaviour;
    default: return DefaultBehaviour;
  }
}
