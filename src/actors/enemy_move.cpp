// The enemy's movement step (knock-back, fixed fall, tiles, leaving the view)
// and its drawing (hit-point ring, upright or rotated body).
#include <cmath>
#include <numbers>

#include "actors/direction.h"
#include "actors/enemy.h"
#include "core/screen.h"
#include "platform/kit.h"
#include "platform/trig.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

// A pushed enemy moves kKnockStep pixels sideways and kKnockStep up each frame for kKnockFrames
// frames, which is 30 pixels each way, then enters the falling state.
constexpr float kKnockStep = 3;
constexpr int kKnockFrames = 10;
// Walkers add this many pixels to their downward step every frame on top of vy. Only tile contact
// holds them up.
constexpr float kFallStep = 6;

// Walkers fall by a fixed step: mode 0 unless p1 is 2 (no fall) or 3 (no tiles), and mode 2.
bool Walks(const Enemy* e) {
  return (e->mode == kEnemyModeFixed && e->param[0] != 2 && e->param[0] != 3) || e->mode == kEnemyModeWalker;
}

// Mode 0 with p1 3 passes through tiles, and the routine mode collides only when p1 is 7.
bool CollidesWithTiles(const Enemy* e) {
  return (e->mode == kEnemyModeFixed && e->param[0] != 3) || e->mode == kEnemyModeWalker ||
         (e->mode == kEnemyModeRoutine && e->param[0] == 7);
}

// Whether the enemy's picture lies wholly outside the view grown by (marginX, marginY).
bool OutsideView(const Enemy* e, float cameraX, float cameraY, float marginX, float marginY) {
  // The half sizes use integer division, so a width of 45 gives a half width of 22.
  int hw = e->type->width / 2;
  int hh = e->type->height / 2;
  float rx = e->x - cameraX;
  float ry = e->y - cameraY;
  return rx + hw < -marginX || rx - hw > kScreenWidth + marginX || ry + hh < -marginY ||
         ry - hh > kScreenHeight + marginY;
}

}  // namespace

bool MoveEnemy(Enemy* e, StageContext* stage) {
  // The step is rebuilt from zero each frame, so during a push the enemy's own velocity plays no
  // part.
  e->step[0] = 0;
  e->step[1] = 0;
  e->age += 1;
  if (e->chargeCooldown > 0) e->chargeCooldown -= 1;

  switch (e->knockback) {
    case kKnockNone:
      e->step[0] = e->vx;
      e->step[1] = e->vy;
      break;
    case kKnockRight:
    case kKnockLeft:
      e->step[0] = e->knockback == kKnockRight ? kKnockStep : -kKnockStep;
      e->step[1] = -kKnockStep;
      // After the tenth pushed frame only the walker fall below moves the enemy. A non-walker gets
      // no step at all while in the falling state.
      if (++e->knockbackTimer >= kKnockFrames) e->knockback = kKnockFalling;
      break;
    default: break;  // falling after a push: only the fall below moves it
  }

  // Facing follows vx before the tile test, so the bounce check uses this frame's direction. A vx
  // of 0 keeps the last facing.
  if (e->vx > 0) {
    e->facing = 0;
  } else if (e->vx < 0) {
    e->facing = 1;
  }

  if ((e->knockback == kKnockNone || e->knockback == kKnockFalling) && Walks(e)) e->step[1] += kFallStep;

  if (CollidesWithTiles(e)) {
    const ImageInfo* t = e->type;
    Vec2 p{e->x, e->y};
    Vec2 v{e->step[0], e->step[1]};
    float left = t->boxLeft, top = t->boxTop, right = t->boxRight, bottom = t->boxBottom;
    int bits = QueryTiles(&stage->map, p, v, left, top, right, bottom);
    e->onGround = (bits & kContactTop) ? 1 : 0;
    // Landing ends the fall that follows a push, so normal movement resumes next frame.
    if (e->onGround && e->knockback == kKnockFalling) e->knockback = kKnockNone;
    // The routine mode never turns at walls. For the other modes, the step already computed keeps
    // the old velocity, so the reversed vx shows only from the next frame.
    if (e->mode != kEnemyModeRoutine) {
      if ((bits & kContactLeft) && e->facing == 0) {
        e->facing = 1;
        e->vx = -e->vx;
      } else if ((bits & kContactRight) && e->facing == 1) {
        e->facing = 0;
        e->vx = -e->vx;
      }
    }
    Vec2 moved = ResolveTiles(&stage->map, p, v, left, top, right, bottom);
    e->x = moved.x;
    e->y = moved.y;
  } else {
    e->x += e->step[0];
    e->y += e->step[1];
  }

  // Acceleration and spin are applied after the move, so they first affect the next frame.
  e->vx += e->ax;
  e->vy += e->ay;
  e->imageAngle += e->spin;

  float cx = stage->map.cameraX, cy = stage->map.cameraY;
  // Cull mode 1 frees an enemy as soon as it leaves the view, and mode 2 allows a margin of 160 by
  // 120 pixels. Other modes are never freed here.
  bool gone =
      (e->cullMode == 1 && OutsideView(e, cx, cy, 0, 0)) || (e->cullMode == 2 && OutsideView(e, cx, cy, 160, 120));
  if (gone) {
    e->active = 0;
    return false;
  }
  return true;
}

