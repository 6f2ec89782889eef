// Every stage of the sample data set, loaded with the game's own stage loader:
// nothing is dropped, every type exists, the heroine starts on ground, and the
// goal and every secret can be reached by walking and jumping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "data_tables.h"
#include "platform/host.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

using datatest::DataDir;

struct StageId {
  int world, stage;
  bool gate;  // a clear gate the heroine must be able to reach
};

// Normal stages and the secret world's last room end at a gate; the keepers'
// arenas and the staff-roll scenes do not.
std::vector<StageId> AllStages() {
  std::vector<StageId> ids;
  for (int w = 1; w <= 7; ++w)
    for (int s = 1; s <= 4; ++s) ids.push_back({w, s, s < 4 || w == 3 || w == 7});
  ids.push_back({8, 1, false});
  ids.push_back({8, 11, true});
  for (int s = 5; s <= 9; ++s) ids.push_back({9, s, false});
  return ids;
}

std::string Name(const StageId& id, int difficulty) {
  return std::to_string(id.world) + "-" + std::to_string(id.stage) + (difficulty == 0 ? "e" : "");
}

// The stage file's sections as its count lines give them.
struct FileCounts {
  int objects = -1, secrets = -1, blocks = -1, checkpoints = -1;
  std::vector<std::vector<int>> objectRows;
};

bool CountSections(const StageId& id, int difficulty, FileCounts* c) {
  char path[kTextBufferSize];
  StageFilePath(path, id.world, id.stage, difficulty);
  std::string text;
  if (!datatest::ReadAll(DataDir() + "/" + path, &text)) return false;
  std::vector<std::string> lines = datatest::SplitLines(text);
  if (lines.size() < 2) return false;
  int height = 0, width = 0;
  if (std::sscanf(lines[1].c_str(), "%d %d", &width, &height) != 2) return false;
  size_t i = 2 + size_t(height);
  auto section = [&](int* count, std::vector<std::vector<int>>* rows) {
    if (i >= lines.size()) return false;
    *count = std::atoi(lines[i++].c_str());
    for (int k = 0; k < *count && i < lines.size(); ++k, ++i) {
      if (rows == nullptr) continue;
      std::vector<int> v;
      std::istringstream s(lines[i]);
      int n;
      while (s >> n) v.push_back(n);
      rows->push_back(v);
    }
    return true;
  };
  return section(&c->objects, &c->objectRows) && section(&c->secrets, nullptr) && section(&c->blocks, nullptr) &&
         section(&c->checkpoints, nullptr);
}

struct Loaded {
  std::unique_ptr<StageContext> stage = std::make_unique<StageContext>();
  ~Loaded() { delete[] stage->map.grid; }
  bool Load(const StageId& id, int difficulty) {
    stage->world = id.world;
    // The ending's stage 11 is read under its own number here; the game's
    // stage start turns it into stage 1 of world 8 before loading.
    stage->stage = id.stage;
    stage->settings.difficulty = difficulty;
    return LoadStageFile(stage.get(), false);
  }
};

// The heroine's reach over the tile grid. She is 12 pixels wide and 60 tall
// (two tiles), walks 3 pixels a frame and jumps 102 pixels (3 tiles); in low
// gravity the same jump lasts twice as long and carries her twice as far.
class Reach {
 public:
  Reach(const StageContext& s, const std::map<int, std::vector<int>>& kinds,
        const std::map<int, std::vector<int>>& objects, bool lowGravity)
      : map_(s.map), kinds_(kinds), low_(lowGravity), w_(s.map.width), h_(s.map.height) {
    blocked_.assign(size_t(w_) * h_, 0);
    for (int b = 0; b < s.blockCount; ++b) {
      const Block& block = s.blocks[b];
      int type = int(block.type - s.objectTypes);
      auto row = objects.find(type);
      if (row == objects.end() || row->second.size() < 5) continue;
      const std::vector<int>& box = row->second;
      for (int i = int(std::floor((block.y + box[2]) / 32)); i <= int(std::floor((block.y + box[4] - 1) / 32)); ++i)
        for (int j = int(std::floor((block.x + box[1]) / 32)); j <= int(std::floor((block.x + box[3] - 1) / 32)); ++j)
          if (i >= 0 && j >= 0 && i < h_ && j < w_) blocked_[size_t(i) * w_ + j] = 1;
    }
  }

