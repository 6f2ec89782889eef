// World 6: the crow that guards stage 4, and the hazard that rises behind the
// heroine through the climb of stage 2.
#pragma once

struct BehaviourContext;
struct BossCallContext;
struct StageContext;

// Boss-table set-up of world 6 stage 4: the crow on its right post, 6000 hit
// points, boss image set 6, state 0.
void SpawnCrowBoss(StageContext* stage);
// The crow's behaviour routine.
void CrowRoutine(BossCallContext* ctx);

// Boss-table set-up of world 6 stage 2: fills enemy slot 99 with the deadly
// hazard, from the stage's foot when no checkpoint was reached, held at the
// first checkpoint's height after checkpoint 0, and not at all after a later one.
void SpawnRisingHazard(StageContext* stage);
// The hazard's behaviour routine: its phase (kept in shot[0]) follows the
// heroine's height.
void RisingHazardBehaviour(BehaviourContext* ctx);
