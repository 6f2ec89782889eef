// The stage's tile map, the tile kinds it is built from, and the movable blocks.
#pragma once

#include "core/image_info.h"

constexpr int kTileSize = 32;
constexpr int kTileKindCount = 50;  // tile numbers 1..50; entry K-1 describes tile K
constexpr int kSpecialBackgroundCount = 7;
constexpr int kBackgroundNumberCount = 100;  // "Image/BG%02d.png"

// Collision kinds of a tile side. A side blocks movement when its kind is a
// positive odd number; even kinds behave as open.
enum TileSideKind { kSideOpen = 0, kSideSolid = 1, kSideHarmful = 3, kSideIce = 5 };

// Bits returned by QueryTiles and QueryContacts.
enum ContactBit {
  kContactTop = 0x1,          // landed on a top side (tile or block)
  kContactLeft = 0x2,         // ran into a left side while moving right
  kContactRight = 0x4,        // ran into a right side while moving left
  kContactBottom = 0x8,       // hit a bottom side while moving up
  kContactTopHarmful = 0x10,  // the top landed on is of kind 3
  kContactLeftHarmful = 0x20,
  kContactRightHarmful = 0x40,
  kContactBottomHarmful = 0x80,
  kContactBlockShift = 8,  // bits 8..15: index + 1 of the last block touched
  kContactBlockMask = 0xff00,
  kContactTopIce = 0x10000,  // the top landed on is of kind 5
};

struct TileKind {
  int image;                     // "Image/map%02d.png"
  int top, left, right, bottom;  // TileSideKind of each side
};

// A picture with its size, as the map keeps its backgrounds.
struct MapImage {
  int image;
  int width, height;
};

struct StageMap {
  TileKind tileKinds[kTileKindCount];
  int clearGateImage;
  int* grid;              // width x height tile numbers, row by row (i * width + j); 0 = empty
  int bgWidth, bgHeight;  // size at which the background is drawn
  MapImage bgImage;       // "Image/BG%02d.png" of the stage
  MapImage specialBackgrounds[kSpecialBackgroundCount];  // backdrops of the story scenes
  int mapWorld, mapStage;
  int width, height;       // in tiles
  float cameraX, cameraY;  // stage position of the screen's top-left corner
  int startTileX, startTileY;
  int goalTileX, goalTileY;  // top-left tile of the clear gate
  int gridCapacity;          // ints allocated behind grid (kept across loads)
  // Handles of the backgrounds loaded so far, by number (0: not loaded), so a
  // restart or a return to a stage reuses its picture instead of loading it again.
  int bgHandles[kBackgroundNumberCount];
};

struct Block {
  float x, y;  // centre for drawing; origin of the collision box
  int active;
  const ImageInfo* type;  // entry of objectTypes; its box fields are the collision box
  float vx, vy;           // pixels per frame; 0 unless something pushes the block
};
