// The one record of the running game: scene state, settings, save data, menu
// keys, the sound table, the shared pictures and the attempt counters.
// One instance with static storage (TheGame()).
#pragma once

#include "save/settings.h"
#include "shell/input.h"

constexpr int kEffectSlotCount = 58;
constexpr int kMusicSlotCount = 15;

struct SoundTable {
  int effects[kEffectSlotCount];
  int music[kMusicSlotCount];
};

struct GameRecord {
  int SceneId;
  int sceneTimer;
  int subTimer;
  unsigned char cancelChosen;
  int lineIndex;
  int eventPart;
  int cursor;
  int cursor2;
  int column;
  int column2;
  int mapStage;
  Settings settings;
  Settings editSettings;
  MenuKeys menuKeys;
  SoundTable sounds;
  int offscreenImage;
};

GameRecord& TheGame();

// Plays effect slot n once in the background, from the start.
void PlaySe(int slot);
void PlayBgm(int slot);
void StopBgm(int slot);
