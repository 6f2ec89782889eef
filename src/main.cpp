// The game: asks the screen mode, loads everything and runs the frame loop
// until the window is closed or the player quits from the title.
#include "platform/kit.h"
#include "shell/app.h"
#include "shell/game_record.h"

int main(int, char**) {
  kit::SetWindowIcon(101);
  GameRecord* game = &TheGame();
  if (StartUp(game) == -1) return -1;
  RunFrameLoop(game);
  kit::PlatformEnd();
  return 0;
}
