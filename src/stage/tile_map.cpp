/*
 * Swept collision of boxes against the tile grid and the movable blocks, the camera's follow rule,
 * and drawing of tiles, checkpoint flags and blocks. Every collision query ends in the four
 * Crosses* tests, which run SweepSide over lines of the box along one axis. ScanTiles applies them
 * to the tiles around the target position, and the block functions apply them to the block pool.
 * MoveBox and UpdateBlocks resolve against blocks first and then hand the leftover displacement to
 * the tiles, so the tiles have the last word. UpdateBlocks draws tiles and flags before moving and
 * drawing blocks, so blocks appear on top.
 */
#include "stage/tile_map.h"

#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "stage/stage_context.h"

namespace {

// One swept side test along one axis. The lines of the box (offsets from pos)
// are tried in order; the first one that crosses the side decides, by whether
// the box, carried across to the moment of crossing, strictly overlaps the
// side's span. `towardsPlus` is true for sides met while moving in the positive
// direction (top, left), false for the others; `farSide` is the rectangle's
// opposite side along the axis, which the line must not pass.
bool SweepSide(const float* lines, int lineCount, float pos, float step, float side, float farSide, bool towardsPlus,
               float crossPos, float crossStep, float crossLow, float crossHigh, float sideLow, float sideHigh) {
  // No movement along the axis means no crossing; this also keeps the division by step below
  // defined.
  if (step == 0.0f) return false;
  for (int k = 0; k < lineCount; ++k) {
    const float oldLine = pos + lines[k];
    const float newLine = pos + step + lines[k];
    // The line must start on the near side, reach or pass the side, and still end before the far
    // side; a line that ends beyond the rectangle's opposite side does not count.
    const bool crosses = towardsPlus ? (oldLine <= side && side <= newLine && newLine < farSide)
                                     : (oldLine >= side && side >= newLine && newLine > farSide);
    if (!crosses) continue;
    // Lines inside the box count only while the box already lies across the side.
    if (k > 0 && !(sideLow < crossPos + crossHigh && sideHigh > crossPos + crossLow)) continue;
    // t is the fraction of the step at which the line meets the side. Example: oldLine 90, side
    // 96, step 8 gives t = 0.75, and the cross axis is taken three quarters of the way along
    // crossStep.
    const float t = (side - oldLine) / step;
    const float across = crossPos + t * crossStep;
    // Strict comparisons: a box whose span only touches the side's span at an edge is not a hit.
    // Example: side 64..96, box 96..120 gives 96 > 96 false, so no hit.
    return sideLow < across + crossHigh && sideHigh > across + crossLow;
  }
  return false;
}

// Kinds 1, 3 and 5 block; zero, negative and even kinds do not.
bool IsSolid(int sideKind) { return sideKind > 0 && (sideKind & 1) != 0; }

// Tile index of a stage coordinate, truncated toward zero. Far-off or invalid
// coordinates are pinned first so the conversion stays defined.
int TileIndexOf(float coordinate) {
  float q = coordinate / kTileSize;
  // The negated comparison also catches NaN, which is pinned to -1e7 with the far-off values.
  if (!(q > -1.0e7f)) q = -1.0e7f;
  if (q > 1.0e7f) q = 1.0e7f;
  // Truncation toward zero: coordinate -10 gives q = -0.3125 and index 0, so positions just left
  // of or above the map count as column or row 0.
  return static_cast<int>(q);
}

// First tile index at or left of (above) a camera coordinate.
int FloorTileIndexOf(float coordinate) {
  // Floor so a camera at -10 maps to tile -1, keeping DrawTiles' offset within 0..32.
  float q = std::floor(coordinate / kTileSize);
  if (!(q > -1.0e7f)) q = -1.0e7f;
  if (q > 1.0e7f) q = 1.0e7f;
  return static_cast<int>(q);
}

// Kind of the tile at row i, column j; null for empty tiles, tiles outside the
// map and tile numbers without a kind.
const TileKind* KindAt(const StageMap* map, int i, int j) {
  // Checked before indexing grid, so callers may ask about neighbours beyond the edges.
  if (i < 0 || j < 0 || i >= map->height || j >= map->width) return nullptr;
  const int number = map->grid[i * map->width + j];
  // Numbers outside 1..50 act as empty tiles for both collision and drawing.
  if (number < 1 || number > kTileKindCount) return nullptr;
  return &map->tileKinds[number - 1];
}

// bits holds ContactBit flags; result is the position after every push-out.
struct TileScan {
  int bits;
  Vec2 result;
};

// The tile pass shared by ResolveTiles and QueryTiles: the tiles within five of
// the target tile, row by row. A side is exposed when its neighbour does not
// cover it; for resolving, only a neighbour with the same side solid covers it,
// for querying, any tile there does.
TileScan ScanTiles(const StageMap* map, Vec2 p, Vec2 v, float left, float top, float right, float bottom,
                   bool anyNeighbourCovers) {
  // Starts at the unobstructed target p + v. Each hit overwrites one coordinate, so when several
  // tiles push on the same axis, the last one in row-by-row order wins.
  TileScan scan{0, {p.x + v.x, p.y + v.y}};
  // Without a grid the box moves freely and reports no contacts.
  if (map->grid == nullptr || map->width <= 0 || map->height <= 0) return scan;
  const int ti = TileIndexOf(scan.result.y);
  const int tj = TileIndexOf(scan.result.x);
  // The window is ten rows and ten columns, ti-5 up to ti+4, centred on the target tile rather
  // than the start tile, and clipped to the map.
  const int rowFirst = std::max(0, ti - 5), rowEnd = std::min(map->height, ti + 5);
  const int colFirst = std::max(0, tj - 5), colEnd = std::min(map->width, tj + 5);
  // For resolving, a neighbour hides a side only if the neighbour's same-named side is solid; for
  // querying, any tile with a kind hides it.
  auto covers = [&](const TileKind* neighbour, int TileKind::*side) {
    return neighbour != nullptr && (anyNeighbourCovers || IsSolid(neighbour->*side));
  };
  for (int i = rowFirst; i < rowEnd; ++i) {
    for (int j = colFirst; j < colEnd; ++j) {
      const TileKind* kind = KindAt(map, i, j);
      if (kind == nullptr) continue;
      const float x0 = static_cast<float>(kTileSize * j), y0 = static_cast<float>(kTileSize * i);
      const Rect r{x0, y0, x0 + kTileSize, y0 + kTileSize};
      // A top side counts only while moving down. Tiles in row 0 never report one; the box bottom
      // is set onto the tile top, e.g. row 10 has top 320, so a bottom offset of 16 gives y = 304.
      if (IsSolid(kind->top) && v.y > 0 && i > 0 && !covers(KindAt(map, i - 1, j), &TileKind::top) &&
          CrossesTop(p, v, left, right, bottom, r)) {
        scan.result.y = r.top - bottom;
        scan.bits |= kContactTop;
        if (kind->top == kSideHarmful) scan.bits |= kContactTopHarmful;
        if (kind->top == kSideIce) scan.bits |= kContactTopIce;
      }
      // Left sides count only while moving right and never in column 0; the box's right edge is
      // placed on the tile's left edge.
      if (IsSolid(kind->left) && v.x > 0 && j > 0 && !covers(KindAt(map, i, j - 1), &TileKind::left) &&
          CrossesLeft(p, v, left, top, right, bottom, r)) {
        scan.result.x = r.left - right;
        scan.bits |= kContactLeft;
        if (kind->left == kSideHarmful) scan.bits |= kContactLeftHarmful;
      }
      // Right sides count only while moving left and never in the last column.
      if (IsSolid(kind->right) && v.x < 0 && j < map->width - 1 && !covers(KindAt(map, i, j + 1), &TileKind::right) &&
          CrossesRight(p, v, left, top, right, bottom, r)) {
        scan.result.x = r.right - left;
        scan.bits |= kContactRight;
        if (kind->right == kSideHarmful) scan.bits |= kContactRightHarmful;
      }
      // Bottom sides count only while moving up and never in the last row; the box top is placed
      // on the tile bottom.
      if (IsSolid(kind->bottom) && v.y < 0 && i < map->height - 1 &&
          !covers(KindAt(map, i + 1, j), &TileKind::bottom) && CrossesBottom(p, v, left, top, right, bottom, r)) {
        scan.result.y = r.bottom - top;
        scan.bits |= kContactBottom;
        if (kind->bottom == kSideHarmful) scan.bits |= kContactBottomHarmful;
      }
    }
  }
  return scan;
}

Rect BlockRect(const Block& block) {
  const ImageInfo* t = block.type;
  return {block.x + t->boxLeft, block.y + t->boxTop, block.x + t->boxRight, block.y + t->boxBottom};
}

// Every other block function tests this first, so BlockRect and DrawBlock are reached only with a
// non-null type.
bool IsSolidBlock(const Block& block) { return block.active != 0 && block.type != nullptr; }

void DrawBlock(const StageContext* stage, const Block& block) {
  const ImageInfo* t = block.type;
  // Whole-pixel halves: an odd-sized picture sits half a pixel left and up.
  const int halfWidth = t->width / 2;
  const int halfHeight = t->height / 2;
  kit::DrawImage(static_cast<int>(block.x - static_cast<float>(halfWidth) - stage->map.cameraX),
                 static_cast<int>(block.y - static_cast<float>(halfHeight) - stage->map.cameraY), t->image, 1);
}

}  // namespace

