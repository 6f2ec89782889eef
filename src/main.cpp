// The game: asks the screen mode, loads everything and runs the frame loop
// until the window is closed or the player quits from the title.
#include <cstring>

#include "platform/kit.h"
#include "replay/replay.h"
#include "shell/app.h"
#include "shell/game_record.h"

int main(int argc, char** argv) {
  // --replay FILE: play that replay back first, then the title.
  const char* replayFile = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--replay") == 0) replayFile = argv[i + 1];
  }
  kit::SetWindowIcon(101);
  GameRecord* game = &TheGame();
  if (StartUp(game) == -1) return -1;
  EnableAttemptRecording(true);
  if (replayFile != nullptr) PlayReplayInWindow(game, replayFile);
  RunFrameLoop(game);
  EndRecordingOnQuit(game);
  kit::PlatformEnd();
  return 0;
}
