/*
 * Checks how a stage is set up, restarted and scored through the stage start calls: the music slot
 * table, what the difficulty picks, the clearing of pools and timers, challenge flags armed by
 * place, restarts from a reached checkpoint against fresh starts, time attack, the final stage
 * reached from the ending, a missing stage file, low gravity and the secret challenges at the
 * clear. Most tests are tables whose rows share one stage record, so each row first resets every
 * field it reads. A mismatch is reported with its world and stage.
 */
#include "play/stage_start.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "save/achievement.h"

namespace {

using StageStartTest = FlowTest;

// In these rows world 4 stage 3 gets a slot of its own (14) unlike stages 1 and 2 of its world,
// and 8-11 gets -1, meaning no music.
TEST(StageMusicSlotTest, FirstMatchingRowOfTheTable) {
  struct Case {
    int world, stage, slot;
  };
  const Case cases[] = {
      {1, 1, 1}, {2, 3, 2}, {3, 2, 3}, {5, 1, 5}, {4, 1, 4}, {4, 2, 4}, {4, 3, 14}, {1, 4, 8},  {5, 4, 8},
      {6, 1, 6}, {6, 3, 6}, {6, 4, 9}, {7, 1, 7}, {7, 4, 7}, {8, 4, 9}, {8, 1, 13}, {8, 2, 13}, {8, 11, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StageMusicSlot(c.world, c.stage), c.slot) << "world " << c.world << " stage " << c.stage;
  }
}

TEST_F(StageStartTest, DifficultyChoosesFileLifeAndSecrets) {
  struct Case {
    int difficulty;
    float startX;  // the easy file starts two tiles further right
    int life;
    bool secretsActive;
  };
  // The easy row expects x = 4 * 32 + 16 = 144 and 10 lives. Normal and hard start at kStartX with
  // 5 and 1 lives, and maxLife always equals the starting life.
  const Case cases[] = {{0, 4 * 32 + 16, 10, false}, {1, kStartX, 5, true}, {2, kStartX, 1, true}};
  for (const Case& c : cases) {
    game->settings.difficulty = c.difficulty;
    ASSERT_TRUE(Start(1, 1));
    EXPECT_FLOAT_EQ(stage->player.x, c.startX) << "difficulty " << c.difficulty;
    EXPECT_FLOAT_EQ(stage->player.y, kStandY);
    EXPECT_EQ(stage->life, c.life);
    EXPECT_EQ(stage->maxLife, c.life);
    // Needed so that reading secrets[0] below stays inside the secrets the stage placed.
    EXPECT_GE(stage->secretCount, 1);
    EXPECT_EQ(stage->secrets[0].active != 0, c.secretsActive);
  }
}

TEST_F(StageStartTest, FreshStartClearsPoolsAndTimers) {
  // Every field below is made non-zero (checkpointIndex 0 rather than -1) so that each expectation
  // after Start proves Start reset it.
  stage->enemies[5].active = 1;
  stage->popups[3].active = 1;
  stage->projectiles[99].kind = 1;
  stage->boss.active = 1;
  stage->bossParts[49].body.active = 1;
  stage->missTimer = 40;
  stage->clearTimer = 7;
  stage->checkpointIndex = 0;
  stage->shakeScreen = 1;
  stage->bossDefeatShot.active = 1;
  ASSERT_TRUE(Start(1, 1));
  EXPECT_EQ(stage->enemies[5].active, 0);
  EXPECT_EQ(stage->popups[3].active, 0);
  EXPECT_EQ(stage->projectiles[99].kind, 0);
  EXPECT_EQ(stage->boss.active, 0);
  EXPECT_EQ(stage->bossParts[49].body.active, 0);
  EXPECT_EQ(stage->missTimer, 0);
  EXPECT_EQ(stage->clearTimer, 0);
  EXPECT_EQ(stage->checkpointIndex, -1);
  EXPECT_EQ(stage->shakeScreen, 0);
  EXPECT_EQ(stage->bossDefeatShot.active, 0);
  EXPECT_EQ(stage->stageFrames, 0);
  EXPECT_EQ(stage->menuAllowed, 1);
  EXPECT_EQ(stage->bgmSlot, 1);
  EXPECT_EQ(stage->player.active, 1);
  // The pose table points into the stage's own image array, not into a copy.
  EXPECT_EQ(stage->player.poses[28], &stage->playerImages[28]);
}

TEST_F(StageStartTest, ChallengesArmedByPlace) {
  struct Case {
    int world, stage;
    int flag1, flag2;
  };
  const Case cases[] = {{1, 2, 1, 1}, {1, 3, 1, 0}, {2, 4, 1, 1}, {3, 3, 0, 0}, {3, 4, 0, 1},
                        {4, 3, 0, 0}, {4, 4, 1, 1}, {6, 2, 0, 0}, {7, 4, 1, 0}, {8, 1, 0, 0}};
  for (const Case& c : cases) {
    stage->world = c.world;
    stage->stage = c.stage;
    // Clearing the flags on every row means flags 1 and 2 can only have come from ResetChallenges
    // for that world and stage.
    for (unsigned char& flag : stage->challengeFlags) flag = 0;
    stage->actionCounters[3] = 4;
    stage->chainHits = 2;
    // enemyKilled is expected to survive the reset, while the action counter and chainHits go back
    // to 0.
    stage->enemyKilled = 1;
    ResetChallenges(stage);
    EXPECT_EQ(stage->challengeFlags[0], 1);
    EXPECT_EQ(stage->challengeFlags[1], c.flag1) << c.world << "-" << c.stage;
    EXPECT_EQ(stage->challengeFlags[2], c.flag2) << c.world << "-" << c.stage;
    EXPECT_EQ(stage->actionCounters[3], 0);
    EXPECT_EQ(stage->chainHits, 0);
    EXPECT_EQ(stage->enemyKilled, 1);
  }
}

// Takes the first secret, reaches the checkpoint, then the second secret.
void ReachCheckpointBetweenSecrets(StageContext* stage) {
  stage->secrets[0].active = 0;
  stage->secretTaken[0] = 1;
  stage->checkpoints[0].state = 2;
  // Copying the taken flags at this point keeps secret 0 and leaves secret 1 unkept, so a restart
  // can bring back only the secret taken after the checkpoint.
  for (int i = 0; i < kSecretCount; ++i) stage->secretKept[i] = stage->secretTaken[i];
  stage->checkpointIndex = 0;
  stage->secrets[1].active = 0;
  stage->secretTaken[1] = 1;
  // A broken condition during the attempt. A restart keeps it at 0, and a fresh start sets it back
  // to 1.
  stage->challengeFlags[0] = 0;
}

TEST_F(StageStartTest, RestartResumesAtTheReachedCheckpoint) {
  ASSERT_TRUE(Start(1, 1));
  ReachCheckpointBetweenSecrets(stage);
  // The last argument picks a restart from the reached checkpoint (1) or a fresh start (0), as
  // FreshStartForgetsCheckpointsAndSecrets shows.
  ASSERT_TRUE(RestartStage(stage, &game->saveData, &game->settings, 1));

  EXPECT_FLOAT_EQ(stage->player.x, kCheckpointX);
  // The player stands 32 below the checkpoint's y.
  EXPECT_FLOAT_EQ(stage->player.y, kCheckpointY + 32);
  EXPECT_EQ(stage->checkpoints[0].state, 2);
  // The secret taken before the checkpoint stays taken; the later one is back.
  EXPECT_EQ(stage->secrets[0].active, 0);
  EXPECT_EQ(stage->secretTaken[0], 1);
  EXPECT_EQ(stage->secrets[1].active, 1);
  EXPECT_EQ(stage->secretTaken[1], 0);
  // The failed attempt's conditions carry over.
  EXPECT_EQ(stage->challengeFlags[0], 0);
}

TEST_F(StageStartTest, RestartWithoutAReachedCheckpointStartsAtTheStartTile) {
  ASSERT_TRUE(Start(1, 1));
  stage->checkpointIndex = 0;  // named, but its flag was never raised
  // checkpoints[0].state is still what Start gave it, not the 2 of a reached one, so the index
  // alone does not move the start.
  ASSERT_TRUE(RestartStage(stage, &game->saveData, &game->settings, 1));
  EXPECT_FLOAT_EQ(stage->player.x, kStartX);
}

TEST_F(StageStartTest, FreshStartForgetsCheckpointsAndSecrets) {
  ASSERT_TRUE(Start(1, 1));
  ReachCheckpointBetweenSecrets(stage);
  ASSERT_TRUE(RestartStage(stage, &game->saveData, &game->settings, 0));
  EXPECT_FLOAT_EQ(stage->player.x, kStartX);
  EXPECT_EQ(stage->checkpointIndex, -1);
  // An unreached checkpoint gets state 1 again; time attack leaves it at 0.
  EXPECT_EQ(stage->checkpoints[0].state, 1);
  EXPECT_EQ(stage->secrets[0].active, 1);
  EXPECT_EQ(stage->secretTaken[0], 0);
  EXPECT_EQ(stage->challengeFlags[0], 1);
}

TEST_F(StageStartTest, TimeAttackHasNoCheckpointsEvenOnARestart) {
  game->settings.playMode = 1;
  ASSERT_TRUE(Start(1, 1));
  EXPECT_EQ(stage->checkpointCount, 0);
  EXPECT_EQ(stage->checkpoints[0].state, 0);
  ASSERT_TRUE(RestartStage(stage, &game->saveData, &game->settings, 1));
  EXPECT_EQ(stage->checkpointIndex, -1);
  EXPECT_FLOAT_EQ(stage->player.x, kStartX);
}

TEST_F(StageStartTest, FinalStageFromTheEndingRunsAsStageOneWithoutMusic) {
  // Stage 11 of world 8 is loaded from the world 8 stage 1 file and keeps the -1 music slot that
  // StageMusicSlot gives for 8-11.
  ASSERT_TRUE(Start(8, 11));
  EXPECT_EQ(stage->world, 8);
  EXPECT_EQ(stage->stage, 1);
  EXPECT_EQ(stage->bgmSlot, -1);
  EXPECT_EQ(stage->map.width, 20);  // stage81.txt was read
}

TEST_F(StageStartTest, MissingStageFileIsReported) {
  EXPECT_FALSE(Start(7, 3));
  EXPECT_EQ(stage->map.width, 0);
}

TEST_F(StageStartTest, LowGravityPlaces) {
  struct Case {
    int world, stage, lowGravity;
  };
  const Case cases[] = {{3, 1, 1}, {6, 1, 1}, {6, 2, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    // Start's result is not checked here; only the low gravity flag it sets is.
    Start(c.world, c.stage);
    EXPECT_EQ(stage->lowGravity, c.lowGravity) << c.world << "-" << c.stage;
  }
}

TEST_F(StageStartTest, SecretChallengesAtTheClear) {
  struct Case {
    int world, stage;
    bool secretLeft;
    int challengeBits;
    int difficulty;
    int in1, in2;    // flags 1 and 2 before
    int out1, out2;  // and after
  };
  const Case cases[] = {
      {3, 3, false, 0, 1, 0, 0, 0, 1},                                   // all found: flag 2 in worlds 3 and 5
      {4, 3, false, 0, 1, 0, 0, 1, 0},                                   // all found: flag 1 elsewhere
      {5, 1, true, 0, 1, 0, 0, 0, 0},                                    // one left: nothing gained
      {2, 2, true, 0, 1, 1, 1, 0, 1},                                    // one left loses flag 1
      {3, 1, true, 0, 1, 1, 1, 1, 0},                                    // one left loses flag 2
      {2, 4, false, 3, 1, 1, 1, 1, 0},                                   // challengeBits short of 7
      {2, 4, false, 7, 1, 1, 1, 1, 1}, {3, 4, false, 1, 1, 0, 0, 1, 0},  // the boss fell to block 0
      {1, 1, false, 0, 0, 1, 1, 0, 0},                                   // easy keeps nothing
  };
  for (const Case& c : cases) {
    stage->world = c.world;
    stage->stage = c.stage;
    // EvaluateSecretChallenges is given only the stage, so the difficulty goes into the stage's
    // own settings.
    stage->settings.difficulty = c.difficulty;
    stage->challengeBits = c.challengeBits;
    // Every secret is cleared first, so secrets[4] alone decides whether one is left.
    for (Secret& secret : stage->secrets) secret.active = 0;
    stage->secrets[4].active = c.secretLeft ? 1 : 0;
    stage->challengeFlags[1] = static_cast<unsigned char>(c.in1);
    stage->challengeFlags[2] = static_cast<unsigned char>(c.in2);
    EvaluateSecretChallenges(stage);
    EXPECT_EQ(stage->challengeFlags[1], c.out1) << c.world << "-" << c.stage;
    EXPECT_EQ(stage->challengeFlags[2], c.out2) << c.world << "-" << c.stage;
  }
}

}  // namespace
