/*
 * Keeps the stage's beam pool. A spawner takes a slot through StageContext::beamCursor, NewBeam
 * resets and fills everything but the motion, and the spawner then sets the motion either from a
 * speed and direction or from a given velocity and acceleration. After that, SetBeamValue changes
 * sizes by code, MoveBeam advances one frame, and DrawBeam draws the bar as a quad turned about
 * its pivot. A refused spawn returns 0, the same number as slot 0.
 */
#include "actors/beam_ops.h"

#include <cmath>
#include <numbers>

#include "actors/direction.h"
#include "actors/projectile_blend.h"
#include "actors/projectile_checks.h"
#include "platform/kit.h"
#include "platform/trig.h"
#include "stage/stage_context.h"

namespace {

// Slot 9 is never handed out: the cursor wraps from 8 to 0.
constexpr int kBeamSlotsHandedOut = kBeamCount - 1;
// The bullet image index SpawnBeamWithVelocity always uses.
constexpr int kBeamVelocityImage = 38;

// The first free slot of 0..8 from the cursor, wrapping once; -1 when none.
int TakeBeamSlot(StageContext* stage) {
  int slot = stage->beamCursor;
  // A cursor outside 0..8, including 9, restarts the search at 0.
  if (slot < 0 || slot >= kBeamSlotsHandedOut) slot = 0;
  int wraps = 0;
  while (stage->beams[slot].active != 0) {
    if (++slot == kBeamSlotsHandedOut) {
      slot = 0;
      // With every slot busy and the cursor at 5, the search runs through 5..8, wraps once, runs
      // through 0..8, and gives up on the second wrap.
      if (++wraps == 2) {
        stage->beamCursor = 0;
        return -1;
      }
    }
  }
  // The cursor stays on the slot just taken, so the next search starts there and moves past it
  // once the slot is active.
  stage->beamCursor = slot;
  return slot;
}

// Takes a slot and fills everything but the motion; null when refused.
Beam* NewBeam(StageContext* stage, int image, float x, float y, float pivot, float length, float lengthGrowth,
              float thickness, float thicknessGrowth, float angleDegrees, float spinDegrees, float hitHalfWidth,
              int* slotOut) {
  if (image < 0 || image >= kBulletImageCount) return nullptr;
  int slot = TakeBeamSlot(stage);
  if (slot < 0) return nullptr;
  Beam* b = &stage->beams[slot];
  *b = Beam{};
  b->x = x;
  b->y = y;
  b->active = 1;
  b->image = &stage->bulletImages[image];
  // Angle and spin are stored in radians; MoveBeam adds spin to angle each frame.
  b->angle = DegreesToRadians(angleDegrees);
  b->pivot = pivot;
  b->spin = DegreesToRadians(spinDegrees);
  b->blend = kShotOpaque;
  b->length = length;
  b->lengthGrowth = lengthGrowth;
  b->thickness = thickness;
  b->thicknessGrowth = thicknessGrowth;
  b->hitHalfWidth = hitHalfWidth;
  b->hitsLeft = 1;
  *slotOut = slot;
  return b;
}

}  // namespace

int SpawnBeam(StageContext* stage, float x, float y, float pivot, float length, float lengthGrowth, float thickness,
              float thicknessGrowth, float speed, float angleDegrees, float imageAngleDegrees, float spinDegrees,
              float hitHalfWidth, int image) {
  // Checked before a slot is taken, so a refusal changes neither the pool nor the cursor.
  if (!AllFinite({x, y, pivot, length, lengthGrowth, thickness, thicknessGrowth, speed, angleDegrees, imageAngleDegrees,
                  spinDegrees, hitHalfWidth})) {
    return 0;
  }
  int slot = 0;
  // The picture's angle comes from imageAngleDegrees, while angleDegrees only sets the direction
  // of travel.
  Beam* b = NewBeam(stage, image, x, y, pivot, length, lengthGrowth, thickness, thicknessGrowth, imageAngleDegrees,
                    spinDegrees, hitHalfWidth, &slot);
  // The direction is converted to radians for VelocityAlong; for example, 90 degrees becomes pi /
  // 2.
  if (b) VelocityAlong(speed, angleDegrees * std::numbers::pi / 180.0, &b->vx, &b->vy);
  return slot;
}

