// The sound table: the file of every effect and music slot, loaded once at
// start-up. Every sound is played by its slot number.
#pragma once

#include <cstdint>

#include "core/sound.h"

struct Settings;
struct SoundTable;

// One row per sound, in the order they are loaded: the slot it fills and its
// file. A sound is added with its slot's name in core/sound.h and its row here.
struct EffectRow {
  EffectSlot slot;
  const char* file;  // under "Sound/se/"
};
extern const EffectRow kEffectRows[kEffectSlotCount - kEmptyEffectSlots];

struct MusicRow {
  MusicSlot slot;
  const char* file;        // under "Sound/"
  std::int64_t loopStart;  // sample frame a loop restarts at; -1 for the one-shot staff roll
};
extern const MusicRow kMusicRows[kMusicSlotCount];

// The file of an effect slot, nullptr for a slot without a sound.
const char* EffectFile(int slot);
// The row of a music slot, nullptr for none.
const MusicRow* MusicRowOf(int slot);

// Loads every effect, then the music, processing window messages after each
// music file; stops at once and returns -1 when the window was closed, else 0.
int LoadSoundTable(SoundTable* sounds);
// Effect volumes from seVolume, music volumes from bgmVolume.
void ApplyVolumes(const Settings* settings);
