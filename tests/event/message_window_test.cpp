// The message window's layout: speakers' plates, the tail towards the
// speaking portrait, the page shown, and the cutting of a page into lines.
#include "event/message_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "event/event_script.h"
#include "platform/host.h"

namespace {

struct PlateCase {
  int speaker;
  int plate;
  const char* name;
  int nameX;
};

TEST(SpeakerPlateTest, PlatesNamesAndPlaces) {
  const PlateCase cases[] = {
      {1, 1, "トヴェラ", 100}, {2, 4, "システム", 90},  {5, 1, "did", 100},
      {9, 1, "レイ", 110},     {10, 2, "？？？？", 90}, {11, 1, "トヴェラの母", 80},
      {14, 2, "秘書", 110},    {15, 2, "ガング", 100},  {99, 3, "？？？？", 90},
  };
  for (const PlateCase& c : cases) {
    const SpeakerPlate* plate = SpeakerPlateOf(c.speaker);
    ASSERT_NE(plate, nullptr) << c.speaker;
    EXPECT_EQ(plate->plate, c.plate) << c.speaker;
    EXPECT_STREQ(plate->name, c.name) << c.speaker;
    EXPECT_EQ(plate->nameX, c.nameX) << c.speaker;
  }
  for (int speaker : {0, 16, 98, 100, -1}) EXPECT_EQ(SpeakerPlateOf(speaker), nullptr) << speaker;
}

struct TailCase {
  int x, y;
  MessageTail tail;
};

TEST(TailTest, TipOnTheLineFromTheRootToTheActor) {
  const TailCase cases[] = {
      {150, 300, {1, 150, 300}},
      {530, 400, {2, 530, 300}},
      {0, 300, {1, 0, 300}},
      {319, 300, {1, 319, 300}},
      {320, 300, {2, 320, 300}},  // x 320 already takes the right root
      {400, 600, {2, 503, 300}},  // -130 * 79 / 379 rounds toward zero: -27
      {100, 100, {1, 191, 300}},  // an actor above the root: 4550 / 109 = 41
      // Level with the root the line never reaches y 300: no tail.
      {150, 209, {0, 0, 0}},
      {530, 221, {0, 0, 0}},
      {100, 221, {1, -229, 300}},  // only the side's own root height is level
  };
  for (const TailCase& c : cases) {
    const MessageTail tail = TailTowards(c.x, c.y);
    EXPECT_EQ(tail.side, c.tail.side) << c.x << ", " << c.y;
    EXPECT_EQ(tail.x, c.tail.x) << c.x << ", " << c.y;
    EXPECT_EQ(tail.y, c.tail.y) << c.x << ", " << c.y;
  }
}

EventScript script;

void Page(int page, int speaker, const char* text) {
  script.pageSpeaker[page] = speaker;
  std::strcpy(script.pagesUtf8[page], text);
  if (page > script.lastPage) script.lastPage = page;
}

class ScriptPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(&script), 0, sizeof script);
    script.lastPage = -1;
    // tovela twice (the last one speaks), the system (no portrait) and harry.
    script.actors[0] = {kSpeakerTovela, 150, 300, 0};
    script.actors[1] = {kSpeakerSystem, 400, 400, 0};
    script.actors[2] = {kSpeakerHarry, 530, 400, 1};
    script.actors[3] = {kSpeakerTovela, 0, 300, 0};
    script.actorCount = 4;
    Page(0, kSpeakerTovela, "\nhello");
    Page(1, kSpeakerHarry, "\nhi");
    Page(2, kSpeakerSystem, "\nnotice");
  }
};

