// Filling every pool of a running stage, for the allocation test and the
// frame benchmarks: the heaviest load a stage can carry.
#pragma once

#include <vector>

struct StageContext;

// The enemy types the stage's placed objects use (type 1 when none).
std::vector<int> PlacedEnemyTypes(const StageContext& stage);

// Spawns into every pool as often as it has slots (a full pool hands out
// nothing), around the heroine, with values a real stage uses: the given
// enemy types, bullet pictures with a hit radius, popups with text.
void FillPools(StageContext* stage, const std::vector<int>& types);

// Busy slots of the pools FillPools fills.
struct PoolUse {
  int enemies = 0, projectiles = 0, beams = 0, particles = 0, popups = 0, attacks = 0;
};
PoolUse CountPoolUse(const StageContext& stage);
