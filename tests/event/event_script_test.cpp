/*
 * Tests that LoadEventScriptFile turns a script text into an EventScript. Header lines before the
 * dashes line become actors, each "-speaker" line after it starts a page, and the lines that
 * follow are joined, each behind a "\n", into the page's Shift-JIS text and its UTF-8 copy. Every
 * test loads through Load, so an expected empty page or cleared count shows what the loader wrote
 * and not what was in memory. The limits checked are ten actors, a hundred pages, 1023 bytes a
 * page, 249 bytes a line and positions within 2^20 pixels.
 */
#include "event/event_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "save/temp_dir.h"

namespace {

// Loads script text from a temporary file into a script first filled with
// marker bytes, so that leftovers of an earlier load would show.
EventScript& Load(const std::string& text) {
  // Static, so the reference returned stays valid after Load returns. Each call overwrites the one
  // record, so a test must be done with one result before it loads the next.
  static EventScript script;
  std::memset(&script, 0x5A, sizeof script);
  TempDir dir;
  dir.Write("script.txt", text);
  // EXPECT rather than ASSERT, so a failed load still hands back the marker-filled record and the
  // checks that follow show it.
  EXPECT_TRUE(LoadEventScriptFile(&script, dir.File("script.txt").c_str()));
  return script;
}

// Builds n pages for one speaker, numbered from 0: Pages(2, "rei") gives "-rei\r\ntext
// 0\r\n-rei\r\ntext 1\r\n".
std::string Pages(int n, const std::string& speaker) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "-" + speaker + "\r\ntext " + std::to_string(i) + "\r\n";
  return text;
}

TEST(SpeakerIdOf, MatchesWholeNamesExactly) {
  const char* const names[] = {"tovela", "system",    "muses",  "gang",   "harry",  "nector",   "sality",  "fueki",
                               "rei",    "resercher", "mother", "secret", "father", "lastboss", "bossgang"};
  // The id is the table index plus one, so the order of the names above is the order of the ids 1
  // to 15.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(SpeakerIdOf(names[i]), i + 1) << names[i];
  // Near misses all give 99: a capital, a trailing "R", a trailing space, a prefix, the empty
  // name, another spelling and dashes.
  for (const char* other : {"Tovela", "tovelaR", "tovela ", "tove", "", "researcher", "----", "boss"}) {
    EXPECT_EQ(SpeakerIdOf(other), 99) << other;
  }
}

// The trailing "R" of "tovelaR" is taken off as the mirrored flag before the name is matched. Each
// text line is stored behind a "\n", so every page begins with one.
TEST(EventScriptFile, HeaderAndPages) {
  const EventScript& s = Load(
      "harry:150,209\r\ntovelaR:530,221\r\n-----\r\n-harry\r\nfirst line\r\nsecond line\r\n-tovela\r\nonly line\r\n");
  ASSERT_EQ(s.actorCount, 2);
  EXPECT_EQ(s.actors[0].speaker, kSpeakerHarry);
  EXPECT_EQ(s.actors[0].x, 150);
  EXPECT_EQ(s.actors[0].y, 209);
  EXPECT_EQ(s.actors[0].mirrored, 0);
  EXPECT_EQ(s.actors[1].speaker, kSpeakerTovela);
  EXPECT_EQ(s.actors[1].x, 530);
  EXPECT_EQ(s.actors[1].y, 221);
  EXPECT_EQ(s.actors[1].mirrored, 1);
  // lastPage is the index of the last page, not a count: two pages give 1.
  ASSERT_EQ(s.lastPage, 1);
  EXPECT_EQ(s.pageSpeaker[0], kSpeakerHarry);
  EXPECT_STREQ(s.pages[0], "\nfirst line\nsecond line");
  EXPECT_EQ(s.pageSpeaker[1], kSpeakerTovela);
  EXPECT_STREQ(s.pages[1], "\nonly line");
  // ASCII text converts to itself, so the UTF-8 copy equals the page.
  EXPECT_STREQ(s.pagesUtf8[1], "\nonly line");
}

