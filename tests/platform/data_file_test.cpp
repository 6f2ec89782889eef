// Data files: path look-up, the line reader and the scanf-style reader.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override { kit::SetDataDirectory(scratch.path.string()); }
  int Open(const std::string& bytes) {
    scratch.File("f.txt", bytes);
    return kit::OpenDataFile("f.txt", 0);
  }
  ScratchDir scratch;
};

struct LineCase {
  const char* name;
  std::string bytes;
  int size;
  std::vector<std::string> lines;  // every line read before -1
};

TEST_F(DataFiles, ReadDataLineSplitsLines) {
  const LineCase cases[] = {
      {"crlf", "ab\r\ncd\r\n", 16, {"ab", "cd"}},
      {"lf only", "ab\ncd\n", 16, {"ab", "cd"}},
      {"lone cr", "ab\rcd", 16, {"ab", "cd"}},
      {"no final newline", "ab\r\ncd", 16, {"ab", "cd"}},
      {"empty lines kept", "a\r\n\r\n\nb\n", 16, {"a", "", "", "b"}},
      {"empty file", "", 16, {}},
      {"only a newline", "\r\n", 16, {""}},
      // A longer line comes in pieces; the line end goes with the last piece.
      {"long line continues", "abcdefg\r\nh\r\n", 4, {"abc", "def", "g", "h"}},
      {"exact fit takes the line end", "abc\r\nd", 4, {"abc", "d"}},
      // A double-byte character that does not fit waits for the next call.
      {"double byte at buffer end",
       "ab\x82\xa0"
       "cd\r\n",
       4,
       {"ab",
        "\x82\xa0"
        "c",
        "d"}},
      {"double byte fits exactly",
       "a\x82\xa0"
       "b\r\n",
       4,
       {"a\x82\xa0", "b"}},
      {"second byte looks like a backslash", "\x95\x5c\r\nx", 8, {"\x95\x5c", "x"}},
      {"lead byte before line end stays single", "a\x82\r\nb", 8, {"a\x82", "b"}},
      {"lead byte at end of file", "a\x82", 8, {"a\x82"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int f = Open(c.bytes);
    ASSERT_GT(f, 0);
    std::vector<std::string> got;
    std::vector<char> buf(static_cast<std::size_t>(c.size));
    int n;
    while ((n = kit::ReadDataLine(buf.data(), c.size, f)) != -1) {
      ASSERT_EQ(n, static_cast<int>(std::string(buf.data()).size()));
      ASSERT_LT(n, c.size);
      got.emplace_back(buf.data());
      ASSERT_LT(got.size(), 50u);
    }
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(kit::ReadDataLine(buf.data(), c.size, f), -1);  // stays at the end
    kit::CloseDataFile(f);
  }
}

TEST_F(DataFiles, ReadDataLineRejectsBadArguments) {
  const int f = Open("abc\n");
  char buf[8] = "zz";
  EXPECT_EQ(kit::ReadDataLine(buf, 1, f), -1);  // no room for a byte
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(kit::ReadDataLine(buf, 0, f), -1);
  EXPECT_EQ(kit::ReadDataLine(nullptr, 8, f), -1);
  EXPECT_EQ(kit::ReadDataLine(buf, 8, 0), -1);
  EXPECT_EQ(kit::ReadDataLine(buf, 8, 999), -1);
  EXPECT_EQ(kit::ReadDataLine(buf, 8, f), 3);  // nothing was consumed
  kit::CloseDataFile(f);
  EXPECT_EQ(kit::ReadDataLine(buf, 8, f), -1);  // closed
  kit::CloseDataFile(f);                        // twice is harmless
}

TEST_F(DataFiles, ScanDataFileSharesThePositionWithTheLineReader) {
  // The stage-file pattern: numbers spread over lines, then the rest of the
  // current line, then whole lines.
  const int f = Open("40 15\r\n3\r\n1,2,3\r\nnext line\r\n");
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  EXPECT_EQ(kit::ScanDataFile(f, "%d", &a), 1);
  EXPECT_EQ(kit::ScanDataFile(f, "%d %d", &b, &c), 2);
  EXPECT_EQ(kit::ScanDataFile(f, "%d,%d", &d, &e), 2);
  EXPECT_EQ(a, 40);
  EXPECT_EQ(b, 15);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(e, 2);
  char buf[64];
  EXPECT_EQ(kit::ReadDataLine(buf, sizeof buf, f), 2);
  EXPECT_STREQ(buf, ",3");
  EXPECT_EQ(kit::ReadDataLine(buf, sizeof buf, f), 9);
  EXPECT_STREQ(buf, "next line");
  EXPECT_EQ(kit::ScanDataFile(f, "%d", &a), -1);  // end of file
  kit::CloseDataFile(f);
}

TEST_F(DataFiles, ScanDataFileTrailingNewlineDirectiveEatsTheLineEnd) {
  const int f = Open("7\r\n  text\r\n");
  int n = 0;
  EXPECT_EQ(kit::ScanDataFile(f, "%d\n", &n), 1);
  EXPECT_EQ(n, 7);
  char buf[32];
  // Like scanf, the white-space directive skips all white space that follows.
  EXPECT_EQ(kit::ReadDataLine(buf, sizeof buf, f), 4);
  EXPECT_STREQ(buf, "text");
  kit::CloseDataFile(f);
}

TEST_F(DataFiles, ScanDataFileStopsAtAMismatchLikeScanf) {
  const int f = Open("5 x9 z");
  int a = 0, b = 0;
  char word[8] = {};
  EXPECT_EQ(kit::ScanDataFile(f, "%d %d", &a, &b), 1);  // stops before "x"
  EXPECT_EQ(a, 5);
  EXPECT_EQ(kit::ScanDataFile(f, "%d", &b), 0);  // still on "x"
  EXPECT_EQ(kit::ScanDataFile(f, "x%d%*s%n", &b, &a), 1);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(a, 4);  // characters read by this call: "x9 z"
  EXPECT_EQ(kit::ScanDataFile(f, "%7s", word), -1);
  kit::CloseDataFile(f);
}

// Scans "%d" (or "%d\n") until it fails, as the C library's sscanf does over
// the whole text: the values, return codes and where the line reader goes on.
struct ScanTrace {
  std::vector<int> values;
  int last = 0;  // the failed scan's return
  std::string rest;
};

ScanTrace ScanWithSscanf(const std::string& text, const char* format) {
  ScanTrace t;
  std::string piece = std::string(format) + "%n";
  std::size_t pos = 0;
  for (;;) {
    int v = 0, n = -1;
    const int r = std::sscanf(text.c_str() + pos, piece.c_str(), &v, &n);
    if (r != 1 || n < 0) {
      t.last = r;
      // What a failed "%d" still skips: the white space before it.
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      t.rest = text.substr(pos, text.find_first_of("\r\n", pos) - pos);
      return t;
    }
    t.values.push_back(v);
    pos += static_cast<std::size_t>(n);
  }
}

TEST_F(DataFiles, ScanDataFileMatchesScanfAcrossLongRuns) {
  // Numbers, white space and garbage running across the bytes a scan looks
  // at first (and twice, four times that), out of the int range, and
  // failing far from where the scan started.
  std::vector<std::string> texts = {
      std::string(5000, ' ') + "42 7\n\nend",
      std::string(3000, '0') + "12 -" + std::string(200, '9') + " 3 tail",
      "1\r\n" + std::string(400, '\n') + "-" + std::string(70, '0') + "8 " + std::string(300, '\t') + "x9",
      std::string(4096, ' '),
      "5 " + std::string(1000, '+') + " 6",
  };
  for (int k = 50; k < 140; ++k) {
    texts.push_back(std::string(k, ' ') + "123456 " + std::string(k, '7') + "\n" + std::string(k, '1') + "\nabc");
  }
  for (const char* format : {"%d", "%d\n"}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(format) + " over " + std::to_string(text.size()) + " bytes: " + text.substr(0, 40));
      const ScanTrace want = ScanWithSscanf(text, format);
      const int f = Open(text);
      ScanTrace got;
      for (;;) {
        int v = 0;
        const int r = kit::ScanDataFile(f, format, &v);
        if (r != 1) {
          got.last = r;
          break;
        }
        got.values.push_back(v);
      }
      char buf[64];
      if (kit::ReadDataLine(buf, sizeof buf, f) >= 0) got.rest = buf;
      kit::CloseDataFile(f);
      EXPECT_EQ(got.values, want.values);
      EXPECT_EQ(got.last, want.last);
      EXPECT_EQ(got.rest, want.rest.substr(0, sizeof buf - 1));
    }
  }
}

