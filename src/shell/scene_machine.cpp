/*
 * Switches scenes through the scene table and supplies the 60-frame full-screen fades and the
 * cursor handling that scene bodies call each frame.
 */
#include "shell/scene_machine.h"

#include "core/sound.h"
#include "platform/kit.h"
#include "shell/game_record.h"
#include "shell/scenes.h"

namespace {

void DrawFade(int image, int alpha) {
  kit::SetBlendMode(kit::kBlendAlpha, alpha);
  kit::DrawImage(0, 0, image, 1);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

void Navigate(GameRecord* game, int* cursor, int n) {
  const MenuKeys& keys = game->menuKeys;
  // Decide and Escape both set sceneTimer to 1 to start the fade-out, and cancelChosen records
  // which of the two it was. Up takes priority over Down, and the cursor stays within 0..n-1.
  if (DecidePressed(&keys)) {
    game->sceneTimer = 1;
    game->cancelChosen = 0;
    PlaySe(kSeDecide);
  } else if (keys.pressed[kKeyEscape]) {
    game->sceneTimer = 1;
    game->cancelChosen = 1;
  }
  if (keys.pressed[kKeyUp] && *cursor > 0) {
    --*cursor;
    PlaySe(kSeCursor);
  } else if (keys.pressed[kKeyDown] && *cursor < n - 1) {
    ++*cursor;
    PlaySe(kSeCursor);
  }
}

}  // namespace

void ChangeScene(GameRecord* game, int target) {
  // This is read while SceneId is still the old scene, so mapStage becomes the map cursor plus
  // one.
  if (game->SceneId == kSceneWorldMap) game->mapStage = game->cursor + 1;
  const SceneRow* row = SceneRowOf(target);
  if (row != nullptr && row->onEnter != nullptr) row->onEnter(game);
  // The timers are reset after onEnter runs, so they start the same way whatever the enter action
  // did.
  game->sceneTimer = -1;
  game->lineIndex = 0;
  game->subTimer = -1;
  game->SceneId = target;
}

// Frame 30 gives 30 * 255 / 60 = 127.
int FadeToAlpha(int t) { return t >= 1 && t <= 60 ? t * 255 / 60 : -1; }

// There is no range check here: frame 0 gives 255 and frame 60 gives 0. Only FadeFromWhite stops
// drawing after frame 60.
int FadeFromAlpha(int t) { return (60 - t) * 255 / 60; }

bool FadeToBlack(int t) {
  int alpha = FadeToAlpha(t);
  if (alpha < 0) return false;
  DrawFade(TheGame().images.black, alpha);
  return true;
}

void FadeFromBlack(int t) { DrawFade(TheGame().images.black, FadeFromAlpha(t)); }

bool FadeToWhite(int t) {
  int alpha = FadeToAlpha(t);
  if (alpha < 0) return false;
  DrawFade(TheGame().images.white, alpha);
  return true;
}

bool FadeFromWhite(int t) {
  if (t > 60) return false;
  DrawFade(TheGame().images.white, FadeFromAlpha(t));
  return true;
}

void MenuNavigate(GameRecord* game, int n) { Navigate(game, &game->cursor, n); }

void ConfigRowNavigate(GameRecord* game) { Navigate(game, &game->cursor2, 6); }
