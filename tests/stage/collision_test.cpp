// Swept side tests, the tile pass, and moving and querying against blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

// The test box: 16 x 32 around its position.
constexpr float kL = -8, kT = -16, kR = 8, kB = 16;

enum class Side { Top, Left, Right, Bottom };

struct CrossCase {
  const char* name;
  Side side;
  Vec2 p, v;
  Rect r;
  bool expected;
};

bool Cross(const CrossCase& c) {
  switch (c.side) {
    case Side::Top: return CrossesTop(c.p, c.v, kL, kR, kB, c.r);
    case Side::Left: return CrossesLeft(c.p, c.v, kL, kT, kR, kB, c.r);
    case Side::Right: return CrossesRight(c.p, c.v, kL, kT, kR, kB, c.r);
    case Side::Bottom: return CrossesBottom(c.p, c.v, kL, kT, kR, kB, c.r);
  }
  return false;
}

constexpr Rect kFloor{0, 100, 32, 132};  // a tile whose top is at y = 100
constexpr Rect kWall{100, 0, 132, 32};   // a tile whose left side is at x = 100

TEST(CrossesTest, SideCases) {
  const CrossCase cases[] = {
      // Coming down onto a top side (box bottom at p.y + 16).
      {"lands exactly on the side", Side::Top, {16, 80}, {0, 4}, kFloor, true},
      {"stops short of the side", Side::Top, {16, 80}, {0, 3}, kFloor, false},
      {"resting without moving", Side::Top, {16, 84}, {0, 0}, kFloor, false},
      {"sliding along the side", Side::Top, {16, 84}, {3, 0}, kFloor, false},
      {"resting and pressed down", Side::Top, {16, 84}, {0, 0.5f}, kFloor, true},
      {"moving up from the side", Side::Top, {16, 84}, {0, -4}, kFloor, false},
      {"fast fall caught by the half line", Side::Top, {16, 80}, {0, 40}, kFloor, true},
      {"inner lines need the old box across", Side::Top, {-20, 80}, {20, 40}, kFloor, false},
      {"edge to edge is no overlap", Side::Top, {-8, 80}, {0, 4}, kFloor, false},
      {"overlap judged at the crossing", Side::Top, {-10, 80}, {12, 8}, kFloor, true},
      {"clear at the crossing, over it after", Side::Top, {-12, 80}, {8, 8}, kFloor, false},
      {"falling past the far side", Side::Top, {16, 80}, {0, 80}, kFloor, false},
      // Moving right into a left side (box right at p.x + 8).
      {"runs exactly into the left side", Side::Left, {88, 16}, {4, 0}, kWall, true},
      {"no horizontal step", Side::Left, {92, 16}, {0, 4}, kWall, false},
      {"moving away to the left", Side::Left, {92, 16}, {-4, 0}, kWall, false},
      {"passes above the wall", Side::Left, {88, -16}, {4, 0}, kWall, false},
      // Moving left into a right side (box left at p.x - 8).
      {"runs exactly into the right side", Side::Right, {144, 16}, {-4, 0}, kWall, true},
      {"stops short of the right side", Side::Right, {144, 16}, {-3, 0}, kWall, false},
      {"moving away to the right", Side::Right, {140, 16}, {4, 0}, kWall, false},
      // Moving up into a bottom side (box top at p.y - 16).
      {"bumps exactly into the bottom side", Side::Bottom, {16, 150}, {0, -2}, kFloor, true},
      {"stops short of the bottom side", Side::Bottom, {16, 150}, {0, -1}, kFloor, false},
      {"no vertical step below the side", Side::Bottom, {16, 148}, {4, 0}, kFloor, false},
  };
  for (const CrossCase& c : cases) EXPECT_EQ(Cross(c), c.expected) << c.name;
}

// Tile kinds of the test maps, by the character that draws them.
struct KindChar {
  char c;
  TileKind kind;  // image, top, left, right, bottom
};
constexpr KindChar kKinds[] = {
    {'#', {0, 1, 1, 1, 1}},  // solid
    {'H', {0, 3, 3, 3, 3}},  // harmful
    {'I', {0, 5, 1, 1, 1}},  // ice floor
    {'p', {0, 1, 0, 0, 0}},  // platform: only its top is solid
    {'d', {0, 0, 0, 0, 0}},  // decoration: no solid side
    {'e', {0, 2, 4, 2, 4}},  // even kinds behave as open
};

// A map drawn as text rows, one character per tile ('.' empty).
struct TestMap {
  std::vector<int> cells;
  StageMap map{};

  explicit TestMap(const std::vector<std::string>& rows) {
    map.height = static_cast<int>(rows.size());
    map.width = static_cast<int>(rows[0].size());
    for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) map.tileKinds[k] = kKinds[k].kind;
    for (const std::string& row : rows) {
      for (char c : row) {
        int number = 0;
        for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
          if (kKinds[k].c == c) number = k + 1;
        }
        cells.push_back(number);
      }
    }
    map.grid = cells.data();
  }
};