TEST_F(ScriptPageTest, SpeakingActorAndTail) {
  struct Case {
    int page;
    int shown, actor, side, tailX;
  };
  const Case cases[] = {
      {0, 0, 3, 1, 0},                      // the last tovela of the header speaks
      {1, 1, 2, 2, 530}, {2, 2, -1, 0, 0},  // the system has no portrait: no tail
      {3, 2, -1, 0, 0},                     // beyond the last page: the last page
      {99, 2, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const ScriptPageView view = ViewScriptPage(c.page, &script);
    EXPECT_EQ(view.page, c.shown) << "page " << c.page;
    EXPECT_EQ(view.speakingActor, c.actor) << "page " << c.page;
    EXPECT_EQ(view.tail.side, c.side) << "page " << c.page;
    EXPECT_EQ(view.tail.x, c.tailX) << "page " << c.page;
  }
}

TEST_F(ScriptPageTest, ScriptWithoutPagesOrWithBrokenCountsShowsNoPage) {
  script.lastPage = -1;
  EXPECT_EQ(ViewScriptPage(0, &script).page, -1);
  DrawScriptPage(0, &script);  // portraits only, no page read

  // Counts beyond the record's room are held to it.
  script.lastPage = 5000;
  script.actorCount = 5000;
  for (int p = 0; p < kScriptPageRoom; ++p) script.pageSpeaker[p] = kSpeakerTovela;
  const ScriptPageView view = ViewScriptPage(7000, &script);
  EXPECT_EQ(view.page, kScriptPageRoom - 1);
  EXPECT_LT(view.speakingActor, kScriptActorRoom);
  DrawScriptPage(7000, &script);
}

TEST(ScriptPageFileTest, LoadedScriptPointsAtItsSpeaker) {
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/shell/story");
  std::memset(static_cast<void*>(&script), 0, sizeof script);
  ASSERT_TRUE(LoadEventScriptFile(&script, "Stage/after44_3.txt"));
  ASSERT_EQ(script.lastPage, 2);
  const ScriptPageView view = ViewScriptPage(9, &script);
  EXPECT_EQ(view.page, 2);
  EXPECT_EQ(view.speakingActor, 0);  // tovela at (150, 300)
  EXPECT_EQ(view.tail.side, 1);
  EXPECT_EQ(view.tail.x, 150);
}

TEST(MessageLinesTest, CutAtLineBreaksThirtyPixelsApart) {
  MessageLine lines[8];
  // A script page starts with a line break: its first text is on y 60.
  ASSERT_EQ(MessageLines("\nfirst\nsecond", lines, 8), 3);
  EXPECT_EQ(lines[0].length, 0);
  EXPECT_EQ(lines[0].y, 30);
  EXPECT_EQ(lines[1].offset, 1);
  EXPECT_EQ(lines[1].length, 5);
  EXPECT_EQ(lines[1].y, 60);
  EXPECT_EQ(lines[2].offset, 7);
  EXPECT_EQ(lines[2].length, 6);
  EXPECT_EQ(lines[2].y, 90);

  EXPECT_EQ(MessageLines("", lines, 8), 1);
  EXPECT_EQ(MessageLines("100% sure\n", lines, 8), 2);
  EXPECT_EQ(lines[0].length, 9);

  // More lines than room: all are counted, only the room is filled.
  EXPECT_EQ(MessageLines("a\nb\nc\nd", lines, 2), 4);
  EXPECT_EQ(lines[1].offset, 2);
}

TEST(MessageLinesTest, LongLinesAreCutAtACharacterBoundary) {
  MessageLine line;
  const std::string ascii(2000, 'x');
  MessageLines(ascii.c_str(), &line, 1);
  EXPECT_EQ(line.length, 1023);

  std::string wide = "x";
  for (int i = 0; i < 400; ++i) wide += "あ";  // three bytes each
  MessageLines(wide.c_str(), &line, 1);
  EXPECT_EQ(line.length, 1 + 3 * 340);
}

TEST(MessageWindowTest, ManyLinesAndUnknownSpeakersDrawWithinBounds) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "\nline";
  DrawMessageWindow(300, 150, 1, 1, text.c_str());
  DrawMessageWindow(0, 0, 0, 50, std::string(3000, 'x').c_str());
  DrawMessageWindow(0, 0, 7, -5, nullptr);
}

}  // namespace
