// Reading the stage file of one world and stage.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>

#include "platform/kit.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

constexpr int kStageLineSize = 1024;
constexpr int kPlacedObjectColumns = 21;

bool IsComment(const char* line) { return line[0] == '/' && line[1] == '/'; }

// Positions and sizes from the file are kept within twice the largest map's
// extent, so that pixel arithmetic on them (camera offsets, draw positions)
// never leaves the int range; nothing that far out could be reached anyway.
constexpr int kMaxCoordinate = 2 * kMaxMapSide * kTileSize;
constexpr int kMaxTileCoordinate = 2 * kMaxMapSide;

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
float Coordinate(int value) { return static_cast<float>(Clamp(value, -kMaxCoordinate, kMaxCoordinate)); }

float DegreesToRadians(int degrees) { return static_cast<float>(degrees * std::numbers::pi / 180); }

// The leading integer of a count line, anything after it ignored; no number
// (or the end of the file) gives 0, and a negative count reads as 0.
int ReadCount(int file, char (&line)[kStageLineSize]) {
  if (kit::ReadDataLine(line, kStageLineSize, file) == -1) return 0;
  const long value = std::strtol(line, nullptr, 10);
  if (value <= 0) return 0;
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Makes room for n tile numbers, reusing the previous grid when it is big enough.
bool ReserveGrid(StageMap* map, int n) {
  if (map->grid != nullptr && map->gridCapacity >= n) return true;
  delete[] map->grid;
  map->grid = new (std::nothrow) int[n];
  map->gridCapacity = map->grid != nullptr ? n : 0;
  return map->grid != nullptr;
}

// Header and tile grid. False when they cannot be read or describe a map
// outside the loader's bounds.
bool ReadMap(StageMap* map, int file) {
  char line[kStageLineSize];
  if (kit::ReadDataLine(line, kStageLineSize, file) == -1) return false;  // title line
  int header[9];
  for (int& value : header) {
    if (kit::ScanDataFile(file, "%d", &value) != 1) return false;
  }
  const int width = header[0], height = header[1];
  if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide ||
      static_cast<long long>(width) * height > kMaxMapTiles) {
    return false;
  }
  const int tiles = width * height;
  if (!ReserveGrid(map, tiles)) return false;
  for (int n = 0; n < tiles; ++n) {
    int number = 0;
    if (kit::ScanDataFile(file, "%d", &number) != 1) return false;
    // Numbers without a tile kind leave the tile empty.
    map->grid[n] = number >= 0 && number <= kTileKindCount ? number : 0;
  }
  map->width = width;
  map->height = height;
  // The heroine starts on the start tile; one outside the map is moved to its nearest edge tile.
  map->startTileX = header[2] < 0 ? 0 : header[2] >= width ? width - 1 : header[2];
  map->startTileY = header[3] < 0 ? 0 : header[3] >= height ? height - 1 : header[3];
  map->goalTileX = Clamp(header[4], -kMaxTileCoordinate, kMaxTileCoordinate);
  map->goalTileY = Clamp(header[5], -kMaxTileCoordinate, kMaxTileCoordinate);
  map->bgWidth = Clamp(header[7], 0, kMaxCoordinate);
  map->bgHeight = Clamp(header[8], 0, kMaxCoordinate);

  const int background = header[6];
  char path[kTextBufferSize];
  FormatText(path, "Image/BG%02d.png", background);
  // Each background picture is loaded once and kept, like every other picture.
  const bool cacheable = background >= 0 && background < kBackgroundNumberCount;
  if (cacheable && map->bgHandles[background] > 0) {
    map->bgImage.image = map->bgHandles[background];
  } else {
    map->bgImage.image = kit::LoadImage(path, 0);
    if (cacheable && map->bgImage.image > 0) map->bgHandles[background] = map->bgImage.image;
  }
  map->bgImage.width = map->bgImage.height = 0;
  kit::GetImageSize(map->bgImage.image, &map->bgImage.width, &map->bgImage.height);
  return true;
}

// Placed objects: every line takes a slot, comments included. A comment, or a
// row naming no enemy type, leaves its slot spent so the actor pass passes it by.
void ReadPlacedObjects(StageContext* stage, int file) {
  char line[kStageLineSize];
  const int count = ReadCount(file, line);
  int c[kPlacedObjectColumns] = {};
  int read = 0;
  for (; read < count; ++read) {
    if (kit::ReadDataLine(line, kStageLineSize, file) == -1) break;
    if (read >= kPlacedObjectCount) continue;  // rows beyond the table are ignored
    PlacedObject& object = stage->placedObjects[read];
    if (IsComment(line)) {
      object.state = kPlacedSpent;
      continue;
    }
    std::sscanf(line, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", &c[0], &c[1], &c[2], &c[3],
                &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16],
                &c[17], &c[18], &c[19], &c[20]);
    if (c[6] < 0 || c[6] >= kEnemyTypeCount) {
      object.state = kPlacedSpent;
      continue;
    }
    object.state = c[0];
    object.cullMode = c[1];
    object.hp = c[2];
    object.x = Coordinate(c[3]);
    object.y = Coordinate(c[4]);
    object.angle = DegreesToRadians(c[5]);
    object.type = c[6];
    object.mode = c[7];
    for (int k = 0; k < 5; ++k) object.param[k] = c[8 + k];
    for (int k = 0; k < 7; ++k) object.shot[k] = c[13 + k];
    object.spin = DegreesToRadians(c[20]);
  }
  stage->placedObjectCount = read < kPlacedObjectCount ? read : kPlacedObjectCount;
}

