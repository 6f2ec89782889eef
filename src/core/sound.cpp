/*
 * Maps effect and music slots to kit handles through the installed table and plays them, doing
 * nothing when there is no table, the slot is out of range or the sound was not loaded.
 */
#include "core/sound.h"

#include "platform/kit.h"

namespace {
const SoundTable* g_table = nullptr;

int EffectHandle(int slot) {
  return g_table != nullptr && slot >= 0 && slot < kEffectSlotCount ? g_table->effects[slot] : -1;
}
int MusicHandle(int slot) {
  return g_table != nullptr && slot >= 0 && slot < kMusicSlotCount ? g_table->music[slot] : -1;
}
}  // namespace

void InstallSoundTable(const SoundTable* table) { g_table = table; }

void PlaySe(int slot) {
  const int handle = EffectHandle(slot);
  if (handle != -1) kit::PlaySound(handle, kit::kPlayOnce, 1);
}

void PlayBgm(int slot) {
  const int handle = MusicHandle(slot);
  // Returning while the music still sounds lets callers request it every frame without restarting
  // it.
  if (handle == -1 || kit::IsSoundPlaying(handle) == 1) return;
  kit::PlaySound(handle, slot == kMusicStaffRoll ? kit::kPlayOnce : kit::kPlayLoop, 1);
}

void StopBgm(int slot) {
  const int handle = MusicHandle(slot);
  if (handle != -1) kit::StopSound(handle);
}

void LoopSe(int slot) {
  const int handle = EffectHandle(slot);
  if (handle != -1) kit::PlaySound(handle, kit::kPlayLoop, 1);
}

void StopSe(int slot) {
  const int handle = EffectHandle(slot);
  if (handle != -1 && kit::IsSoundPlaying(handle) == 1) kit::StopSound(handle);
}

void SetBgmVolume(int slot, int volume) {
  const int handle = MusicHandle(slot);
  if (handle != -1) kit::SetSoundVolume(volume, handle);
}

int VolumeOfSetting(int setting) {
  // Widened so that large settings cannot overflow. Setting 7 gives 1785 / 10 = 178, setting 12
  // gives 306 and is cut to 255, and setting -3 gives -76 and becomes 0.
  long long v = static_cast<long long>(setting) * 255 / 10;
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}
