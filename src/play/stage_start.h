// Setting a stage up for a fresh start or a restart from its last checkpoint.
#pragma once

struct StageContext;
struct Settings;
struct SaveData;

// Music slot played in a stage; -1 when the stage starts no music (world 8
// stage 11, which runs as stage 1, and world 9).
int StageMusicSlot(int world, int stage);

// Sets the stage up. restart 0 is a fresh start; 1 resumes at the checkpoint
// reached last, keeping the checkpoints, the secrets taken before it and the
// achievement state. Returns false when the stage file could not be read: the
// stage is then empty, must not be played, and no music was started.
bool StartStage(StageContext* stage, int world, int stageNumber, const Settings* settings, const SaveData* saveData,
                int restart);
// StartStage with the stage's own world and stage number.
bool RestartStage(StageContext* stage, const SaveData* saveData, const Settings* settings, int restart);
