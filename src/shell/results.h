// The stage results (scene 40): the STAGE CLEAR banner, the tally of time,
// misses and rank with the stage's achievements and secrets, the records
// written on confirming, and the choice of what follows (the secret event,
// an after-stage event, or the world map at the next stage).
#pragma once

struct GameRecord;
struct StageContext;

// Rank of a clear: 0 (S) within the target time with at most 5 misses; 1 (A)
// within 1.2 times the target with at most 10 misses; 2 (B) within 1.5 times
// the target; else 3 (C).
int ComputeRank(int timeMs, int target, int misses);

// A clear time as shown: "MM:SS:HH" (minutes, seconds, hundredths).
void FormatClearTime(int ms, char (&out)[32]);

// The target time of the stage last chosen on the map (mapStage) for the
// current difficulty, from the loaded world table; 0 when there is none.
int ResultTargetTime(const GameRecord* game);

// The slot the world map opens at after the stage: the next stage of the same
// world; after stage 4 of worlds 1..5 the first stage of the next world (the
// stage's world number goes up by one); stage 4 of worlds 6 and 7 stays on
// itself; world 8 gives 28.
int NextStageSlot(StageContext* stage);

// Back to the world map at the stage after this one (its world table loaded,
// the cursor on it), entering `scene` (the map, or the secret event first).
void ReturnToMapAfterStage(GameRecord* game, StageContext* stage, int scene);

// The results show everything (time, misses, rank) and wait for decide.
bool ResultsWaitForDecide(const GameRecord* game);

int SceneResults(GameRecord* game);
