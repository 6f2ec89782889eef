// Blocks falling and resting, the attack-area countdown, and the attack-area pool.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

// A stage of the given size in tiles with a solid floor on its last row; block
// type 0 is a 32 x 32 box around the block's centre.
struct FloorStage {
  std::unique_ptr<StageContext> stage = std::make_unique<StageContext>();
  std::vector<int> cells;

  FloorStage(int width, int height) : cells(width * height, 0) {
    for (int j = 0; j < width; ++j) cells[(height - 1) * width + j] = 1;
    StageMap& map = stage->map;
    map.width = width;
    map.height = height;
    map.grid = cells.data();
    map.tileKinds[0] = {0, 1, 1, 1, 1};
    stage->objectTypes[0] = {0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};
  }
  float FloorTop() const { return static_cast<float>((stage->map.height - 1) * kTileSize); }
  Block& AddBlock(int index, float x, float y) {
    Block& b = stage->blocks[index];
    b = {x, y, 1, &stage->objectTypes[0], 0, 0};
    return b;
  }
};

struct FallCase {
  const char* name;
  int lowGravity;
  float vx, vy;
  float dx, dy;  // displacement after one frame
};

TEST(BlocksTest, OneFrameStep) {
  const FallCase cases[] = {
      {"falls 6 pixels", 0, 0, 0, 0, 6},
      {"falls 4 pixels in low gravity", 1, 0, 0, 0, 4},
      {"a pushed block moves by its velocity alone", 0, 3, 0, 3, 0},
      {"a pushed block ignores low gravity", 1, -2, 1, -2, 1},
  };
  for (const FallCase& c : cases) {
    FloorStage s(10, 10);
    s.stage->lowGravity = c.lowGravity;
    Block& b = s.AddBlock(0, 100, 100);
    b.vx = c.vx;
    b.vy = c.vy;
    UpdateBlocks(s.stage.get());
    EXPECT_FLOAT_EQ(b.x, 100 + c.dx) << c.name;
    EXPECT_FLOAT_EQ(b.y, 100 + c.dy) << c.name;
    EXPECT_FLOAT_EQ(b.vx, c.vx) << c.name;  // velocity is not changed here
  }
}

TEST(BlocksTest, LandsAndStaysOnTheFloor) {
  FloorStage s(10, 10);
  Block& b = s.AddBlock(0, 100, s.FloorTop() - 30);
  for (int frame = 0; frame < 5; ++frame) UpdateBlocks(s.stage.get());
  EXPECT_FLOAT_EQ(b.y, s.FloorTop() - 16);
  for (int frame = 0; frame < 5; ++frame) UpdateBlocks(s.stage.get());
  EXPECT_FLOAT_EQ(b.y, s.FloorTop() - 16);
  EXPECT_FLOAT_EQ(b.x, 100);
}

TEST(BlocksTest, SeventyBlocksStandInAColumn) {
  // Table order from the bottom up and from the top down: each block meets
  // the ones already moved and the ones still to move, and none sinks.
  for (bool bottomFirst : {true, false}) {
    FloorStage s(4, 80);
    for (int k = 0; k < kBlockCount; ++k) {
      const int index = bottomFirst ? k : kBlockCount - 1 - k;
      s.AddBlock(index, 48, s.FloorTop() - 16 - 32.0f * k);
    }
    for (int frame = 0; frame < 3; ++frame) UpdateBlocks(s.stage.get());
    for (int k = 0; k < kBlockCount; ++k) {
      const int index = bottomFirst ? k : kBlockCount - 1 - k;
      EXPECT_FLOAT_EQ(s.stage->blocks[index].y, s.FloorTop() - 16 - 32.0f * k)
          << (bottomFirst ? "bottom first" : "top first") << ", block " << index;
      EXPECT_FLOAT_EQ(s.stage->blocks[index].x, 48);
    }
  }
}

TEST(BlocksTest, LaterBlocksMeetEarlierOnesAtTheirNewPlace) {
  // Two stacked blocks in the air. When the lower one moves first, the upper one
  // follows it down in the same frame; when the upper one moves first, it is
  // held by the lower one's old place and falls a frame behind.
  struct Case {
    int lower, upper;
    float upperDrop;
  };
  for (const Case& c : {Case{0, 1, 6}, Case{1, 0, 0}}) {
    FloorStage s(10, 20);
    Block& lower = s.AddBlock(c.lower, 100, 132);
    Block& upper = s.AddBlock(c.upper, 100, 100);
    UpdateBlocks(s.stage.get());
    EXPECT_FLOAT_EQ(lower.y, 138) << "lower block " << c.lower;
    EXPECT_FLOAT_EQ(upper.y, 100 + c.upperDrop) << "lower block " << c.lower;
  }
}

TEST(BlocksTest, AttackAreasLiveOneFrame) {
  FloorStage s(10, 10);
  AttackArea* fresh = SpawnAttackArea(s.stage.get(), kAttackBrush, 0, 0, 10, 10, 50);
  ASSERT_NE(fresh, nullptr);
  AttackArea& longer = s.stage->attacks[5];
  longer = {kAttackChain, 0, 0, 10, 10, 3, 100};
  UpdateBlocks(s.stage.get());
  EXPECT_EQ(fresh->active, 0);
  EXPECT_EQ(longer.active, kAttackChain);
  EXPECT_EQ(longer.life, 2);
}

struct SpawnCase {
  const char* name;
  std::vector<int> busy;
  int cursor;
  int expectedSlot;  // -1: dropped
};

TEST(AttackAreaTest, CursorSearchAndWrap) {
  std::vector<int> allBut3, all;
  for (int i = 0; i < kAttackCount; ++i) {
    all.push_back(i);
    if (i != 3) allBut3.push_back(i);
  }
  const SpawnCase cases[] = {
      {"empty pool", {}, 0, 0},
      {"free at the cursor", {2, 3}, 7, 7},
      {"busy slots move the cursor on", {7, 8}, 7, 9},
      {"wraps after the last slot", {18, 19}, 18, 0},
      {"finds the one free slot behind the cursor", allBut3, 10, 3},
      {"full pool drops the request", all, 5, -1},
      {"full pool from the last slot", all, 19, -1},
  };
  for (const SpawnCase& c : cases) {
    auto stage = std::make_unique<StageContext>();
    for (int i : c.busy) stage->attacks[i] = {kAttackBrush, 1, 2, 3, 4, 1, 9};
    stage->attackCursor = c.cursor;
    AttackArea* area = SpawnAttackArea(stage.get(), kAttackChain, 10, 20, 30, 40, 77);
    if (c.expectedSlot < 0) {
      EXPECT_EQ(area, nullptr) << c.name;
      for (const AttackArea& a : stage->attacks) EXPECT_EQ(a.damage, 9) << c.name;
      continue;
    }
    ASSERT_EQ(area, &stage->attacks[c.expectedSlot]) << c.name;
    EXPECT_EQ(stage->attackCursor, c.expectedSlot) << c.name;
    EXPECT_EQ(area->active, kAttackChain);
    EXPECT_EQ(area->life, 1);
    EXPECT_EQ(area->damage, 77);
    EXPECT_FLOAT_EQ(area->left, 10);
    EXPECT_FLOAT_EQ(area->top, 20);
    EXPECT_FLOAT_EQ(area->right, 30);
    EXPECT_FLOAT_EQ(area->bottom, 40);
  }
}

}  // namespace
