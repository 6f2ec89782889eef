#include "policy.h"

#include <cmath>

#include "core/image_info.h"
#include "stage/stage_context.h"

namespace {

constexpr int kTile = 32;
// Her body box around her centre while she walks and jumps.
constexpr float kBodyHalfWidth = 6, kBodyTop = -28, kBodyBottom = 32;
// The brush's stroke: 48 pixels in front of her, 32 above and below her centre.
constexpr float kBrushLength = 48, kBrushHalfHeight = 32;

bool SolidKind(int kind) { return kind > 0 && kind % 2 == 1; }

float Px(int v) { return static_cast<float>(v); }

const TileKind* KindAt(const StageMap& map, int j, int i) {
  if (j < 0 || i < 0 || j >= map.width || i >= map.height) return nullptr;
  int t = map.grid[i * map.width + j];
  if (t <= 0 || t > kTileKindCount) return nullptr;
  return &map.tileKinds[t - 1];
}

int Cell(float v) { return static_cast<int>(std::floor(v / kTile)); }

bool BlockCovers(const StageContext& stage, float x0, float y0, float x1, float y1) {
  for (int b = 0; b < stage.blockCount; ++b) {
    const Block& k = stage.blocks[b];
    if (!k.active || k.type == nullptr) continue;
    if (k.x + Px(k.type->boxLeft) < x1 && k.x + Px(k.type->boxRight) > x0 && k.y + Px(k.type->boxTop) < y1 &&
        k.y + Px(k.type->boxBottom) > y0) {
      return true;
    }
  }
  return false;
}

// The state lets a button start or queue an action this frame.
bool CanSwing(const Player& p) {
  if (p.commandGauge <= 0) return false;
  int s = p.state;
  if (s == 0 || s == 99 || s == 100 || s == 104 || s == 105) return true;
  return (s == 10 || s == 11) && p.stateFrames < 11 && p.queuedAction == -1;
}

bool OnGround(const Player& p) { return !p.airborne && p.state == 0; }

// A body (enemy circle or boss box) overlaps the brush's stroke in front of her.
bool InBrushReach(float px, float py, float left, float top, float right, float bottom) {
  return left < px + kBrushLength && right > px && top < py + kBrushHalfHeight && bottom > py - kBrushHalfHeight;
}

bool EnemyInReach(const StageContext& stage, float px, float py) {
  for (const Enemy& e : stage.enemies) {
    if (!e.active || e.type == nullptr || e.type->radius <= 0 || e.special) continue;
    float r = static_cast<float>(e.type->radius);
    if (InBrushReach(px, py, e.x - r, e.y - r, e.x + r, e.y + r)) return true;
  }
  auto body = [&](const Boss& b) {
    if (!b.active || !b.hittable || b.image == nullptr) return false;
    return InBrushReach(px, py, b.x + Px(b.image->boxLeft), b.y + Px(b.image->boxTop), b.x + Px(b.image->boxRight),
                        b.y + Px(b.image->boxBottom));
  };
  if (body(stage.boss)) return true;
  for (const BossPart& part : stage.bossParts) {
    if (part.damageFactor > 0 && body(part.body)) return true;
  }
  return false;
}

// Something that hurts is just in front of her at her height: an enemy (from
// further away when she has nothing to swing with), or a shot coming her way.
BeginnerReason DangerAhead(const StageContext& stage, float px, float py, bool canSwing) {
  const float enemyRange = canSwing ? 36 : 72;
  for (const Enemy& e : stage.enemies) {
    if (!e.active || e.type == nullptr || e.type->radius == 0) continue;
    float dx = e.x - px, dy = e.y - py;
    if (dx > 0 && dx < enemyRange && std::fabs(dy) < 48) return BeginnerReason::kEnemy;
  }
  for (const Projectile& s : stage.projectiles) {
    if (s.kind == 0 || s.image == nullptr || s.image->radius <= 0) continue;
    float dx = s.x - px, dy = s.y - py;
    if (dx > -8 && dx < 64 && std::fabs(dy) < 40 && s.vx < 0.5f) return BeginnerReason::kShot;
  }
  return BeginnerReason::kNone;
}

}  // namespace

bool WallAhead(const StageContext& stage, float x, float y) {
  const float probe = x + kBodyHalfWidth + 8;
  const int j = Cell(probe);
  for (int i = Cell(y + kBodyTop); i <= Cell(y + kBodyBottom - 1); ++i) {
    const TileKind* k = KindAt(stage.map, j, i);
    if (k != nullptr && SolidKind(k->left)) return true;
  }
  return BlockCovers(stage, probe - 2, y + kBodyTop, probe + 2, y + kBodyBottom - 1);
}

namespace {

// Safe ground (not spikes) in the column under x within `rows` tiles below y.
bool GroundBelow(const StageContext& stage, float x, float y, int rows) {
  const int j = Cell(x), first = Cell(y);
  for (int i = first; i <= first + rows; ++i) {
    const TileKind* k = KindAt(stage.map, j, i);
    if (k != nullptr && SolidKind(k->top)) return k->top != 3;
    if (BlockCovers(stage, x - 2, Px(kTile * i), x + 2, Px(kTile * i + kTile))) return true;
  }
  return false;
}

}  // namespace

bool PitAhead(const StageContext& stage, float x, float y) {
  const float probe = x + kBodyHalfWidth + 6;
  if (Cell(probe) >= stage.map.width) return false;
  // Ground within two tiles below her feet is a step down, not a pit; spikes
  // on top count as a pit.
  return !GroundBelow(stage, probe, y + kBodyBottom, 2);
}

BeginnerKeys DecideBeginnerKeys(const StageContext& stage, BeginnerState* state) {
  BeginnerKeys keys;
  keys.right = true;
  state->reason = BeginnerReason::kNone;
  const Player& p = stage.player;
  if (!p.active) {
    state->last = keys;
    return keys;
  }
  const bool canSwing = CanSwing(p);
  // A swing stops her in the air, so over a pit she keeps her jump going.
  const bool overGround = !p.airborne || GroundBelow(stage, p.x, p.y + kBodyBottom, 4);
  if (canSwing && overGround && !state->last.brush && EnemyInReach(stage, p.x, p.y)) {
    keys.brush = true;
    state->reason = BeginnerReason::kSwing;
  } else if (OnGround(p) && !p.jumpUsed && !state->last.up) {
    BeginnerReason why = BeginnerReason::kNone;
    if (WallAhead(stage, p.x, p.y))
      why = BeginnerReason::kWall;
    else if (PitAhead(stage, p.x, p.y))
      why = BeginnerReason::kPit;
    else
      why = DangerAhead(stage, p.x, p.y, canSwing);
    keys.up = why != BeginnerReason::kNone;
    state->reason = why;
  }
  state->last = keys;
  return keys;
}
