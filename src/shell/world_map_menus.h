// The menus opened over the world map: the world-map menu (scene 6) and the
// animal menu (scenes 7 and 8: choose an equipped slot, then the stock slot
// to swap it with).
#pragma once

struct GameRecord;

int SceneWorldMapMenu(GameRecord* game);
int SceneAnimalSlot(GameRecord* game);
int SceneAnimalPick(GameRecord* game);

// The world-map menu's five items with item `highlighted` lit.
void DrawWorldMapMenuItems(int highlighted);
// What the settings screen and the records view show behind themselves: the
// map, dimmed, with a four-item menu whose second item is lit.
void DrawMapMenuBackdrop(const GameRecord* game);
// Draws the black picture over the whole screen at this alpha.
void DrawBlackOver(int alpha);
