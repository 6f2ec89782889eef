// The beginner's probes on small maps: what counts as a wall to jump at and
// as a pit to jump over, a tile or two in front of her.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "policy.h"
#include "stage/stage_context.h"

namespace {

// Rows of a 20 x 15 map from the top: # solid ground, - a ledge (solid top
// only), ^ spikes (harmful on every side), . empty. She stands with her feet
// on row 12 at the given x.
struct Map {
  std::unique_ptr<StageContext> stage = std::make_unique<StageContext>();
  std::vector<int> grid;
  explicit Map(const std::vector<std::string>& bottomRows) {
    StageMap& m = stage->map;
    m.width = 20;
    m.height = 15;
    grid.assign(20 * 15, 0);
    const int first = 15 - int(bottomRows.size());
    for (int i = 0; i < int(bottomRows.size()); ++i)
      for (int j = 0; j < 20; ++j) {
        const char ch = bottomRows[size_t(i)][size_t(j)];
        grid[size_t(first + i) * 20 + size_t(j)] = ch == '#' ? 1 : ch == '-' ? 2 : ch == '^' ? 3 : 0;
      }
    m.grid = grid.data();
    m.tileKinds[0] = {0, 1, 1, 1, 1};
    m.tileKinds[1] = {0, 1, 0, 0, 0};
    m.tileKinds[2] = {0, 3, 3, 3, 3};
  }
};

TEST(BeginnerPolicy, WallsAndPitsJustAhead) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // rows 10 to 14 (ground fills what is not given)
    float x;                        // her centre; her feet stand on row 12's top
    bool wall, pit;
  };
  // Column 10 starts at x 320. She looks 8 pixels past her right edge (x + 6)
  // for a wall and 6 for a pit.
  const std::string kE = "....................", kG = "####################", kPit = "##########..........";
  const std::vector<Case> cases = {
      {"open ground", {kE, kE, kG}, 308, false, false},
      {"a step in front of her", {kE, "..........#.........", kG}, 308, true, false},
      {"the same step further off", {kE, "..........#.........", kG}, 290, false, false},
      {"a wall at her head's height", {"..........#.........", kE, kG}, 308, true, false},
      {"a ledge is no wall", {kE, "..........-.........", kG}, 308, false, false},
      {"the edge of a pit", {kE, kE, kPit, kPit, kPit}, 310, false, true},
      {"the same pit further off", {kE, kE, kPit, kPit, kPit}, 300, false, false},
      {"a step down of two tiles", {kE, kE, kPit, kPit, kG}, 310, false, false},
      {"spikes in the ground", {kE, kE, "##########^^^#######"}, 310, false, true},
      {"the map's right edge is no pit", {kE, kE, kG}, 630, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = c.rows;
    while (rows.size() < 5) rows.push_back(kG);
    Map map(rows);
    const float y = 12 * 32 - 32;  // feet on the top of row 12
    EXPECT_EQ(WallAhead(*map.stage, c.x, y), c.wall);
    EXPECT_EQ(PitAhead(*map.stage, c.x, y), c.pit);
  }
}

}  // namespace