bool CrossesTop(Vec2 p, Vec2 v, float left, float right, float bottom, Rect r) {
  // Leading edge first (the bottom), then the middle, then the origin line; only the first line
  // that crosses decides.
  const float lines[] = {bottom, bottom / 2, 0.0f};
  return SweepSide(lines, 3, p.y, v.y, r.top, r.bottom, true, p.x, v.x, left, right, r.left, r.right);
}

bool CrossesLeft(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r) {
  // Lines from the right edge inward to the left edge, since the right edge meets a left side
  // first when moving right.
  const float lines[] = {right, right / 2, left / 2, left};
  return SweepSide(lines, 4, p.x, v.x, r.left, r.right, true, p.y, v.y, top, bottom, r.top, r.bottom);
}

bool CrossesRight(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r) {
  // Mirror of CrossesLeft: lines from the left edge rightward. r.left is the far side the line
  // must not pass.
  const float lines[] = {left, left / 2, 0.0f, right / 2, right};
  return SweepSide(lines, 5, p.x, v.x, r.right, r.left, false, p.y, v.y, top, bottom, r.top, r.bottom);
}

bool CrossesBottom(Vec2 p, Vec2 v, float left, float top, float right, float bottom, Rect r) {
  const float lines[] = {top, top / 2, 0.0f, bottom / 2, bottom};
  return SweepSide(lines, 5, p.y, v.y, r.bottom, r.top, false, p.x, v.x, left, right, r.left, r.right);
}

