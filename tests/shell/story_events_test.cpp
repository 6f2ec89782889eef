// The story events around a stage: page stepping and fades, the animals
// that join, the multi-part events of worlds 2, 4 and 6, and where the
// event after a stage hands on to.
#include <gtest/gtest.h>

#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/scene_machine.h"
#include "story_fixture.h"

namespace {

using StoryEventTest = StoryTest;

// sceneTimer runs -1, 0, ..., 60 after ChangeScene, which is 62 frames.
constexpr int kFadeIn = 62;  // sceneTimer -1 .. 60 after ChangeScene

TEST_F(StoryEventTest, BeforeEventTurnsPagesThenStartsTheStage) {
  AtStage(1, 3);
  // The script's last page is 3, so lineIndex can reach 3 and no further.
  SetScript(kScriptBefore, 3);
  game->missCount = 4;
  game->clearFrames = 500;
  stage->stageFrames = 77;
  game->SceneId = kSceneWorldMap;
  game->cursor = 2;
  ChangeScene(game, kSceneEventBefore);

  for (int n = 0; n < kFadeIn; ++n) Step(true);
  EXPECT_EQ(game->lineIndex, 0) << "decide is ignored while the scene fades in";
  // A frame with decide released, so the press at the next step counts as a new one; the decide
  // held through the fade-in turns no page.
  Step();
  EXPECT_EQ(game->lineIndex, 0);
  Step(true);
  EXPECT_EQ(game->lineIndex, 1);
  // Reading the first page of world 1 stage 3 brings animal kind 1.
  EXPECT_EQ(stage->player.equip[0], 1);
  EXPECT_EQ(game->saveData.animalSlots[0], 1);
  Step(true);
  Step(true);
  EXPECT_EQ(game->lineIndex, 3);
  Step(true);
  EXPECT_EQ(game->lineIndex, 3) << "no page past the last";

  // The fade-out: 59 more frames, then READY directly with a fresh attempt.
  for (int n = 0; n < 57; ++n) Step();
  EXPECT_EQ(game->SceneId, kSceneEventBefore);
  // Counting the decide on the last page, this is the 59th frame of the fade-out, and it goes to
  // READY.
  Step();
  EXPECT_EQ(game->SceneId, kSceneReady);
  // A new attempt clears missCount and clearFrames, and stageFrames carries into lastStageFrame.
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->clearFrames, 0u);
  EXPECT_EQ(game->lastStageFrame, 77);
  EXPECT_EQ(game->sceneTimer, 1);  // set to 0, then the frame's own count
}

TEST_F(StoryEventTest, AnimalsJoinOnlyInTheirStages) {
  struct Case {
    int world, stageNumber, kind;
  };
  // Kind -1 means no animal joins, as on 1-2 and 4-3.
  const Case cases[] = {{1, 3, 1}, {2, 1, 2}, {3, 1, 4}, {3, 2, 5}, {4, 1, 7}, {4, 2, 6}, {1, 2, -1}, {4, 3, -1}};
  for (const Case& c : cases) {
    // Calls SetUp again so each case starts from a fresh fixture inside this one test.
    SetUp();
    AtStage(c.world, c.stageNumber);
    SetScript(kScriptBefore, 2);
    ChangeScene(game, kSceneEventBefore);
    for (int n = 0; n < kFadeIn + 2; ++n) Step(true);
    EXPECT_EQ(stage->player.equip[0], c.kind) << c.world << "-" << c.stageNumber;
    EXPECT_EQ(game->saveData.animalSlots[0], c.kind) << c.world << "-" << c.stageNumber;
  }
}

TEST_F(StoryEventTest, WorldSixOpensWithATwoPartEvent) {
  AtStage(6, 1);
  SetScript(kScriptBefore, 2);
  ChangeScene(game, kSceneEventBefore);
  EXPECT_EQ(ReadToEnd(), kFadeIn + 2 + 59);
  EXPECT_EQ(game->SceneId, kSceneEventBefore);
  // The second part stays in kSceneEventBefore: eventPart moves to 1, a new script is in place and
  // lineIndex is back at 0.
  EXPECT_EQ(game->eventPart, 1);
  EXPECT_EQ(TheScript(kScriptBefore).lastPage, 6);  // "Stage/before61_2.txt"
  EXPECT_EQ(game->lineIndex, 0);

  EXPECT_EQ(ReadToEnd(), kFadeIn - 1 + 7 + 59);  // this part's fade-in starts at 0
  EXPECT_EQ(game->SceneId, kSceneReady);
}

TEST_F(StoryEventTest, OtherStagesHaveOneBeforePart) {
  AtStage(6, 2);
  SetScript(kScriptBefore, 2);
  ChangeScene(game, kSceneEventBefore);
  ReadToEnd();
  EXPECT_EQ(game->SceneId, kSceneReady);
  // A stage with one part goes straight to READY, with eventPart still 0.
  EXPECT_EQ(game->eventPart, 0);
}

// eventPartAfter and afterLastPage describe the next part when the scene stays kSceneEventAfter.
// currentWorld and cursor are checked when the hand-over is to the map or the secret event.
struct AfterCase {
  const char* what;
  int world, mapStage, eventPart;
  bool secretsDue;
  int frames;  // until the scene or part changes, decide held
  int scene, eventPartAfter, afterLastPage;
  int currentWorld, cursor;  // on the way to the map
};

