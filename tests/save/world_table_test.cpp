/*
 * Tests the world tables. LoadWorld fills TheProgress().world and currentWorld from ProgressTest's
 * fixture data. ReadWorldTableFile parses one file into a WorldTable. LoadStageInfoTables fills
 * the per-slot secret counts. A file is a stage count line followed by one
 * "x,y,secrets,easy,normal,hard" line per stage. The parameterized cases start from a table with
 * every value at -7, so each case can tell which values a read replaced, and check that no stage
 * past the count is touched.
 */
#include <climits>
#include <string>
#include <vector>

#include "progress_fixture.h"
#include "save/temp_dir.h"

namespace {

struct StageRow {
  int x, y, secrets, easy, normal, hard;
};

// easy, normal and hard compare with targetTime[0], [1] and [2].
void ExpectStage(const WorldStage& s, const StageRow& r) {
  EXPECT_EQ(s.x, r.x);
  EXPECT_EQ(s.y, r.y);
  EXPECT_EQ(s.secretCount, r.secrets);
  EXPECT_EQ(s.targetTime[0], r.easy);
  EXPECT_EQ(s.targetTime[1], r.normal);
  EXPECT_EQ(s.targetTime[2], r.hard);
}

// A table whose every value is -7, to see which values a load replaced.
WorldTable MarkedTable() {
  WorldTable t;
  t.worldStageCount = -7;
  for (WorldStage& s : t.stages) s = {-7, -7, -7, {-7, -7, -7}};
  return t;
}

// For each i from first to first+count-1, Lines writes "i,i,1,i,i,i\r\n". For example, Lines(0, 2)
// is "0,0,1,0,0,0\r\n1,1,1,1,1,1\r\n".
std::string Lines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    const std::string n = std::to_string(i);
    text += n + "," + n + ",1," + n + "," + n + "," + n + "\r\n";
  }
  return text;
}

TEST_F(ProgressTest, LoadWorldReadsEveryStageLine) {
  LoadWorld(1);
  const ProgressTables& p = TheProgress();
  EXPECT_EQ(p.currentWorld, 1);
  ASSERT_EQ(p.world.worldStageCount, 4);
  ExpectStage(p.world.stages[0], {140, 330, 3, 81000, 63000, 56000});
  ExpectStage(p.world.stages[1], {260, 220, 2, 88000, 68000, 61000});
  ExpectStage(p.world.stages[3], {510, 200, 1, 117000, 90000, 81000});

  // Loading world 8 after world 1 replaces the count, 4 becomes 1, as well as the first stage.
  LoadWorld(8);
  EXPECT_EQ(p.currentWorld, 8);
  ASSERT_EQ(p.world.worldStageCount, 1);
  ExpectStage(p.world.stages[0], {320, 240, 0, 200000, 180000, 160000});
}

TEST_F(ProgressTest, MissingWorldFileKeepsTheTableButChangesTheWorld) {
  LoadWorld(1);
  // The world number still changes to 5, but world 1's four stages stay in place.
  LoadWorld(5);  // no world05.txt among the fixtures
  const ProgressTables& p = TheProgress();
  EXPECT_EQ(p.currentWorld, 5);
  EXPECT_EQ(p.world.worldStageCount, 4);
  ExpectStage(p.world.stages[0], {140, 330, 3, 81000, 63000, 56000});
}

struct WorldFileCase {
  const char* name;
  int world;
  std::string text;
  bool loaded;
  int count;                    // expected worldStageCount (-7: untouched)
  std::vector<StageRow> first;  // expected first stages
};

// PrintTo lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const WorldFileCase& c, std::ostream* os) { *os << c.name; }

class WorldFileTest : public ProgressTest, public ::testing::WithParamInterface<WorldFileCase> {};

TEST_P(WorldFileTest, ReadsOrRejects) {
  const WorldFileCase& c = GetParam();
  TempDir dir;
  dir.Write("world.txt", c.text);
  WorldTable table = MarkedTable();
  // The return value says whether the count line was accepted. A rejected file leaves even
  // worldStageCount at -7.
  EXPECT_EQ(ReadWorldTableFile(dir.File("world.txt").c_str(), c.world, &table), c.loaded);
  EXPECT_EQ(table.worldStageCount, c.count);
  for (std::size_t i = 0; i < c.first.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectStage(table.stages[i], c.first[i]);
  }
  // Stages past the count are never written.
  for (int i = c.count < 0 ? 0 : c.count; i < kWorldStageRoom; ++i) EXPECT_EQ(table.stages[i].x, -7) << i;
}

// A stage row with every value still at -7, used where a line was never read.
const StageRow kUntouched = {-7, -7, -7, -7, -7, -7};

