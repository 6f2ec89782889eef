#include "actors/direction.h"

#include <cmath>
#include <numbers>

#include "platform/trig.h"

namespace {

// One quadrant at a time, so each atan2 stays within 0..pi/2 and the quarter
// turns are added on top. The axes come out exact; a vector with a part that
// is not a number points up.
double DirectionOf(float fx, float fy) {
  if (std::isnan(fx) || std::isnan(fy)) return 0.0;
  const double dx = fx, dy = fy;
  if (fx < 0) {
    if (fy < 0) return Atan2(-dx, -dy);
    if (fy > 0) return Atan2(dy, -dx) + 1.5707964f;
    return 1.5707964f;
  }
  if (fx > 0) {
    if (fy < 0) return Atan2(-dy, dx) + 4.712389f;
    if (fy > 0) return Atan2(dx, dy) + 3.1415927f;
    return 4.712389f;
  }
  if (fy > 0) return 3.1415927f;
  return 0.0;  // straight up and the zero vector
}

}  // namespace

float DirectionRadians(float dx, float dy) { return static_cast<float>(DirectionOf(dx, dy)); }

float DirectionDegrees(float dx, float dy) {
  if (dx < 0 && dy == 0) return 90.0f;
  if (dx > 0 && dy == 0) return 270.0f;
  if (dx == 0) return dy > 0 ? 180.0f : 0.0f;
  return static_cast<float>(DirectionOf(dx, dy) * 180.0 / std::numbers::pi);
}

void VelocityAlong(float speed, double radians, float* vx, float* vy) {
  *vx = static_cast<float>(-speed * Sin(radians));
  *vy = static_cast<float>(-speed * Cos(radians));
}
