/*
 * Tests the nine-line decimal config.cfg that LoadSettings reads and SaveSettings writes in the
 * directory given to SetWorkDirectory. The fixture points that directory at a fresh TempDir in
 * SetUp and clears it in TearDown. Each load goes into a Settings whose ten ints were first set to
 * -77, so any field the load leaves alone still shows the marker. The cases cover line ends, short
 * and long files, text that is not a number, saturation, difficulty outside 0..2, a 255-character
 * cutoff per line, and round trips through a save.
 */
#include "save/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "save/temp_dir.h"
#include "save/work_dir.h"

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkDirectory(dir.path().c_str()); }
  void TearDown() override { SetWorkDirectory(nullptr); }

  Settings Load() {
    Settings s;
    // The cast treats Settings as exactly ten ints, the layout CopiesAllTenInts checks with
    // memcmp. After LoadSettings, any field still at -77 was not written.
    for (int& v : reinterpret_cast<int(&)[10]>(s)) v = -77;  // shows which fields were written
    LoadSettings(&s);
    return s;
  }

  TempDir dir;
};

// The fields are listed in file-line order. reserved has no line of its own, and the failure
// message gives the 1-based line number.
void ExpectFields(const Settings& s, const int (&expected)[9]) {
  const int got[9] = {s.keyCode[0], s.keyCode[1], s.keyCode[2],   s.keyCode[3], s.seVolume,
                      s.bgmVolume,  s.difficulty, s.replayEvents, s.playMode};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndLeavesReservedAlone) {
  Settings s = Load();
  // With no config.cfg, LoadSettings gives key codes 30 to 33, 8 for both volumes, difficulty 1
  // and 0 for the rest.
  ExpectFields(s, {30, 31, 32, 33, 8, 8, 1, 0, 0});
  EXPECT_EQ(s.reserved, -77);
}

struct FileCase {
  const char* name;
  std::string text;
  int expected[9];
};

TEST_F(SettingsFile, LinesAreReadAsDecimalsWithoutRangeChecks) {
  // Each text is one config.cfg, followed by the nine fields expected from it. In the mixed case,
  // \r, \n and \r\n each end one line. So \r\r gives an empty line read as 0, the seventh line's 7
  // is a difficulty read as 1, and the tenth line's 1 is ignored. In the garbage case, leading
  // blanks are skipped, "1.9" keeps 1, and "0x10" gives 0. In the last case, the 7 is the 256th
  // character of line one, so that line reads 0.
  const FileCase cases[] = {
      {"plain", "17\n18\n19\n20\n0\n10\n2\n1\n1\n", {17, 18, 19, 20, 0, 10, 2, 1, 1}},
      {"crlf and no final newline", "30\r\n31\r\n32\r\n33\r\n5\r\n6\r\n0\r\n0\r\n1", {30, 31, 32, 33, 5, 6, 0, 0, 1}},
      {"lone CR line ends", "30\r31\r32\r33\r5\r6\r0\r1\r1\r", {30, 31, 32, 33, 5, 6, 0, 1, 1}},
      {"mixed line ends", "1\r2\n3\r\n4\r\r6\n7\r2\r\n0\r1", {1, 2, 3, 4, 0, 6, 1, 2, 0}},
      {"fewer lines give 0", "44\n45\n46\n", {44, 45, 46, 0, 0, 0, 0, 0, 0}},
      {"empty file", "", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"garbage gives 0, leading number kept",
       "abc\n  12x\n-7\n+5\n\n\t9\n1.9\n0x10\n--3\n",
       {0, 12, -7, 5, 0, 9, 1, 0, 0}},
      {"out-of-range values kept", "300\n-1\n0\n999\n99\n-5\n1\n7\n-3\n", {300, -1, 0, 999, 99, -5, 1, 7, -3}},
      {"huge numbers saturate",
       "99999999999\n-99999999999\n2147483647\n-2147483648\n2147483648\n0\n0\n0\n0\n",
       {INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 0, 0, 0}},
      {"difficulty above 2 plays as normal", "1\n1\n1\n1\n1\n1\n9\n1\n1\n", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"negative difficulty plays as normal", "1\n1\n1\n1\n1\n1\n-4\n1\n1\n", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"extra lines ignored", "1\n2\n3\n4\n5\n6\n1\n0\n1\n77\n88\n", {1, 2, 3, 4, 5, 6, 1, 0, 1}},
      {"256th character and after are skipped",
       std::string(255, ' ') + "7\n5\n5\n5\n5\n5\n1\n1\n1\n",
       {0, 5, 5, 5, 5, 5, 1, 1, 1}},
  };
  // Every case rewrites the same file and loads into a freshly marked Settings, so no case can
  // inherit another's values.
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("config.cfg", c.text);
    ExpectFields(Load(), c.expected);
  }
}

// The first line's digits saturate to INT_MAX. The digits past the kept part are dropped and are
// not read as lines two onward, so line two still gives 31.
TEST_F(SettingsFile, TenMegabyteLineDoesNotSpillIntoTheNextLines) {
  std::string text = "42" + std::string(10 * 1024 * 1024, '9') + "\n";
  text += "31\n32\n33\n4\n5\n2\n1\n0\n";
  dir.Write("config.cfg", text);
  ExpectFields(Load(), {INT_MAX, 31, 32, 33, 4, 5, 2, 1, 0});
}

TEST_F(SettingsFile, SaveWritesNineLinesThatLoadBack) {
  Settings s{};
  s.keyCode[0] = 44;
  s.keyCode[1] = 45;
  s.keyCode[2] = 46;
  s.keyCode[3] = 30;
  s.reserved = 123;
  s.seVolume = 10;
  s.bgmVolume = 0;
  s.difficulty = 2;
  s.replayEvents = 1;
  s.playMode = 1;
  ASSERT_TRUE(SaveSettings(&s));
  // reserved (123) is not written. The nine lines follow ExpectFields' order, each ended by \n.
  EXPECT_EQ(dir.Read("config.cfg"), "44\n45\n46\n30\n10\n0\n2\n1\n1\n");
  EXPECT_FALSE(dir.Exists("config.cfg.tmp"));
  ExpectFields(Load(), {44, 45, 46, 30, 10, 0, 2, 1, 1});
}

TEST_F(SettingsFile, NegativeValuesRoundTrip) {
  Settings s{};
  s.keyCode[0] = -5;
  s.seVolume = INT_MIN;
  s.bgmVolume = INT_MAX;
  ASSERT_TRUE(SaveSettings(&s));
  // INT_MIN and INT_MAX survive a save and a load unchanged.
  ExpectFields(Load(), {-5, 0, 0, 0, INT_MIN, INT_MAX, 0, 0, 0});
}

TEST(SettingsUnwritable, MissingDirectoryKeepsSettingsInMemory) {
  SetWorkDirectory("/nonexistent-tovela-dir/sub");
  Settings s{};
  SetDefaultSettings(&s);
  s.seVolume = 3;
  // The folder cannot be made, so SaveSettings reports failure and leaves the in-memory settings
  // as they were.
  EXPECT_FALSE(SaveSettings(&s));
  EXPECT_EQ(s.seVolume, 3);
  SetWorkDirectory(nullptr);
}

TEST(SettingsCopy, CopiesAllTenInts) {
  Settings from{{1, 2, 3, 4}, 5, 6, 7, 8, 9, 10};
  Settings to{};
  CopySettings(&from, &to);
  EXPECT_EQ(0, std::memcmp(&from, &to, sizeof from));
}

}  // namespace
