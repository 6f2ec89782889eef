// World 6 boss (stage 4): a giant crow that dashes, hops and pecks between two
// posts on a flat floor.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up: the crow on its right post (540, 352), 6000 hit points,
// boss image set 6, state 0, looking left.
void SpawnWorld6Boss(StageContext* stage);
// Its behaviour routine.
void World6BossRoutine(BossCallContext* ctx);
