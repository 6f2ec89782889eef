// The sound table: effect slots 0..57 and music slots 0..14, loaded once at
// start-up. Every sound is played by its slot number.
#pragma once

#include <cstdint>

#include "core/sound.h"

struct Settings;
struct SoundTable;

// File names under "Sound/se/" by effect slot; nullptr for the unused slots 15 and 19.
extern const char* const kEffectFiles[58];
// The order in which the effect slots are loaded.
extern const int kEffectLoadOrder[56];

struct MusicEntry {
  const char* file;        // under "Sound/"
  std::int64_t loopStart;  // sample frame a loop restarts at; -1 for the one-shot staff roll
};
extern const MusicEntry kMusicFiles[15];
// The order in which the music slots are loaded.
extern const int kMusicLoadOrder[15];

// Loads every effect, then the music, processing window messages after each
// music file; stops at once and returns -1 when the window was closed, else 0.
int LoadSoundTable(SoundTable* sounds);
// Effect volumes from seVolume, music volumes from bgmVolume.
void ApplyVolumes(const Settings* settings);