struct TileCase {
  const char* name;
  std::vector<std::string> rows;
  Vec2 p, v;
  Vec2 resolved;
  int bits;
};

TEST(TilesTest, ResolveAndQuery) {
  const std::vector<std::string> floor = {".....", ".....", ".....", "#####", "....."};
  const std::vector<std::string> wall = {".....", ".....", "...#.", ".....", "....."};
  const std::vector<std::string> ceiling = {".....", ".....", "..#..", ".....", "....."};
  const TileCase cases[] = {
      {"lands on a floor", floor, {80, 70}, {0, 12}, {80, 80}, kContactTop},
      {"lands exactly on a floor", floor, {80, 70}, {0, 10}, {80, 80}, kContactTop},
      {"resting on a floor, not moving", floor, {80, 80}, {0, 0}, {80, 80}, 0},
      {"sliding along a floor", floor, {80, 80}, {3, 0}, {83, 80}, 0},
      {"pressed onto a floor", floor, {80, 80}, {0, 0.5f}, {80, 80}, kContactTop},
      {"diagonal onto a floor", floor, {80, 70}, {5, 12}, {85, 80}, kContactTop},
      {"harmful floor",
       {".....", ".....", ".....", "HHHHH", "....."},
       {80, 70},
       {0, 12},
       {80, 80},
       kContactTop | kContactTopHarmful},
      {"ice floor",
       {".....", ".....", ".....", "IIIII", "....."},
       {80, 70},
       {0, 12},
       {80, 80},
       kContactTop | kContactTopIce},
      {"even kinds are open", {".....", ".....", ".....", "eeeee", "....."}, {80, 70}, {0, 12}, {80, 82}, 0},
      {"a floor on the top row is never landed on", {"#####", "....."}, {80, -20}, {0, 8}, {80, -12}, 0},
      {"runs into a wall", wall, {86, 80}, {4, 0}, {88, 80}, kContactLeft},
      {"runs into a wall's right side", wall, {138, 80}, {-4, 0}, {136, 80}, kContactRight},
      {"harmful wall",
       {".....", ".....", "...H.", ".....", "....."},
       {86, 80},
       {4, 0},
       {88, 80},
       kContactLeft | kContactLeftHarmful},
      {"harmful wall's right side",
       {".....", ".....", "...H.", ".....", "....."},
       {138, 80},
       {-4, 0},
       {136, 80},
       kContactRight | kContactRightHarmful},
      {"bumps a ceiling", ceiling, {80, 114}, {0, -4}, {80, 112}, kContactBottom},
      {"harmful ceiling",
       {".....", ".....", "..H..", ".....", "....."},
       {80, 114},
       {0, -4},
       {80, 112},
       kContactBottom | kContactBottomHarmful},
      // A top covered by a tile above: resolving ignores it only under a solid top,
      // querying under any tile.
      {"floor under a platform is hidden",
       {".....", ".....", "..p..", "..#..", "....."},
       {80, 78},
       {0, 4},
       {80, 82},
       0},
      {"floor under a decoration resolves, not queried",
       {".....", ".....", "..d..", "..#..", "....."},
       {80, 78},
       {0, 4},
       {80, 80},
       0},
      {"wall beside a platform resolves, not queried",
       {".....", ".....", "..p#.", ".....", "....."},
       {86, 80},
       {4, 0},
       {88, 80},
       0},
  };
  for (const TileCase& c : cases) {
    TestMap m(c.rows);
    const Vec2 r = ResolveTiles(&m.map, c.p, c.v, kL, kT, kR, kB);
    EXPECT_FLOAT_EQ(r.x, c.resolved.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.resolved.y) << c.name;
    EXPECT_EQ(QueryTiles(&m.map, c.p, c.v, kL, kT, kR, kB), c.bits) << c.name;
  }
}

TEST(TilesTest, LaterHitOverwritesEarlier) {
  // Falling into a corner: the floor and the wall both push; each from the unchanged step.
  TestMap m({".....", ".....", "...#.", "#####", "....."});
  const Vec2 r = ResolveTiles(&m.map, {86, 74}, {4, 8}, kL, kT, kR, kB);
  EXPECT_FLOAT_EQ(r.x, 88);
  EXPECT_FLOAT_EQ(r.y, 80);
  EXPECT_EQ(QueryTiles(&m.map, {86, 74}, {4, 8}, kL, kT, kR, kB), kContactTop | kContactLeft);
}

