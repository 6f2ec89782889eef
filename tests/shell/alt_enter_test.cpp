// Alt+Enter on the title with the quit item chosen: it switches the screen
// mode and the title goes on; a plain Enter in the same place quits. Runs the
// real start-up and frame functions on a window of SDL's dummy video driver,
// with the keys going through SDL's event queue as a player's would.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "save/work_dir.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"

namespace {

constexpr int kQuitItem = 2;

void Push(Uint32 type, SDL_Scancode sc, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Runs frames as the game's loop does; the frame that ends the game, or 0.
int RunFrames(GameRecord* game, int frames) {
  for (int i = 1; i <= frames; ++i) {
    if (kit::ProcessMessages() == -1 || SceneFrame(game) != 0) return i;
  }
  return 0;
}

TEST(AltEnter, SwitchesTheScreenAndReachesNoScene) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("tovela-alt-enter-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  SetWorkDirectory(work.c_str());
  kit::SetHeadless(false);
  kit::SetDataDirectory(std::getenv("TOVELA_DATA"));
  GameRecord* game = &TheGame();
  ASSERT_EQ(StartUp(game, ScreenChoice::Windowed), 0);
  SDL_Window* window = static_cast<SDL_Window*>(kit::GetMainWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(game->SceneId, kSceneTitle);
  game->cursor = kQuitItem;

  Push(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
  Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_EQ(RunFrames(game, 90), 0);  // held for a second and a half
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  Push(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
  Push(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE);
  EXPECT_EQ(RunFrames(game, 90), 0);
  EXPECT_EQ(game->SceneId, kSceneTitle);
  EXPECT_EQ(game->cursor, kQuitItem);
  EXPECT_EQ(game->sceneTimer, 0);  // the title's fade never started

  Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE);
  EXPECT_GT(RunFrames(game, 180), 0);  // the same key without Alt quits

  kit::PlatformEnd();
  kit::SetHeadless(true);
  SetWorkDirectory(nullptr);
  std::filesystem::remove_all(work);
}

}  // namespace
