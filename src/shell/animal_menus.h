// The animal menus: the picture and the cursors shared by the world map's
// animal menu and the stage's, the swap of two slots, and the stage's own
// menu under the pause menu (scenes 21, pick an equipped slot, and 22, pick
// the stock slot to swap it with).
#pragma once

struct GameRecord;
struct StageContext;
struct SaveData;

// Swaps stage animal slots a and b (0..10) and copies both into the save record.
void SwapAnimals(StageContext* stage, int a, int b, SaveData* save);
// The animal menu: its panel, the cursor on equipped slot `cursor` (0..3),
// and the equipped row and the stock rows of the eleven slots.
void DrawAnimalSlots(const int slots[11], int world, int stage, int cursor);
// The cursor of the animal menu's pick on stock column 0..5 (0..3 on the
// first row, 4 and 5 below).
void DrawStockCursor(int column);
// The animal menu's cursors under this frame's arrow keys, with the cursor
// sound when one moves: Left and Right move the equipped-slot cursor (0..3);
// all four move the stock column between the six stock slots. Both stop at
// the edges.
void MoveEquippedCursor(const GameRecord* game, int* slot);
void MoveStockCursor(const GameRecord* game, int* column);

int SceneStageAnimalSlot(GameRecord* game);
int SceneStageAnimalPick(GameRecord* game);
