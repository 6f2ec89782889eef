// The scene machine: ChangeScene (running the on-enter action of the scene's
// row in shell/scenes.h), the full-screen fades and the menu-cursor helpers.
#pragma once

struct GameRecord;

// Scene numbers.
enum SceneNumber {
  kSceneTitle = 1,
  kSceneDifficulty = 2,
  kSceneRecords = 4,
  kSceneWorldMap = 5,
  kSceneWorldMapMenu = 6,
  kSceneAnimalSlot = 7,
  kSceneAnimalPick = 8,
  kSceneReady = 9,
  kScenePlay = 10,
  kSceneSettingsFromMap = 11,
  kScenePause = 20,
  kSceneStageAnimalSlot = 21,
  kSceneStageAnimalPick = 22,
  kSceneEventBefore = 30,
  kSceneEventAfter = 31,
  kSceneResults = 40,
  kSceneSettingsFromTitle = 50,
  kScenePrologue = 100,
  kSceneEpilogue1 = 110,
  kSceneEpilogue2 = 111,
  kSceneFinalResults = 112,
  kSceneStaffRoll1 = 120,
  kSceneStaffRoll2 = 121,
  kSceneSecretEvent = 130,
};

// Leaves the current scene (remembering the map cursor in mapStage when it is
// the world map), runs the target's on-enter action and resets the timers.
void ChangeScene(GameRecord* game, int target);

// Full-screen fades over frames 1..60. FadeToBlack and FadeToWhite draw only
// for 1 <= t <= 60 and say whether they drew; FadeFromWhite draws for t <= 60.
bool FadeToBlack(int t);
// Alpha of the fade to black or white at frame t; -1 outside 1..60 (nothing drawn).
int FadeToAlpha(int t);
// Alpha of the fade from black or white at frame t: (60 - t) * 255 / 60.
int FadeFromAlpha(int t);
void FadeFromBlack(int t);
bool FadeToWhite(int t);
bool FadeFromWhite(int t);

// A vertical menu of n items on cursor: decide or Escape start the fade-out
// (sceneTimer = 1), Up and Down move the cursor.
void MenuNavigate(GameRecord* game, int n);
// The same for the six rows of the settings screen opened from the world map, on cursor2.
void ConfigRowNavigate(GameRecord* game);
