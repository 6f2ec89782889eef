/*
 * Plays the flow fixture stages through the scene machine frame by frame, with scripted keys and
 * no window. The tests check the READY-to-play handoff, pause menu navigation, falls and misses,
 * restarts at checkpoints, boss defeats and clears. Most tests call Enter for the READY banner and
 * wait for kScenePlay with FramesUntilScene. They then drive Frames, or place the heroine with
 * PutHeroine and run a frame so the game's own passes react. Comparing game->clearFrames with
 * stage->stageFrames shows which frames the clear clock skips.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/input.h"
#include "flow_fixture.h"
#include "hud/hud.h"
#include "save/save_data.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"

namespace {

using PlaySceneTest = FlowTest;

// 15 rows of 32 pixels plus 100, so y = 580. The tests expect one frame here to count as falling
// out of the map.
constexpr float kBelowMap = 15 * 32 + 100;

TEST_F(PlaySceneTest, ReadyBannerLeadsIntoPlay) {
  Enter(1, 1);
  EXPECT_EQ(game->SceneId, kSceneReady);
  int frames = FramesUntilScene(kScenePlay, 100);
  EXPECT_EQ(frames, 62);  // the first frame after ChangeScene is t = -1
  EXPECT_EQ(game->lastStageFrame, 0);
  EXPECT_EQ(stage->stageFrames, 0);
}

TEST_F(PlaySceneTest, PauseAndResumeAddNoClearTime) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(30);
  EXPECT_EQ(game->clearFrames, 29u);  // brought up to date at the end of each frame

  // Escape is a pressed key on one frame only, so the pause scene sees a single press rather than
  // a held key.
  Frames(1, {}, {kKeyEscape});
  ASSERT_EQ(game->SceneId, kScenePause);
  Frames(50);
  Frames(1, {}, {kKeyEscape});
  ASSERT_EQ(game->SceneId, kScenePlay);
  Frames(20);

  // stageFrames is 30 + 20, so the paused stretch adds nothing. clearFrames stays one behind, as
  // it does after the first 30.
  EXPECT_EQ(stage->stageFrames, 50);
  EXPECT_EQ(game->clearFrames, 49u);
}

TEST_F(PlaySceneTest, PauseMenuResumeItemReturnsToPlay) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(1, {}, {kKeyEscape});
  ASSERT_EQ(game->SceneId, kScenePause);
  // Down then Up leaves the cursor back on the first item, which Enter then picks to resume.
  Frames(1, {}, {kKeyDown});
  Frames(1, {}, {kKeyUp});
  Frames(1, {}, {kKeyEnter});
  EXPECT_EQ(game->SceneId, kScenePlay);
}

TEST_F(PlaySceneTest, FallOutOfTheMapCostsAHundredLifePoints) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  // One frame below the map is enough for the fall to be handled: life drops by 100 from its
  // starting 5, and she is taken out of play.
  PutHeroine(200, kBelowMap);
  Frames(1);
  EXPECT_EQ(stage->life, 5 - 100);
  EXPECT_EQ(stage->missTimer, 2);  // started by the combat pass, counted by the HUD
  EXPECT_EQ(stage->player.active, 0);
  EXPECT_EQ(stage->menuAllowed, 0);
}

TEST_F(PlaySceneTest, PlayedToTheGoalPickingUpEverything) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  // Holding right alone should carry her along the flat stage past both secrets and the checkpoint
  // to the goal within 1500 frames. The message shows where she stopped if she doesn't get there.
  int frames = FramesUntilScene(kSceneResults, 1500, {kCodeRight});
  ASSERT_GT(frames, 0) << "heroine at " << stage->player.x << ", " << stage->player.y;
  EXPECT_EQ(stage->secretTaken[0], 1);
  EXPECT_EQ(stage->secretTaken[1], 1);
  // Checkpoint 0 has moved from its loaded state 1 to 2, and it is the current one.
  EXPECT_EQ(stage->checkpoints[0].state, 2);
  EXPECT_EQ(stage->checkpointIndex, 0);
  EXPECT_EQ(stage->menuAllowed, 0);
  EXPECT_EQ(game->missCount, 0);
  // Every play frame but the clearing one is counted.
  EXPECT_EQ(game->clearFrames + 1, static_cast<unsigned int>(stage->stageFrames));
}

TEST_F(PlaySceneTest, MissRestartsAtTheCheckpointKeepingEarlierSecrets) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  // One frame at each spot takes the secret at x = 300, reaches the checkpoint near x = 500, then
  // takes the secret at x = 700.
  PutHeroine(300, kStandY);
  Frames(1);
  PutHeroine(480, kStandY);
  Frames(1);
  PutHeroine(700, kStandY);
  Frames(1);
  ASSERT_EQ(stage->secretTaken[1], 1);
  ASSERT_EQ(stage->checkpointIndex, 0);

  PutHeroine(700, kBelowMap);
  int frames = FramesUntilScene(kSceneReady, 200);
  EXPECT_EQ(frames, 119);  // the miss sequence's frames 1..119 after the miss frame
  EXPECT_EQ(game->missCount, 1);
  // She restarts at the checkpoint's x, one tile below its flag: 320 + 32 = 352, which is kStandY.
  EXPECT_FLOAT_EQ(stage->player.x, kCheckpointX);
  EXPECT_FLOAT_EQ(stage->player.y, kCheckpointY + 32);
  EXPECT_EQ(stage->player.active, 1);
  EXPECT_EQ(stage->life, 5);
  // The secret taken before the checkpoint stays gone. The one taken after it comes back and is no
  // longer counted as taken.
  EXPECT_EQ(stage->secrets[0].active, 0);
  EXPECT_EQ(stage->secrets[1].active, 1);
  EXPECT_EQ(stage->secretTaken[1], 0);
  EXPECT_GT(game->clearFrames, 0u);  // the time runs on through a miss
}

TEST_F(PlaySceneTest, TimeAttackMissStartsTheAttemptOver) {
  // In playMode 1 a miss sends her back to the stage start. The miss count and the clock are back
  // at zero and every secret is restored.
  game->settings.playMode = 1;
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(10);
  PutHeroine(300, kStandY);
  Frames(1);
  PutHeroine(700, kBelowMap);
  ASSERT_GT(FramesUntilScene(kSceneReady, 200), 0);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_EQ(game->clearFrames, 0u);
  EXPECT_FLOAT_EQ(stage->player.x, kStartX);
  EXPECT_EQ(stage->secrets[0].active, 1);
}

TEST_F(PlaySceneTest, RetryFromThePauseMenuCountsAMiss) {
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  PutHeroine(480, kStandY);
  Frames(1);
  // Escape, two Downs and Space choose the third pause item, which the test expects to be retry at
  // the checkpoint.
  Frames(1, {}, {kKeyEscape});
  Frames(1, {}, {kKeyDown});
  Frames(1, {}, {kKeyDown});
  Frames(1, {}, {kKeySpace});
  EXPECT_EQ(game->SceneId, kSceneReady);
  EXPECT_EQ(game->sceneTimer, 0);
  EXPECT_EQ(game->missCount, 1);
  EXPECT_FLOAT_EQ(stage->player.x, kCheckpointX);
}

TEST_F(PlaySceneTest, AnimalMenuSwapsSlotsIntoTheSaveRecord) {
  // Different animals in slots 0 and 5 make the swap visible in both the heroine's equipment and
  // the save record.
  game->saveData.animalSlots[0] = 2;
  game->saveData.animalSlots[5] = 3;
  Enter(1, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(1, {}, {kKeyEscape});
  Frames(1, {}, {kKeyDown});
  Frames(1, {}, {kKeyEnter});
  ASSERT_EQ(game->SceneId, kSceneStageAnimalSlot);
  Frames(1, {}, {kKeyEnter});  // slot 0
  ASSERT_EQ(game->SceneId, kSceneStageAnimalPick);
  Frames(1, {}, {kKeyEnter});  // stock column 0: slot 5
  EXPECT_EQ(game->SceneId, kSceneStageAnimalSlot);
  EXPECT_EQ(stage->player.equip[0], 3);
  EXPECT_EQ(stage->player.equipStock[0], 2);
  EXPECT_EQ(game->saveData.animalSlots[0], 3);
  EXPECT_EQ(game->saveData.animalSlots[5], 2);
  Frames(1, {}, {kKeyEscape});
  EXPECT_EQ(game->SceneId, kScenePause);
  // Leaving the animal menu returns to the pause scene with the cursor on the item that opened it,
  // index 1.
  EXPECT_EQ(game->cursor, 1);
}

TEST_F(PlaySceneTest, GivingUpStoresTheStageAndReturnsToTheMap) {
  TempDir dir("give-up");
  SetWorkDirectory(dir.path().c_str());
  Enter(1, 1);
  // Set after Enter so the stored slot follows from this number. Stage 3 gives lastSlot and cursor
  // 2, one less.
  stage->stage = 3;  // played as the world's third stage
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(1, {}, {kKeyEscape});
  // Three Downs reach the fourth pause item, which Enter confirms as giving up.
  for (int n = 0; n < 3; ++n) Frames(1, {}, {kKeyDown});
  Frames(1, {}, {kKeyEnter});
  // Reset right after the frames so only the give-up's write lands in the temporary directory. It
  // is set again briefly just to load the stored record back.
  SetWorkDirectory(nullptr);
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
  EXPECT_EQ(game->saveData.lastSlot, 2);
  EXPECT_EQ(game->cursor, 2);
  SaveData stored{};
  SetWorkDirectory(dir.path().c_str());
  EXPECT_TRUE(LoadSaveData(&stored));
  SetWorkDirectory(nullptr);
  EXPECT_EQ(stored.lastSlot, 2);
}

TEST_F(PlaySceneTest, BossDefeatFramesAddNoClearTime) {
  Enter(8, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(20);
  // The first final form falls: 60 frames of its sequence, then the fight goes on.
  stage->finalBossPhase = 2;
  stage->bossDefeatShot.active = 1;
  stage->clearTimer = 1;
  // Sixty frames run the sequence out. clearTimer back at 0 and the phase dropping to 1 show the
  // fight has resumed.
  Frames(60);
  ASSERT_EQ(stage->clearTimer, 0);
  ASSERT_EQ(stage->finalBossPhase, 1);
  Frames(10);
  // stageFrames counts 20 + 60 + 10 = 90. clearFrames is 19 + 10 = 29, which leaves out the 60
  // sequence frames.
  EXPECT_EQ(stage->stageFrames, 90);
  EXPECT_EQ(game->clearFrames, 29u);
}

TEST_F(PlaySceneTest, BossStageEndsWithTheDefeatSequence) {
  Enter(1, 4);
  ASSERT_EQ(stage->boss.active, 1);  // created by the stage start
  EXPECT_EQ(stage->boss.hp, 1500);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(10);
  unsigned int timeBefore = game->clearFrames;
  // A brush stroke over the whole arena, alive for the coming combat pass.
  stage->attacks[0] = AttackArea{1, 0.0f, 0.0f, 640.0f, 480.0f, 2, 5000};
  // Made hittable so the attack area placed above can reach it in the next combat pass.
  stage->boss.hittable = 1;
  stage->boss.shotKind = 0;
  int frames = FramesUntilScene(kSceneResults, 300);
  EXPECT_EQ(frames, 119);  // the fall's frame, then the sequence up to its 119th frame
  EXPECT_EQ(stage->boss.active, 0);
  EXPECT_EQ(stage->bossDefeatShot.active, 1);
  EXPECT_EQ(game->clearFrames, timeBefore);  // the clock stopped when the boss fell
}

TEST_F(PlaySceneTest, FinalStageClearIsRecordedAtOnce) {
  TempDir dir("final-clear");
  SetWorkDirectory(dir.path().c_str());
  Enter(8, 1);
  ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
  Frames(30);
  stage->clearTimer = 1;  // the second form has fallen and its sequence ended
  Frames(1);
  SetWorkDirectory(nullptr);
  EXPECT_EQ(game->SceneId, kSceneEventAfter);
  EXPECT_EQ(game->sceneTimer, 1);
  // The clear time is the 30 play frames less the one the clock runs behind, 29, in milliseconds.
  // The final clear writes it to the save record on that same frame.
  EXPECT_EQ(game->clearTimeMs, FramesToMs(29));
  EXPECT_EQ(game->stageRank, 0);  // well within the 90 s of the fixture's world table
  EXPECT_TRUE(game->saveData.cleared[kFinalSlot]);
  EXPECT_EQ(game->saveData.bestTime[kFinalSlot][1], FramesToMs(29));
  EXPECT_EQ(game->saveData.bestRank[kFinalSlot][1], 0);
}

TEST_F(PlaySceneTest, MissingStageLeavesTheSceneAlone) {
  // Entering a stage missing from the fixture data fails, and the scene set beforehand must stay.
  game->SceneId = kSceneWorldMap;
  EXPECT_FALSE(EnterStageFromMap(7, 3));
  EXPECT_EQ(game->SceneId, kSceneWorldMap);
}

}  // namespace
