// Particles: spawning, adjusting, stepping and drawing the 100 short-lived
// pictures of a stage (sparks, flashes, smoke, trails, glows on boss parts).
//
// Spawners hand out the first free slot from StageContext::particleCursor
// (wrapping once from 99 to 0) and return its number, 0 when all 100 are in
// use; an effect image index outside 0..39, or a position, size or velocity
// that is not a finite number, is refused the same way. Colours are
// 0xAARRGGBB. Angles are degrees and stored as radians.
#pragma once

#include <cstdint>

#include "actors/projectile_ops.h"  // AdjustCode
#include "stage/particle_record.h"

struct StageContext;

constexpr std::uint32_t kParticleWhite = 0xFFFFFFFFu;

// A square, alpha blended.
int SpawnParticle(int image, StageContext* stage, float x, float y, float size, float growth, int fade, float vx,
                  float vy, int life, std::uint32_t colour);
// A square, drawn once additively.
int SpawnGlowParticle(int image, StageContext* stage, float x, float y, float size, float growth, int fade, float vx,
                      float vy, int life, std::uint32_t colour);
// A square stretching to 1 + amplitude times its height over 20 frames, fade 15.
int SpawnPulseParticle(int image, StageContext* stage, float x, float y, float size, float amplitude,
                       float rotationDegrees, float vx, float vy, std::uint32_t colour);
// The same, white, with the fade, life and additive count given.
int SpawnPulseParticleEx(StageContext* stage, float x, float y, float size, float amplitude, float rotationDegrees,
                         int fade, float vx, float vy, int life, int image, int additive);
// The picture scaled to 2 * size wide and turning.
int SpawnImageParticle(StageContext* stage, float x, float y, float size, float growth, float angleDegrees,
                       float turnDegrees, int fade, float vx, float vy, int life, int image, std::uint32_t colour,
                       int additive);
int SpawnImageParticleOnce(StageContext* stage, float x, float y, float size, float growth, float angleDegrees,
                           float turnDegrees, int fade, float vx, float vy, int life, int image, std::uint32_t colour);
// Effect 32 stretched over the rectangle (x1, y1) .. (x2, y2).
int SpawnRectParticle(StageContext* stage, float x1, float y1, float x2, float y2, int fade, float vx, float vy,
                      int life, std::uint32_t colour);
// Effect 35 stretched over the rectangle, white, drawn twice additively, 24 frames.
int SpawnRectFlash(StageContext* stage, float x1, float y1, float x2, float y2, float vx, float vy);

// On a slot in use: 21 fade (whole number), 31 speed keeping the direction,
// 32 direction in degrees keeping the speed, 50 offsetX, 51 offsetY (the
// AdjustCode values of actors/projectile_ops.h). Anything else, and a value
// that is not a finite number, does nothing.
void AdjustParticle(int slot, StageContext* stage, int code, float value);

// One frame: follow the parent or move, grow, turn, age, fade. False (and the
// particle freed) when it ended; an ended particle is not drawn.
bool StepParticle(Particle* particle);
void DrawParticle(const Particle* particle, float cameraX, float cameraY);

// The play frame's pass: cursor back to 0, then each active particle steps and,
// if it is still there, draws.
void UpdateParticles(StageContext* stage);
// Frozen frames: cursor back to 0, every active particle drawn without a step.
void DrawParticles(StageContext* stage);

// Frees every particle and resets the cursor.
void ClearParticles(StageContext* stage);