Vec2 ResolveTiles(const StageMap* map, Vec2 p, Vec2 v, float left, float top, float right, float bottom) {
  return ScanTiles(map, p, v, left, top, right, bottom, false).result;
}

int QueryTiles(const StageMap* map, Vec2 p, Vec2 v, float left, float top, float right, float bottom) {
  return ScanTiles(map, p, v, left, top, right, bottom, true).bits;
}

Vec2 MoveBox(StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom) {
  Vec2 result{p.x + v.x, p.y + v.y};
  // Each crossing overwrites one coordinate of the target; a later block in the pool overrides an
  // earlier one on the same axis.
  for (const Block& block : stage->blocks) {
    if (!IsSolidBlock(block)) continue;
    const Rect r = BlockRect(block);
    if (CrossesTop(p, v, left, right, bottom, r)) result.y = r.top - bottom;
    if (CrossesLeft(p, v, left, top, right, bottom, r)) result.x = r.left - right;
    if (CrossesRight(p, v, left, top, right, bottom, r)) result.x = r.right - left;
    if (CrossesBottom(p, v, left, top, right, bottom, r)) result.y = r.bottom - top;
  }
  // What is left of the move after the blocks becomes the step for the tiles, so tile push-out is
  // applied last.
  const Vec2 delta{result.x - p.x, result.y - p.y};
  // moveDelta and moveResult are written on every call, whether or not anything was hit.
  stage->moveDelta[0] = delta.x;
  stage->moveDelta[1] = delta.y;
  result = ResolveTiles(&stage->map, p, delta, left, top, right, bottom);
  stage->moveResult[0] = result.x;
  stage->moveResult[1] = result.y;
  return result;
}

