// The boss-defeat sequence of the stage end: the frozen last picture of the
// fight zooms and flashes, sparks fly from where the boss fell, and the map is
// edited; the final boss's first form hands over to its second form here.
#pragma once

struct StageContext;

// One frame of the sequence; the combat pass started it with clearTimer 1.
// Returns kStageBossFalling while it runs and kStageCleared on its last frame.
int RunBossDefeatSequence(StageContext* stage);
