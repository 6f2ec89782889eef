// World 5: the fire bird of stage 4. It sweeps the top and bottom of the arena
// dropping and raising fire, hovers firing aimed fans, dives at the heroine,
// and in overdrive makes aimed passes between two rising columns of fire.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up of world 5 stage 4: the bird at (736, 100) with 3600 hit
// points on easy and 4500 otherwise, boss image set 5, state 0.
void SpawnFireBirdBoss(StageContext* stage);
// The bird's behaviour routine.
void FireBirdRoutine(BossCallContext* ctx);
