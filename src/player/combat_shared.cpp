/*
 * Shared combat tests: which of her states count as attacking or charging, and whether a circle
 * reaches an attack area's rectangle, found by clamping the centre onto the rectangle.
 */
#include "player/combat_shared.h"

#include <algorithm>
#include <cmath>

#include "stage/stage_context.h"

bool IsHeroineAttacking(const Player* player) {
  int s = player->state;
  // s / 2 matches pairs, so with 1 and 2 this is the six dash states 1, 2, 20, 21, 24 and 25.
  return s == 1 || s == 2 || s / 2 == 10 || s / 2 == 12;
}

bool IsHeroineCharging(const Player* player) { return player->state / 2 == 2; }

float DistanceToRect(float left, float top, float right, float bottom, float cx, float cy) {
  float nearX = std::max(left, std::min(cx, right));
  float nearY = std::max(top, std::min(cy, bottom));
  float dx = cx - nearX;
  float dy = cy - nearY;
  return std::sqrt(dx * dx + dy * dy);
}

int AreaTouchesCircle(const AttackArea* area, float cx, float cy, float r) {
  if (DistanceToRect(area->left, area->top, area->right, area->bottom, cx, cy) > r) return -1;
  return (area->left + area->right) * 0.5f > cx ? 1 : 0;
}