TEST(EventScriptFile, HeaderLines) {
  struct Case {
    const char* line;
    int speaker, x, y, mirrored;
  };
  // A missing coordinate reads as 0, letters after a number are ignored, and a space after the
  // comma is accepted.
  const Case cases[] = {
      {"tovelaR:10,20", kSpeakerTovela, 10, 20, 1},
      {"Tovela:10,20", kSpeakerOther, 10, 20, 0},
      {"harryRR:1,2", kSpeakerOther, 1, 2, 1},  // only one "R" is taken off
      {"R:5,6", kSpeakerOther, 5, 6, 1},
      {"rei:-40, 7", kSpeakerRei, -40, 7, 0},
      {"rei:12x,34y", kSpeakerRei, 12, 34, 0},
      {"rei:12", kSpeakerRei, 12, 0, 0},
      {"rei", kSpeakerRei, 0, 0, 0},
      {"", kSpeakerOther, 0, 0, 0},
      // Positions far off the screen are held within 2^20 pixels of it, so
      // the portrait and balloon arithmetic stays in the int range.
      {"gang:99999999999,-99999999999", kSpeakerGang, 1 << 20, -(1 << 20), 0},
      {"rei:-2147483648,2147483647", kSpeakerRei, -(1 << 20), 1 << 20, 0},
      {"rei:1048576,-1048576", kSpeakerRei, 1 << 20, -(1 << 20), 0},
      {"rei:1048577,-1048577", kSpeakerRei, 1 << 20, -(1 << 20), 0},
  };
  for (const Case& c : cases) {
    // One header line, then dashes and no pages, so lastPage must stay -1.
    const EventScript& s = Load(std::string(c.line) + "\r\n-----\r\n");
    ASSERT_EQ(s.actorCount, 1) << c.line;
    EXPECT_EQ(s.actors[0].speaker, c.speaker) << c.line;
    EXPECT_EQ(s.actors[0].x, c.x) << c.line;
    EXPECT_EQ(s.actors[0].y, c.y) << c.line;
    EXPECT_EQ(s.actors[0].mirrored, c.mirrored) << c.line;
    EXPECT_EQ(s.lastPage, -1) << c.line;
  }
}

TEST(EventScriptFile, BodyCases) {
  struct Case {
    const char* name;
    const char* text;
    int lastPage;
    int speaker0;
    const char* page0;
  };
  const Case cases[] = {
      {"no pages", "tovela:1,2\r\n-----\r\n", -1, 0, ""},
      {"empty file", "", -1, 0, ""},
      {"page without text", "-----\r\n-harry\r\n-rei\r\nx\r\n", 1, kSpeakerHarry, ""},
      {"dashes start a page of speaker 99", "-----\r\n-----\r\nline\r\n", 0, kSpeakerOther, "\nline"},
      {"empty speaker", "-----\r\n-\r\nline\r\n", 0, kSpeakerOther, "\nline"},
      {"empty text lines kept", "-----\r\n-rei\r\n\r\nb\r\n", 0, kSpeakerRei, "\n\nb"},
      {"text before the first page dropped", "-----\r\nstray\r\n-rei\r\nline\r\n", 0, kSpeakerRei, "\nline"},
      {"LF line ends", "a:1,1\n-----\n-gang\nx\ny\n", 0, kSpeakerGang, "\nx\ny"},
      {"no dashes line: all header", "tovela:1,2\r\n-harry\r\ntext\r\n", -1, 0, ""},
  };
  for (const Case& c : cases) {
    const EventScript& s = Load(c.text);
    EXPECT_EQ(s.lastPage, c.lastPage) << c.name;
    // The page fields are only read when the case has a page.
    if (c.lastPage >= 0) {
      EXPECT_EQ(s.pageSpeaker[0], c.speaker0) << c.name;
      EXPECT_STREQ(s.pages[0], c.page0) << c.name;
      EXPECT_STREQ(s.pagesUtf8[0], c.page0) << c.name;
    }
  }
}

// Fourteen header lines are given; only the first ten are kept, so the tenth actor has x 9, and
// the body after them is still read.
TEST(EventScriptFile, ExcessHeaderLinesAreDropped) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += "rei:" + std::to_string(i) + ",0\r\n";
  const EventScript& s = Load(text + "-----\r\n-rei\r\nline\r\n");
  EXPECT_EQ(s.actorCount, 10);
  EXPECT_EQ(s.actors[9].x, 9);
  EXPECT_EQ(s.lastPage, 0);
}

// 105 pages: the 100 rei pages fill indexes 0 to 99 and the five harry pages are dropped.
TEST(EventScriptFile, PagesPastTheHundredthAreDropped) {
  const EventScript& s = Load("-----\r\n" + Pages(100, "rei") + Pages(5, "harry"));
  EXPECT_EQ(s.lastPage, 99);
  EXPECT_EQ(s.pageSpeaker[99], kSpeakerRei);
  EXPECT_STREQ(s.pages[99], "\ntext 99");  // the dropped pages' text is not added to it
}