// Traces of the cases: a count of 12 in world 8 keeps 10 stages, and world 2 keeps 4 of 6. A count
// of 3 with one line sets the count to 3 and leaves stages 2 and 3 unread. "7,8" sets x and y,
// gives 0 secrets and leaves the targets alone. Secrets are held to 0..8. In the overlong case,
// hard saturates to INT_MAX and the cut-off 9s become a second stage whose x is held to 2^20. Far
// points are held to ±1048576. The binary case checks only the count and that nothing past it is
// written.
INSTANTIATE_TEST_SUITE_P(
    Files, WorldFileTest,
    ::testing::Values(
        WorldFileCase{
            "LfLineEnds", 8, "2\n1,2,3,4,5,6\n7,8,1,10,11,12\n", true, 2, {{1, 2, 3, 4, 5, 6}, {7, 8, 1, 10, 11, 12}}},
        WorldFileCase{"MoreThanTenStagesKeepsTen", 8, "12\r\n" + Lines(0, 12), true, 10, {{0, 0, 1, 0, 0, 0}}},
        WorldFileCase{"WorldsOneToSevenKeepFour", 2, "6\r\n" + Lines(0, 6), true, 4, {{0, 0, 1, 0, 0, 0}}},
        WorldFileCase{"NegativeCountRejected", 1, "-3\r\n1,2,3,4,5,6\r\n", false, -7, {}},
        WorldFileCase{"ZeroCountRejected", 1, "0\r\n", false, -7, {}},
        WorldFileCase{"NoCountRejected", 1, "abc\r\n1,2,3,4,5,6\r\n", false, -7, {}},
        WorldFileCase{"EmptyFileRejected", 1, "", false, -7, {}},
        WorldFileCase{"TruncatedKeepsMissingLines",
                      1,
                      "3\r\n1,2,3,4,5,6\r\n",
                      true,
                      3,
                      {{1, 2, 3, 4, 5, 6}, kUntouched, kUntouched}},
        WorldFileCase{"ShortLineKeepsTheRest", 1, "1\r\n7,8\r\n", true, 1, {{7, 8, 0, -7, -7, -7}}},
        WorldFileCase{"SecretCountsClamped",
                      1,
                      "2\r\n1,2,99,4,5,6\r\n1,2,-4,4,5,6\r\n",
                      true,
                      2,
                      {{1, 2, 8, 4, 5, 6}, {1, 2, 0, 4, 5, 6}}},
        WorldFileCase{"OverlongLineGoesOnAsTheNext",
                      1,
                      "2\r\n1,2,3,4,5,6" + std::string(300, '9') + "\r\n9,9,1,9,9,9\r\n",
                      true,
                      2,
                      {{1, 2, 3, 4, 5, INT_MAX}, {1 << 20, -7, 0, -7, -7, -7}}},
        // Map points far off the map are held within 2^20 pixels of it, so
        // the offsets the map draws them with stay in the int range.
        WorldFileCase{
            "FarPointsHeldNearTheMap",
            8,
            "3\r\n-2147483648,2147483647,1,4,5,6\r\n1048576,-1048577,0,1,2,3\r\n-1048576,1048577,0,1,2,3\r\n",
            true,
            3,
            {{-(1 << 20), 1 << 20, 1, 4, 5, 6}, {1 << 20, -(1 << 20), 0, 1, 2, 3}, {-(1 << 20), 1 << 20, 0, 1, 2, 3}}},
        WorldFileCase{"BinaryGarbage",
                      8,
                      std::string("7\r\n\x81\xff\0\x82\x40,,,\xfc\r\n", 14) + std::string(2000, '\x83'),
                      true,
                      7,
                      {}}),
    [](const ::testing::TestParamInfo<WorldFileCase>& info) { return std::string(info.param.name); });

// Slots 0 to 7 take the secret counts of world01.txt and world02.txt in stage order, and every
// later slot stays 0.
TEST_F(ProgressTest, StageInfoTablesTakeTheSecretCountsOfEachWorld) {
  LoadWorld(8);
  LoadStageInfoTables();
  const ProgressTables& p = TheProgress();
  const int expected[8] = {3, 2, 0, 1, 8, 5, 4, 6};  // world01.txt, world02.txt
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(p.slotSecretCount[slot], expected[slot]) << slot;
  for (int slot = 8; slot < kStoredSlotCount; ++slot) EXPECT_EQ(p.slotSecretCount[slot], 0) << slot;
  // The world map's table is not touched.
  EXPECT_EQ(p.currentWorld, 8);
  // LoadStageInfoTables reads the other worlds' files without replacing the world 8 table that
  // LoadWorld put in place.
  EXPECT_EQ(p.world.worldStageCount, 1);
  EXPECT_EQ(p.world.stages[0].x, 320);
  // The names are read too.
  EXPECT_EQ(p.achievements[0].count, 3);
}

}  // namespace
