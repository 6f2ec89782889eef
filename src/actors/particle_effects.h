// The named hit effects of the combat pass and the enemies, built from particles.
#pragma once

struct StageContext;

// Effect images the named effects use.
constexpr int kSparkImage = 3;
constexpr int kFlashImage = 22;
constexpr int kSpecialFlashImage = 2;    // the flash after a chain hit on a special enemy
constexpr int kChainStarImage = 12;      // star of a chain hit on a special enemy
constexpr int kCompanionStarImage = 10;  // star of the thrown companion's and the charge's hits
constexpr int kParryGlowImage = 1;       // glows of a parried shot
constexpr int kChargeGlowImage = 0;      // glows when the charge destroys an enemy

// A spark flying off at a random whole angle at 4 pixels a frame.
void SpawnSpark(StageContext* stage, float x, float y);
// `count` sparks (the brush hit makes three).
void SpawnSparks(StageContext* stage, float x, float y, int count);
// A growing flash; effect image kFlashImage, or kSpecialFlashImage after a chain star.
void SpawnFlash(StageContext* stage, float x, float y, int image = kFlashImage);
// The special-hit star with effect image `image`: a pulse at a random
// rotation, then a growing glow. The caller adds a flash where one belongs.
void SpawnSpecialHitStar(StageContext* stage, float x, float y, int image);
// Two glows with effect image `glowImage` rushing apart sideways and a wide
// flash: a parried shot (kParryGlowImage) or an enemy destroyed by the charge
// (kChargeGlowImage).
void SpawnParryBurst(StageContext* stage, float x, float y, int glowImage);
// The fading afterimage a trailing enemy leaves every 5 frames.
void SpawnTrailImage(StageContext* stage, float x, float y);