int QueryContacts(const StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom) {
  int bits = 0;
  for (int i = 0; i < kBlockCount; ++i) {
    const Block& block = stage->blocks[i];
    if (!IsSolidBlock(block)) continue;
    const Rect r = BlockRect(block);
    const int touched = (CrossesTop(p, v, left, right, bottom, r) ? kContactTop : 0) |
                        (CrossesLeft(p, v, left, top, right, bottom, r) ? kContactLeft : 0) |
                        (CrossesRight(p, v, left, top, right, bottom, r) ? kContactRight : 0) |
                        (CrossesBottom(p, v, left, top, right, bottom, r) ? kContactBottom : 0);
    if (touched == 0) continue;
    // Side bits build up over all blocks, but bits 8..15 keep only the latest touching block.
    // Storing index + 1 leaves 0 there to mean no block.
    bits = (bits & ~kContactBlockMask) | touched | ((i + 1) << kContactBlockShift);
  }
  // Tile bits use only 0x1..0x80 and 0x10000, so the OR cannot disturb the block index.
  return bits | QueryTiles(&stage->map, p, v, left, top, right, bottom);
}

int FindBlockHit(const StageContext* stage, Vec2 p, Vec2 v, float left, float top, float right, float bottom) {
  // Scans in pool order and returns the lowest-indexed hit.
  for (int i = 0; i < kBlockCount; ++i) {
    const Block& block = stage->blocks[i];
    if (!IsSolidBlock(block)) continue;
    const Rect r = BlockRect(block);
    if (CrossesTop(p, v, left, right, bottom, r) || CrossesLeft(p, v, left, top, right, bottom, r) ||
        CrossesRight(p, v, left, top, right, bottom, r) || CrossesBottom(p, v, left, top, right, bottom, r)) {
      return i;
    }
  }
  return -1;
}

void UpdateCamera(StageMap* map, float px, float py) {
  // Dead zone: the camera moves only when the heroine leaves the band. Example: px 1000, cameraX
  // 600 gives 400 > 340, so cameraX becomes 660, capped at the scroll limit (width-20)*32.
  if (px - map->cameraX > 340) {
    map->cameraX = std::min(px - 340, static_cast<float>((map->width - 20) * kTileSize));
  } else if (px - map->cameraX < 300) {
    // Never scrolls left of or above the map's origin.
    map->cameraX = std::max(px - 300, 0.0f);
  }
  if (py - map->cameraY > 260) {
    map->cameraY = std::min(py - 260, static_cast<float>((map->height - 15) * kTileSize));
  } else if (py - map->cameraY < 220) {
    map->cameraY = std::max(py - 220, 0.0f);
  }
}

void DrawTiles(const StageMap* map) {
  if (map->grid == nullptr) return;
  const int a = FloorTileIndexOf(map->cameraY);
  const int b = FloorTileIndexOf(map->cameraX);
  const float offsetX = map->cameraX - static_cast<float>(kTileSize * b);
  const float offsetY = map->cameraY - static_cast<float>(kTileSize * a);
  // 16 rows and 21 columns cover the 15x20-tile screen plus the partly visible tile on each axis.
  const int rowEnd = std::min(map->height, a + 16), colEnd = std::min(map->width, b + 21);
  for (int i = std::max(0, a); i < rowEnd; ++i) {
    for (int j = std::max(0, b); j < colEnd; ++j) {
      const TileKind* kind = KindAt(map, i, j);
      if (kind == nullptr) continue;
      // Equals 32*j - cameraX, computed from the view's first tile plus the sub-tile offset.
      kit::DrawImageF(static_cast<float>(kTileSize * (j - b)) - offsetX,
                      static_cast<float>(kTileSize * (i - a)) - offsetY, kind->image, 1);
    }
  }
  const int gx = map->goalTileX, gy = map->goalTileY;
  // The test reaches three tiles before the view's first row and column, so a gate anchored that
  // far above or left of the screen is still drawn.
  if (gx >= b - 3 && gy >= a - 3 && gx <= b + 21 && gy <= a + 16) {
    kit::DrawImageF(static_cast<float>(kTileSize * gx) - map->cameraX,
                    static_cast<float>(kTileSize * gy) - map->cameraY, map->clearGateImage, 1);
  }
}

