// Tile map, tile kinds and movable blocks.
#pragma once

struct TileKind {
  int placeholder;
};

struct Block {
  int active;
};

struct StageMap {
  int width, height;
  int* grid;
};
