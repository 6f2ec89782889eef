#include "shell/game_record.h"

#include "platform/kit.h"

namespace {
GameRecord theGame;  // zero-filled static storage, never freed
}  // namespace

GameRecord& TheGame() { return theGame; }

const SharedImages& TheSharedImages() { return theGame.images; }

// The sound cues of core/sound.h, played from the game record's sound table.

void PlaySe(int slot) {
  if (slot < 0 || slot >= kEffectSlotCount) return;
  kit::PlaySound(theGame.sounds.effects[slot], kit::kPlayOnce, 1);
}

void PlayBgm(int slot) {
  if (slot < 0 || slot >= kMusicSlotCount) return;
  int handle = theGame.sounds.music[slot];
  if (kit::IsSoundPlaying(handle) == 1) return;
  kit::PlaySound(handle, slot == kMusicStaffRoll ? kit::kPlayOnce : kit::kPlayLoop, 1);
}

void StopBgm(int slot) {
  if (slot < 0 || slot >= kMusicSlotCount) return;
  kit::StopSound(theGame.sounds.music[slot]);
}

void LoopSe(int slot) {
  if (slot < 0 || slot >= kEffectSlotCount) return;
  kit::PlaySound(theGame.sounds.effects[slot], kit::kPlayLoop, 1);
}

void StopSe(int slot) {
  if (slot < 0 || slot >= kEffectSlotCount) return;
  int handle = theGame.sounds.effects[slot];
  if (kit::IsSoundPlaying(handle) == 1) kit::StopSound(handle);
}

void SetBgmVolume(int slot, int volume) {
  if (slot < 0 || slot >= kMusicSlotCount) return;
  kit::SetSoundVolume(volume, theGame.sounds.music[slot]);
}
