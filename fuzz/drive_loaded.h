// What the game does with a loaded event script, world table or settings,
// driven the same way by the fuzz targets and by the regression test of the
// inputs they found: each is drawn (and its volumes applied) as the game would.
#pragma once

#include <cstring>
#include <initializer_list>

#include "core/input.h"
#include "event/event_script.h"
#include "event/message_window.h"
#include "hud/hud.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/records_view.h"
#include "shell/settings_scenes.h"
#include "shell/sound_table.h"
#include "shell/title_scenes.h"
#include "shell/world_map.h"

// Every page of the script drawn as the event scene draws it: the portraits at
// the header's positions, the balloon's tail towards the speaker. The pages
// just outside the script are asked for too.
inline void DrawEveryScriptPage(const EventScript* script) {
  for (int page = -1; page <= script->lastPage + 1; ++page) DrawScriptPage(page, script);
}

// The world map of worlds 8 and 1 drawn from their tables ("Stage/world08.txt",
// "Stage/world01.txt"), every stage cleared and every route open, the cursor
// moved across the points. World 1 comes last, so the game's table is left a
// world-1 table of at most four points, as LoadWorld(1) leaves it.
inline void DrawWorldMaps() {
  SaveData& save = TheGame().saveData;
  for (int slot = 0; slot < kSaveSlotCount; ++slot) save.cleared[slot] = true;
  save.secretEventSeen = save.finalRouteOpen = true;
  for (int world : {8, 1}) {
    LoadWorld(world);
    int cursor = 0;
    for (int key : {kKeyRight, kKeyRight, kKeyDown, kKeyLeft, kKeyUp}) {
      DrawWorldMap(cursor);
      MoveOnWorldMap(key, &cursor, &save);
    }
  }
}

// The records screen paged through every stage slot (times, ranks, secrets
// and achievement names of the save record), then the world map drawn from
// the record as it is.
inline void ViewRecords(const SaveData& save) {
  GameRecord* game = &TheGame();
  game->saveData = save;
  game->cursor2 = 0;
  std::memset(&game->menuKeys, 0, sizeof game->menuKeys);
  for (int frame = 0; frame < kSaveSlotCount + 2; ++frame) {
    game->menuKeys.pressed[kKeyRight] = frame % 2;
    SceneRecords(game);
  }
  for (int world : {8, 1}) {
    LoadWorld(world);
    DrawWorldMap(0);
  }
}

// Settings where the game uses them: the settings panel for a few frames, the
// volumes applied, and the music faded as the menus and a miss fade it. False
// when a volume leaves 0..255.
inline bool UseSettings(const Settings& settings) {
  GameRecord* game = &TheGame();
  game->settings = settings;
  game->editSettings = settings;
  game->sceneTimer = 0;
  game->subTimer = 0;
  for (int frame = 0; frame < 3; ++frame) SceneSettingsFromTitle(game);
  ApplyVolumes(&settings);
  bool inRange = true;
  for (int t = 0; t <= 120; t += 30) {
    for (int v : {MissFadeMusicVolume(t, settings.bgmVolume), MenuFadeMusicVolume(t, settings.bgmVolume)}) {
      inRange = inRange && v >= 0 && v <= 255;
    }
  }
  const int volume = VolumeOfSetting(settings.bgmVolume);
  return inRange && volume >= 0 && volume <= 255;
}