  // The tile's side kinds (top, left, right, bottom); all 0 for an empty cell.
  std::vector<int> Sides(int j, int i) const {
    int t = map_.grid[size_t(i) * w_ + j];
    if (t == 0) return {0, 0, 0, 0};
    auto k = kinds_.find(t);
    if (k == kinds_.end() || k->second.size() < 5) return {1, 1, 1, 1};
    return {k->second[1], k->second[2], k->second[3], k->second[4]};
  }
  static bool Solid(int kind) { return kind > 0 && kind % 2 == 1; }

  // Her body can be in the cell (ledges and decorations let her through).
  bool Passable(int j, int i) const {
    if (j < 0 || j >= w_ || i >= h_) return false;
    if (i < 0) return true;
    if (blocked_[size_t(i) * w_ + j]) return false;
    std::vector<int> s = Sides(j, i);
    return !Solid(s[1]) && !Solid(s[2]) && !Solid(s[3]) && s[0] != 3;
  }
  // She can stand on the cell's top: solid, not harmful, room for her above.
  bool Standable(int j, int r) const {
    if (j < 0 || j >= w_ || r < 0 || r >= h_) return false;
    bool top = blocked_[size_t(r) * w_ + j] || (Solid(Sides(j, r)[0]) && Sides(j, r)[0] != 3);
    return top && Passable(j, r - 1) && Passable(j, r - 2);
  }

  // Cells (column, row of the surface she stands on) reachable from the start.
  std::set<std::pair<int, int>> From(int j0, int r0) const {
    std::set<std::pair<int, int>> seen;
    std::queue<std::pair<int, int>> todo;
    auto visit = [&](int j, int r) {
      if (seen.insert({j, r}).second) todo.push({j, r});
    };
    visit(j0, r0);
    while (!todo.empty()) {
      auto [j, r] = todo.front();
      todo.pop();
      for (int d = -1; d <= 1; d += 2) {
        if (Standable(j + d, r)) visit(j + d, r);
        // Walking off an edge: she falls down the next column.
        if (!Standable(j + d, r) && Passable(j + d, r - 1) && Passable(j + d, r - 2)) {
          for (int f = r; f < h_ && Passable(j + d, f); ++f)
            if (Standable(j + d, f + 1)) {
              visit(j + d, f + 1);
              break;
            }
        }
      }
      for (int r2 = std::max(0, r - 3); r2 < h_; ++r2) {
        int up = r - r2;
        int reach = MaxDx(up);
        for (int j2 = j - reach; j2 <= j + reach; ++j2)
          if ((j2 != j || r2 != r) && Standable(j2, r2) && Clear(j, r, j2, r2)) visit(j2, r2);
      }
    }
    return seen;
  }

  int MaxDx(int up) const {
    if (up >= 3) return low_ ? 3 : 2;
    if (up == 2) return low_ ? 5 : 3;
    if (up >= 0) return low_ ? 6 : 4;
    return (low_ ? 6 : 4) + (-up) / 2;
  }

  // The cells her body sweeps through on a jump from (j, r) to (j2, r2).
  bool Clear(int j, int r, int j2, int r2) const {
    int top = std::min(r, r2) - 5;
    for (int i = r - 5; i <= r - 1; ++i)
      if (!Passable(j, i)) return false;
    for (int c = std::min(j, j2) + 1; c < std::max(j, j2); ++c)
      for (int i = top; i <= std::min(r, r2) - 1; ++i)
        if (!Passable(c, i)) return false;
    for (int i = top; i <= r2 - 1; ++i)
      if (!Passable(j2, i)) return false;
    return true;
  }

