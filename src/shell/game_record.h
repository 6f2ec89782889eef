// The one record of the running game: scene state, settings, save data, menu
// keys, the sound table, the shared pictures and the attempt counters.
// One instance with static storage (TheGame()).
#pragma once

#include "core/input.h"
#include "core/sound.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "shell/shared_images.h"

struct GameRecord {
  // Scene machine.
  int SceneId;
  int sceneTimer;              // -1 after ChangeScene; most scenes add 1 each frame
  int subTimer;                // fade-outs; -1 after ChangeScene
  unsigned char cancelChosen;  // 1 when the menu fade was started by Escape
  int lineIndex;
  int eventPart;
  int cursor;
  int cursor2;
  int column;
  int column2;
  int mapStage;  // 1-based stage last chosen on the world map

  Settings settings;
  Settings editSettings;  // the copy the settings screens edit
  SaveData saveData;
  SaveData demoSaveData;  // the stand-in record of the staff roll's demo stages
  MenuKeys menuKeys;
  SoundTable sounds;
  SharedImages images;
  int offscreenImage;  // 640 x 480 draw target while the screen shakes or is mirrored
  int loadingImage;

  // The current attempt at a stage.
  unsigned int clearFrames;  // play frames counted for the attempt
  int lastStageFrame;        // stageFrames when clearFrames was last brought up to date
  int missCount;
  int clearTimeMs;                     // clear time of the last result
  int stageRank;                       // rank of the last result, 0 S .. 3 C
  int screenShake, screenMirror;       // the stage's flags, copied each play frame
  unsigned char finalAchievementFlag;  // world 8's first achievement, kept for the final results
};

GameRecord& TheGame();