void DrawCheckpointFlags(StageContext* stage) {
  const float cx = stage->map.cameraX, cy = stage->map.cameraY;
  for (Checkpoint& checkpoint : stage->checkpoints) {
    if (checkpoint.state == 0) continue;
    // Only flags within 64 pixels of the screen are drawn; their pictures are drawn 64 pixels up
    // and left of the checkpoint.
    if (!(checkpoint.x > cx - 64 && checkpoint.x < cx + 704 && checkpoint.y > cy - 64 && checkpoint.y < cy + 544)) {
      continue;
    }
    int frame = 0;
    // While raising (state 2), raiseFrames 0..4 shows frame 1, 5..8 shows frame 2, and 9 or more
    // shows frame 3. Any other nonzero state shows frame 0.
    if (checkpoint.state == 2) frame = checkpoint.raiseFrames <= 4 ? 1 : checkpoint.raiseFrames <= 8 ? 2 : 3;
    const ImageInfo* flag = checkpoint.flags[frame];
    if (flag != nullptr) {
      kit::DrawImage(static_cast<int>(checkpoint.x - cx - 64), static_cast<int>(checkpoint.y - cy - 64), flag->image,
                     1);
    }
    // Counts only up to 9, so the last picture holds once reached.
    if (checkpoint.state == 2 && checkpoint.raiseFrames <= 8) ++checkpoint.raiseFrames;
  }
}

void UpdateBlocks(StageContext* stage) {
  for (AttackArea& area : stage->attacks) {
    // Areas with life 0 stay as they are; a positive life deactivates the area on the frame it
    // reaches zero.
    if (area.life > 0 && --area.life == 0) area.active = 0;
  }
  DrawTiles(&stage->map);
  DrawCheckpointFlags(stage);
  for (int i = 0; i < kBlockCount; ++i) {
    Block& block = stage->blocks[i];
    if (!IsSolidBlock(block)) continue;
    Vec2 step{block.vx, block.vy};
    // A block with no velocity falls 6 pixels a frame, or 4 when lowGravity is 1.
    if (step.x == 0.0f && step.y == 0.0f) step = {0.0f, stage->lowGravity == 1 ? 4.0f : 6.0f};
    const ImageInfo* t = block.type;
    const Vec2 p{block.x, block.y};
    Vec2 result{p.x + step.x, p.y + step.y};
    // Blocks that moved earlier in this loop are tested at their new positions.
    for (int j = 0; j < kBlockCount; ++j) {
      if (j == i || !IsSolidBlock(stage->blocks[j])) continue;
      const Rect r = BlockRect(stage->blocks[j]);
      if (CrossesTop(p, step, t->boxLeft, t->boxRight, t->boxBottom, r)) result.y = r.top - t->boxBottom;
      if (CrossesRight(p, step, t->boxLeft, t->boxTop, t->boxRight, t->boxBottom, r)) result.x = r.right - t->boxLeft;
      if (CrossesLeft(p, step, t->boxLeft, t->boxTop, t->boxRight, t->boxBottom, r)) result.x = r.left - t->boxRight;
      if (CrossesBottom(p, step, t->boxLeft, t->boxTop, t->boxRight, t->boxBottom, r)) result.y = r.bottom - t->boxTop;
    }
    // As in MoveBox, the step left after the blocks is resolved against the tiles.
    const Vec2 moved = ResolveTiles(&stage->map, p, {result.x - p.x, result.y - p.y}, t->boxLeft, t->boxTop,
                                    t->boxRight, t->boxBottom);
    block.x = moved.x;
    block.y = moved.y;
    // Each block is drawn at its new place in the same pass, after the tiles and flags.
    DrawBlock(stage, block);
  }
}

// Draws the same layers as UpdateBlocks but counts no attack area down and moves no block.
void DrawStageStill(StageContext* stage) {
  DrawTiles(&stage->map);
  DrawCheckpointFlags(stage);
  for (const Block& block : stage->blocks) {
    if (IsSolidBlock(block)) DrawBlock(stage, block);
  }
}
