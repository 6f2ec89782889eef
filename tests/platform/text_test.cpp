// Fonts and text: the default and created fonts draw, edges take their own
// colour, and formatted text matches plain text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

class Text : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    // The fonts come with the generated data set.
    kit::SetDataDirectory(std::getenv("TOVELA_DATA"));
    kit::SetDefaultFontName("メイリオ", -1);
    kit::SetDefaultFontType(18);
    kit::SetDefaultFontSize(20);
  }
  // The back buffer's top-left 200 x 40 pixels.
  static std::vector<std::uint32_t> Area() {
    std::vector<std::uint32_t> px(200 * 40);
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 0, 200, 40, px.data()));
    return px;
  }
  static int Count(const std::vector<std::uint32_t>& px, std::uint32_t rgb) {
    int n = 0;
    for (std::uint32_t p : px) n += (p & 0xFFFFFF) == rgb;
    return n;
  }
};

TEST_F(Text, DefaultFontDrawsJapaneseAndLatinText) {
  for (const char* text : {"トヴェラの動物園", "Ready 123"}) {
    kit::ClearScreen();
    kit::DrawText(0, 0, text, kit::GetColor(255, 255, 255));
    EXPECT_GT(Count(Area(), 0xFFFFFF), 40) << text;
  }
  EXPECT_GT(kit::GetTextWidth("AB"), kit::GetTextWidth("A"));
  EXPECT_GT(kit::GetTextWidth("A"), 0);
  EXPECT_EQ(kit::GetTextWidth(""), 0);
}

TEST_F(Text, FontsComeFromTheDataFolderOnly) {
  // The fixture folder has no Font/: nothing is drawn, whatever fonts the
  // system has, and nothing fails.
  kit::SetDataDirectory(FixtureDir());
  kit::SetDefaultFontName("メイリオ", -1);
  kit::DrawText(0, 0, "Ready トヴェラ", kit::GetColor(255, 255, 255));
  EXPECT_EQ(Count(Area(), 0xFFFFFF), 0);
  EXPECT_EQ(kit::GetTextWidth("A"), 0);
  EXPECT_EQ(kit::CreateFont("Arial", 24, 4, 1, -1, 2, 0, -1), -1);
}

TEST_F(Text, ColourAndBrightnessTintTheGlyphs) {
  kit::DrawText(0, 0, "HHHH", kit::GetColor(255, 0, 0));
  EXPECT_GT(Count(Area(), 0xFF0000), 20);
  kit::ClearScreen();
  kit::SetDrawBrightness(255, 255, 0);
  kit::DrawText(0, 0, "HHHH", 0xFFFFFFFF);  // colour -1 is white
  kit::SetDrawBrightness(255, 255, 255);
  EXPECT_GT(Count(Area(), 0xFFFF00), 20);
  EXPECT_EQ(Count(Area(), 0xFFFFFF), 0);
}

TEST_F(Text, CreatedFontWithAnEdgeDrawsTheEdgeColour) {
  const int popup = kit::CreateFont("Arial", 24, 4, 1, -1, 2, 0, -1);
  ASSERT_GE(popup, 1);
  kit::DrawTextWithFont(4, 4, "100", kit::GetColor(255, 255, 255), popup, kit::GetColor(0, 0, 255));
  const auto px = Area();
  EXPECT_GT(Count(px, 0xFFFFFF), 20);
  EXPECT_GT(Count(px, 0x0000FF), 20);
  // The default font has no edge: the edge colour is not drawn.
  kit::ClearScreen();
  kit::DrawText(4, 4, "100", kit::GetColor(255, 255, 255), kit::GetColor(0, 0, 255));
  EXPECT_EQ(Count(Area(), 0x0000FF), 0);
  // Invalid fonts draw nothing.
  kit::ClearScreen();
  for (int bad : {-1, 0, 63, 1000}) kit::DrawTextWithFont(0, 0, "x", 0xFFFFFF, bad, 0);
  EXPECT_EQ(Count(Area(), 0), 200 * 40);
}

TEST_F(Text, FormattedTextMatchesThePlainText) {
  kit::DrawFormattedText(0, 0, 0xFFFFFF, "%s %03d", "Score", 42);
  const auto formatted = Area();
  kit::ClearScreen();
  kit::DrawText(0, 0, "Score 042", 0xFFFFFF);
  EXPECT_EQ(Area(), formatted);
}

TEST_F(Text, NewlineStartsALineBelow) {
  kit::DrawText(0, 0, "A\nA", 0xFFFFFF);
  std::vector<std::uint32_t> low(200 * 40);
  ASSERT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 20, 200, 40, low.data()));
  EXPECT_GT(Count(low, 0xFFFFFF), 10);
}

}  // namespace
