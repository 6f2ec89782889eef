// Solid bodies for a dashing heroine: enemies and the boss's body stop her box
// the way tile sides do, one after the other.
#include "player/heroine.h"
#include "stage/stage_context.h"

namespace {

struct Shape {
  float left, top, right, bottom;  // her box offsets
};

// Moves `result` out of the rectangle (bl, bt, br, bb) when her box, going from
// (x, y) by (mx, my), runs into one of its sides.
void PushOut(float x, float y, float mx, float my, Shape s, float bl, float bt, float br, float bb, Vec2* result) {
  if (my > 0 && bt <= y + my + s.bottom && y + my + s.bottom < bb) {
    float k = mx * (bt - y + s.top) / my;
    if (bl < x + k + s.right && br > x + k + s.left) result->y = bt - s.bottom;  // lands on it
  }
  if (mx > 0 && bl <= x + mx + s.right && x + mx + s.right < br) {
    float k = my * (bl - x + s.left) / mx;
    if (bt <= y + s.bottom + k && bb >= y + s.top + k) result->x = bl - s.right;
  }
  if (mx < 0 && br >= x + mx + s.left && x + mx + s.left > bl) {
    float k = my * (s.left + x - br) / -mx;
    if (bt <= y + s.bottom + k && bb >= y + s.top + k) result->x = br - s.left;
  }
  if (my < 0 && bb >= y + my + s.top && y + my + s.top > bt) {
    float k = mx * (s.top + y - bb) / -my;
    if (bl < x + s.right + k && br > x + s.left + k) result->y = bb - s.top;
  }
}

}  // namespace

Vec2 PushOutOfSolids(Vec2 motion, const Player* player, const StageContext* stage, float left, float top, float right,
                     float bottom) {
  const float x = player->x, y = player->y;
  const Shape shape{left, top, right, bottom};
  Vec2 result{x + motion.x, y + motion.y};
  float mx = motion.x, my = motion.y;
  for (int i = 0; i < kEnemyCount; ++i) {
    const Enemy* e = &stage->enemies[i];
    if (!e->active || e->special || e->type == nullptr || e->type->radius <= 0) continue;
    const ImageInfo* t = e->type;
    PushOut(x, y, mx, my, shape, e->x + t->boxLeft, e->y + t->boxTop, e->x + t->boxRight, e->y + t->boxBottom, &result);
    mx = result.x - x;
    my = result.y - y;
  }
  const Boss* boss = &stage->boss;
  if (boss->active && boss->image != nullptr) {
    const ImageInfo* im = boss->image;
    if (im->boxLeft != im->boxRight || im->boxTop != im->boxBottom) {
      PushOut(x, y, mx, my, shape, boss->x + im->boxLeft, boss->y + im->boxTop, boss->x + im->boxRight,
              boss->y + im->boxBottom, &result);
    }
  }
  return result;
}
