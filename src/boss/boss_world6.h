// The crow that guards world 6's last stage.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up of world 6 stage 4: the crow on its right post (540, 352),
// 6000 hit points, boss image set 6, state 0, looking left.
void SpawnCrowBoss(StageContext* stage);
// The crow's behaviour routine.
void CrowRoutine(BossCallContext* ctx);
