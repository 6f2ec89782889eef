// Final boss (world 8 stage 1), in two forms. Its first form is a still body
// whose four parts fight for it (a core, an archer, a great hand and a burning
// hand); its second form rises from the first one's fall and swoops across the
// arena with a core, an archer and the great hand glued to it.
#pragma once

struct StageContext;

// Boss-table set-up of world 8 stage 1: the first form at (504, 288) with
// 4000 hit points, boss image set 7, and its four parts; finalBossPhase = 2.
void SpawnFinalBoss(StageContext* stage);

// Creates the second form in the boss record and parts 0..2 (part 3 is put
// away). The boss-defeat sequence calls it 60 frames after the first form
// fell; the heroine is let go if a part of the fallen form still held her.
void SpawnFinalBossSecondForm(StageContext* stage);
