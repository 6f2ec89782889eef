// The moving routines: fixed paths, the floor guard and the jumper.
#include <cmath>
#include <cstdint>

#include "actors/behaviour.h"
#include "core/sound.h"
#include "stage/stage_context.h"

namespace {

constexpr int kPathStartAge = 10;

// Diamonds: 30 frames a side in a 120-frame round.
void FlyDiamond(Enemy* e, bool clockwise) {
  if (e->age == kPathStartAge) SetVelocityByAngle(e, 4.5255f, clockwise ? 225 : 315);
  static constexpr float kCounter[4] = {315, 45, 135, 225};
  static constexpr float kClockwise[4] = {225, 135, 45, 315};
  const float* turns = clockwise ? kClockwise : kCounter;
  switch (e->age % 120) {
    case 10: TurnVelocity(e, turns[0]); break;
    case 40: TurnVelocity(e, turns[1]); break;
    case 70: TurnVelocity(e, turns[2]); break;
    case 100: TurnVelocity(e, turns[3]); break;
    default: break;
  }
}

// Parallelograms (p2 3..6): a round of 704 frames, the slanted sides 16 * p3 long.
void FlyParallelogram(Enemy* e, int kind) {
  struct Shape {
    float vx, vy;
    float turns[4];  // at k = L, 352, L + 352, 0
  };
  static constexpr Shape kShapes[4] = {
      {-2, -2, {315, 225, 135, 45}},
      {2, -2, {225, 135, 45, 315}},
      {2, 2, {135, 45, 315, 225}},
      {-2, 2, {45, 315, 225, 135}},
  };
  const Shape& shape = kShapes[kind - 3];
  if (e->age == kPathStartAge) {
    e->vx = shape.vx;
    e->vy = shape.vy;
  }
  std::int64_t k = (e->age - kPathStartAge) % 704;
  std::int64_t side = std::int64_t{16} * e->param[2];
  if (k == side) {
    TurnVelocity(e, shape.turns[0]);
  } else if (k == 352) {
    TurnVelocity(e, shape.turns[1]);
  } else if (k == side + 352) {
    TurnVelocity(e, shape.turns[2]);
  } else if (k == 0) {
    TurnVelocity(e, shape.turns[3]);
  }
}

// Rectangles (p2 7..10): p3 tiles wide, p4 tiles high, at p5 / 100 pixels a frame.
void FlyRectangle(Enemy* e, int kind) {
  std::int64_t p3 = e->param[2], p4 = e->param[3], p5 = e->param[4];
  // A speed of 0 divides by zero, and a round of 0 frames has no turns: such
  // paths are not valid data and the enemy does not move off.
  if (p5 == 0) return;
  std::int64_t v = 3200 * p4 / p5;
  std::int64_t h = 3200 * p3 / p5;
  std::int64_t period = 6400 * (p3 + p4) / p5;
  if (period == 0) return;
  float s = e->param[4] / 100.0f;
  struct Shape {
    float vx, vy;          // start, in units of s
    bool horizontalFirst;  // first turn after H (else after V)
    float turns[4];
  };
  static constexpr Shape kShapes[4] = {
      {0, 1, false, {270, 0, 90, 180}},
      {1, 0, true, {0, 90, 180, 270}},
      {0, -1, false, {90, 180, 270, 0}},
      {-1, 0, true, {180, 270, 0, 90}},
  };
  const Shape& shape = kShapes[kind - 7];
  if (e->age == kPathStartAge) {
    e->vx = shape.vx * s;
    e->vy = shape.vy * s;
  }
  std::int64_t k = (e->age - kPathStartAge) % period;
  std::int64_t first = shape.horizontalFirst ? h : v;
  std::int64_t third = shape.horizontalFirst ? 2 * h + v : h + 2 * v;
  if (k == first) {
    TurnVelocity(e, shape.turns[0]);
  } else if (k == h + v) {
    TurnVelocity(e, shape.turns[1]);
  } else if (k == third) {
    TurnVelocity(e, shape.turns[2]);
  } else if (k == 0) {
    TurnVelocity(e, shape.turns[3]);
  }
}

// The guard's walking rule on a floor: towards the heroine while she is in the
// floor's area and at least 24 pixels away, else standing.
float GuardWalk(const Enemy* e, float px, float py, float top, float bottom) {
  bool inArea = py >= top && py <= bottom && px >= 448 && px <= 1376;
  if (inArea && px <= e->x - 24) return -2;
  if (inArea && px >= e->x + 24) return 2;
  return 0;
}

}  // namespace

void PathBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  if (e->age < kPathStartAge) return;
  int kind = e->param[1];
  if (kind == 1 || kind == 2) {
    FlyDiamond(e, kind == 2);
  } else if (kind >= 3 && kind <= 6) {
    FlyParallelogram(e, kind);
  } else if (kind >= 7 && kind <= 10) {
    FlyRectangle(e, kind);
  }
}

void FloorGuardBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  int& phase = e->param[1];
  float px = ctx->playerX, py = ctx->playerY;
  if (phase == 1) {
    if (px >= 448 && px <= 576 && py >= 224 && py <= 256) {
      phase = 2;
      if (e->x < 512) e->vx = 2;
      if (e->x > 512) e->vx = -2;
      e->vy = 0;
    } else {
      e->vy = 0;
      e->vx = GuardWalk(e, px, py, 128, 224);
    }
  }
  if (phase == 2 && e->x == 512) {
    phase = 3;
    e->facing = 0;
    e->vx = 0;
    e->vy = 2.5f;
  }
  if (phase == 3 && e->y == 336) phase = 4;
  if (phase == 4) {
    e->vy = 0;
    e->vx = GuardWalk(e, px, py, 288, 384);
  }
}

void JumperBehaviour(BehaviourContext* ctx) {
  Enemy* e = ctx->enemy;
  int* p = e->param;
  if (p[1] != 1) return;
  int& airborne = p[4];
  if (airborne == 0) {
    // A waiting period below 1 would divide by zero, and a height below 1
    // gives no take-off speed: such jumpers stay on the ground.
    int period = p[2];
    int height = p[3];
    if (period < 1 || height < 1 || e->age % period != 0) return;
    e->facing = e->x < ctx->playerX ? 0 : 1;
    double j = (std::sqrt(4.0 * height + 0.25) - 0.5) * 0.5;
    e->vx = static_cast<float>((ctx->playerX - e->x) / (4 * j));
    e->vy = static_cast<float>(-j);
    e->ax = 0;
    e->ay = 0.5f;
    airborne = 1;
    PlaySe(kSeFrogJump);
  } else if (airborne == 1 && e->onGround) {
    SetVelocityByAngle(e, 0, 0);
    e->ax = 0;
    e->ay = 0;
    airborne = 0;
  }
}