TEST(TilesTest, BadTilesAndPositionsAreHarmless) {
  // Tile numbers without a kind count as empty.
  std::vector<int> cells = {0, 0, 0, 0, 0, 0, 51, -3, 1000000, -1000000, 0, 0};
  StageMap map{};
  map.width = 4;
  map.height = 3;
  map.grid = cells.data();
  EXPECT_EQ(QueryTiles(&map, {40, 40}, {0, 20}, kL, kT, kR, kB), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Vec2 farOff[] = {{1e30f, -1e30f}, {-5000, -5000}, {nan, 40}, {40, inf}, {-inf, nan}};
  for (const Vec2& p : farOff) {
    EXPECT_EQ(QueryTiles(&map, p, {3, 3}, kL, kT, kR, kB), 0);
    ResolveTiles(&map, p, {3, 3}, kL, kT, kR, kB);
  }
  StageMap empty{};  // no stage loaded
  const Vec2 r = ResolveTiles(&empty, {10, 10}, {1, 2}, kL, kT, kR, kB);
  EXPECT_FLOAT_EQ(r.x, 11);
  EXPECT_FLOAT_EQ(r.y, 12);
}

// A stage record with the test map and block type 0 as a 32 x 32 box.
struct BlockStage {
  std::unique_ptr<StageContext> stage = std::make_unique<StageContext>();
  TestMap tiles;

  explicit BlockStage(const std::vector<std::string>& rows) : tiles(rows) {
    stage->map = tiles.map;
    stage->objectTypes[0] = {0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};
  }
  Block& AddBlock(int index, float x, float y) {
    Block& b = stage->blocks[index];
    b = {x, y, 1, &stage->objectTypes[0], 0, 0};
    return b;
  }
};

TEST(BlockContactTest, MoveBoxStopsOnBlockThenTiles) {
  BlockStage s({"......", "......", "......", "......", "######"});
  s.AddBlock(3, 80, 100);  // top at 84
  // Falling onto the block: stopped by it, with the remaining step kept.
  const Vec2 r = MoveBox(s.stage.get(), {80, 60}, {0, 12}, kL, kT, kR, kB);
  EXPECT_FLOAT_EQ(r.y, 68);
  EXPECT_FLOAT_EQ(s.stage->moveResult[1], 68);
  EXPECT_FLOAT_EQ(s.stage->moveDelta[1], 8);
  // Beside the block the tiles still stop her.
  const Vec2 r2 = MoveBox(s.stage.get(), {150, 100}, {0, 12}, kL, kT, kR, kB);
  EXPECT_FLOAT_EQ(r2.y, 112);
  EXPECT_FLOAT_EQ(s.stage->moveDelta[1], 12);
  // An inactive block is passed through.
  s.stage->blocks[3].active = 0;
  EXPECT_FLOAT_EQ(MoveBox(s.stage.get(), {80, 60}, {0, 12}, kL, kT, kR, kB).y, 72);
}

TEST(BlockContactTest, QueryContactsNamesLastBlockTouched) {
  BlockStage s({"......", "......", "......", "......", "######"});
  s.AddBlock(2, 72, 100);  // both under the box's feet
  s.AddBlock(5, 100, 100);
  const int bits = QueryContacts(s.stage.get(), {86, 60}, {0, 12}, kL, kT, kR, kB);
  EXPECT_EQ(bits & 0xff, kContactTop);
  EXPECT_EQ((bits & kContactBlockMask) >> kContactBlockShift, 6);
  EXPECT_EQ(FindBlockHit(s.stage.get(), {86, 60}, {0, 12}, kL, kT, kR, kB), 2);
  // Landing on the tiles too: tile bits are ORed in, block index unchanged.
  const int floorBits = QueryContacts(s.stage.get(), {160, 100}, {0, 12}, kL, kT, kR, kB);
  EXPECT_EQ(floorBits, kContactTop);
  EXPECT_EQ(FindBlockHit(s.stage.get(), {160, 100}, {0, 12}, kL, kT, kR, kB), -1);
  // Running into a block's side.
  EXPECT_EQ(QueryContacts(s.stage.get(), {46, 100}, {4, 0}, kL, kT, kR, kB), kContactLeft | (3 << 8));
}

struct CameraCase {
  const char* name;
  int width, height;
  Vec2 camera, player, expected;
};

TEST(CameraTest, FollowsWithinBandAndStopsAtEdges) {
  const CameraCase cases[] = {
      {"map exactly one screen wide", 20, 15, {0, 0}, {600, 450}, {0, 0}},
      {"follows right and down", 100, 50, {0, 0}, {400, 300}, {60, 40}},
      {"inside the band nothing moves", 100, 50, {100, 100}, {420, 350}, {100, 100}},
      {"stops at the right and bottom edges", 100, 50, {2500, 1100}, {3150, 1590}, {2560, 1120}},
      {"follows left and up", 100, 50, {500, 500}, {700, 600}, {400, 380}},
      {"stops at the left and top edges", 100, 50, {50, 50}, {100, 100}, {0, 0}},
  };
  for (const CameraCase& c : cases) {
    StageMap map{};
    map.width = c.width;
    map.height = c.height;
    map.cameraX = c.camera.x;
    map.cameraY = c.camera.y;
    UpdateCamera(&map, c.player.x, c.player.y);
    EXPECT_FLOAT_EQ(map.cameraX, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(map.cameraY, c.expected.y) << c.name;
  }
}

}  // namespace