TEST(EventScriptFile, PageTextIsHeldTo1023Bytes) {
  // Seven lines of 200 bytes; the page fills up part-way through the sixth.
  std::string text = "-----\r\n-rei\r\n";
  for (int i = 0; i < 7; ++i) text += std::string(200, static_cast<char>('a' + i)) + "\r\n";
  const EventScript& s = Load(text);
  const std::string page = s.pages[0];
  // Five lines take 5 × 201 = 1005 bytes with their breaks, the sixth line's break takes one more,
  // and 17 'f's fill the rest up to 1023.
  ASSERT_EQ(page.size(), 1023u);
  EXPECT_EQ(page.substr(0, 203), "\n" + std::string(200, 'a') + "\n" + "b");
  EXPECT_EQ(page.back(), 'f');

  // A double-byte character that would straddle the limit is left out whole.
  std::string sjis = "-----\r\n-rei\r\n";
  for (int i = 0; i < 5; ++i) sjis += std::string(199, 'x') + "\r\n";  // 5 x 200 bytes with the breaks
  sjis += "abcdefghijklmnopqrstu\x82\xa0\x82\xa0\r\n";                 // 1000 + 1 + 21 = 1022, then "あ"
  const EventScript& t = Load(sjis);
  // The 21 letters end at 1022 bytes; "あ" needs two more and would reach 1024, so neither "あ" is
  // kept.
  EXPECT_EQ(std::strlen(t.pages[0]), 1022u);
  // From byte 995 the UTF-8 copy holds the last five 'x's, the break and the letters, and nothing
  // after them.
  EXPECT_EQ(std::string(t.pagesUtf8[0]).substr(995), std::string(5, 'x') + "\nabcdefghijklmnopqrstu");
}

TEST(EventScriptFile, OverlongLineGoesOnAsTheNextLine) {
  const EventScript& s = Load("-----\r\n-rei\r\n" + std::string(300, 'z') + "\r\n");
  // A line longer than 249 bytes is split: 300 'z's become 249 and then 51 on a new line.
  EXPECT_EQ(std::string(s.pages[0]), "\n" + std::string(249, 'z') + "\n" + std::string(51, 'z'));
}

TEST(EventScriptFile, ShiftJisTextIsKeptAndConvertedOnce) {
  // "-tovela", then "はい。" and "ダメ" in Shift-JIS.
  const EventScript& s = Load("-----\r\n-tovela\r\n\x82\xcd\x82\xa2\x81\x42\r\n\x83\x5f\x83\x81\r\n");
  // The page keeps the Shift-JIS bytes as read; only pagesUtf8 holds the converted text.
  EXPECT_STREQ(s.pages[0], "\n\x82\xcd\x82\xa2\x81\x42\n\x83\x5f\x83\x81");
  EXPECT_STREQ(s.pagesUtf8[0], "\nはい。\nダメ");
}

TEST(EventScriptFile, GarbageNeverLeavesTheRecord) {
  std::string junk;
  unsigned int v = 12345;
  for (int i = 0; i < 60000; ++i) {
    // A fixed seed, so the same bytes are fed on every run.
    v = v * 1103515245u + 12345u;
    const char c = static_cast<char>(v >> 16);
    // A dash every 97th byte and a line feed every 89th make header lines, dashes lines and
    // speaker lines turn up among the random bytes.
    junk += (i % 97 == 0) ? '-' : (i % 89 == 0 ? '\n' : c);
  }
  const EventScript& s = Load(junk);
  EXPECT_GE(s.lastPage, -1);
  EXPECT_LE(s.lastPage, 99);
  EXPECT_LE(s.actorCount, 10);
  for (int i = 0; i <= s.lastPage; ++i) {
    // strnlen is bounded by the buffer size, so a string left without its terminator fails the
    // check instead of reading past the buffer.
    EXPECT_LT(strnlen(s.pages[i], kScriptPageBytes), static_cast<std::size_t>(kScriptPageBytes));
    EXPECT_LT(strnlen(s.pagesUtf8[i], kScriptPageUtf8Bytes), static_cast<std::size_t>(kScriptPageUtf8Bytes));
  }
}

TEST(EventScriptFile, MissingFileLeavesTheScript) {
  static EventScript script;
  std::memset(&script, 0, sizeof script);
  script.lastPage = 7;
  // A failed load leaves the record as it was: lastPage keeps its 7.
  EXPECT_FALSE(LoadEventScriptFile(&script, "/nonexistent/tovela-event/before11.txt"));
  EXPECT_EQ(script.lastPage, 7);
  // The numbered loader also returns false here and leaves the record alone.
  EXPECT_FALSE(LoadEventScript(&script, 0));
  EXPECT_EQ(script.lastPage, 7);
}

}  // namespace