void DrawEnemy(const Enemy* e, float cameraX, float cameraY, const ImageInfo* const ringImages[3]) {
  const ImageInfo* t = e->type;
  const ImageInfo* ring = nullptr;
  // The hit-point ring is chosen like this: hp of 10000 or more uses ring 1 for any enemy.
  // Otherwise a non-special enemy uses ring 2 above 300 and ring 0 above 50, and a special one
  // uses ring 0 above 100. For example, hp 500 gives ring 2 for a normal enemy and ring 0 for a
  // special one.
  if (e->hp >= 10000) {
    ring = ringImages[1];
  } else if (!e->special && e->hp > 300) {
    ring = ringImages[2];
  } else if ((!e->special && e->hp > 50) || (e->special && e->hp > 100)) {
    ring = ringImages[0];
  }
  if (ring) {
    // The ring turns 1.5 degrees per frame of age and is scaled by width / 88, so an 88-pixel-wide
    // enemy gets it at scale 1.
    double angle = -(e->age * 1.5) * std::numbers::pi / 180;
    kit::DrawImageRotatedF(e->x - cameraX, e->y - cameraY, t->width * 0.5 / 44, angle, ring->image, 1, 0);
  }

  float hw = t->width * 0.5f;
  float hh = t->height * 0.5f;
  // Only an angle of exactly 0 takes the plain blit. Facing 1 draws the picture as stored, and
  // facing 0 mirrors it.
  if (e->imageAngle == 0) {
    float left = e->x - hw - cameraX;
    float top = e->y - hh - cameraY;
    if (e->facing == 1) {
      kit::DrawImageF(left, top, t->image, 1);
    } else {
      kit::DrawImageMirroredF(left, top, t->image, 1);
    }
    return;
  }
  float c = Cos(e->imageAngle);
  float s = Sin(e->imageAngle);
  float x = e->x - cameraX;
  float y = e->y - cameraY;
  // Each corner is the centre plus the half extents rotated by imageAngle, with 1 added on the
  // right and bottom edges.
  float tlx = x - (hw * c + hh * s), tly = y - (hh * c - hw * s);
  float trx = x + 1 + (hw * c - hh * s), try_ = y - (hh * c + hw * s);
  float brx = x + 1 + (hw * c + hh * s), bry = y + 1 + (hh * c - hw * s);
  float blx = x - (hw * c - hh * s), bly = y + 1 + (hh * c + hw * s);
  // Swapping the left and right corners mirrors the rotated picture for facing 0.
  if (e->facing == 0) {
    kit::DrawImageQuadF(trx, try_, tlx, tly, blx, bly, brx, bry, t->image, 1);
  } else {
    kit::DrawImageQuadF(tlx, tly, trx, try_, brx, bry, blx, bly, t->image, 1);
  }
}
