#include "shell/app.h"

#include "core/sound.h"
#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "replay/replay.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/sound_table.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

// Full screen, windowed, or quit, as the player answers at start.
enum class ScreenMode { FullScreen, Windowed, Quit };

ScreenMode AskScreenMode(ScreenChoice screen) {
  if (kit::IsHeadless() || screen == ScreenChoice::Windowed) return ScreenMode::Windowed;
  if (screen == ScreenChoice::FullScreen) return ScreenMode::FullScreen;
  switch (kit::AskYesNoCancel("画面モード確認", "フルスクリーンで起動しますか？")) {
    case kit::Answer::Yes: return ScreenMode::FullScreen;
    case kit::Answer::No: return ScreenMode::Windowed;
    default: return ScreenMode::Quit;
  }
}

// One draw with each kind of draw operation the game uses, so that the first
// real frames do not pay for setting them up.
void WarmUpDraws(int dummy) {
  kit::DrawImage(0, 0, dummy, 0);
  kit::DrawImagePart(0, 0, 0, 0, 8, 8, dummy, 1, 1);
  kit::DrawImageStretched(0, 0, 10, 10, dummy, 1);
  kit::DrawImageRotated(0, 0, 1.0, 0.0, dummy, 1, 0);
  kit::DrawImageQuad(0, 0, 10, 0, 10, 10, 0, 10, dummy, 1);
  kit::DrawImageMirrored(0, 0, dummy, 1);
  kit::DrawImageF(0.0f, 0.0f, dummy, 1);
  kit::DrawImagePartF(0.0f, 0.0f, 0, 0, 8, 8, dummy, 1, 1);
  kit::DrawImageStretchedF(0.0f, 0.0f, 10.0f, 10.0f, dummy, 1);
  kit::DrawImageRotatedF(0.0f, 0.0f, 1.0, 0.0, dummy, 1, 0);
  kit::DrawImageQuadF(0.0f, 0.0f, 10.0f, 0.0f, 10.0f, 10.0f, 0.0f, 10.0f, dummy, 1);
  kit::SetBlendMode(kit::kBlendAlpha, 128);
  kit::DrawImageMirroredF(0.0f, 0.0f, dummy, 0);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

}  // namespace

int StartUp(GameRecord* game, ScreenChoice screen) {
  game->cursor = 0;
  ScreenMode mode = AskScreenMode(screen);
  if (mode == ScreenMode::Quit) return -1;
  kit::SetKeepRunningInactive(1);
  if (mode == ScreenMode::Windowed) kit::SetWindowedMode(1);
  kit::SetWindowTitle("トヴェラの動物園 ver1.10c");
  if (kit::PlatformInit() == -1) return -1;
  kit::SetDrawTarget(kit::kBackBuffer);
  kit::SetDefaultFontName("メイリオ", -1);
  kit::SetDefaultFontType(18);
  kit::SetDefaultFontSize(20);

  // The loading picture stays on screen until the first frame presents.
  game->loadingImage = kit::LoadImage("Image/nowload.png", 0);
  kit::DrawImage(0, 0, game->loadingImage, 0);
  kit::FlipScreen();

  LoadSettings(&game->settings);
  SetMenuKeyCodes(&game->menuKeys, &game->settings);
  LoadSoundTable(&game->sounds);  // a close during the music is caught by the first batch check
  ApplyVolumes(&game->settings);

  for (int batch = 1; batch <= kSharedImageBatchCount; ++batch) {
    LoadSharedImageBatch(game, batch);
    if (kit::ProcessMessages() == -1) return -1;
  }

  WarmUpDraws(game->images.dummy);
  if (kit::ProcessMessages() == -1) return -1;

  LoadStageAssets(&TheStage());
  LoadWorld(1);
  if (kit::ProcessMessages() == -1) return -1;

  game->SceneId = kSceneTitle;
  PlayBgm(kMusicTitle);
  game->sceneTimer = 0;
  game->cursor = 0;
  return 0;
}

int SceneFrame(GameRecord* game) {
  kit::FlipScreen();
  kit::ClearScreen();
  // The READY banner and play are a stage to a controller; every other scene is a menu.
  const bool inStage = game->SceneId == kSceneReady || game->SceneId == kScenePlay;
  kit::UpdateGamepads(inStage ? kit::PadScene::Stage : kit::PadScene::Menu, game->menuKeys.keyCode);
  ReplayBeforeFrame(game);
  UpdateMenuKeys(&game->menuKeys);
  SceneBody body = SceneBodyOf(game->SceneId);
  int rc = body != nullptr ? body(game) : 0;
  ReplayAfterFrame(game);
  return rc;
}

void RunFrameLoop(GameRecord* game) {
  while (kit::ProcessMessages() != -1) {
    if (SceneFrame(game) != 0) break;
  }
}
