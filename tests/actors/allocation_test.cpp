// Play frames never allocate: every update and draw of shots, companions and
// particles runs on full pools with the global allocator watched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "actors/beam_ops.h"
#include "actors/companion_ops.h"
#include "actors/particle_effects.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "shots_fixture.h"

namespace {
// Set only around the frame loop, so fixture setup and test framework work are not counted.
bool counting = false;
long allocations = 0;
}  // namespace

// The replaced pair allocates with malloc and frees with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // While counting is set, every call to the global operator new anywhere in the program is
  // counted.
  if (counting) ++allocations;
  // A zero-size request asks malloc for one byte, so a distinct non-null pointer comes back.
  void* p = std::malloc(size ? size : 1);
  // Failure throws std::bad_alloc, as operator new must.
  if (!p) throw std::bad_alloc();
  return p;
}
// Both the unsized and the sized delete free with free, to match the malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Allocation = ShotStage;

TEST_F(Allocation, FramesOnFullPoolsAllocateNothing) {
  BuildMap(std::vector<const char*>(15, "........................................"));
  stage->player.x = 300;
  stage->player.y = 300;
  // Fills every projectile slot, rotating through the three spawners; lateDraw alternates so both
  // the late and the normal draw pass have work.
  for (int i = 0; i < kProjectileCount; ++i) {
    const int slot = i % 3 == 0   ? SpawnProjectile(stage, i, 300, 200, 1, i * 7.0f, i, 1, i % 4)
                     : i % 3 == 1 ? SpawnSteeredProjectile(i, stage, 300, 200, 1, 0, 0, 0.1f, 0)
                                  : SpawnArcProjectile(stage, i, 300, 200, 1, -3, 0, 0.2f, 0, 0, 2);
    stage->projectiles[slot].lateDraw = i % 2;
  }
  // Only kBeamCount - 1 beams, because the spawner never hands out the last slot.
  for (int i = 0; i < kBeamCount - 1; ++i) SpawnBeam(stage, 300, 200, 0.5f, 100, 1, 10, 0, 0, 0, i * 10.0f, 2, 4, i);
  LaunchThrownCompanion(stage, 300, 299, 0, 150);
  SendPullingCompanion(stage, 300, 299, 1);
  PlaceCalledCompanion(stage, 350, 300, 0);
  // Fills every particle slot with the four particle kinds in turn.
  for (int i = 0; i < kParticleCount; ++i) {
    switch (i % 4) {
      case 0: SpawnParticle(i % 40, stage, 100, 100, 8, 1, 0, 1, 0, 0, kParticleWhite); break;
      case 1: SpawnPulseParticleEx(stage, 100, 100, 8, 2, 30, 0, 0, 0, 0, i % 40, 2); break;
      case 2: SpawnImageParticle(stage, 100, 100, 8, 0, 10, 3, 0, 0, 0, 0, i % 40, kParticleWhite, 1); break;
      default: SpawnRectParticle(stage, 0, 0, 640, 480, 0, 0, 0, 0, 0x80FFFFFFu); break;
    }
  }

  // The spawns inside the loop run against full pools, so they must manage without growing any
  // storage.
  counting = true;
  for (int frame = 0; frame < 60; ++frame) {
    UpdateShots(stage);
    UpdateParticles(stage);
    DrawLateProjectiles(stage);
    SpawnParryBurst(stage, 300, 300, kParryGlowImage);
    SpawnSparks(stage, 300, 300, 3);
    SpawnSpecialHitStar(stage, 300, 300, kCompanionStarImage);
    DrawShots(stage);
    DrawParticles(stage);
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