TEST_F(DataFiles, ScanDataFileNeverReadsPastTheEnd) {
  // A number running into the end of the file, and a string with no end.
  const int f = Open("123");
  int n = 0;
  EXPECT_EQ(kit::ScanDataFile(f, "%d", &n), 1);
  EXPECT_EQ(n, 123);
  EXPECT_EQ(kit::ScanDataFile(f, "%d", &n), -1);
  kit::CloseDataFile(f);
  const int g = Open("abcdef");
  char word[16] = {};
  EXPECT_EQ(kit::ScanDataFile(g, "%15s", word), 1);
  EXPECT_STREQ(word, "abcdef");
  EXPECT_EQ(kit::ScanDataFile(0, "%d", &n), -1);
  kit::CloseDataFile(g);
}

// Where a program looks for its data: its own folder's "data", then the
// installed data relative to it, written without "..", from any folder SDL
// may report (with or without the trailing slash, the root, or none at all).
TEST(DataPaths, DefaultDirectoriesFollowTheProgramFolder) {
  struct Case {
    const char* folder;
    const char* beside;
    const char* installed;
  };
  const Case cases[] = {
      {"/usr/bin/", "/usr/bin/data", "/usr/share/tovela/data"},
      {"/opt/tovela/bin", "/opt/tovela/bin/data", "/opt/tovela/share/tovela/data"},
      {"/home/a/build/", "/home/a/build/data", "/home/a/share/tovela/data"},
      {"/", "/data", "/share/tovela/data"},
      {"", "./data", "../share/tovela/data"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> dirs = kit::DefaultDataDirectories(c.folder);
    ASSERT_EQ(dirs.size(), 2u) << c.folder;
    EXPECT_EQ(dirs[0], c.beside) << c.folder;
    EXPECT_EQ(dirs[1], c.installed) << c.folder;
  }
}

TEST(DataPaths, LookUpFallsBackToAnyCase) {
  const std::string root = FixtureDir() + "/data";
  kit::SetDataDirectory(root);
  struct Case {
    const char* asked;
    const char* found;  // relative to the data directory; "" when missing
  } cases[] = {
      {"Image/foo.png", "Image/foo.png"},
      {"image/FOO.PNG", "Image/foo.png"},
      {"IMAGE/Foo.Png", "Image/foo.png"},
      {"stage/sub/data.txt", "Stage/Sub/Data.TXT"},
      {"Image\\foo.png", "Image/foo.png"},
      {"Image/bar.png", ""},
      {"Nothing/foo.png", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string expected = c.found[0] != '\0' ? root + "/" + c.found : std::string();
    EXPECT_EQ(kit::ResolveDataPath(c.asked), expected) << c.asked;
  }
  const int f = kit::OpenDataFile("STAGE/SUB/DATA.txt", 0);
  ASSERT_GT(f, 0);
  int a = 0, b = 0;
  EXPECT_EQ(kit::ScanDataFile(f, "%d,%d", &a, &b), 2);
  EXPECT_EQ(a * 100 + b, 1234);
  kit::CloseDataFile(f);
  EXPECT_EQ(kit::OpenDataFile("Stage/missing.txt", 0), 0);
  EXPECT_EQ(kit::OpenDataFile("Stage", 0), 0);  // a folder is not a file
  EXPECT_EQ(kit::OpenDataFile(nullptr, 0), 0);
}

TEST(DataPaths, WorkingDirectoryPathsBypassTheDataDirectory) {
  ScratchDir scratch;
  scratch.File("config.cfg", "1\r\n");
  kit::SetDataDirectory(FixtureDir() + "/data");
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(scratch.path);
  EXPECT_EQ(kit::ResolveDataPath("./config.cfg"), "./config.cfg");
  EXPECT_EQ(kit::ResolveDataPath("config.cfg"), "");    // not in the data directory
  EXPECT_EQ(kit::ResolveDataPath("./CONFIG.CFG"), "");  // used as it stands
  const int f = kit::OpenDataFile("./config.cfg", 0);
  EXPECT_GT(f, 0);
  kit::CloseDataFile(f);
  std::filesystem::current_path(old);
  const std::string absolute = (scratch.path / "config.cfg").string();
  EXPECT_EQ(kit::ResolveDataPath(absolute.c_str()), absolute);
}

TEST(DataPaths, ManyOpenFilesRunOutCleanly) {
  ScratchDir scratch;
  scratch.File("a.txt", "x");
  kit::SetDataDirectory(scratch.path.string());
  std::vector<int> handles;
  for (int i = 0; i < 100; ++i) {
    const int f = kit::OpenDataFile("a.txt", 0);
    if (f == 0) break;
    handles.push_back(f);
  }
  EXPECT_GE(handles.size(), 16u);
  EXPECT_LT(handles.size(), 100u);
  for (int f : handles) kit::CloseDataFile(f);
  const int again = kit::OpenDataFile("a.txt", 0);
  EXPECT_GT(again, 0);
  kit::CloseDataFile(again);
}

}  // namespace
