#include "shell/game_record.h"

#include "core/shared_images.h"
#include "core/sound.h"

namespace {
GameRecord theGame;  // zero-filled static storage, never freed

// The sound cues and the shared pictures of core/ use the game record's
// table and pictures from the start of the program.
[[maybe_unused]] const bool kInstalled = [] {
  InstallSoundTable(&theGame.sounds);
  InstallSharedImages(&theGame.images);
  return true;
}();
}  // namespace

GameRecord& TheGame() { return theGame; }