 private:
  const StageMap& map_;
  const std::map<int, std::vector<int>>& kinds_;
  bool low_;
  int w_, h_;
  std::vector<char> blocked_;
};

// Floor tops the landing test cannot see. Moving down, she is pushed out onto
// a solid top whose upper neighbour has an open top (a decoration), but the
// contact query counts any tile above as covering it: standing there she has
// no ground under her, stays airborne and cannot jump again. A top counts
// wherever her body fits above it: the animals' moves take her further than
// the walk-and-jump reach above, so reach alone would let such a top through.
struct HiddenTop {
  int row, column;  // the floor tile
  int tile, above;  // its number and the number of the tile over it
};

std::vector<HiddenTop> HiddenTops(const StageContext& s, const Reach& reach) {
  std::vector<HiddenTop> found;
  const int w = s.map.width;
  for (int r = 1; r < s.map.height; ++r)
    for (int j = 0; j < w; ++j) {
      int above = s.map.grid[size_t(r - 1) * w + j];
      if (above == 0 || Reach::Solid(reach.Sides(j, r - 1)[0]) || !Reach::Solid(reach.Sides(j, r)[0])) continue;
      if (reach.Passable(j, r - 1) && reach.Passable(j, r - 2))
        found.push_back({r, j, s.map.grid[size_t(r) * w + j], above});
    }
  return found;
}

// A placed object whose enemy fires: the plain routine with a shot pattern
// and a period, or a routine that shoots by itself (the sweeper, the
// sprinklers, the rings and the mortars).
bool Shoots(const PlacedObject& o) {
  if (o.mode == 99 && o.param[0] >= 1 && o.param[0] <= 7) {
    const int p = o.param[0];
    return p == 1 || p == 2 || p == 3 || p == 6;
  }
  if (o.mode != 0 && o.mode != 1 && o.mode != 2 && o.mode != 99) return false;
  return o.shot[0] >= 1 && o.shot[0] <= 3 && o.shot[4] >= 1;
}

// Shooters that can fire at her from outside the screen. An enemy appears
// when its spot comes into view; only the first cull mode takes it away as
// soon as it is wholly off the screen, so with any other it keeps firing
// from beyond the edge once she has walked on or stepped back.
std::vector<int> ShootersBeyondTheScreen(const StageContext& s) {
  std::vector<int> found;
  for (int i = 0; i < s.placedObjectCount; ++i) {
    const PlacedObject& o = s.placedObjects[i];
    if (o.state != 0 && Shoots(o) && o.cullMode != 1) found.push_back(i);
  }
  return found;
}

class StageCheckTest : public testing::Test {
 protected:
  void SetUp() override { kit::SetDataDirectory(DataDir()); }
  std::map<int, std::vector<int>> enemies_ = datatest::ReadTable("enemy.txt");
  std::map<int, std::vector<int>> objects_ = datatest::ReadTable("object.txt");
  std::map<int, std::vector<int>> kinds_ = datatest::ReadTable("map.txt");
};

TEST_F(StageCheckTest, TablesHoldTheTypesEveryoneUses) {
  ASSERT_FALSE(enemies_.empty());
  // The companions (1 to 5), the secret item (9), and what the bosses spawn.
  for (int t : {1, 2, 3, 4, 5, 9, 19, 21, 22, 30, 33, 35, 38, 39, 40})
    EXPECT_TRUE(enemies_.count(t)) << "enemy type " << t;
  ASSERT_TRUE(enemies_.count(9));
  EXPECT_GT(enemies_[9][1], 0) << "secrets are picked up within twice this radius";
  for (auto& [t, row] : enemies_) {
    ASSERT_EQ(row.size(), 8u) << "enemy type " << t;
    EXPECT_TRUE(t >= 0 && t < kEnemyTypeCount) << t;
    EXPECT_LT(row[2], row[4]) << "box of enemy type " << t;
    EXPECT_LT(row[3], row[5]) << "box of enemy type " << t;
  }
  for (auto& [k, row] : kinds_) {
    ASSERT_EQ(row.size(), 5u) << "tile kind " << k;
    EXPECT_TRUE(k >= 1 && k <= 50) << k;
  }
  EXPECT_TRUE(objects_.count(3)) << "the golden crate of the block challenge";
}

