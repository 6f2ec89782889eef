#include "shell/settings_scenes.h"

#include <climits>

#include "core/input.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "save/settings.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/sound_table.h"
#include "shell/title_scenes.h"
#include "shell/world_map_menus.h"

namespace {

constexpr int kFadeFrames = 60;
constexpr int kRowCount = 6;
constexpr int kKeyRow = 5;
constexpr int kMaxVolume = 10;
constexpr kit::Colour kKeyTextColour = 0xff000000;

// A one-letter text for a key code ('A' + its letter index).
void DrawKeyLetter(int x, int y, int code) {
  char text[2] = {static_cast<char>('A' + LetterOfCode(code)), '\0'};
  kit::DrawText(x, y, text, kKeyTextColour, kKeyTextColour);
}

// x of a marker `step` pixels a value from `base`. The settings are kept as
// read from "config.cfg", so a value far out of range puts the marker far off
// the screen: the position saturates at the int range instead of overflowing.
int MarkerX(int base, double step, int value) {
  const double x = base + step * value;
  return x >= INT_MAX ? INT_MAX : x <= INT_MIN ? INT_MIN : static_cast<int>(x);
}

// The rows, their markers and the keys; `row` and `column` are the cursors.
void DrawSettingsPanel(const GameRecord* game, int row, int column) {
  const SharedImages& images = game->images;
  const Settings& saved = game->settings;
  const Settings& edit = game->editSettings;
  DrawBlackOver(150);
  kit::DrawImage(0, 0, images.configBase, 1);
  for (int m = 0; m < kRowCount; ++m) kit::DrawImage(23, 50 + 47 * m, images.menu[m == row ? 2 : 1], 1);

  // Volumes: 29.5 pixels a step; a mark beside the row when it was changed.
  kit::DrawImage(MarkerX(252, 29.5, edit.bgmVolume), 63, images.configCursor[1], 1);
  if (edit.bgmVolume != saved.bgmVolume) kit::DrawImage(240, 63, images.configCursor[3], 1);
  kit::DrawImage(MarkerX(252, 29.5, edit.seVolume), 108, images.configCursor[1], 1);
  if (edit.seVolume != saved.seVolume) kit::DrawImage(240, 109, images.configCursor[3], 1);

  // Choices: the marker turns into the changed mark when the value differs.
  auto marker = [&](int editValue, int savedValue) { return images.configCursor[editValue == savedValue ? 4 : 3]; };
  int d = edit.difficulty;
  kit::DrawImage(240 + 120 * d - (d == 2 ? 23 : 0), 157, marker(d, saved.difficulty), 1);
  kit::DrawImage(MarkerX(305, 115, edit.replayEvents), 204, marker(edit.replayEvents, saved.replayEvents), 1);
  kit::DrawImage(MarkerX(257, 131, edit.playMode), 251, marker(edit.playMode, saved.playMode), 1);

  kit::DrawImage(306 + 65 * column, 251, images.configCursor[2], 1);
  for (int m = 0; m < 4; ++m) {
    DrawKeyLetter(330 + 65 * m, 348, saved.keyCode[m]);
    DrawKeyLetter(330 + 65 * m, 418, edit.keyCode[m]);
  }
}

// Confirms the edited settings: stored, written to "config.cfg" and applied.
void ConfirmSettings(GameRecord* game) {
  CopySettings(&game->editSettings, &game->settings);
  SaveSettings(&game->settings);
  ApplyVolumes(&game->settings);
  SetMenuKeyCodes(&game->menuKeys, &game->settings);
}

void EditRowFromKeys(GameRecord* game, int row, int* column) {
  char keyState[256] = {};
  if (row == kKeyRow) kit::GetAllKeys(keyState);
  const MenuKeys& keys = game->menuKeys;
  EditSettingsRow(&game->editSettings, row, column, keys.pressed[kKeyLeft] != 0, keys.pressed[kKeyRight] != 0,
                  keyState);
}

void Step(int* value, int max, bool left, bool right) {
  if (right) {
    if (*value < max) *value += 1;
  } else if (left) {
    if (*value > 0) *value -= 1;
  }
}

}  // namespace

void EditSettingsRow(Settings* edit, int row, int* column, bool left, bool right, const char keyState[256]) {
  switch (row) {
    case 0: Step(&edit->bgmVolume, kMaxVolume, left, right); break;
    case 1: Step(&edit->seVolume, kMaxVolume, left, right); break;
    case 2: Step(&edit->difficulty, 2, left, right); break;
    case 3: Step(&edit->replayEvents, 1, left, right); break;
    case 4: Step(&edit->playMode, 1, left, right); break;
    case kKeyRow: {
      Step(column, 3, left, right);
      if (*column < 0 || *column > 3) return;
      int code = FindPressedLetter(keyState);
      if (code < 0) return;
      // A letter already given to a key is ignored, so no two keys share one.
      for (int k = 0; k < 4; ++k) {
        if (edit->keyCode[k] == code) return;
      }
      edit->keyCode[*column] = code;
      break;
    }
    default: break;
  }
}

int SceneSettingsFromTitle(GameRecord* game) {
  kit::DrawImage(0, 0, game->images.title, 0);
  DrawSettingsPanel(game, game->cursor, game->column);
  if (FadeToBlack(game->sceneTimer)) {
    if (game->sceneTimer == kFadeFrames) {
      if (game->cancelChosen == 0) ConfirmSettings(game);
      StopBgm(kMusicMenus);
      ChangeScene(game, kSceneTitle);
    }
    kit::SetSoundVolume(MenuFadeMusicVolume(game->sceneTimer, game->settings.bgmVolume),
                        game->sounds.music[kMusicMenus]);
    game->sceneTimer += 1;
  } else {
    MenuNavigate(game, kRowCount);
  }
  EditRowFromKeys(game, game->cursor, &game->column);
  return 0;
}

int SceneSettingsFromMap(GameRecord* game) {
  if (game->menuKeys.pressed[kKeyEscape]) {
    // Leaves at once without saving.
    StopBgm(kMusicMenus);
    ChangeScene(game, kSceneWorldMap);
    return 0;
  }
  DrawMapMenuBackdrop(game);
  DrawSettingsPanel(game, game->cursor2, game->column2);
  if (FadeToBlack(game->sceneTimer)) {
    // The frame after decide: no 60-frame fade here.
    if (game->cancelChosen == 0) ConfirmSettings(game);
    StopBgm(kMusicMenus);
    ChangeScene(game, kSceneWorldMap);
  } else {
    ConfigRowNavigate(game);
  }
  EditRowFromKeys(game, game->cursor2, &game->column2);
  return 0;
}
