// Achievements and secrets of a stage attempt: the rules that keep or lose
// the stage's achievements while it is played, and the merges of an attempt's
// secrets and achievements into the masks kept in SaveData.
#pragma once

struct StageContext;

// Bits 0 .. secretCount - 1: set in `old` or picked up in this attempt
// (secretTaken); every bit at or above the stage's secret count is cleared.
int MergeSecrets(int old, const StageContext* stage);
// Bits 0..7: set in `old` or held in this attempt (challengeFlags); higher
// bits are cleared.
int MergeAchievements(int old, const StageContext* stage);

// Arms the no-damage condition and the stage's own two conditions, and clears
// the action counters (a fresh start of the stage).
void ResetChallenges(StageContext* stage);
// The conditions settled when a stage is cleared: secrets all found (or left),
// the stage's special goals, and none at all on easy.
void EvaluateSecretChallenges(StageContext* stage);

// The per-frame achievement rules of the stage being played (after the
// combat pass): using an animal action, the gauge, the held keys, kills,
// blocks and the boss's special attacks set or clear challenge flags 1 and 2
// and the challenge bits, each rule on the stages it belongs to.
void UpdateAchievementRules(StageContext* stage);
