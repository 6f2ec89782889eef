// The fonts of the data set: present with their licences, cut down yet still
// holding every character the data's texts use and all of printable ASCII,
// and the gothic face renamed as its licence asks of a modified copy.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "data_tables.h"
#include "event/event_script_text.h"

namespace {

using datatest::DataDir;
using datatest::ReadAll;
using datatest::SplitLines;

// Code points of a UTF-8 text.
void AddCodePoints(const std::string& text, std::set<std::uint32_t>* out) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::uint32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out->insert(cp);
    i += len;
  }
}

class DataFonts : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
  static void TearDownTestSuite() { TTF_Quit(); }
  static TTF_Font* Open(const char* name) { return TTF_OpenFont((DataDir() + "/Font/" + name).c_str(), 20); }
};

TEST_F(DataFonts, EveryFontWithItsLicence) {
  const struct {
    const char* name;
    std::size_t least, most;
  } files[] = {
      // Cut down: the whole Japanese face is several megabytes.
      {"gothic.ttf", 10000, 1000000},        {"sans-regular.ttf", 10000, 1000000}, {"sans-bold.ttf", 10000, 1000000},
      {"gothic-LICENSE.txt", 5000, 1000000}, {"sans-LICENSE.txt", 5000, 1000000},  {"README.txt", 200, 100000},
  };
  for (const auto& f : files) {
    std::string bytes;
    ASSERT_TRUE(ReadAll(DataDir() + "/Font/" + f.name, &bytes)) << f.name;
    EXPECT_GE(bytes.size(), f.least) << f.name;
    EXPECT_LE(bytes.size(), f.most) << f.name;
  }
  std::string licence;
  ASSERT_TRUE(ReadAll(DataDir() + "/Font/gothic-LICENSE.txt", &licence));
  EXPECT_NE(licence.find("IPA Font License Agreement"), std::string::npos);
}

TEST_F(DataFonts, GothicHoldsEveryCharacterOfTheDataTexts) {
  std::set<std::uint32_t> used;
  for (std::uint32_t c = 0x20; c < 0x7F; ++c) used.insert(c);
  for (const auto& entry : std::filesystem::directory_iterator(DataDir() + "/Stage")) {
    std::string bytes;
    ASSERT_TRUE(ReadAll(entry.path().string(), &bytes));
    for (const std::string& line : SplitLines(bytes)) {
      char utf8[1024];
      ConvertShiftJisToUtf8(line.c_str(), utf8, sizeof utf8);
      AddCodePoints(utf8, &used);
    }
  }
  EXPECT_GT(used.size(), 200u) << "the data's texts hold Japanese";
  TTF_Font* gothic = Open("gothic.ttf");
  ASSERT_NE(gothic, nullptr) << TTF_GetError();
  for (std::uint32_t c : used) EXPECT_TRUE(TTF_GlyphIsProvided32(gothic, c)) << "U+" << std::hex << c;
  // What the cutting dropped is gone: a character no text uses.
  EXPECT_FALSE(TTF_GlyphIsProvided32(gothic, 0x9F98));  // 龘
  // A modified copy may not carry the original's name.
  const char* family = TTF_FontFaceFamilyName(gothic);
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(std::string(family).find("IPA"), std::string::npos) << family;
  TTF_CloseFont(gothic);
}

TEST_F(DataFonts, SansFacesHoldPrintableAscii) {
  for (const char* name : {"sans-regular.ttf", "sans-bold.ttf"}) {
    TTF_Font* font = Open(name);
    ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << name << " " << c;
    TTF_CloseFont(font);
  }
}

}  // namespace
