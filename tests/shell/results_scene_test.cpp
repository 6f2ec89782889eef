// The results scene: when the tally settles time, misses and rank, what the
// confirm writes to "score.dat", and where it leads.
#include <gtest/gtest.h>

#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "story_fixture.h"

namespace {

class ResultsTest : public StoryTest {
 protected:
  // The clear of the stage set with AtStage, as the play scene hands it on.
  void EnterResults() {
    game->SceneId = kScenePlay;
    ChangeScene(game, kSceneResults);
  }
  // Runs the tally to its last frame before the confirm is taken.
  void RunTally() {
    while (game->SceneId == kSceneResults && game->sceneTimer < 271) Step();
  }
};

TEST_F(ResultsTest, ClearTimeShownAsMinutesSecondsHundredths) {
  char text[32];
  FormatClearTime(59999, text);
  EXPECT_STREQ(text, "00:59:99");
  FormatClearTime(3723450, text);
  EXPECT_STREQ(text, "62:03:45");
}

TEST_F(ResultsTest, TallySettlesTimeThenRankThenTakesTheConfirm) {
  AtStage(1, 2);
  TheProgress().world.stages[1].targetTime[1] = 60000;
  game->clearFrames = 3600;
  game->missCount = 6;
  game->stageRank = -1;
  EnterResults();

  // Frame n runs with sceneTimer n - 2: the tally time is taken at t = 150.
  for (int n = 0; n < 151; ++n) Step(true);
  EXPECT_EQ(game->clearTimeMs, 0);
  Step();
  EXPECT_EQ(game->clearTimeMs, 59999);  // 3600 frames, truncated

  while (game->sceneTimer <= 240) Step(true);
  EXPECT_EQ(game->stageRank, -1);
  Step();
  EXPECT_EQ(game->stageRank, 1);  // within the target, but six misses

  RunTally();
  ASSERT_EQ(game->sceneTimer, 271);
  EXPECT_EQ(game->SceneId, kSceneResults) << "decide is ignored until the tally is done";
  EXPECT_FALSE(work.Exists("score.dat"));
  Step(true);
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
  EXPECT_TRUE(work.Exists("score.dat"));
}

TEST_F(ResultsTest, ConfirmMergesAndSavesTheRecords) {
  AtStage(2, 3);  // slot 6
  game->settings.difficulty = 2;
  TheProgress().world.stages[2].targetTime[2] = 100000;
  game->clearFrames = 3600;
  SaveData& save = game->saveData;
  save.secrets[6] = 1 << 5;  // beyond the stage's three secrets: dropped
  save.achievements[6] = 1 << 0;
  save.bestTime[6][2] = 50000;  // better than this clear: kept
  stage->secretCount = 3;
  stage->secretTaken[2] = 1;
  stage->challengeFlags[1] = 1;
  EnterResults();
  RunTally();
  Step(true);

  SaveData saved{};
  ASSERT_TRUE(SavedRecord(&saved));
  EXPECT_TRUE(saved.cleared[6]);
  EXPECT_EQ(saved.secrets[6], 1 << 2);
  EXPECT_EQ(saved.achievements[6], (1 << 0) | (1 << 1));
  EXPECT_EQ(saved.bestTime[6][2], 50000);
  EXPECT_EQ(saved.bestRank[6][2], 0);
  EXPECT_EQ(saved.bestTime[6][1], -1);
  EXPECT_EQ(saved.lastSlot, 6);

  // No after-event: the map, at the next stage of the world.
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
  EXPECT_EQ(TheProgress().currentWorld, 2);
  EXPECT_EQ(game->cursor, 3);
}

struct ConfirmCase {
  const char* what;
  int world, stageNumber;
  bool clearedBefore;
  int replayEvents;
  bool hasAfterEvent;
  bool finalRouteOpen;
  bool worldSevenDone;  // slot 27 cleared
  int scene;
  int eventPart;
  int afterLastPage;  // of the after-stage script; 0 is the stage's own
  bool finalRouteAfter;
  int currentWorld, cursor;  // on the way to the map
};

TEST_F(ResultsTest, ConfirmLeadsToTheEventsOrTheMap) {
  const ConfirmCase cases[] = {
      {"first clear with an after-event", 1, 2, false, 0, true, false, false, kSceneEventAfter, 0, 0, false, 0, 0},
      {"second clear", 1, 2, true, 0, true, false, false, kSceneWorldMap, 0, 0, false, 1, 2},
      {"second clear, events replayed", 1, 2, true, 1, true, false, false, kSceneEventAfter, 0, 0, false, 0, 0},
      {"no after-event", 1, 2, false, 1, false, false, false, kSceneWorldMap, 0, 0, false, 1, 2},
      {"last stage of world 1", 1, 4, false, 0, false, false, false, kSceneWorldMap, 0, 0, false, 2, 0},
      {"world 6 boss before world 7", 6, 4, false, 0, true, false, false, kSceneEventAfter, 0, 4, false, 0, 0},
      {"world 6 boss after world 7", 6, 4, false, 0, true, false, true, kSceneEventAfter, 1, 5, true, 0, 0},
      {"world 6 boss, route open, replayed", 6, 4, true, 1, true, true, true, kSceneEventAfter, 1, 5, true, 0, 0},
      {"world 6 boss, route open", 6, 4, true, 0, true, true, true, kSceneWorldMap, 0, 0, true, 6, 3},
      {"world 6 boss again before world 7", 6, 4, true, 0, true, false, false, kSceneWorldMap, 0, 0, false, 6, 3},
  };
  for (const ConfirmCase& c : cases) {
    SetUp();
    AtStage(c.world, c.stageNumber);
    game->settings.replayEvents = c.replayEvents;
    game->saveData.cleared[stageSlot(c.world, c.stageNumber)] = c.clearedBefore;
    game->saveData.finalRouteOpen = c.finalRouteOpen;
    game->saveData.cleared[27] = c.worldSevenDone;
    TheScripts().afterLoaded = c.hasAfterEvent;
    SetScript(kScriptAfter, 1);
    EnterResults();
    RunTally();
    Step(true);

    EXPECT_EQ(game->SceneId, c.scene) << c.what;
    EXPECT_EQ(game->saveData.finalRouteOpen, c.finalRouteAfter) << c.what;
    if (c.scene == kSceneEventAfter) {
      EXPECT_EQ(game->eventPart, c.eventPart) << c.what;
      EXPECT_EQ(TheScript(kScriptAfter).lastPage, c.afterLastPage) << c.what;
    } else {
      EXPECT_EQ(TheProgress().currentWorld, c.currentWorld) << c.what;
      EXPECT_EQ(game->cursor, c.cursor) << c.what;
    }
    SaveData saved{};
    ASSERT_TRUE(SavedRecord(&saved)) << c.what;
    EXPECT_EQ(saved.finalRouteOpen, c.finalRouteAfter) << c.what;
  }
}

TEST_F(ResultsTest, SecretEventOnceTheFiftySixthSecretIsFound) {
  // 55 secrets over other slots; the stage's only secret makes 56.
  for (int slot = 20; slot < 27; ++slot) game->saveData.secrets[slot] = 0xFF;
  game->saveData.secrets[26] = 0x7F;
  SetScript(kScriptSecretEvent, 2);
  TheScripts().afterLoaded = true;
  SetScript(kScriptAfter, 1);
  AtStage(1, 2);
  stage->secretCount = 1;
  stage->secretTaken[0] = 1;
  EnterResults();
  RunTally();
  Step(true);
  ASSERT_EQ(game->SceneId, kSceneSecretEvent);

  // The results count their last frame too, so the fade-in starts at 0: 61
  // frames, two pages, then the fade-out: seen, saved, and on to the map.
  EXPECT_EQ(ReadToEnd(), 61 + 2 + 59);
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
  EXPECT_TRUE(game->saveData.secretEventSeen);
  SaveData saved{};
  ASSERT_TRUE(SavedRecord(&saved));
  EXPECT_TRUE(saved.secretEventSeen);
  EXPECT_TRUE(saved.cleared[1]);

  // The next clear goes on as usual.
  EnterResults();
  RunTally();
  Step(true);
  EXPECT_EQ(game->SceneId, kSceneWorldMap);  // cleared before: no after-event
}

}  // namespace
