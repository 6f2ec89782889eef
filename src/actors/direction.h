// The game's angle convention. Direction 0 points up, 90 left, 180 down and
// 270 right (angles turn counter-clockwise on screen, where y grows downward);
// speed v along direction a is the velocity (-v sin a, -v cos a). Spawn calls
// take degrees, records keep radians.
#pragma once

#include <numbers>

// Degrees to radians, as every spawner converts them.
inline float DegreesToRadians(float degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

// Direction of (dx, dy) in degrees, in [0, 360); 0 for the zero vector.
float DirectionDegrees(float dx, float dy);
// The same in radians.
float DirectionRadians(float dx, float dy);

// Velocity of speed v along a direction given in radians.
void VelocityAlong(float speed, double radians, float* vx, float* vy);
