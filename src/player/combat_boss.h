// The boss side of the combat pass: the heroine's brush and chain areas, her
// thrown companion, her charge and thrown blocks against the boss and its
// parts, and the boss's fall.
#pragma once

struct StageContext;

// Applies this frame's hits on the boss and its parts. True when one of them
// brought the boss down.
bool ResolveBossHits(StageContext* stage);
// The boss has fallen: the screen is kept for the clear sequence, shots,
// enemies and effects are cleared and the clear sequence starts.
void DefeatBoss(StageContext* stage);