int SpawnBeamWithVelocity(StageContext* stage, float x, float y, float pivot, float length, float lengthGrowth,
                          float thickness, float thicknessGrowth, float angleDegrees, float spinDegrees,
                          float hitHalfWidth, float vx, float vy, float ax, float ay) {
  if (!AllFinite({x, y, pivot, length, lengthGrowth, thickness, thicknessGrowth, angleDegrees, spinDegrees,
                  hitHalfWidth, vx, vy, ax, ay})) {
    return 0;
  }
  int slot = 0;
  Beam* b = NewBeam(stage, kBeamVelocityImage, x, y, pivot, length, lengthGrowth, thickness, thicknessGrowth,
                    angleDegrees, spinDegrees, hitHalfWidth, &slot);
  if (b) {
    b->vx = vx;
    b->vy = vy;
    b->ax = ax;
    b->ay = ay;
  }
  return slot;
}

void SetBeamValue(int slot, StageContext* stage, int code, float value) {
  // Slot 9 passes this check even though spawners never hand it out.
  if (slot < 0 || slot >= kBeamCount) return;
  Beam* b = &stage->beams[slot];
  if (b->active == 0 || !std::isfinite(value)) return;
  switch (code) {
    case kBeamLength: b->length = value; break;
    case kBeamThickness: b->thickness = value; break;
    case kBeamThicknessGrowth: b->thicknessGrowth = value; break;
    case kBeamHitHalfWidth: b->hitHalfWidth = value; break;
    case kBeamLengthGrowth: b->lengthGrowth = value; break;
    default: break;
  }
}

void MoveBeam(Beam* b) {
  // Position moves by the old velocity before acceleration is added: with vx 2 and ax 1, x gains 2
  // and then 3.
  b->x += b->vx;
  b->y += b->vy;
  b->vx += b->ax;
  b->vy += b->ay;
  b->angle += b->spin;
  b->thickness += b->thicknessGrowth;
  b->length += b->lengthGrowth;
}

void DrawBeam(const Beam* b, float cameraX, float cameraY) {
  if (!b->image) return;
  // The picture stands upright along the axis (sin a, cos a), its top edge
  // `behind` the pivot and its bottom edge `ahead`.
  const float c = Cos(b->angle);
  const float s = Sin(b->angle);
  const float e = b->thickness / 2;
  // The pivot is a fraction of the length: with pivot 0.25 and length 100, 25 lies behind and 75
  // ahead. A pivot outside 0..1 puts the turning point beyond one end.
  const float behind = b->length * b->pivot;
  const float ahead = b->length * (1 - b->pivot);
  const float px = b->x - cameraX;
  const float py = b->y - cameraY;
  const float backX = px - behind * s, backY = py - behind * c;
  const float frontX = px + ahead * s, frontY = py + ahead * c;
  // The half-thickness is laid along (c, -s), which is perpendicular to the axis (s, c). At angle
  // 0 the bar runs down the screen and its width runs across it.
  const float acrossX = e * c, acrossY = -e * s;
  // Every BeginShotBlend here is matched by the EndShotBlend after the loop.
  const int passes = BeginShotBlend(b->blend);
  for (int i = 0; i < passes; ++i) {
    // Corners go back-left, back-right, front-right, front-left, each at half the thickness from
    // the axis.
    kit::DrawImageQuadF(backX - acrossX, backY - acrossY, backX + acrossX, backY + acrossY, frontX + acrossX,
                        frontY + acrossY, frontX - acrossX, frontY - acrossY, b->image->image, 1);
  }
  EndShotBlend(b->blend);
}
