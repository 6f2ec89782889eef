// The game: reads its options, asks the screen mode, loads everything and runs
// the frame loop until the window is closed or the player quits from the
// title; the window's size and scaling are kept for the next run.
#include <cstdio>
#include <string>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/language.h"
#include "replay/replay.h"
#include "save/display_file.h"
#include "save/work_dir.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/launch_options.h"
#include "shell/version.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!ParseLaunchOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tovela: %s\n%s", error.c_str(), LaunchUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", VersionLine("tovela").c_str());
    return 0;
  }
  if (!options.dataDir.empty()) kit::SetDataDirectory(options.dataDir);
  // Settings, saves and replays live in the save folder, never in the
  // working directory. Without a usable one the game plays on, saying why once.
  std::string saveProblem;
  UseSaveFolder(options.saveDir.c_str(), &saveProblem);
  if (!saveProblem.empty()) std::fprintf(stderr, "tovela: %s\n", saveProblem.c_str());
  char controllers[kMaxWorkPath];
  if (WorkPath("gamecontrollerdb.txt", controllers, sizeof controllers)) kit::SetSaveFolderControllerFile(controllers);
  kit::DisplaySettings display = LoadDisplaySettings();
  if (options.rendererGiven) display.renderer = options.renderer;
  kit::Language stored = kit::Language::kJapanese;
  const bool hasStored = LoadDisplayLanguage(&stored);
  const kit::Language language = StartLanguage(options, hasStored ? &stored : nullptr, kit::SystemLanguage);
  kit::SetDataLanguage(language);
  kit::SetDisplaySettings(display);

  kit::SetWindowIcon(101);
  GameRecord* game = &TheGame();
  if (StartUp(game, options.screen) == -1) return -1;
  if (!saveProblem.empty()) kit::ShowProblem(saveProblem.c_str());
  EnableAttemptRecording(true);
  // --replay FILE: play that replay back first, then the title.
  if (!options.replayFile.empty()) PlayReplayInWindow(game, options.replayFile.c_str());
  RunFrameLoop(game);
  EndRecordingOnQuit(game);
  kit::DisplaySettings kept = kit::CurrentDisplaySettings();
  if (options.rendererGiven) kept.renderer = LoadDisplaySettings().renderer;  // a one-off choice is not stored
  SaveDisplaySettings(kept, &language);
  kit::PlatformEnd();
  return 0;
}