TEST_F(StageCheckTest, EveryStageLoadsWholeAndPlayable) {
  std::set<int> modes, routines;
  for (const StageId& id : AllStages()) {
    for (int difficulty : {1, 0}) {
      SCOPED_TRACE(Name(id, difficulty));
      Loaded l;
      ASSERT_TRUE(l.Load(id, difficulty));
      const StageContext& s = *l.stage;
      FileCounts c;
      ASSERT_TRUE(CountSections(id, difficulty, &c));
      // Nothing ignored or rejected: the loader holds every line of every section.
      EXPECT_EQ(s.placedObjectCount, c.objects);
      EXPECT_EQ(s.secretCount, c.secrets);
      EXPECT_EQ(s.blockCount, c.blocks);
      EXPECT_EQ(s.checkpointCount, c.checkpoints);
      ASSERT_EQ(int(c.objectRows.size()), c.objects);
      EXPECT_GE(s.map.width, 20);
      EXPECT_GE(s.map.height, 15);
      for (int i = 0; i < s.placedObjectCount; ++i) {
        const PlacedObject& o = s.placedObjects[i];
        ASSERT_EQ(c.objectRows[i].size(), 21u) << "object " << i;
        EXPECT_EQ(o.type, c.objectRows[i][6]) << "object " << i;
        EXPECT_EQ(o.param[4], c.objectRows[i][12]) << "object " << i;
        EXPECT_TRUE(enemies_.count(o.type)) << "object " << i << " type " << o.type;
        EXPECT_TRUE(o.mode == 0 || o.mode == 1 || o.mode == 2 || o.mode == 99) << "object " << i;
        EXPECT_TRUE(o.x >= 0 && o.x <= 32 * s.map.width && o.y >= 0 && o.y <= 32 * s.map.height) << "object " << i;
        // Fans must step forward, and rectangle paths need a speed.
        if (o.shot[0] == 3) {
          EXPECT_GE(o.shot[6], 1) << "object " << i;
        }
        if (o.mode == 99 && o.param[0] == 4 && o.param[1] >= 7) {
          EXPECT_GT(o.param[4], 0) << "object " << i;
        }
        modes.insert(o.mode);
        if (o.mode == 99) routines.insert(o.param[0]);
      }
      for (int b = 0; b < s.blockCount; ++b) {
        int type = int(s.blocks[b].type - s.objectTypes);
        EXPECT_TRUE(objects_.count(type)) << "block " << b << " type " << type;
      }
      int w = s.map.width, h = s.map.height;
      for (int k = 0; k < w * h; ++k) {
        int t = s.map.grid[k];
        EXPECT_TRUE(t == 0 || kinds_.count(t)) << "tile " << t << " at " << k % w << "," << k / w;
      }
    }
  }
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 99}));
  for (int r = 1; r <= 7; ++r) EXPECT_TRUE(routines.count(r)) << "behaviour routine " << r << " is used by no stage";
}

