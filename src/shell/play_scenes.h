// The running stage as the scene machine sees it: the READY banner (scene 9),
// the play frame (10) and the pause menu (20), with the time and miss
// bookkeeping of an attempt. The pause menu's animal menu is in animal_menus.h.
#pragma once

struct GameRecord;
struct StageContext;

// Why the stage music stops.
enum StageMusicStop { kStopForMiss = -1, kStopForClear = -2 };

// Brings clearFrames up to date with the play frames counted since the last call.
void UpdateClearTime(GameRecord* game, const StageContext* stage);
// A new attempt: no time, no misses.
void ResetAttempt(GameRecord* game, const StageContext* stage);
// Stops the stage's music for a clear, or for a miss except in the two stages
// whose music plays on through a miss (world 8 stage 1, world 6 stage 4).
void StopStageMusic(const StageContext* stage, int reason);
// The stage frozen, dimmed, under the four pause items with item
// `highlighted` lit (the pause menu, and the stage's animal menu under it).
void DrawPauseMenu(const GameRecord* game, StageContext* stage, int highlighted);

// Sets stage `stage` of world `world` up as the world map's decide does and
// goes to the READY banner. False when the stage file cannot be read; the
// scene is then left as it was and no stage music plays.
bool EnterStageFromMap(int world, int stage);

int SceneReady(GameRecord* game);
int ScenePlay(GameRecord* game);
int ScenePause(GameRecord* game);
