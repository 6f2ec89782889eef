#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "event/event_script_text.h"

namespace {

TEST(ShiftJisToUtf8, ConvertsEveryKindOfCharacter) {
  struct Case {
    const char* sjis;
    const char* utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"harry: 150,209", "harry: 150,209"},
      {"\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd", "こんにちは"},
      {"\x83\x5f\x83\x81\x81\x5b\x83\x57", "ダメージ"},  // second bytes that look like ASCII
      {"\xba\xcf\xdd\xc4\xde", "ｺﾏﾝﾄﾞ"},                 // half-width katakana
      {"\x81\x5c\x81\x60\x81\x7c", "―～－"},             // the code page's own mappings
      {"a\xff"
       "b",
       "a?b"},          // not Shift-JIS
      {"a\x82", "a?"},  // a lead byte at the end
      {"\n\x82\xa0\n", "\nあ\n"},
  };
  for (const Case& c : cases) {
    char out[64];
    const int n = ConvertShiftJisToUtf8(c.sjis, out, sizeof out);
    EXPECT_STREQ(out, c.utf8) << c.utf8;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.utf8)));
  }
}

TEST(ShiftJisToUtf8, CutsAtACharacterBoundary) {
  // "あいう" needs 9 bytes of UTF-8; a buffer of 8 holds two characters.
  char out[8];
  memset(out, 'x', sizeof out);
  EXPECT_EQ(ConvertShiftJisToUtf8("\x82\xa0\x82\xa2\x82\xa4", out, sizeof out), 6);
  EXPECT_STREQ(out, "あい");
  char one[1] = {'x'};
  EXPECT_EQ(ConvertShiftJisToUtf8("abc", one, 1), 0);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(ConvertShiftJisToUtf8("abc", nullptr, 0), 0);
}

}  // namespace
