/*
 * Runs the pause submenu that swaps animals between the equipped slots and the stock.
 * SceneStageAnimalSlot moves game->cursor over four equipped positions. Decide switches to
 * SceneStageAnimalPick, where game->column picks one of six stock slots. A second decide swaps the
 * two slots with SwapAnimals and returns to the first scene. Both scenes redraw the pause menu and
 * the slots every frame and always return 0.
 */
#include "shell/animal_menus.h"

#include "core/input.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "player/animal_slots.h"
#include "save/save_data.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

constexpr int kAnimalSlots = kEquipCount + kEquipStockCount;
// Kind of the crossed-out picture in the animal pictures.
constexpr int kCrossKind = 13;

bool Pressed(const GameRecord* game, int key) { return game->menuKeys.pressed[key] != 0; }

// The pause menu with the animals item lit, under the stage's animal menu.
void DrawAnimalMenu(GameRecord* game, StageContext* stage) {
  DrawPauseMenu(game, stage, 1);
  int slots[kAnimalSlots];
  StageAnimalSlots(stage, slots);
  DrawAnimalSlots(slots, stage->world, stage->stage, game->cursor);
}

}  // namespace

// The stage's slots and the save record's animalSlots change at the same indices, so the record
// mirrors the stage. The save file is not written here.
void SwapAnimals(StageContext* stage, int a, int b, SaveData* save) {
  if (a < 0 || a >= kAnimalSlots || b < 0 || b >= kAnimalSlots) return;
  int* first = StageAnimalSlot(stage, a);
  int* second = StageAnimalSlot(stage, b);
  int kept = *first;
  *first = *second;
  *second = kept;
  save->animalSlots[a] = *first;
  save->animalSlots[b] = *second;
}

void DrawAnimalSlots(const int slots[11], int world, int stage, int cursor) {
  const SharedImages& images = TheGame().images;
  kit::DrawImage(218, 0, images.animalChange, 1);
  kit::DrawImage(350 + 64 * cursor, 103, images.animalChangeCursor, 1);
  // In stock slots a crossed-out picture is drawn over kinds 1 and 7 in world 3 and in world 6
  // stage 1, and over kind 4 everywhere else.
  bool lowGravityPlace = world == 3 || (world == 6 && stage == 1);
  auto draw = [&](int slot, int x, int y, bool stock) {
    int kind = slots[slot];
    // Empty slots (-1) and kind 0 draw nothing.
    if (kind < 1 || kind > kCrossKind) return;
    kit::DrawImage(x, y, images.animalImages[kind].image, 1);
    if (!stock) return;
    bool crossed = lowGravityPlace ? (kind == 1 || kind == 7) : kind == 4;
    if (crossed) kit::DrawImage(x, y, images.animalImages[kCrossKind].image, 1);
  };
  // Slot 2 is never drawn. The pick scene maps cursor 0..3 onto these same slots through cursor +
  // (cursor > 1).
  static constexpr int kEquippedSlots[4] = {0, 1, 3, 4};
  for (int n = 0; n < 4; ++n) draw(kEquippedSlots[n], 350 + 64 * n, 125, false);
  for (int k = 0; k < 4; ++k) draw(5 + k, 350 + 64 * k, 217, true);
  draw(9, 350, 292, true);
  draw(10, 414, 292, true);
}

void DrawStockCursor(int column) {
  // Columns 0..3 sit over the first stock row and columns 4 and 5 over the second. 94 + 64 * 4 =
  // 350 lines column 4 up with column 0.
  int x = column <= 3 ? 350 + 64 * column : 94 + 64 * column;
  kit::DrawImage(x, column <= 3 ? 195 : 270, TheGame().images.animalChangeCursor, 1);
}

void MoveEquippedCursor(const GameRecord* game, int* slot) {
  if (Pressed(game, kKeyLeft) && *slot > 0) {
    *slot -= 1;
    PlaySe(kSeCursor);
  } else if (Pressed(game, kKeyRight) && *slot < 3) {
    *slot += 1;
    PlaySe(kSeCursor);
  }
}

void MoveStockCursor(const GameRecord* game, int* column) {
  int c = *column;
  // Only one direction counts per frame. Up and down move only between columns 0,1 and 4,5. Left
  // from column 4 goes to 3, the end of the row above, and right stops at columns 3 and 5.
  if (Pressed(game, kKeyUp)) {
    if (c >= 4) c -= 4;
  } else if (Pressed(game, kKeyDown)) {
    if (c <= 1) c += 4;
  } else if (Pressed(game, kKeyLeft)) {
    if (c >= 1) c -= 1;
  } else if (Pressed(game, kKeyRight)) {
    if (c <= 2 || c == 4) c += 1;
  }
  if (c != *column) {
    *column = c;
    PlaySe(kSeCursor);
  }
}

int SceneStageAnimalSlot(GameRecord* game) {
  StageContext* stage = &TheStage();
  DrawAnimalMenu(game, stage);
  if (Pressed(game, kKeyEscape)) {
    // Cursor 1 keeps the animals item lit when the pause menu returns.
    game->cursor = 1;
    ChangeScene(game, kScenePause);
  } else if (DecidePressed(&game->menuKeys)) {
    ChangeScene(game, kSceneStageAnimalPick);
    PlaySe(kSeDecide);
  } else {
    MoveEquippedCursor(game, &game->cursor);
  }
  return 0;
}

int SceneStageAnimalPick(GameRecord* game) {
  StageContext* stage = &TheStage();
  DrawAnimalMenu(game, stage);
  DrawStockCursor(game->column);

  if (Pressed(game, kKeyEscape)) {
    ChangeScene(game, kSceneStageAnimalSlot);
  } else if (DecidePressed(&game->menuKeys)) {
    // Column 0..5 is stock slot 5..10. For example, cursor 2 and column 1 swap slots 3 and 6.
    SwapAnimals(stage, game->column + 5, game->cursor + (game->cursor > 1 ? 1 : 0), &game->saveData);
    ChangeScene(game, kSceneStageAnimalSlot);
    PlaySe(kSeDecide);
  } else {
    MoveStockCursor(game, &game->column);
  }
  return 0;
}
