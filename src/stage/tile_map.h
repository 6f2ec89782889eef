// Collision against the tile map and the movable blocks, the camera, and the
// drawing of tiles, checkpoint flags and blocks.
//
// A box is four offsets from a position: the box of (x, y) spans x + left ..
// x + right by y + top .. y + bottom. Positions are stage pixels, x to the
// right, y downwards.
#pragma once

#include "stage/stage_map.h"

struct StageContext;

struct Vec2 {
  float x, y;
};

// A rectangle in stage pixels.
struct Rect {
  float left, top, right, bottom;
};

// Swept side tests: does the box at p, moving by v, run into that side of r
// during this step? A step of 0 along the test's axis never crosses.
bool CrossesTop(Vec2 p, Vec2 v, float left, float right, float bottom, Rect r);                // coming down
bool CrossesLeft(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r);    // moving right
bool CrossesRight(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r);   // moving left
bool CrossesBottom(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r);  // moving up

// Where the box ends after moving by v, pushed out of the exposed tile sides.
Vec2 ResolveTiles(const StageMap* map, Vec2 p, Vec2 v, float left, float top, float right, float bottom);
// ContactBit flags of the tile sides the box meets while moving by v.
int QueryTiles(const StageMap* map, Vec2 p, Vec2 v, float left, float top, float right, float bottom);

// Moves the box by v against the active blocks, then the tiles. Also leaves the
// result in stage->moveResult and the displacement left after the blocks in
// stage->moveDelta.
Vec2 MoveBox(StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom);
// QueryTiles bits OR the block bits (sides met, and the last block's index + 1 in bits 8..15).
int QueryContacts(const StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom);
// Index of the first active block any side test reports, or -1.
int FindBlockHit(const StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom);

// Keeps the heroine at (px, py) between 300 and 340 pixels from the screen's left
// edge and 220 and 260 from its top, unless the map's edge stops the camera.
void UpdateCamera(StageMap* map, float px, float py);

// Draws the tiles in view and the clear gate.
void DrawTiles(const StageMap* map);
// Draws the checkpoint flags in view and advances their raise animation.
void DrawCheckpointFlags(StageContext* stage);
// Once per played frame: counts the attack areas down, draws tiles and flags,
// then moves and draws every active block.
void UpdateBlocks(StageContext* stage);
// Frozen frames: tiles, flags, and the blocks where they stand.
void DrawStageStill(StageContext* stage);
