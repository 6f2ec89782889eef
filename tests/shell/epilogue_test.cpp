/*
 * Tests the two epilogue scenes and the final results scene on the EndingsTest fixture. In an
 * epilogue, decide is ignored during the fade-in. Each decide after that turns a page, and after
 * the last page a closing fade runs that ignores decide, then sets this ending's bit in
 * endingsSeen, saves score.dat and hands over. Final results counts up the time, then the misses,
 * then the rank. It accepts decide only from frame 151, then records world 8 in slot 28, saves and
 * returns to the title.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/input.h"
#include "endings_fixture.h"
#include "event/event_script.h"
#include "hud/hud.h"
#include "save/world_table.h"
#include "shell/scene_machine.h"

namespace {

using EpilogueTest = EndingsTest;
using FinalResultsTest = EndingsTest;

struct EpilogueCase {
  int scene;
  ScriptKind script;
  const char* file;
  int pages;
  int seenBit;
  int fadeFrames;  // frames of the closing fade, the last one handing over
  int next;
};

// Epilogue 1 has two pages, sets bit 1, fades for 59 frames and goes to the title. Epilogue 2 has
// three pages, sets bit 2, fades for 239 frames and goes to final results.
const EpilogueCase kEpilogues[] = {
    {kSceneEpilogue1, kScriptEpilogue1, "Stage/epilogue1.txt", 2, 1, 59, kSceneTitle},
    {kSceneEpilogue2, kScriptEpilogue2, "Stage/epilogue2.txt", 3, 2, 239, kSceneFinalResults},
};

TEST_F(EpilogueTest, PagesTurnOnDecideThenTheFadeRecordsTheEndingAndHandsOn) {
  for (const EpilogueCase& c : kEpilogues) {
    SCOPED_TRACE(c.scene);
    // score.dat is removed so the check below shows that turning pages alone saves nothing.
    std::remove(work.File("score.dat").c_str());
    game->saveData.endingsSeen = 4;  // bits already set are kept
    EventScript& script = TheScript(c.script);
    ASSERT_TRUE(LoadEventScriptFile(&script, c.file));
    ASSERT_EQ(script.lastPage, c.pages - 1);
    Enter(c.scene);

    // The fade-in (frames 0..60) ignores decide.
    for (int i = 0; i <= 60; ++i) Step({kKeyEnter});
    EXPECT_EQ(game->lineIndex, 0);
    for (int page = 1; page <= c.pages; ++page) {
      // A frame with no key comes before each Space, so every press follows a release.
      Step();
      Step({kKeySpace});
      EXPECT_EQ(game->lineIndex, page);
    }
    EXPECT_FALSE(work.Exists("score.dat"));

    // Decide during the closing fade changes nothing: it ends on time.
    const int frames = FramesUntilLeaving(1000, {kKeyEnter});
    // The count includes the frame that hands over, the last of the fade.
    EXPECT_EQ(frames, c.fadeFrames);
    EXPECT_EQ(game->SceneId, c.next);
    EXPECT_EQ(game->lineIndex, 0);
    EXPECT_EQ(game->sceneTimer, 0);
    // The bit is ORed in: 4|1 = 5 for the first epilogue and 4|2 = 6 for the second.
    EXPECT_EQ(game->saveData.endingsSeen, 4 | c.seenBit);
    SaveData saved;
    ASSERT_TRUE(SavedRecord(&saved));
    EXPECT_EQ(saved.endingsSeen, 4 | c.seenBit);
  }
}

TEST_F(EpilogueTest, ScriptWithoutPagesFadesOutAtOnce) {
  // lastPage -1 means no pages, so the closing fade follows the fade-in directly.
  TheScript(kScriptEpilogue1).lastPage = -1;
  Enter(kSceneEpilogue1);
  for (int i = 0; i <= 60; ++i) Step();
  EXPECT_EQ(FramesUntilLeaving(100), 59);
  EXPECT_EQ(game->SceneId, kSceneTitle);
}

// World 8's table in the fixture: targets 60000, 50000, 40000 ms by difficulty.
class FinalResultsRecords : public FinalResultsTest {
 protected:
  void SetUp() override {
    FinalResultsTest::SetUp();
    LoadWorld(8);
    ASSERT_EQ(TheProgress().world.stages[0].targetTime[1], 50000);
    game->mapStage = 1;
  }
};

TEST_F(FinalResultsRecords, TallyShowsTimeThenMissesThenRank) {
  game->clearFrames = 3000;  // 49999 ms
  game->missCount = 6;
  game->clearTimeMs = 7;
  game->stageRank = -1;
  Enter(kSceneFinalResults);
  // clearTimeMs keeps its old 7 through frame 29 and is set on the frame whose timer is 30.
  // stageRank likewise changes on frame 121.
  RunUntilTimer(30);
  EXPECT_EQ(game->clearTimeMs, 7);
  Step();
  EXPECT_EQ(game->clearTimeMs, FramesToMs(3000));
  RunUntilTimer(121);
  EXPECT_EQ(game->stageRank, -1);
  Step();
  EXPECT_EQ(game->stageRank, 1) << "within the target, but more than 5 misses";
}

TEST_F(FinalResultsRecords, DecideCountsOnlyFromFrame151) {
  game->clearFrames = 3000;
  Enter(kSceneFinalResults);
  RunUntilTimer(150);
  // Decide on frame 150 is ignored and nothing is saved. The Space on frame 151 saves and leaves.
  Step({kKeyEnter});
  EXPECT_EQ(game->SceneId, kSceneFinalResults);
  EXPECT_FALSE(work.Exists("score.dat"));
  Step({kKeySpace});
  EXPECT_EQ(game->SceneId, kSceneTitle);
  EXPECT_TRUE(work.Exists("score.dat"));
}

// Expected values traced for a 49999 ms clear against targets 60000, 50000 and 40000. achievements
// is the earned flag ORed into what was held. bestTime keeps the faster of the old best and the
// new time, with -1 meaning none. bestRank is 0 within the difficulty's target, so hard's 40000
// gives 2, and a lower rank replaces a higher one, so 3 becomes 0.
struct RecordCase {
  const char* name;
  int difficulty;
  unsigned char earnedNow;
  int heldBefore;      // achievements of slot 28 before
  int bestTimeBefore;  // of this difficulty
  int bestRankBefore;
  int achievements;  // expected afterwards
  int bestTime;
  int bestRank;
};

// A clear of 3000 frames (49999 ms) with no misses.
const RecordCase kRecordCases[] = {
    {"first clear, achievement earned", 1, 1, 0, -1, -1, 1, 49999, 0},
    {"achievement kept from before", 2, 0, 0b101, -1, -1, 0b101, 49999, 2},
    {"slower than the best", 1, 0, 0, 40000, 0, 0, 40000, 0},
    {"faster than the best", 0, 1, 0, 70000, 3, 1, 49999, 0},
};

TEST_F(FinalResultsRecords, ConfirmRecordsWorldEightAndReturnsToTheTitle) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    SaveData& save = game->saveData;
    ResetSaveData(&save);
    save.cleared[28] = false;
    save.achievements[28] = c.heldBefore;
    // secrets and cleared start set to values the confirm must overwrite: 0xFF becomes 0, and
    // false becomes true.
    save.secrets[28] = 0xFF;
    save.bestTime[28][c.difficulty] = c.bestTimeBefore;
    save.bestRank[28][c.difficulty] = c.bestRankBefore;
    save.lastSlot = 3;
    game->settings.difficulty = c.difficulty;
    game->finalAchievementFlag = c.earnedNow;
    game->clearFrames = 3000;
    game->missCount = 0;
    Enter(kSceneFinalResults);
    RunUntilTimer(151);
    Step({kKeyEnter});
    ASSERT_EQ(game->SceneId, kSceneTitle);

    SaveData saved;
    ASSERT_TRUE(SavedRecord(&saved));
    // Both the in-memory record and the one decoded from score.dat must show the same results.
    for (const SaveData* record : {static_cast<const SaveData*>(&save), static_cast<const SaveData*>(&saved)}) {
      EXPECT_TRUE(record->cleared[28]);
      EXPECT_EQ(record->achievements[28], c.achievements);
      EXPECT_EQ(record->secrets[28], 0);
      EXPECT_EQ(record->bestTime[28][c.difficulty], c.bestTime);
      EXPECT_EQ(record->bestRank[28][c.difficulty], c.bestRank);
      EXPECT_EQ(record->lastSlot, 28);
    }
  }
}

}  // namespace
