/*
 * Drives the particle pool through its spawners, StepParticle, UpdateParticles, DrawParticles and
 * AdjustParticle on a shared ShotStage fixture. Each spawner returns the slot it filled in
 * stage->particles, and 0 when it refuses or the pool is full; StepParticle advances one particle
 * and returns false on the step that ends it. RunToEnd repeats StepParticle and collects the alpha
 * after each surviving step, which is how the lifetime tables are checked. Both the update and the
 * draw pass put the spawn cursor back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "actors/direction.h"
#include "actors/particle_effects.h"
#include "actors/particle_ops.h"
#include "core/random.h"
#include "shots_fixture.h"

namespace {

using Particles = ShotStage;

// Alpha is the top byte of the ARGB colour: 0xE4123456 gives 228.
int Alpha(const Particle& p) { return static_cast<int>(p.colour >> 24); }

// Steps a particle until it ends; returns the alpha after every step on which
// it survived (and so was drawn), and sets `endStep` to the step that ended it.
std::vector<int> RunToEnd(Particle* p, int* endStep, std::vector<float>* sizes = nullptr) {
  std::vector<int> alphas;
  // The 1000-step cap is what marks a permanent particle: one still alive afterwards reports
  // endStep -1.
  for (int step = 1; step <= 1000; ++step) {
    if (!StepParticle(p)) {
      *endStep = step;
      return alphas;
    }
    alphas.push_back(Alpha(*p));
    if (sizes) sizes->push_back(p->size);
  }
  *endStep = -1;
  return alphas;
}

// Rows follow from a start alpha of 255: with fade 10 and life 24, steps 1 to 23 survive with 255
// - 10·23 = 25 left and step 24 ends it by age. With life 0 the alpha decides: step 25 leaves 5,
// step 26 would go below 0. The pulse spawner sets fade 15, so 16 steps leave 15 and the 17th
// reaches 0. Negative growth ends on size instead: 10, 6, 2, then -2.
TEST_F(Particles, LifetimesPerKind) {
  struct Case {
    const char* name;
    int (*spawn)(StageContext*);
    int draws;
    int endStep;
    int lastAlpha;
  } cases[] = {
      {"ends when age reaches life",
       [](StageContext* s) { return SpawnParticle(0, s, 0, 0, 8, 0, 10, 0, 0, 24, 0xFFFFFFFFu); }, 23, 24, 25},
      {"life 0 ends when the alpha runs out",
       [](StageContext* s) { return SpawnParticle(0, s, 0, 0, 8, 0, 10, 0, 0, 0, 0xFFFFFFFFu); }, 25, 26, 5},
      {"pulse ends when the alpha reaches 0",
       [](StageContext* s) { return SpawnPulseParticle(0, s, 0, 0, 8, 12, 30, 0, 0, 0xFFFFFFFFu); }, 16, 17, 15},
      {"rectangle flash", [](StageContext* s) { return SpawnRectFlash(s, 0, 0, 640, 480, 0, 0); }, 21, 22, 3},
      {"rectangle", [](StageContext* s) { return SpawnRectParticle(s, 0, 0, 640, 480, 17, 0, 0, 15, 0xFFFFFFFFu); }, 14,
       15, 17},
      {"glow", [](StageContext* s) { return SpawnGlowParticle(1, s, 0, 0, 96, 0, 40, -10, 0, 6, 0xFFFFFFFFu); }, 5, 6,
       55},
      {"image",
       [](StageContext* s) { return SpawnImageParticleOnce(s, 0, 0, 32, 0, 0, 0, 10, 0, -2, 24, 38, 0xFFFFFFFFu); }, 23,
       24, 25},
      {"shape 0 with negative growth ends below size 0",
       [](StageContext* s) { return SpawnParticle(0, s, 0, 0, 10, -4, 0, 0, 0, 100, 0xFFFFFFFFu); }, 2, 3, 255},
      {"shape 2 with negative growth ends below size 0",
       [](StageContext* s) { return SpawnImageParticle(s, 0, 0, 10, -4, 0, 5, 0, 0, 0, 100, 3, 0xFFFFFFFFu, 1); }, 2, 3,
       255},
      {"pulse with its own fade",
       [](StageContext* s) { return SpawnPulseParticleEx(s, 0, 0, 8, 2, 0, 50, 0, 0, 20, 4, 1); }, 5, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearParticles(stage);
    // ClearParticles first so every row spawns into slot 0 and the particle is read back through
    // the returned index.
    Particle* p = &stage->particles[c.spawn(stage)];
    ASSERT_EQ(p->active, 1);
    int endStep = 0;
    const std::vector<int> alphas = RunToEnd(p, &endStep);
    EXPECT_EQ(static_cast<int>(alphas.size()), c.draws);
    EXPECT_EQ(endStep, c.endStep);
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.back(), c.lastAlpha);
    EXPECT_EQ(p->active, 0);
  }
}

TEST_F(Particles, FadingInGrowsTheAlphaWhileTheSizeShrinks) {
  // A negative fade raises alpha: from 0, 25 a step, while growth -16 takes size 160 down by 16;
  // life 10 ends it on step 10, so nine steps are drawn.
  Particle* p = &stage->particles[SpawnParticle(0, stage, 0, 0, 160, -16, -25, 0, 0, 10, 0x00FFFFFFu)];
  int endStep = 0;
  std::vector<float> sizes;
  const std::vector<int> alphas = RunToEnd(p, &endStep, &sizes);
  EXPECT_EQ(alphas, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225}));
  EXPECT_EQ(sizes, (std::vector<float>{144, 128, 112, 96, 80, 64, 48, 32, 16}));
  EXPECT_EQ(endStep, 10);
}

TEST_F(Particles, FadingInStopsAtFullAlphaAndKeepsTheTint) {
  // Alpha 0x80 = 128 plus 100 gives 228 (0xE4), then 328 is held at 255; the low 24 bits of tint
  // never change.
  Particle* p = &stage->particles[SpawnParticle(0, stage, 0, 0, 8, 0, -100, 0, 0, 0, 0x80123456u)];
  ASSERT_TRUE(StepParticle(p));
  EXPECT_EQ(p->colour, 0xE4123456u);
  ASSERT_TRUE(StepParticle(p));
  EXPECT_EQ(p->colour, 0xFF123456u);
}

TEST_F(Particles, PermanentParticleLivesOn) {
  // A life of -1 sets no age limit, so the particle outlives the 1000-step cap.
  Particle* p = &stage->particles[SpawnImageParticle(stage, 1, 2, 32, 0, 0, 0, 0, 0, 0, -1, 37, 0xFFFFFFFFu, 3)];
  int endStep = 0;
  RunToEnd(p, &endStep);
  EXPECT_EQ(endStep, -1);
}

TEST_F(Particles, AttachedParticleFollowsThePartAndEndsWithIt) {
  // With a parent set, each step places the particle at the part's body plus its offsets, 200 + 8
  // and 100 - 19, and ends it once the body is inactive.
  BossPart* part = &stage->bossParts[3];
  part->body.x = 200;
  part->body.y = 100;
  part->body.active = 1;
  const int slot = SpawnParticle(0, stage, 0, 0, 8, 0, 0, 5, 5, 0, 0xFFFFFFFFu);
  Particle* p = &stage->particles[slot];
  p->parent = part;
  AdjustParticle(slot, stage, kAdjustOffsetX, 8);
  AdjustParticle(slot, stage, kAdjustOffsetY, -19);
  ASSERT_TRUE(StepParticle(p));
  EXPECT_FLOAT_EQ(p->x, 208);  // its own velocity is ignored
  EXPECT_FLOAT_EQ(p->y, 81);
  part->body.x = 250;
  ASSERT_TRUE(StepParticle(p));
  EXPECT_FLOAT_EQ(p->x, 258);
  part->body.active = 0;
  EXPECT_FALSE(StepParticle(p));
  EXPECT_EQ(p->active, 0);
}

TEST_F(Particles, PoolFillsPerFrameFromSlotZero) {
  // Particles with fade 0 and life 0 keep their alpha and have no age limit, so they fill the pool
  // and survive the update below.
  for (int i = 0; i < kParticleCount; ++i) {
    ASSERT_EQ(SpawnParticle(0, stage, 0, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), i);
  }
  Particle before[kParticleCount];
  std::memcpy(before, stage->particles, sizeof before);
  // With every slot taken, spawners return 0 and, as the memcmp shows, overwrite nothing, not even
  // slot 0.
  EXPECT_EQ(SpawnGlowParticle(0, stage, 1, 1, 1, 1, 1, 1, 1, 1, 1), 0);
  EXPECT_EQ(SpawnRectFlash(stage, 0, 0, 1, 1, 0, 0), 0);
  EXPECT_EQ(std::memcmp(before, stage->particles, sizeof before), 0);

  // Next frame: the pass puts the cursor back to 0, so spawns take the lowest free slots.
  stage->particles[70].active = 0;
  stage->particles[5].active = 0;
  stage->particleCursor = 80;
  // The reset to 0 is why slot 5 is returned before 70, even though the cursor was left at 80.
  UpdateParticles(stage);
  EXPECT_EQ(stage->particleCursor, 0);
  EXPECT_EQ(SpawnParticle(0, stage, 0, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), 5);
  EXPECT_EQ(SpawnParticle(0, stage, 0, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), 70);
  EXPECT_EQ(ParticlesInUse(), kParticleCount);
  stage->particleCursor = 33;
  DrawParticles(stage);
  EXPECT_EQ(stage->particleCursor, 0);
}

TEST_F(Particles, UpdateStepsEveryActiveParticleOnce) {
  // For a, x 10 with vx 2 and size 8 with growth 1 give 12 and 9 after one update; b has life 1,
  // so its first step ends it.
  const int a = SpawnParticle(0, stage, 10, 10, 8, 1, 5, 2, 0, 0, 0xFFFFFFFFu);
  const int b = SpawnParticle(0, stage, 10, 10, 8, 0, 5, 0, 0, 1, 0xFFFFFFFFu);
  UpdateParticles(stage);
  EXPECT_FLOAT_EQ(stage->particles[a].x, 12);
  EXPECT_FLOAT_EQ(stage->particles[a].size, 9);
  EXPECT_EQ(stage->particles[a].age, 1);
  EXPECT_EQ(stage->particles[b].active, 0);  // life 1 ends at once
  DrawParticles(stage);
  EXPECT_FLOAT_EQ(stage->particles[a].x, 12);  // drawing never steps
}

TEST_F(Particles, SpawnersSetShapeAndValues) {
  // Pulse: the spawner fixes fade 15, life 20 and non-additive drawing, stores the 12 as angle and
  // turns the 90 degrees into a turn of pi/2 radians.
  int slot = SpawnPulseParticle(12, stage, 1, 2, 8, 12, 90, 3, 4, 0x80FF0000u);
  const Particle& pulse = stage->particles[slot];
  EXPECT_EQ(pulse.shape, kParticlePulse);
  EXPECT_EQ(pulse.image, &stage->effectImages[12]);
  EXPECT_EQ(pulse.fade, 15);
  EXPECT_EQ(pulse.life, 20);
  EXPECT_EQ(pulse.additive, 0);
  EXPECT_EQ(pulse.angle, 12);
  EXPECT_FLOAT_EQ(pulse.turn, static_cast<float>(std::numbers::pi / 2));
  EXPECT_EQ(pulse.colour, 0x80FF0000u);
  EXPECT_EQ(pulse.vx, 3);

  // The Ex form takes fade 7, life 30, image 9 and additive mode 2 from its arguments and uses
  // white.
  slot = SpawnPulseParticleEx(stage, 1, 2, 8, 3, 0, 7, 0, 0, 30, 9, 2);
  const Particle& pulseEx = stage->particles[slot];
  EXPECT_EQ(pulseEx.colour, kParticleWhite);
  EXPECT_EQ(pulseEx.fade, 7);
  EXPECT_EQ(pulseEx.life, 30);
  EXPECT_EQ(pulseEx.image, &stage->effectImages[9]);
  EXPECT_EQ(pulseEx.additive, 2);

  // Image particles store angle and turn in radians: 180 becomes pi and 3 becomes 3·pi/180; the
  // Once variant forces additive 0.
  slot = SpawnImageParticle(stage, 1, 2, 360, -4, 180, 3, 6, 0, 0, 30, 31, 0xAAFFFFFFu, 1);
  const Particle& image = stage->particles[slot];
  EXPECT_EQ(image.shape, kParticleImage);
  EXPECT_FLOAT_EQ(image.angle, static_cast<float>(std::numbers::pi));
  EXPECT_FLOAT_EQ(image.turn, static_cast<float>(3 * std::numbers::pi / 180));
  EXPECT_EQ(image.growth, -4);
  EXPECT_EQ(image.additive, 1);
  slot = SpawnImageParticleOnce(stage, 1, 2, 360, -4, 180, 3, 6, 0, 0, 30, 31, 0xAAFFFFFFu);
  EXPECT_EQ(stage->particles[slot].additive, 0);

  // A rectangle keeps x and y, uses effect image 32 and stores its extent in angle and turn: 650
  // by 500 comes back as 640 by 480.
  slot = SpawnRectParticle(stage, 10, 20, 650, 500, 17, 0, 0, 15, 0xFFFFFFFFu);
  const Particle& rect = stage->particles[slot];
  EXPECT_EQ(rect.shape, kParticleRect);
  EXPECT_EQ(rect.image, &stage->effectImages[32]);
  EXPECT_EQ(rect.x, 10);
  EXPECT_EQ(rect.y, 20);
  EXPECT_EQ(rect.angle, 640);
  EXPECT_EQ(rect.turn, 480);
  slot = SpawnRectFlash(stage, 10, 20, 650, 500, 1, 0);
  const Particle& flash = stage->particles[slot];
  EXPECT_EQ(flash.image, &stage->effectImages[35]);
  EXPECT_EQ(flash.additive, 2);
  EXPECT_EQ(flash.fade, 12);
  EXPECT_EQ(flash.life, 24);

  slot = SpawnGlowParticle(1, stage, 0, 0, 96, 0, 40, -10, 0, 6, kParticleWhite);
  EXPECT_EQ(stage->particles[slot].shape, kParticleSquare);
  EXPECT_EQ(stage->particles[slot].additive, 1);
  // No spawner links a parent; only a later assignment, as in the attached test, does.
  for (const Particle& p : stage->particles) {
    if (p.active) {
      EXPECT_EQ(p.parent, nullptr);
    }
  }
}

TEST_F(Particles, BadImageIndexOrNonFiniteValuesAreRefused) {
  // Each call has one bad input, an image index out of range (-1, kEffectImageCount, 99, -3, 40)
  // or a NaN or infinite coordinate, angle or width; all return 0 and leave the pool empty.
  const float nan = std::nanf("");
  EXPECT_EQ(SpawnParticle(-1, stage, 0, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), 0);
  EXPECT_EQ(SpawnGlowParticle(kEffectImageCount, stage, 0, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), 0);
  EXPECT_EQ(SpawnPulseParticle(99, stage, 0, 0, 8, 0, 0, 0, 0, 0xFFFFFFFFu), 0);
  EXPECT_EQ(SpawnPulseParticleEx(stage, 0, 0, 8, 0, 0, 1, 0, 0, 10, -3, 0), 0);
  EXPECT_EQ(SpawnImageParticle(stage, 0, 0, 8, 0, 0, 0, 1, 0, 0, 10, 40, 0xFFFFFFFFu, 0), 0);
  EXPECT_EQ(SpawnParticle(0, stage, nan, 0, 8, 0, 0, 0, 0, 0, 0xFFFFFFFFu), 0);
  EXPECT_EQ(SpawnImageParticleOnce(stage, 0, 0, 8, 0, nan, 0, 1, 0, 0, 10, 4, 0xFFFFFFFFu), 0);
  EXPECT_EQ(SpawnRectParticle(stage, 0, 0, INFINITY, 10, 1, 0, 0, 10, 0xFFFFFFFFu), 0);
  EXPECT_EQ(ParticlesInUse(), 0);
}

TEST_F(Particles, AdjustParticleCodes) {
  // Fade takes the truncated whole part, 7.9 to 7; speed keeps the current direction, straight up,
  // and direction keeps speed 6, so 270 gives vx 6.
  const int slot = SpawnParticle(0, stage, 0, 0, 8, 0, 5, 0, -2, 0, 0xFFFFFFFFu);  // moving up at 2
  Particle* p = &stage->particles[slot];
  AdjustParticle(slot, stage, kAdjustFade, 7.9f);
  EXPECT_EQ(p->fade, 7);
  AdjustParticle(slot, stage, kAdjustSpeed, 6);
  EXPECT_NEAR(p->vx, 0, 1e-5);
  EXPECT_NEAR(p->vy, -6, 1e-5);
  AdjustParticle(slot, stage, kAdjustDirection, 270);
  EXPECT_NEAR(p->vx, 6, 1e-5);
  EXPECT_NEAR(p->vy, 0, 1e-5);
  AdjustParticle(slot, stage, kAdjustFade, 1e20f);  // no whole number an int holds
  EXPECT_EQ(p->fade, 7);
  // A spin code, code 0 and a NaN offset all leave every byte unchanged.
  const Particle before = *p;
  AdjustParticle(slot, stage, kAdjustSpin, 5);
  AdjustParticle(slot, stage, 0, 5);
  AdjustParticle(slot, stage, kAdjustOffsetX, std::nanf(""));
  EXPECT_EQ(std::memcmp(&before, p, sizeof before), 0);
  // Adjustments to an inactive particle or to a slot outside the pool are ignored.
  p->active = 0;
  AdjustParticle(slot, stage, kAdjustFade, 1);
  EXPECT_EQ(p->fade, 7);
  AdjustParticle(-1, stage, kAdjustFade, 1);
  AdjustParticle(kParticleCount, stage, kAdjustFade, 1);
}

TEST_F(Particles, ParryBurstIsTwoGlowsAndAFlash) {
  // The burst takes slots 0 to 2: two glows moving apart at vx -10 and 10, then a flash at alpha
  // 127, growing by 8.
  SpawnParryBurst(stage, 50, 60, kParryGlowImage);
  ASSERT_EQ(ParticlesInUse(), 3);
  for (int i = 0; i < 2; ++i) {
    const Particle& glow = stage->particles[i];
    EXPECT_EQ(glow.image, &stage->effectImages[1]);
    EXPECT_EQ(glow.additive, 1);
    EXPECT_EQ(glow.size, 96);
    EXPECT_EQ(glow.fade, 40);
    EXPECT_EQ(glow.life, 6);
    EXPECT_EQ(glow.colour, kParticleWhite);
  }
  EXPECT_EQ(stage->particles[0].vx, -10);
  EXPECT_EQ(stage->particles[1].vx, 10);
  const Particle& flash = stage->particles[2];
  EXPECT_EQ(flash.image, &stage->effectImages[22]);
  EXPECT_EQ(flash.size, 128);
  EXPECT_EQ(flash.growth, 8);
  EXPECT_EQ(flash.fade, 8);
  EXPECT_EQ(flash.life, 16);
  EXPECT_EQ(flash.colour, 0x7FFFFFFFu);
  EXPECT_EQ(flash.additive, 0);
}

TEST_F(Particles, SparksFlyAtFourPixelsAWholeDegreeApart) {
  // Seeding fixes the directions drawn; the checks themselves hold for any seed: speed 4 and an
  // angle that is a whole number of degrees.
  SeedGameRandom(7);
  SpawnSparks(stage, 5, 5, 3);
  ASSERT_EQ(ParticlesInUse(), 3);
  for (int i = 0; i < 3; ++i) {
    const Particle& spark = stage->particles[i];
    EXPECT_EQ(spark.image, &stage->effectImages[kSparkImage]);
    EXPECT_NEAR(std::hypot(spark.vx, spark.vy), 4, 1e-5);
    double degrees = std::atan2(spark.vy, spark.vx) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    EXPECT_NEAR(degrees, std::round(degrees), 1e-3);
    EXPECT_EQ(spark.fade, 12);
    EXPECT_EQ(spark.life, 20);
    EXPECT_EQ(spark.size, 16);
  }
}

TEST_F(Particles, StarAndFlash) {
  // The hit star is a pulse plus a glow and the flash adds one more particle; the pulse's turn is
  // only bounded, to 0 through 179 degrees in radians.
  SpawnSpecialHitStar(stage, 5, 5, kChainStarImage);
  SpawnFlash(stage, 5, 5, kSpecialFlashImage);
  ASSERT_EQ(ParticlesInUse(), 3);
  const Particle& pulse = stage->particles[0];
  EXPECT_EQ(pulse.shape, kParticlePulse);
  EXPECT_EQ(pulse.image, &stage->effectImages[12]);
  EXPECT_EQ(pulse.size, 8);
  EXPECT_EQ(pulse.angle, 12);
  EXPECT_GE(pulse.turn, 0);
  EXPECT_LE(pulse.turn, static_cast<float>(179 * std::numbers::pi / 180));
  const Particle& glow = stage->particles[1];
  EXPECT_EQ(glow.shape, kParticleSquare);
  EXPECT_EQ(glow.size, 16);
  EXPECT_EQ(glow.growth, 4);
  EXPECT_EQ(glow.colour, 0x78FFFFFFu);
  const Particle& flash = stage->particles[2];
  EXPECT_EQ(flash.image, &stage->effectImages[2]);
  EXPECT_EQ(flash.size, 1);
  EXPECT_EQ(flash.growth, 10);
  EXPECT_EQ(flash.life, 10);
}

}  // namespace
