// Texts in another language: breaking a line into rows that fit (English
// words stay whole), the game's own texts read from the data, and an English
// script page in the message window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "event/event_script.h"
#include "event/game_text.h"
#include "event/message_window.h"
#include "event/text_wrap.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/language.h"

namespace {

// Every byte is 10 pixels wide, except the bytes of a UTF-8 character,
// which are one 20-pixel character together.
int FixedFit(const char* text, int length, int room) {
  int used = 0;
  for (int i = 0; i < length;) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const int w = n == 1 ? 10 : 20;
    if (used + w > room) return i;
    used += w;
    i += n;
  }
  return length;
}

std::vector<std::string> Rows(const char* text, int room) {
  TextRow rows[32];
  const int count = WrapText(text, room, FixedFit, rows, 32);
  std::vector<std::string> out;
  for (int k = 0; k < count && k < 32; ++k) out.emplace_back(text + rows[k].offset, rows[k].length);
  return out;
}

TEST(TextWrap, LinesBreakAtSpacesThatFit) {
  const struct {
    const char* what;
    const char* text;
    int room;
    std::vector<std::string> rows;
  } cases[] = {
      {"a line that fits stays as it is", "one two", 70, {"one two"}},
      {"exactly the room", "one two", 70, {"one two"}},
      {"breaks after the last word that fits", "one two three", 90, {"one two", "three"}},
      {"the space at the break is dropped", "one two three", 70, {"one two", "three"}},
      {"several spaces at the break go too", "one   two", 50, {"one", "two"}},
      {"a word too long on its own is cut where the room ends", "abcdefghij xy", 40, {"abcd", "efgh", "ij", "xy"}},
      {"line breaks stay, empty lines too", "\nab cd\n\nef", 30, {"", "ab", "cd", "", "ef"}},
      {"a line without spaces breaks after its last whole character", "あいうえお", 50, {"あい", "うえ", "お"}},
      {"not even one character fits: it stands alone", "あい", 10, {"あ", "い"}},
      {"no room given: lines as they are", "one two three", -1, {"one two three"}},
      {"the text ends in a line break", "ab\n", 100, {"ab", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.text, c.room), c.rows) << c.what;
}

TEST(TextWrap, CountsEveryRowButFillsOnlyTheRoomGiven) {
  TextRow rows[2];
  EXPECT_EQ(WrapText("aa bb cc dd", 20, FixedFit, rows, 2), 4);
  EXPECT_EQ(rows[1].offset, 3);
  EXPECT_EQ(rows[1].length, 2);
}

class GameTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* fixtures = std::getenv("TOVELA_FIXTURES");
    kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/event");
  }
  void TearDown() override {
    kit::SetDataLanguage(kit::Language::kJapanese);
    LoadGameTexts();
  }
};

TEST_F(GameTexts, TheLanguageFileReplacesTheBuiltInTexts) {
  kit::SetDataLanguage(kit::Language::kEnglish);
  EXPECT_TRUE(LoadGameTexts());
  EXPECT_STREQ(GameText(kTextSpeakerName), "Tovela");
  EXPECT_STREQ(GameText(kTextPrologue), "\nfirst\nsecond \\ back");
  EXPECT_STREQ(GameText(kTextModeNormal), "Normal mode");
  // Keys the file does not give keep their built-in text.
  EXPECT_STREQ(GameText(kTextModeTimeAttack), "タイムアタック");
  const SpeakerPlate* plate = SpeakerPlateOf(1);
  ASSERT_NE(plate, nullptr);
  EXPECT_STREQ(plate->name, "Tovela");
  EXPECT_EQ(plate->nameX, 115);
  EXPECT_EQ(plate->plate, 1);
}

TEST_F(GameTexts, WithoutAFileTheBuiltInTextsStand) {
  kit::SetDataLanguage(kit::Language::kEnglish);
  LoadGameTexts();
  kit::SetDataLanguage(kit::Language::kJapanese);  // the fixture has no base file
  EXPECT_FALSE(LoadGameTexts());
  EXPECT_STREQ(GameText(kTextSpeakerName), "トヴェラ");
  EXPECT_STREQ(GameText(kTextModeNormal), "ノーマルモード");
  EXPECT_EQ(SpeakerPlateOf(1)->nameX, 100);
  EXPECT_STREQ(GameText(-1), "");
  EXPECT_STREQ(GameText(kGameTextCount), "");
}

TEST_F(GameTexts, EveryIdHasItsOwnKey) {
  std::vector<std::string> keys;
  for (int id = 0; id < kGameTextCount; ++id) {
    ASSERT_NE(GameTextKey(id), nullptr) << id;
    keys.emplace_back(GameTextKey(id));
    EXPECT_FALSE(keys.back().empty()) << id;
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key given twice";
}

// With the game's font: an English page's long line breaks between words and
// the rows stay inside the box; a Japanese line that fits is drawn as before.
TEST_F(GameTexts, TheWindowBreaksEnglishLinesBetweenWords) {
  // The fonts come with the generated data set.
  const char* data = std::getenv("TOVELA_DATA");
  kit::SetDataDirectory(data != nullptr ? data : TOVELA_DATA_DIR);
  kit::SetHeadless(true);
  ASSERT_EQ(kit::PlatformInit(), 0);
  kit::SetDefaultFontName("メイリオ", -1);
  kit::SetDefaultFontType(18);
  kit::SetDefaultFontSize(20);
  kit::SetDataLanguage(kit::Language::kEnglish);
  // One line far wider than the window: it takes two rows.
  const char* page = "\nEvery cage in the zoo stood open this morning, and not one of the animals was left inside.";
  MessageLine lines[16];
  const int count = MessageLines(page, lines, 16);
  ASSERT_EQ(count, 3);
  for (int k = 1; k < count; ++k) {
    const std::string row(page + lines[k].offset, static_cast<std::size_t>(lines[k].length));
    EXPECT_LE(kit::GetTextWidth(row.c_str()), kMessageTextRoom) << row;
    EXPECT_NE(row.front(), ' ') << row;
    EXPECT_NE(row.back(), ' ') << row;
    EXPECT_EQ(lines[k].y, 30 + 30 * k);
    // Each row ends at a word's end: the text goes on with a space or ends.
    const char after = page[lines[k].offset + lines[k].length];
    EXPECT_TRUE(after == ' ' || after == '\0') << row;
  }
  const char* japanese = "\nみんな、どこへいっちゃったの……？\nゆうべまで、ちゃんといたのに。";
  ASSERT_EQ(MessageLines(japanese, lines, 16), 3);
  EXPECT_EQ(lines[1].offset, 1);
  EXPECT_EQ(lines[2].offset, static_cast<int>(std::strchr(japanese + 1, '\n') - japanese) + 1);
  EXPECT_EQ(lines[2].length, static_cast<int>(std::strlen(japanese)) - lines[2].offset);
  kit::PlatformEnd();
}

}  // namespace
