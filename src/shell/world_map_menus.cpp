/*
 * Draws and runs the menus shown over the world map. Each scene redraws the map at the point in
 * cursor, darkens it with the black picture at alpha 128, and draws its items on top. The
 * world-map menu keeps its highlighted item in cursor2 and sends decide on to the map, the animal
 * scenes, the records view, the settings or the title. The animal scenes use cursor2 for the
 * equipped slot and column2 for the stock slot; decide on a stock slot swaps those two animalSlots
 * entries and writes the save.
 */
#include "shell/world_map_menus.h"

#include "core/input.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/animal_menus.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "shell/world_map.h"

namespace {

constexpr int kMenuItemCount = 5;
// Back to the map this far into its timer skips its fade-in from black.
constexpr int kMapTimerNoFade = 70;

enum MapMenuItem { kItemBack = 0, kItemAnimals, kItemRecords, kItemSettings, kItemTitle };

// Labels of the world-map menu: back, animals, records, settings, title.
constexpr int kMenuLabels[kMenuItemCount] = {3, 4, 17, 13, 16};
// Labels of the four-item menu behind the settings screen and the records view.
constexpr int kBackdropLabels[4] = {3, 4, 13, 6};

void DrawItem(int m, int label, bool lit) {
  const SharedImages& images = TheGame().images;
  // Each item sits 15 pixels right of and 39 pixels below the one before, starting at (23, 144).
  int x = 23 + 15 * m;
  int y = 144 + 39 * m;
  kit::DrawImage(x, y, images.menu[lit ? 2 : 1], 1);
  kit::DrawImage(x, y, images.menu[label], 1);
}

void BackToMap(GameRecord* game) {
  game->SceneId = kSceneWorldMap;
  // 70 is past the map's 60 fade frames, so SceneWorldMap skips FadeFromBlack on return.
  game->sceneTimer = kMapTimerNoFade;
}

// Map, dimmed menu and the animal menu with the equipped-slot cursor.
void DrawAnimalMenu(const GameRecord* game) {
  DrawWorldMap(game->cursor);
  DrawBlackOver(128);
  DrawWorldMapMenuItems(kItemAnimals);
  DrawAnimalSlots(game->saveData.animalSlots, TheProgress().currentWorld, game->mapStage, game->cursor2);
}

bool Pressed(const GameRecord* game, int key) { return game->menuKeys.pressed[key] != 0; }

}  // namespace

void DrawBlackOver(int alpha) {
  kit::SetBlendMode(kit::kBlendAlpha, alpha);
  kit::DrawImage(0, 0, TheGame().images.black, 1);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

void DrawWorldMapMenuItems(int highlighted) {
  for (int m = 0; m < kMenuItemCount; ++m) DrawItem(m, kMenuLabels[m], m == highlighted);
}

void DrawMapMenuBackdrop(const GameRecord* game) {
  DrawWorldMap(game->cursor);
  DrawBlackOver(128);
  // The second item is always lit, whichever screen is in front.
  for (int m = 0; m < 4; ++m) DrawItem(m, kBackdropLabels[m], m == 1);
}

int SceneWorldMapMenu(GameRecord* game) {
  DrawWorldMap(game->cursor);
  DrawBlackOver(128);
  DrawWorldMapMenuItems(game->cursor2);

  // Escape is checked before decide and does the same as the back item.
  if (Pressed(game, kKeyEscape)) {
    BackToMap(game);
  } else if (DecidePressed(&game->menuKeys)) {
    PlaySe(kSeDecide);
    switch (game->cursor2) {
      case kItemBack: BackToMap(game); break;
      case kItemAnimals:
        game->cursor2 = 0;
        ChangeScene(game, kSceneAnimalSlot);
        break;
      case kItemRecords:
        // The records view gets a slot index of four per world plus the point, e.g. world 3 point
        // 2 gives 10.
        game->cursor2 = (TheProgress().currentWorld - 1) * 4 + game->cursor;
        ChangeScene(game, kSceneRecords);
        break;
      case kItemSettings: ChangeScene(game, kSceneSettingsFromMap); break;
      case kItemTitle: ChangeScene(game, kSceneTitle); break;
      default: break;
    }
  } else if (Pressed(game, kKeyUp) && game->cursor2 > 0) {
    game->cursor2 -= 1;
    PlaySe(kSeCursor);
  } else if (Pressed(game, kKeyDown) && game->cursor2 < kMenuItemCount - 1) {
    game->cursor2 += 1;
    PlaySe(kSeCursor);
  }
  return 0;
}

int SceneAnimalSlot(GameRecord* game) {
  DrawAnimalMenu(game);
  if (Pressed(game, kKeyEscape)) {
    // Returning from the animal menu leaves its own item highlighted.
    game->cursor2 = kItemAnimals;
    ChangeScene(game, kSceneWorldMapMenu);
  } else if (DecidePressed(&game->menuKeys)) {
    ChangeScene(game, kSceneAnimalPick);
    PlaySe(kSeDecide);
  } else {
    MoveEquippedCursor(game, &game->cursor2);
  }
  return 0;
}

int SceneAnimalPick(GameRecord* game) {
  DrawAnimalMenu(game);
  DrawStockCursor(game->column2);

  if (Pressed(game, kKeyEscape)) {
    ChangeScene(game, kSceneAnimalSlot);
  } else if (DecidePressed(&game->menuKeys)) {
    // Equipped slots shown are 0, 1, 3 and 4; stock slots are 5..10.
    int stock = game->column2 + 5;
    // Cursor values 0 and 1 map to slots 0 and 1, and 2 and 3 map to slots 3 and 4, so slot 2 is
    // skipped. column2 0 maps to stock slot 5.
    int equipped = game->cursor2 + (game->cursor2 > 1 ? 1 : 0);
    SaveData& save = game->saveData;
    // Both indices are checked against kAnimalSlotCount before the swap; the save is written
    // either way.
    if (stock >= 0 && stock < kAnimalSlotCount && equipped >= 0 && equipped < kAnimalSlotCount) {
      int kept = save.animalSlots[stock];
      save.animalSlots[stock] = save.animalSlots[equipped];
      save.animalSlots[equipped] = kept;
    }
    WriteSaveData(&save);
    ChangeScene(game, kSceneAnimalSlot);
    PlaySe(kSeDecide);
  } else {
    MoveStockCursor(game, &game->column2);
  }
  return 0;
}
