/*
 * Builds the hit effects from the particle spawners: sparks, flashes, stars, glow bursts and
 * afterimages. Each function fixes the sizes, speeds, fades, lives and colours, and randomness
 * comes only from GameRand for the spark angle and the star rotation.
 */
#include "actors/particle_effects.h"

#include <cmath>
#include <numbers>

#include "actors/direction.h"
#include "actors/particle_ops.h"
#include "core/random.h"
#include "platform/trig.h"

void SpawnSpark(StageContext* stage, float x, float y) {
  // Unlike the game's direction convention, this uses cos for x and sin for y, so 0 flies right
  // and 90 flies down (y grows downward).
  const double t = (GameRand() % 360) * std::numbers::pi / 180.0;
  const float vx = static_cast<float>(4 * Cos(t));
  const float vy = static_cast<float>(4 * Sin(t));
  SpawnParticle(kSparkImage, stage, x, y, 16, 0, 12, vx, vy, 20, kParticleWhite);
}

void SpawnSparks(StageContext* stage, float x, float y, int count) {
  for (int i = 0; i < count; ++i) SpawnSpark(stage, x, y);
}

void SpawnFlash(StageContext* stage, float x, float y, int image) {
  // Alpha 127 falling by 10 a frame would last 12 frames, but the life of 10 ends the flash at its
  // tenth step first.
  SpawnParticle(image, stage, x, y, 1, 10, 12, 0, 0, 10, 0x7FFFFFFFu);
}

void SpawnSpecialHitStar(StageContext* stage, float x, float y, int image) {
  SpawnPulseParticle(image, stage, x, y, 8, 12, static_cast<float>(GameRand() % 180), 0, 0, kParticleWhite);
  SpawnParticle(image, stage, x, y, 16, 4, 6, 0, 0, 20, 0x78FFFFFFu);
}

void SpawnParryBurst(StageContext* stage, float x, float y, int glowImage) {
  SpawnGlowParticle(glowImage, stage, x, y, 96, 0, 40, -10, 0, 6, kParticleWhite);
  SpawnGlowParticle(glowImage, stage, x, y, 96, 0, 40, 10, 0, 6, kParticleWhite);
  SpawnParticle(kFlashImage, stage, x, y, 128, 8, 8, 0, 0, 16, 0x7FFFFFFFu);
}

void SpawnTrailImage(StageContext* stage, float x, float y) {
  SpawnImageParticle(stage, x, y, 32, 0, 0, 0, 10, 0, 0, 24, 37, kParticleWhite, 2);
}
