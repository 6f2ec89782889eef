// Beams: the stretchable rotating bars bosses use as lasers and arms.
//
// Spawners hand out the first free slot of 0..8 from StageContext::beamCursor
// (slot 9 is never handed out) and return its number, 0 when all are in use;
// a bullet image index outside 0..99 or a value that is not a finite number
// is refused the same way. Beams never leave by themselves: their owner frees
// them (active = 0) or the stage clears the pool.
#pragma once

#include "stage/projectile_record.h"

struct StageContext;

int SpawnBeam(StageContext* stage, float x, float y, float pivot, float length, float lengthGrowth, float thickness,
              float thicknessGrowth, float speed, float angleDegrees, float imageAngleDegrees, float spinDegrees,
              float hitHalfWidth, int image);
// The motion given directly; the picture is always bullet image 38.
int SpawnBeamWithVelocity(StageContext* stage, float x, float y, float pivot, float length, float lengthGrowth,
                          float thickness, float thicknessGrowth, float angleDegrees, float spinDegrees,
                          float hitHalfWidth, float vx, float vy, float ax, float ay);

// Codes of SetBeamValue.
enum BeamValueCode {
  kBeamLength = 10,
  kBeamThickness = 11,
  kBeamThicknessGrowth = 12,
  kBeamHitHalfWidth = 13,
  kBeamLengthGrowth = 14
};
// On an active beam: sets the field the code names; other codes, and a value
// that is not a finite number, do nothing.
void SetBeamValue(int slot, StageContext* stage, int code, float value);

// One frame: the pivot moves, the bar turns, grows and thickens.
void MoveBeam(Beam* beam);
void DrawBeam(const Beam* beam, float cameraX, float cameraY);
