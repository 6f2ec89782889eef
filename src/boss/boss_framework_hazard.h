// The rising hazard of world 6 stage 2: a deadly enemy in slot 99 that
// follows the climbing heroine from below.
#pragma once

struct StageContext;
struct BehaviourContext;

// Fills enemy slot 99 at stage start: from the bottom when no checkpoint was
// reached, waiting halfway up after checkpoint 0, not at all after a later one.
void SpawnRisingHazard(StageContext* stage);
// Its routine: phases in shot[0], each waiting for the heroine's height or
// its own before it rises, stops or speeds up.
void RisingHazardBehaviour(BehaviourContext* ctx);
