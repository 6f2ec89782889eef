// The running stage as the scene machine sees it: the READY banner (scene 9),
// the play frame (10), the pause menu (20) and the in-stage animal menu (21,
// 22), with the time and miss bookkeeping of an attempt.
#pragma once

struct GameRecord;
struct StageContext;
struct SaveData;

// Why the stage music stops.
enum StageMusicStop { kStopForMiss = -1, kStopForClear = -2 };

// Brings clearFrames up to date with the play frames counted since the last call.
void UpdateClearTime(GameRecord* game, const StageContext* stage);
// A new attempt: no time, no misses.
void ResetAttempt(GameRecord* game, const StageContext* stage);
// Stops the stage's music for a clear, or for a miss except in the two stages
// whose music plays on through a miss (world 8 stage 1, world 6 stage 4).
void StopStageMusic(const StageContext* stage, int reason);
// Swaps stage animal slots a and b (0..10) and copies both into the save record.
void SwapAnimals(StageContext* stage, int a, int b, SaveData* save);
// The animal menu: its panel, the cursor on equipped slot `cursor` (0..3),
// and the equipped row and the stock rows of the eleven slots.
void DrawAnimalSlots(const int slots[11], int world, int stage, int cursor);
// The cursor of the animal menu's pick on stock column 0..5 (0..3 on the
// first row, 4 and 5 below).
void DrawStockCursor(int column);
// The animal menu's cursors under this frame's arrow keys, with the cursor
// sound when one moves: Left and Right move the equipped-slot cursor (0..3);
// all four move the stock column between the six stock slots. Both stop at
// the edges.
void MoveEquippedCursor(const GameRecord* game, int* slot);
void MoveStockCursor(const GameRecord* game, int* column);

// Sets stage `stage` of world `world` up as the world map's decide does and
// goes to the READY banner. False when the stage file cannot be read; the
// scene is then left as it was and no stage music plays.
bool EnterStageFromMap(int world, int stage);

int SceneReady(GameRecord* game);
int ScenePlay(GameRecord* game);
int ScenePause(GameRecord* game);
int SceneStageAnimalSlot(GameRecord* game);
int SceneStageAnimalPick(GameRecord* game);
