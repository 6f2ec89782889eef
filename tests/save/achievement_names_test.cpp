/*
 * Checks how achievement names are loaded into the shared progress tables, where each slot keeps a
 * count and two arrays: names as stored on disk and the same names in UTF-8. ProgressTest points
 * the data directory at the fixtures and zeroes the tables first, so LoadAchievementNames reads
 * the fixture file, and a later failed load must leave the loaded names in place. The
 * parameterized cases give ReadAchievementNamesFile small texts, each a count line followed by
 * name lines. They check that slots 0 and 1 stay aligned and that slot 2, set beforehand, is left
 * alone.
 */
#include <cstdio>
#include <string>

#include "progress_fixture.h"
#include "save/temp_dir.h"

namespace {

// "ダメージをうけずにクリア" in Shift-JIS and in UTF-8.
const char kFirstNameSjis[] =
    "\x83\x5f\x83\x81\x81\x5b\x83\x57\x82\xf0\x82\xa4\x82\xaf\x82\xb8\x82\xc9\x83\x4e\x83\x8a\x83\x41";
// Compared against namesUtf8, while the Shift-JIS bytes above are compared against names, so one
// fixture name checks both arrays.
const char kFirstNameUtf8[] = "ダメージをうけずにクリア";

TEST_F(ProgressTest, AchievementNamesOfEverySlot) {
  LoadAchievementNames();
  const ProgressTables& p = TheProgress();
  EXPECT_EQ(p.achievements[0].count, 3);
  EXPECT_STREQ(p.achievements[0].names[0], kFirstNameSjis);
  EXPECT_STREQ(p.achievements[0].namesUtf8[0], kFirstNameUtf8);
  // Half-width katakana are single bytes on disk and three bytes of UTF-8.
  EXPECT_STREQ(p.achievements[0].namesUtf8[2], "ｺﾏﾝﾄﾞゲージを10までためる");
  // Slot 1 holds no names while slots 2, 3 and 28 do, so an empty block must not shift the names
  // of the slots after it.
  EXPECT_EQ(p.achievements[1].count, 0);
  EXPECT_EQ(p.achievements[2].count, 5);
  EXPECT_STREQ(p.achievements[2].names[4], "name2-4");
  EXPECT_STREQ(p.achievements[3].names[0], "slot3");
  EXPECT_EQ(p.achievements[28].count, 1);
  EXPECT_STREQ(p.achievements[28].namesUtf8[0], "slot28");
}

TEST_F(ProgressTest, MissingAchievementFileKeepsTheNames) {
  LoadAchievementNames();
  // The second load fails because this directory does not exist, and the names from the first load
  // must survive it.
  kit::SetDataDirectory("/nonexistent/tovela-progress");
  LoadAchievementNames();
  EXPECT_EQ(TheProgress().achievements[0].count, 3);
  EXPECT_STREQ(TheProgress().achievements[0].namesUtf8[0], kFirstNameUtf8);
}

// Slots 0 and 1 of a file; every later slot must keep its previous names.
struct NamesCase {
  const char* name;
  std::string text;
  int count0;
  const char* names0[5];
  int count1;
  const char* name1;  // first name of slot 1
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class AchievementNamesFileTest : public ProgressTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(AchievementNamesFileTest, KeepsBlocksInStep) {
  const NamesCase& c = GetParam();
  TempDir dir;
  dir.Write("names.txt", c.text);
  AchievementTable* tables = TheProgress().achievements;
  tables[2].count = 4;  // a slot the file does not reach
  std::snprintf(tables[2].names[0], kAchievementNameBytes, "kept");
  // Every case expects a true return, the truncated and count-less files included.
  ASSERT_TRUE(ReadAchievementNamesFile(dir.File("names.txt").c_str(), tables));
  EXPECT_EQ(tables[0].count, c.count0);
  for (int k = 0; k < kAchievementNameRoom; ++k) {
    EXPECT_STREQ(tables[0].names[k], c.names0[k] != nullptr ? c.names0[k] : "") << k;
  }
  EXPECT_EQ(tables[1].count, c.count1);
  EXPECT_STREQ(tables[1].names[0], c.name1);
  EXPECT_EQ(tables[2].count, 4);
  EXPECT_STREQ(tables[2].names[0], "kept");
}

// In SevenNamesKeepFive the count 7 is more than five names fit: a to e are kept, f and g are read
// and dropped, and the line "1" then begins slot 1. TruncatedBlock keeps its count of 3 with only
// "a" stored, and NoCount leaves both slots empty.
INSTANTIATE_TEST_SUITE_P(
    Files, AchievementNamesFileTest,
    ::testing::Values(NamesCase{"SevenNamesKeepFive",
                                "7\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n1\r\nnext\r\n",
                                5,
                                {"a", "b", "c", "d", "e"},
                                1,
                                "next"},
                      NamesCase{"NegativeCountIsNone", "-2\r\n1\r\nnext\r\n", 0, {}, 1, "next"},
                      // The count is read like scanf's "%d\n", which also skips blank lines after it.
                      NamesCase{
                          "BlankLineAfterCountSkipped", "2\r\n\r\nb\r\nc\r\n1\r\nnext\r\n", 2, {"b", "c"}, 1, "next"},
                      NamesCase{"TruncatedBlock", "3\r\na\r\n", 3, {"a"}, 0, ""},
                      NamesCase{"NoCount", "x\r\na\r\n", 0, {}, 0, ""}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// A 300-byte line gives 255 bytes and then 45 bytes as a second name. The count of 2 uses up both
// pieces, so slot 1 still begins at the line "1".
TEST_F(ProgressTest, OverlongNameIsCutAt255Bytes) {
  TempDir dir;
  dir.Write("names.txt", "2\r\n" + std::string(300, 'n') + "\r\n1\r\nnext\r\n");
  AchievementTable* tables = TheProgress().achievements;
  ASSERT_TRUE(ReadAchievementNamesFile(dir.File("names.txt").c_str(), tables));
  EXPECT_EQ(std::string(tables[0].names[0]), std::string(255, 'n'));
  // The rest of the line comes as the next name line.
  EXPECT_EQ(std::string(tables[0].names[1]), std::string(45, 'n'));
  EXPECT_EQ(tables[1].count, 1);
  EXPECT_STREQ(tables[1].names[0], "next");
}

}  // namespace
