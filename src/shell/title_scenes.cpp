/*
 * Runs the title menu and the new-game difficulty question, each called once per frame with the
 * shared GameRecord. The title draws its picture and three items. While FadeToBlack returns false
 * it moves the cursor through MenuNavigate. Once it returns true, the title counts sceneTimer up,
 * lowers the title music with it, and on the frame the timer reaches 60 continues or starts the
 * game, opens the settings, or returns 1. The difficulty screen moves its cursor over three
 * answers, and on decide it stores and saves the answer and goes to the prologue.
 */
#include "shell/title_scenes.h"

#include "core/sound.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"

namespace {

constexpr int kFadeFrames = 60;

enum TitleItem { kItemStart = 0, kItemSettings = 1, kItemQuit = 2, kTitleItemCount = 3 };

struct TitleEntry {
  int x, y;
  int label;  // menu picture number
};

constexpr TitleEntry kTitleItems[kTitleItemCount] = {
    {316, 236, 11},  // start
    {331, 283, 13},  // settings
    {346, 330, 14},  // quit
};

void DrawTitle(const GameRecord* game) {
  const SharedImages& images = game->images;
  kit::DrawImage(0, 0, images.title, 0);
  for (int m = 0; m < kTitleItemCount; ++m) {
    const TitleEntry& item = kTitleItems[m];
    // Menu plate 2 is the lit background under the item at the cursor and plate 1 the plain one;
    // the item's label is drawn over it.
    kit::DrawImage(item.x, item.y, images.menu[m == game->cursor ? 2 : 1], 1);
    kit::DrawImage(item.x, item.y, images.menu[item.label], 1);
  }
}

// Continues the saved game on the map at the stage last left, or starts a
// new game with the difficulty question when there is no valid save.
void StartGame(GameRecord* game) {
  // When LoadSaveData fails, the difficulty question opens as for a new game.
  if (LoadSaveData(&game->saveData)) {
    game->SceneId = kSceneWorldMap;
    game->sceneTimer = -1;
    game->subTimer = -1;
    game->lineIndex = 0;
    int last = game->saveData.lastSlot;
    // Save slots run four per world: lastSlot 9 loads world 9 / 4 + 1 = 3 and puts the cursor on
    // point 9 % 4 = 1.
    LoadWorld(last / 4 + 1);
    game->cursor = last % 4;
  } else {
    game->SceneId = kSceneDifficulty;
    game->sceneTimer = 0;
    game->lineIndex = 0;
  }
}

void OpenSettings(GameRecord* game) {
  // The live settings are copied into editSettings before the settings scene opens.
  CopySettings(&game->settings, &game->editSettings);
  game->cursor = 0;
  game->column = 0;
  PlayBgm(kMusicMenus);
  game->SceneId = kSceneSettingsFromTitle;
  game->sceneTimer = -1;
  game->subTimer = -1;
  game->lineIndex = 0;
}

}  // namespace

int MenuFadeMusicVolume(int t, int bgmVolume) {
  // Widened to long long before multiplying. Worked example: bgmVolume 10 at t = 0 gives 60 * 10 *
  // 255 / 600 = 255, and t = 30 gives 127. Once t passes 60 the result is negative and clamps to
  // 0.
  long long volume = static_cast<long long>(60 - t) * bgmVolume * 255 / 600;
  if (volume < 0) return 0;
  return volume > 255 ? 255 : static_cast<int>(volume);
}

int SceneTitle(GameRecord* game) {
  DrawTitle(game);
  if (FadeToBlack(game->sceneTimer)) {
    // Decide and Escape both end here: the highlighted item is carried out.
    if (game->sceneTimer == kFadeFrames) {
      switch (game->cursor) {
        case kItemStart:
          StartGame(game);
          StopBgm(kMusicTitle);
          break;
        case kItemSettings:
          OpenSettings(game);
          StopBgm(kMusicTitle);
          break;
        // Quit, and any cursor value beyond the first two items, ends the program.
        default: return 1;
      }
    }
    kit::SetSoundVolume(MenuFadeMusicVolume(game->sceneTimer, game->settings.bgmVolume),
                        game->sounds.music[kMusicTitle]);
    game->sceneTimer += 1;
  } else {
    MenuNavigate(game, kTitleItemCount);
  }
  return 0;
}

int SceneDifficulty(GameRecord* game) {
  const SharedImages& images = game->images;
  kit::DrawImageStretched(140, 165, 500, 315, images.normalPanel, 1);
  kit::DrawImage(180, 185, images.askEasy, 1);
  kit::DrawImage(280, 185, images.askNormal, 1);
  kit::DrawImage(380, 185, images.askHard, 1);
  const int notes[3] = {images.askEasyNote, images.askNormalNote, images.askHardNote};
  // The explanatory note is drawn only for cursor values 0..2.
  if (game->cursor >= 0 && game->cursor <= 2) kit::DrawImage(180, 215, notes[game->cursor], 1);
  kit::DrawImage(240, 285, images.askNotice, 1);
  // The cursor picture sits 20 pixels left of each answer, which are placed 100 pixels apart from
  // x 180.
  kit::DrawImage(160 + 100 * game->cursor, 183, images.configCursor[3], 1);

  const MenuKeys& keys = game->menuKeys;
  // Right is taken only while the cursor is 0 or 1, so the cursor stops at 2 (hard); left stops at
  // 0.
  if (keys.pressed[kKeyRight] && game->cursor <= 1) {
    game->cursor += 1;
  } else if (keys.pressed[kKeyLeft] && game->cursor > 0) {
    game->cursor -= 1;
  } else if (DecidePressed(&keys)) {
    // The cursor index 0, 1 or 2 becomes the stored difficulty.
    game->settings.difficulty = game->cursor;
    SaveSettings(&game->settings);
    PlaySe(kSeDecide);
    game->sceneTimer = 0;
    game->SceneId = kScenePrologue;
    game->cursor = 0;
  }
  return 0;
}