TEST_F(StoryEventTest, AfterEventHandsOn) {
  // A one-page script: the fade-in, one page, the fade-out (three times
  // slower after the last stage).
  constexpr int kNormal = kFadeIn + 1 + 59;
  // Only the last stage, 8-1, uses the 179-frame fade-out.
  constexpr int kFinal = kFadeIn + 1 + 179;
  const AfterCase cases[] = {
      {"last stage", 8, 1, 0, false, kFinal, kSceneStaffRoll2, 0, 0, 0, 0},
      {"world 6 boss before world 7", 6, 4, 0, false, kNormal, kSceneStaffRoll1, 0, 0, 0, 0},
      {"world 6 boss, route to world 8", 6, 4, 1, false, kNormal, kSceneWorldMap, 1, 0, 6, 3},
      {"world 4 boss, part 1", 4, 4, 0, false, kNormal, kSceneEventAfter, 1, 1, 0, 0},
      {"world 4 boss, part 2", 4, 4, 1, false, kNormal, kSceneEventAfter, 2, 2, 0, 0},
      {"world 4 boss, part 3", 4, 4, 2, false, kNormal, kSceneEventAfter, 3, 3, 0, 0},
      {"world 4 boss, last part", 4, 4, 3, false, kNormal, kSceneWorldMap, 3, 0, 5, 0},
      {"world 2 boss, part 1", 2, 4, 0, false, kNormal, kSceneEventAfter, 1, 0, 0, 0},
      {"world 2 boss, last part", 2, 4, 1, false, kNormal, kSceneWorldMap, 1, 0, 3, 0},
      {"a stage", 3, 1, 0, false, kNormal, kSceneWorldMap, 0, 0, 3, 1},
      {"a stage, 56 secrets", 3, 1, 0, true, kNormal, kSceneSecretEvent, 0, 0, 3, 1},
      {"world 7 boss", 7, 4, 0, false, kNormal, kSceneWorldMap, 0, 0, 7, 3},
  };
  for (const AfterCase& c : cases) {
    SetUp();
    AtStage(c.world, c.mapStage);
    SetScript(kScriptAfter, 1);
    if (c.secretsDue) {
      // Seven bytes of 0xFF set all 56 secret bits, which sends a plain stage on to
      // kSceneSecretEvent instead of the map.
      for (int slot = 0; slot < 7; ++slot) game->saveData.secrets[slot] = 0xFF;
    }
    stage->challengeFlags[0] = 1;
    game->SceneId = kSceneResults;
    ChangeScene(game, kSceneEventAfter);
    // Set after ChangeScene, so the case's part is the one in force while the scene runs.
    game->eventPart = c.eventPart;

    EXPECT_EQ(ReadToEnd(), c.frames) << c.what;
    EXPECT_EQ(game->SceneId, c.scene) << c.what;
    EXPECT_EQ(game->eventPart, c.eventPartAfter) << c.what;
    if (c.scene == kSceneEventAfter) {
      EXPECT_EQ(TheScript(kScriptAfter).lastPage, c.afterLastPage) << c.what;
      EXPECT_EQ(game->lineIndex, 0) << c.what;
    } else if (c.scene == kSceneWorldMap || c.scene == kSceneSecretEvent) {
      EXPECT_EQ(TheProgress().currentWorld, c.currentWorld) << c.what;
      EXPECT_EQ(game->cursor, c.cursor) << c.what;
      // 1, as at the READY hand-over: the timer is set to 0 and then counts the current frame.
      EXPECT_EQ(game->sceneTimer, 1) << c.what;
    } else {
      EXPECT_EQ(game->cursor, 0) << c.what;
    }
  }
}

// The challenge flag set on 8-1 reaches finalAchievementFlag as 1 for the final results.
TEST_F(StoryEventTest, LastStageKeepsItsFirstAchievementForTheFinalResults) {
  AtStage(8, 1);
  SetScript(kScriptAfter, 1);
  stage->challengeFlags[0] = 1;
  ChangeScene(game, kSceneEventAfter);
  ReadToEnd();
  EXPECT_EQ(game->SceneId, kSceneStaffRoll2);
  EXPECT_EQ(game->finalAchievementFlag, 1);
}

TEST_F(StoryEventTest, FirstClearOfWorldFourBossPlaysFourParts) {
  AtStage(4, 4);
  TheScripts().afterLoaded = true;
  SetScript(kScriptAfter, 1);
  game->SceneId = kScenePlay;
  ChangeScene(game, kSceneResults);
  while (game->sceneTimer < 271) Step();
  Step(true);
  ASSERT_EQ(game->SceneId, kSceneEventAfter);

  int parts = 0;
  // The limit of 10 makes a chain that never ends fail instead of looping.
  while (game->SceneId == kSceneEventAfter && parts < 10) {
    EXPECT_EQ(game->eventPart, parts);
    EXPECT_EQ(TheScript(kScriptAfter).lastPage, parts);  // each extra part one page longer
    ASSERT_GT(ReadToEnd(), 0);
    ++parts;
  }
  EXPECT_EQ(parts, 4);
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
  EXPECT_EQ(TheProgress().currentWorld, 5);

  // A second clear with the events not replayed plays none.
  AtStage(4, 4);
  game->SceneId = kScenePlay;
  ChangeScene(game, kSceneResults);
  while (game->sceneTimer < 271) Step();
  Step(true);
  // Clearing 4-4 a second time goes from results straight to the world map.
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
}

}  // namespace