TEST_F(StageCheckTest, GoalAndSecretsAreWithinReach) {
  const float pickUp = 2.0f * float(enemies_[9][1]);
  // The easy files are levels of their own and are checked as well.
  for (const StageId& id : AllStages())
    for (int difficulty : {1, 0}) {
      SCOPED_TRACE(Name(id, difficulty));
      Loaded l;
      ASSERT_TRUE(l.Load(id, difficulty));
      const StageContext& s = *l.stage;
      bool low = id.world == 3 || (id.world == 6 && id.stage == 1);
      Reach reach(s, kinds_, objects_, low);
      int sx = s.map.startTileX, feet = s.map.startTileY + 2;
      ASSERT_TRUE(reach.Standable(sx, feet)) << "the start tile does not stand on ground";
      std::set<std::pair<int, int>> cells = reach.From(sx, feet);
      if (id.gate) {
        int gx = s.map.goalTileX, gy = s.map.goalTileY;
        bool reached = false;
        for (auto [j, r] : cells) reached |= (j == gx + 1 || j == gx + 2) && r >= gy + 3 && r <= gy + 5;
        EXPECT_TRUE(reached) << "goal at tile " << gx << "," << gy << " cannot be reached";
      }
      // A secret is taken when her centre comes within the pick-up distance; from
      // a cell she can put her centre anywhere over it, up to a jump's height.
      for (int k = 0; k < s.secretCount; ++k) {
        const Secret& sec = s.secrets[k];
        bool got = false;
        for (auto [j, r] : cells) {
          float cx = std::clamp(sec.x, 32.0f * j, 32.0f * j + 32),
                cy = std::clamp(sec.y, 32.0f * r - 134, 32.0f * r - 32);
          got |= std::hypot(sec.x - cx, sec.y - cy) < pickUp;
        }
        EXPECT_TRUE(got) << "secret " << k << " at " << sec.x << "," << sec.y << " is out of reach";
      }
    }
}

TEST_F(StageCheckTest, EveryFloorShowsItsTop) {
  for (const StageId& id : AllStages())
    for (int difficulty : {1, 0}) {
      Loaded l;
      ASSERT_TRUE(l.Load(id, difficulty)) << Name(id, difficulty);
      const StageContext& s = *l.stage;
      Reach reach(s, kinds_, objects_, false);
      char path[kTextBufferSize];
      StageFilePath(path, id.world, id.stage, difficulty);
      // The map's rows follow the file's title and size lines.
      for (const HiddenTop& h : HiddenTops(s, reach))
        ADD_FAILURE() << path << " row " << h.row << " column " << h.column << " (line " << h.row + 3
                      << "): the top of tile " << h.tile << " is hidden under tile " << h.above
                      << ", so she cannot stand or jump there";
    }
}

