// Loading the stage images and type tables at start-up, and the stage file of
// one world and stage at every stage start.
#pragma once

#include <string>
#include <vector>

#include "core/format_text.h"

struct StageContext;
struct StageMap;

// Largest stage the loader accepts: each side at most kMaxMapSide tiles and the
// grid at most kMaxMapTiles tiles (4 MiB of tile numbers).
constexpr int kMaxMapSide = 65536;
constexpr int kMaxMapTiles = 1 << 20;

// Start-up: the enemy, boss and object tables, the bullet and effect images,
// the HUD, flag, heroine and number images, popupFont, and last the story backdrops, the tile kinds of
// "Stage/map.txt" and the clear gate.
void LoadStageAssets(StageContext* stage);

// Reads the stage file of stage->world and stage->stage ("e" file on easy):
// map, start and goal, background, tiles, placed objects, secrets, blocks and
// (unless restart) checkpoints; then the camera goes to (0, 0). False when the
// file is missing or its header or tile grid cannot be read; the map is then
// left empty (0 x 0) and the stage must not be played.
bool LoadStageFile(StageContext* stage, bool restart);
// Data path of the stage file LoadStageFile reads.
void StageFilePath(char (&buffer)[kTextBufferSize], int world, int stage, int difficulty);

// The tables LoadStageAssets reads ("Stage/enemy.txt", ...).
std::vector<std::string> StageTablePaths();
// Every picture LoadStageAssets asks for, as data paths: the fixed ones, and
// those named by the rows of the tables in the current data directory.
std::vector<std::string> StageAssetImagePaths();
