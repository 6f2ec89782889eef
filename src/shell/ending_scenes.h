// The story frame around the game: the prologue that opens a new game (scene
// 100), the two staff rolls (120 text only, 121 over played demo stages), the
// two epilogues (110, 111) and the final results of world 8 (112).
#pragma once

struct GameRecord;

int ScenePrologue(GameRecord* game);
int SceneStaffRoll1(GameRecord* game);
int SceneStaffRoll2(GameRecord* game);
int SceneEpilogue1(GameRecord* game);
int SceneEpilogue2(GameRecord* game);
int SceneFinalResults(GameRecord* game);

// Frames of the first staff roll; on the last it hands over to epilogue 1.
constexpr int kStaffRoll1Frames = 2760;
// Frames of the second staff roll; on the last it hands over to epilogue 2.
constexpr int kStaffRoll2Frames = 6240;
// The second staff roll can be skipped with Enter from this frame on, once an
// epilogue has been seen.
constexpr int kStaffRoll2SkipFrom = 60;