TEST_F(StageCheckTest, HiddenTopsOnSmallMaps) {
  // Bottom rows of a 20 x 15 map, column 0 on the left: # grass (solid), u bush
  // (open), - ledge (solid top only), = brick, ^ spikes (solid, harmful).
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> hidden;  // row, column of each floor tile
  };
  const std::vector<Case> cases = {
      {"a bush over a floor tile", {"..........u.........", "####################"}, {{14, 10}}},
      {"a bush beside the floor, in a gap", {"....................", "##########u#########"}, {}},
      {"two bushes stacked over the floor",
       {"...u................", "...u................", "####################"},
       {{14, 3}}},
      {"a bush over spikes", {"......u.............", "#####^^^^###########"}, {{14, 6}}},
      {"a ledge over a floor tile", {"......-.............", "####################"}, {}},
      {"a bush sealed under a brick roof",
       {"====================", "......u.............", "####################"},
       {}},
      {"a bush on the ground fill, under the grass",
       {"....................", "####################", "####u###############"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l;
    StageContext& s = *l.stage;
    const int w = 20, h = 15;
    s.map.width = w;
    s.map.height = h;
    s.map.grid = new int[w * h]();
    const int first = h - int(c.rows.size());
    for (int i = 0; i < int(c.rows.size()); ++i)
      for (int j = 0; j < w; ++j) {
        const char ch = c.rows[size_t(i)][size_t(j)];
        s.map.grid[(first + i) * w + j] = ch == '#'   ? 2
                                          : ch == 'u' ? 33
                                          : ch == '-' ? 4
                                          : ch == '=' ? 1
                                          : ch == '^' ? 5
                                                      : 0;
      }
    Reach reach(s, kinds_, objects_, false);
    std::vector<std::pair<int, int>> got;
    for (const HiddenTop& t : HiddenTops(s, reach)) got.push_back({t.row, t.column});
    EXPECT_EQ(got, c.hidden);
  }
}

TEST_F(StageCheckTest, ReachFindsNoWayOverAWall) {
  // The checker itself: a wall four tiles high cannot be jumped, three can.
  for (int wall : {3, 4}) {
    Loaded l;
    StageContext& s = *l.stage;
    const int w = 20, h = 15;
    s.map.width = w;
    s.map.height = h;
    s.map.grid = new int[w * h]();
    for (int j = 0; j < w; ++j) s.map.grid[12 * w + j] = 1;
    for (int i = 12 - wall; i < 12; ++i) s.map.grid[i * w + 10] = 1;
    Reach reach(s, kinds_, objects_, false);
    auto cells = reach.From(2, 12);
    EXPECT_EQ(cells.count({15, 12}) > 0, wall == 3) << "wall of " << wall;
  }
}

TEST_F(StageCheckTest, ShootersOfTheFirstWorldsFireOnlyInView) {
  for (int w = 1; w <= 2; ++w)
    for (int st = 1; st <= 4; ++st)
      for (int difficulty : {1, 0}) {
        StageId id{w, st, false};
        Loaded l;
        ASSERT_TRUE(l.Load(id, difficulty)) << Name(id, difficulty);
        const StageContext& s = *l.stage;
        for (int i : ShootersBeyondTheScreen(s)) {
          const PlacedObject& o = s.placedObjects[i];
          ADD_FAILURE() << Name(id, difficulty) << " object " << i << " (type " << o.type << " at " << o.x << "," << o.y
                        << ", cull mode " << o.cullMode << ") can fire from outside the screen";
        }
      }
}

TEST_F(StageCheckTest, ShootersBeyondTheScreenOnSmallCases) {
  // Placed-object lines as a stage file holds them (21 columns: state cull hp
  // x y angle type mode p1..p5 shot0..shot6 spin).
  struct Case {
    const char* what;
    std::vector<int> row;
    bool flagged;
  };
  const std::vector<Case> cases = {
      {"a turret on a hill that never leaves",
       {1, 0, 200, 2832, 272, 0, 14, 99, 0, 0, 0, 0, 0, 2, 31, 250, 666, 100, 0, 0, 0},
       true},
      {"the same turret, gone once off screen",
       {1, 1, 200, 2832, 272, 0, 14, 99, 0, 0, 0, 0, 0, 2, 31, 250, 666, 100, 0, 0, 0},
       false},
      {"a flying shooter kept in the wide margin",
       {1, 2, 100, 900, 240, 0, 13, 1, 804, 240, 996, 240, 100, 2, 15, 200, 666, 120, 0, 0, 0},
       true},
      {"a walker that never shoots",
       {1, 2, 100, 900, 368, 0, 10, 2, 804, 0, 996, 0, 100, -1, 0, 0, 0, 0, 0, 0, 0},
       false},
      {"a shot pattern without a period never fires",
       {1, 0, 200, 900, 272, 0, 14, 99, 0, 0, 0, 0, 0, 2, 31, 250, 666, 0, 0, 0, 0},
       false},
      {"a mortar that stays", {1, 0, 300, 900, 240, 0, 20, 99, 6, 2, 120, 0, 500, -1, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a diamond path (its routine never shoots)",
       {1, 0, 100, 900, 240, 0, 25, 99, 4, 1, 0, 0, 0, 2, 15, 200, 666, 120, 0, 0, 0},
       false},
      {"a spent line", {0, 0, 200, 900, 272, 0, 14, 99, 0, 0, 0, 0, 0, 2, 31, 250, 666, 100, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l;
    StageContext& s = *l.stage;
    PlacedObject& o = s.placedObjects[0];
    const std::vector<int>& v = c.row;
    o.state = v[0];
    o.cullMode = v[1];
    o.hp = v[2];
    o.x = float(v[3]);
    o.y = float(v[4]);
    o.type = v[6];
    o.mode = v[7];
    for (int k = 0; k < 5; ++k) o.param[k] = v[8 + k];
    for (int k = 0; k < 7; ++k) o.shot[k] = v[13 + k];
    s.placedObjectCount = 1;
    EXPECT_EQ(ShootersBeyondTheScreen(s).size(), c.flagged ? 1u : 0u);
  }
}

TEST_F(StageCheckTest, WorldTablesMatchTheStages) {
  int found = 0;
  for (int w = 1; w <= 8; ++w) {
    SCOPED_TRACE("world " + std::to_string(w));
    std::vector<datatest::WorldRow> rows;
    ASSERT_TRUE(datatest::ReadWorld(w, &rows));
    ASSERT_EQ(rows.size(), w == 8 ? 1u : 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
      const datatest::WorldRow& r = rows[i];
      EXPECT_TRUE(r.x >= 64 && r.x <= 576 && r.y >= 32 && r.y <= 420) << "map point " << i;
      EXPECT_FALSE(r.x + 64 > 418 && r.y - 32 < 78) << "map point " << i << " under the info panel";
      EXPECT_TRUE(r.easy >= r.normal && r.normal >= r.hard && r.hard > 0) << "target times " << i;
      EXPECT_LE(r.secrets, 8);
      Loaded l;
      ASSERT_TRUE(l.Load(StageId{w, int(i) + 1, false}, 1));
      EXPECT_EQ(l.stage->secretCount, w == 8 ? 0 : r.secrets) << "stage " << i + 1;
      if (w <= 6) found += r.secrets;
    }
  }
  EXPECT_GE(found, 56) << "the secret world opens at 56 secrets found in worlds 1 to 6";
}

TEST_F(StageCheckTest, StageShapesTheirRulesNeed) {
  // World 3 stage 3: the golden crate and ground for it in the flower bed.
  {
    Loaded l;
    ASSERT_TRUE(l.Load(StageId{3, 3, true}, 1));
    const StageContext& s = *l.stage;
    bool crate = false;
    for (int b = 0; b < s.blockCount; ++b) crate |= s.blocks[b].type - s.objectTypes == 3;
    EXPECT_TRUE(crate);
    Reach reach(s, kinds_, objects_, true);
    int bed = 0;
    for (int j = 1024 / 32; j < 1184 / 32; ++j)
      for (int r = 0; r < s.map.height; ++r)
        if (reach.Standable(j, r) && 32 * r - 16 >= 800 && 32 * r - 16 <= 1040) ++bed;
    EXPECT_GE(bed, 3) << "a crate resting in the bed has its centre 16 pixels above the ground";
  }
  // World 6 stage 2: the tide rises from y 6656 and waits at 3712 for a
  // heroine restarting at checkpoint 0, which must be the lowest and above it.
  {
    Loaded l;
    ASSERT_TRUE(l.Load(StageId{6, 2, true}, 1));
    const StageContext& s = *l.stage;
    ASSERT_GE(s.checkpointCount, 1);
    EXPECT_EQ(s.map.width, 20);
    EXPECT_GT(32 * s.map.height, 6656);
    for (int k = 1; k < s.checkpointCount; ++k) EXPECT_LT(s.checkpoints[k].y, s.checkpoints[0].y);
    EXPECT_LT(s.checkpoints[0].y + 64, 3712 - 40) << "she would restart inside the tide";
    EXPECT_LT(32 * (s.map.startTileY + 2), 6656 - 40);
  }
}

}  // namespace