// Reads a section of counted lines; comment lines use up a line of the count
// but no entry. onRow gets each other line.
template <typename OnRow>
void ReadSection(int file, OnRow&& onRow) {
  char line[kStageLineSize];
  const int count = ReadCount(file, line);
  for (int n = 0; n < count; ++n) {
    if (kit::ReadDataLine(line, kStageLineSize, file) == -1) return;
    if (!IsComment(line)) onRow(line);
  }
}

void ReadSecrets(StageContext* stage, int file) {
  int x = 0, y = 0;
  ReadSection(file, [&](const char* line) {
    std::sscanf(line, "%d %d", &x, &y);
    if (stage->secretCount >= kSecretCount) return;
    Secret& secret = stage->secrets[stage->secretCount++];
    secret.x = Coordinate(x);
    secret.y = Coordinate(y);
    secret.active = 1;
    secret.info = &stage->enemyTypes[9];
  });
}

// Rows naming no block type are skipped.
void ReadBlocks(StageContext* stage, int file) {
  int type = 0, x = 0, y = 0;
  ReadSection(file, [&](const char* line) {
    std::sscanf(line, "%d %d %d", &type, &x, &y);
    if (type < 0 || type >= kObjectTypeCount || stage->blockCount >= kBlockCount) return;
    Block& block = stage->blocks[stage->blockCount++];
    block.x = Coordinate(x);
    block.y = Coordinate(y);
    block.active = 1;
    block.type = &stage->objectTypes[type];
    block.vx = block.vy = 0.0f;
  });
}

// On a restart the lines are read but the checkpoints of the fresh start stay.
void ReadCheckpoints(StageContext* stage, int file, bool restart) {
  int x = 0, y = 0;
  ReadSection(file, [&](const char* line) {
    std::sscanf(line, "%d %d", &x, &y);
    if (restart || stage->checkpointCount >= kCheckpointCount) return;
    Checkpoint& checkpoint = stage->checkpoints[stage->checkpointCount++];
    checkpoint.x = Coordinate(x);
    checkpoint.y = Coordinate(y);
    checkpoint.state = 1;
    for (int k = 0; k < 4; ++k) checkpoint.flags[k] = &stage->flagImages[k];
    checkpoint.raiseFrames = 0;
  });
}

}  // namespace

void StageFilePath(char (&buffer)[kTextBufferSize], int world, int stage, int difficulty) {
  FormatText(buffer, difficulty == 0 ? "Stage/stage%d%de.txt" : "Stage/stage%d%d.txt", world, stage);
}

bool LoadStageFile(StageContext* stage, bool restart) {
  StageMap& map = stage->map;
  // Whatever happens below, the sections start empty and the map is only
  // non-empty once its whole grid has been read.
  map.width = map.height = 0;
  map.cameraX = map.cameraY = 0.0f;
  map.mapWorld = stage->world;
  map.mapStage = stage->stage;
  stage->placedObjectCount = 0;
  for (Secret& secret : stage->secrets) secret.active = 0;
  stage->secretCount = 0;
  for (Block& block : stage->blocks) block.active = 0;
  stage->blockCount = 0;
  if (!restart) {
    for (Checkpoint& checkpoint : stage->checkpoints) checkpoint.state = 0;
    stage->checkpointCount = 0;
  }

  char path[kTextBufferSize];
  StageFilePath(path, stage->world, stage->stage, stage->settings.difficulty);
  const int file = kit::OpenDataFile(path, 0);
  if (file == 0) return false;
  const bool loaded = ReadMap(&map, file);
  if (loaded) {
    // The rest of the last grid row, then the sections; sections cut off by
    // the end of the file are simply empty.
    char rest[kStageLineSize];
    kit::ReadDataLine(rest, kStageLineSize, file);
    ReadPlacedObjects(stage, file);
    ReadSecrets(stage, file);
    ReadBlocks(stage, file);
    ReadCheckpoints(stage, file, restart);
  }
  kit::CloseDataFile(file);
  return loaded;
}
