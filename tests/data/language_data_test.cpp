// The English half of the sample data set: the language folder holds only
// files that stand in for base files of the same name and size, every story
// script pages through the message window with no row cut off (and every
// Japanese page as it always was, no line broken), every text the game draws
// itself is given, and the Japanese texts are the built-in ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_tables.h"
#include "event/event_script.h"
#include "event/game_text.h"
#include "event/message_window.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/language.h"

namespace {

using datatest::DataDir;
using datatest::ReadAll;
using datatest::SplitLines;

namespace fs = std::filesystem;

// Width and height from a PNG's header; false when it is not one.
bool PngSize(const std::string& bytes, int* w, int* h) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  auto be = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  *w = static_cast<int>(be(16));
  *h = static_cast<int>(be(20));
  return true;
}

class LanguageData : public testing::Test {
 protected:
  void SetUp() override { kit::SetDataDirectory(DataDir()); }
  void TearDown() override {
    kit::SetDataLanguage(kit::Language::kJapanese);
    LoadGameTexts();
  }
};

TEST_F(LanguageData, EnglishFilesStandInForBaseFilesOfTheSameSize) {
  const std::string en = DataDir() + "/lang/en";
  ASSERT_TRUE(fs::is_directory(en)) << en;
  int pictures = 0, texts = 0;
  for (const auto& e : fs::recursive_directory_iterator(en)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), en).string();
    SCOPED_TRACE(rel);
    std::string mine, base;
    ASSERT_TRUE(ReadAll(e.path().string(), &mine));
    ASSERT_TRUE(ReadAll(DataDir() + "/" + rel, &base)) << "no base file of that name";
    EXPECT_NE(mine, base) << "the same as the base file";
    int w = 0, h = 0, bw = 0, bh = 0;
    if (PngSize(mine, &w, &h)) {
      ++pictures;
      ASSERT_TRUE(PngSize(base, &bw, &bh));
      EXPECT_EQ(w, bw);
      EXPECT_EQ(h, bh);
    } else {
      ++texts;
      EXPECT_TRUE(std::all_of(mine.begin(), mine.end(), [](char c) {
        return c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F);
      })) << "English text files are plain ASCII";
    }
  }
  EXPECT_GT(pictures, 0);
  EXPECT_GT(texts, 0);
}

// Every script of the base data has its English one, with the same header,
// the same number of pages and the same speaker on each page; shown in the
// window, each page's rows fit its width and stay inside the box.
TEST_F(LanguageData, EveryStoryScriptPagesThroughTheWindowInEnglish) {
  kit::SetHeadless(true);
  ASSERT_EQ(kit::PlatformInit(), 0);
  kit::SetDefaultFontName("メイリオ", -1);
  kit::SetDefaultFontType(18);
  kit::SetDefaultFontSize(20);
  static EventScript japanese, english;
  int scripts = 0;
  for (const auto& e : fs::directory_iterator(DataDir() + "/Stage")) {
    const std::string file = e.path().filename().string();
    if (file.rfind("before", 0) != 0 && file.rfind("after", 0) != 0 && file != "secretevent.txt" &&
        file.rfind("epilogue", 0) != 0)
      continue;
    SCOPED_TRACE(file);
    ++scripts;
    const std::string path = "Stage/" + file;
    ASSERT_TRUE(fs::is_regular_file(DataDir() + "/lang/en/" + path)) << "no English script";
    kit::SetDataLanguage(kit::Language::kJapanese);
    ASSERT_TRUE(LoadEventScriptFile(&japanese, path.c_str()));
    kit::SetDataLanguage(kit::Language::kEnglish);
    ASSERT_TRUE(LoadEventScriptFile(&english, path.c_str()));
    ASSERT_EQ(english.lastPage, japanese.lastPage);
    ASSERT_EQ(english.actorCount, japanese.actorCount);
    for (int a = 0; a < english.actorCount; ++a) {
      EXPECT_EQ(english.actors[a].speaker, japanese.actors[a].speaker) << "actor " << a;
      EXPECT_EQ(english.actors[a].x, japanese.actors[a].x) << "actor " << a;
      EXPECT_EQ(english.actors[a].y, japanese.actors[a].y) << "actor " << a;
    }
    for (int p = 0; p <= english.lastPage; ++p) {
      EXPECT_EQ(english.pageSpeaker[p], japanese.pageSpeaker[p]) << "page " << p;
      // Japanese pages are drawn as before: no line of theirs needs breaking.
      MessageLine japaneseLines[16];
      const char* jp = japanese.pagesUtf8[p];
      EXPECT_EQ(MessageLines(jp, japaneseLines, 16), 1 + std::count(jp, jp + std::strlen(jp), '\n'))
          << "Japanese page " << p;
      const char* text = english.pagesUtf8[p];
      MessageLine lines[16];
      const int count = MessageLines(text, lines, 16);
      EXPECT_LE(count, kMessageRows) << "page " << p << " runs below the box: " << text;
      for (int k = 0; k < count && k < 16; ++k) {
        const std::string row(text + lines[k].offset, static_cast<std::size_t>(lines[k].length));
        EXPECT_LE(kit::GetTextWidth(row.c_str()), kMessageTextRoom) << "page " << p << ": " << row;
      }
    }
  }
  EXPECT_GT(scripts, 0);
  kit::PlatformEnd();
}

TEST_F(LanguageData, EnglishGivesEveryGameTextAndJapaneseKeepsTheBuiltInOnes) {
  // The built-in texts, with no file to read.
  kit::SetDataDirectory(testing::TempDir() + "/no-data-here");
  EXPECT_FALSE(LoadGameTexts());
  std::vector<std::string> builtIn;
  for (int id = 0; id < kGameTextCount; ++id) builtIn.emplace_back(GameText(id));

  kit::SetDataDirectory(DataDir());
  ASSERT_TRUE(LoadGameTexts());
  for (int id = 0; id < kGameTextCount; ++id) EXPECT_EQ(GameText(id), builtIn[id]) << GameTextKey(id);

  std::string bytes;
  ASSERT_TRUE(ReadAll(DataDir() + "/lang/en/Text/game.txt", &bytes));
  std::set<std::string> keys;
  for (const std::string& line : SplitLines(bytes)) keys.insert(line.substr(0, line.find('=')));
  kit::SetDataLanguage(kit::Language::kEnglish);
  ASSERT_TRUE(LoadGameTexts());
  for (int id = 0; id < kGameTextCount; ++id) {
    const std::string text = GameText(id);
    const bool emptyInBoth = text.empty() && builtIn[id].empty();
    EXPECT_TRUE(keys.count(GameTextKey(id)) > 0 || emptyInBoth) << GameTextKey(id) << " is not given in English";
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }))
        << GameTextKey(id) << ": " << text;
  }
}

}  // namespace
