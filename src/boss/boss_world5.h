// World 5 boss (stage 4): a fire bird. It sweeps the top and bottom of the
// arena dropping and raising fire, hovers firing aimed fans, dives at the
// heroine, and in overdrive makes aimed passes between two rising columns of
// fire.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up: the bird at (736, 100) with 3600 hit points on easy and
// 4500 otherwise, boss image set 5, state 0.
void SpawnWorld5Boss(StageContext* stage);
// The bird's behaviour routine.
void World5BossRoutine(BossCallContext* ctx);
