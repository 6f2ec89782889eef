#include "shell/game_record.h"

#include "platform/kit.h"

namespace {
GameRecord theGame;  // zero-filled static storage, never freed
}  // namespace

GameRecord& TheGame() { return theGame; }

void PlaySe(int slot) {
  if (slot < 0 || slot >= kEffectSlotCount) return;
  kit::PlaySound(theGame.sounds.effects[slot], kit::kPlayOnce, 1);
}

void PlayBgm(int slot) {
  if (slot < 0 || slot >= kMusicSlotCount) return;
  int handle = theGame.sounds.music[slot];
  if (kit::IsSoundPlaying(handle) == 1) return;
  kit::PlaySound(handle, slot == 10 ? kit::kPlayOnce : kit::kPlayLoop, 1);
}

void StopBgm(int slot) {
  if (slot < 0 || slot >= kMusicSlotCount) return;
  kit::StopSound(theGame.sounds.music[slot]);
}
