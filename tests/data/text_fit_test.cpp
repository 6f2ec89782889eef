// The generator's text-fit checks on small fixtures: a text drawn into a
// picture must ink nothing outside its box, a misfit fails the picture it
// lands in, and achievement names must fit the row the game writes them on,
// measured as the game measures them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "output.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "stages.h"

namespace {

using makedata::Box;
using makedata::Canvas;
using makedata::Font;

class TextFitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(makedata::FontsReady(std::getenv("TOVELA_DATA"))); }
  static void TearDownTestSuite() { makedata::CloseFonts(); }
  void SetUp() override {
    makedata::TakeTextMisfits();
    char dir[] = "/tmp/tovela-textfit-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
  std::string root_;
};

TEST_F(TextFitTest, InkedTextAgainstItsBox) {
  struct Case {
    const char* what;
    int canvasW, canvasH;
    bool inBox;  // centred in the box, else DrawText with its top-left at (box.x, box.y) on the picture
    Box box;
    const char* text;
    int size;
    Font font;
    int edge;  // outline width, 0 for none
    bool fits;
  };
  const std::vector<Case> cases = {
      {"five kana at 18 are wider than an 80-pixel label",
       80,
       28,
       true,
       {0, 0, 80, 28},
       "むずかしい",
       18,
       Font::kGothic,
       0,
       false},
      {"the same at 15 fit, clear of a 2-pixel margin",
       80,
       28,
       true,
       {2, 0, 78, 28},
       "むずかしい",
       15,
       Font::kGothic,
       0,
       true},
      {"a banner's letters run past its band",
       512,
       128,
       true,
       {28, 24, 456, 80},
       "STAGE CLEAR",
       72,
       Font::kSansBold,
       5,
       false},
      {"smaller letters stay inside it",
       512,
       128,
       true,
       {28, 24, 456, 80},
       "STAGE CLEAR",
       62,
       Font::kSansBold,
       5,
       true},
      {"the outline counts: the fill alone would fit",
       80,
       28,
       true,
       {3, 0, 74, 28},
       "かんたん",
       18,
       Font::kGothic,
       3,
       false},
      {"text set near the right edge runs off the picture",
       80,
       28,
       false,
       {40, 4, 0, 0},
       "ボタン",
       20,
       Font::kGothic,
       0,
       false},
      {"the same text set at the left fits", 80, 28, false, {2, 4, 0, 0}, "ボタン", 20, Font::kGothic, 0, true},
      {"text set too low is cut at the bottom", 80, 28, false, {2, 14, 0, 0}, "ボタン", 20, Font::kGothic, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(c.canvasW, c.canvasH);
    const makedata::Color ink = makedata::pal::kInk, edge = c.edge ? makedata::pal::kWhite : makedata::Rgb(0, 0, 0, 0);
    if (c.inBox) {
      makedata::DrawTextInBox(canvas, c.box, c.text, c.size, ink, c.font, edge, c.edge);
    } else {
      makedata::DrawText(canvas, c.box.x, c.box.y, c.text, c.size, ink, c.font, edge, c.edge);
    }
    const std::vector<std::string> misfits = makedata::TakeTextMisfits();
    EXPECT_EQ(misfits.empty(), c.fits) << (misfits.empty() ? "" : misfits[0]);
    if (!misfits.empty()) {
      EXPECT_NE(misfits[0].find(c.text), std::string::npos) << "the report names the text";
    }
    // The text is drawn either way, so a failing picture can be looked at.
    bool inked = false;
    for (int y = 0; y < canvas.h(); ++y)
      for (int x = 0; x < canvas.w(); ++x) inked |= canvas.Get(x, y).a > 0;
    EXPECT_TRUE(inked);
  }
}

TEST_F(TextFitTest, AMisfitFailsThePictureItLandsIn) {
  makedata::Output out(root_, root_ + "/data");
  Canvas bad(80, 28);
  makedata::DrawTextInBox(bad, Box{0, 0, 80, 28}, "むずかしい", 18, makedata::pal::kInk);
  EXPECT_FALSE(out.Png("Image/bad.png", bad));
  EXPECT_EQ(out.failures(), 1);
  // The misfit is spent on that picture: the next one, whose text fits, passes.
  Canvas good(80, 28);
  makedata::DrawTextInBox(good, Box{2, 0, 78, 28}, "むずかしい", 15, makedata::pal::kInk);
  EXPECT_TRUE(out.Png("Image/good.png", good));
  EXPECT_EQ(out.failures(), 1);
}

TEST_F(TextFitTest, AchievementNamesFitTheirRow) {
  // The room the results and records rows leave a name, in the game's 20-pixel
  // default font: at most 21 full-width characters.
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int failures;
  };
  const std::vector<Case> cases = {
      {"names that fit", {"ダメージをうけずにクリア", "ダッシュいがいのわざをつかわずにクリア"}, 0},
      {"24 characters", {"ダメージをうけずにクリア", "ダッシュのほかはどうぶつのわざをつかわずにクリア"}, 1},
      {"21 full-width characters, at the limit", {"あいうえおかきくけこさしすせそたちつてとな"}, 0},
      {"22 full-width characters, one too many", {"あいうえおかきくけこさしすせそたちつてとなに"}, 1},
      {"each name too long is reported",
       {"ダッシュのほかはどうぶつのわざをつかわずにクリア", "ゲージを0にせず、ひみつをぜんぶあつめてクリア"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(
        ("rm -rf '" + root_ + "/content' '" + root_ + "/data' && mkdir -p '" + root_ + "/content/tables'").c_str());
    std::string table = std::to_string(c.names.size()) + "\n";
    for (const std::string& n : c.names) table += n + "\n";
    FILE* f = std::fopen((root_ + "/content/tables/achievements.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(table.data(), 1, table.size(), f);
    std::fclose(f);
    makedata::Output out(root_ + "/content", root_ + "/data");
    makedata::MakeTables(out);
    EXPECT_EQ(out.failures(), c.failures);
    std::string written;
    EXPECT_EQ(makedata::ReadFile(root_ + "/data/Stage/achievements.txt", &written), c.failures == 0)
        << "a table with a name too long is not written";
  }
}

std::string FiftyFiveWords() {
  std::string words = "word";
  for (int i = 1; i < 55; ++i) words += " word";
  return words;
}

// Story scripts of either language must fit the message window as the game
// breaks their lines; English ones are plain ASCII, and every base script
// needs its English one.
TEST_F(TextFitTest, ScriptPagesMustFitTheMessageWindow) {
  const std::string header = "tovela:150,380\n-----\n-tovela\n";
  const std::string longLine(60, 'x');  // 600 pixels and no space: cut into two rows
  struct Case {
    const char* what;
    std::string japanese;
    std::string english;  // "" for none
    int failures;
  };
  const std::vector<Case> cases = {
      {"five rows in each", header + "一\n二\n三\n四\n五\n", header + "one\ntwo\nthree\nfour\nfive\n", 0},
      {"six rows in Japanese", header + "一\n二\n三\n四\n五\n六\n", header + "one\n", 1},
      {"an English line broken into too many rows", header + "一\n",
       header + longLine + "\n" + longLine + "\n" + longLine + "\n", 1},
      // 55 words of 40 pixels and a space: 11 to a 540-pixel row.
      {"words wrap to five rows", header + "一\n", header + FiftyFiveWords() + "\n", 0},
      {"one word more needs a sixth", header + "一\n", header + FiftyFiveWords() + " word\n", 1},
      {"a Japanese line in the English script", header + "一\n", header + "あ\n", 1},
      {"no English script", header + "一\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf '" + root_ + "/content' '" + root_ + "/data' && mkdir -p '" + root_ +
                 "/content/scripts/en' '" + root_ + "/content/tables'")
                    .c_str());
    auto write = [&](const std::string& name, const std::string& text) {
      FILE* f = std::fopen((root_ + "/content/" + name).c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    };
    write("scripts/before11.txt", c.japanese);
    if (!c.english.empty()) write("scripts/en/before11.txt", c.english);
    makedata::Output out(root_ + "/content", root_ + "/data");
    makedata::MakeTables(out);
    out.SetLanguageFolder("lang/en");
    makedata::MakeTables(out, "en");
    EXPECT_EQ(out.failures(), c.failures);
  }
}

TEST_F(TextFitTest, NamesAreMeasuredAsTheGameMeasuresThem) {
  kit::SetHeadless(true);
  ASSERT_EQ(kit::PlatformInit(), 0);
  kit::SetDefaultFontName("メイリオ", -1);
  kit::SetDefaultFontType(18);
  kit::SetDefaultFontSize(makedata::kGameFontSize);
  for (const char* name : {"ダメージをうけずにクリア", "ゲージを0にせず、ひみつをぜんぶあつめる",
                           "ボスの3つのとくいわざをぜんぶ見とどける", "ABC xyz 123"})
    EXPECT_EQ(makedata::GameTextWidth(name, makedata::kGameFontSize), kit::GetTextWidth(name)) << name;
  kit::PlatformEnd();
}

}  // namespace
