#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "actors/enemy.h"
#include "core/input.h"
#include "endings_fixture.h"
#include "shell/ending_scenes.h"
#include "shell/scene_machine.h"

namespace {

using StaffRollTest = EndingsTest;

// Staff roll 1 cannot be skipped: it always runs to its end.
TEST_F(StaffRollTest, FirstRollHandsOverToEpilogueOneAtItsLastFrame) {
  for (bool pressEnter : {false, true}) {
    SCOPED_TRACE(pressEnter ? "Enter on every frame" : "no keys");
    game->saveData.endingsSeen = 3;
    Enter(kSceneStaffRoll1);
    game->lineIndex = 4;
    game->eventPart = 2;
    int frames = pressEnter ? FramesUntilLeaving(4000, {kKeyEnter}) : FramesUntilLeaving(4000);
    EXPECT_EQ(frames, kStaffRoll1Frames + 1);  // frames 0..2760
    EXPECT_EQ(game->SceneId, kSceneEpilogue1);
    EXPECT_EQ(game->lineIndex, 0);
    EXPECT_EQ(game->eventPart, 0);
    EXPECT_EQ(game->sceneTimer, 0);
  }
}

TEST_F(StaffRollTest, SecondRollRunsToItsEndOnAStandInSaveRecord) {
  game->saveData.animalSlots[0] = 5;
  game->saveData.lastSlot = 28;
  game->saveData.cleared[28] = true;
  const SaveData before = game->saveData;
  Enter(kSceneStaffRoll2);
  const int frames = FramesUntilLeaving(7000);
  EXPECT_EQ(frames, kStaffRoll2Frames + 1);  // frames 0..6240
  EXPECT_EQ(game->SceneId, kSceneEpilogue2);
  EXPECT_EQ(game->sceneTimer, 0);
  EXPECT_EQ(std::memcmp(&before, &game->saveData, sizeof before), 0) << "the player's record was changed";
  // The stage record is world 8's again, set up as its stage 1.
  EXPECT_EQ(stage->world, 8);
  EXPECT_EQ(stage->stage, 1);
}

struct SkipCase {
  const char* name;
  int endingsSeen;
  int key;
  int atFrame;
  bool skips;
};

// Enter skips to epilogue 2 from frame 60 on, once an ending has been seen;
// Space never does.
const SkipCase kSkipCases[] = {
    {"first playthrough", 0, kKeyEnter, 300, false},   {"before frame 60", 1, kKeyEnter, 59, false},
    {"at frame 60", 1, kKeyEnter, 60, true},           {"during a played scene", 2, kKeyEnter, 3000, true},
    {"space does not skip", 3, kKeySpace, 300, false},
};

TEST_F(StaffRollTest, SkippingNeedsAnEndingSeenEnterAndTheFirstSecondOver) {
  for (const SkipCase& c : kSkipCases) {
    SCOPED_TRACE(c.name);
    game->saveData.endingsSeen = c.endingsSeen;
    Enter(kSceneStaffRoll2);
    RunUntilTimer(c.atFrame);
    Step({c.key});
    EXPECT_EQ(game->SceneId, c.skips ? kSceneEpilogue2 : kSceneStaffRoll2);
    if (c.skips) {
      EXPECT_EQ(game->sceneTimer, 0);
    }
  }
}

// The played scenes: which demo stage runs, where the camera is put, and how
// the script moves the heroine and enemy 0.
TEST_F(StaffRollTest, PlayedScenesFollowTheirScript) {
  game->saveData.animalSlots[0] = 5;
  Enter(kSceneStaffRoll2);

  RunUntilTimer(431);
  EXPECT_EQ(stage->world, 9);
  EXPECT_EQ(stage->stage, 9);
  EXPECT_EQ(stage->player.equip[0], 3) << "the first scene's stand-in record carries animal 3";
  EXPECT_EQ(game->demoSaveData.animalSlots[0], 3);

  // Enemy 0 is thrown straight up every 36 frames from 710.
  RunUntilTimer(709);
  bool spawned = false;
  SpawnEnemy(stage, 0, 5, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0, &spawned);
  ASSERT_TRUE(spawned);
  ASSERT_EQ(stage->enemies[0].active, 1);
  Step();
  Step();
  const float y710 = stage->enemies[0].y;
  EXPECT_NEAR(stage->enemies[0].vy, -17.333332f + 0.6666667f, 1e-4);
  EXPECT_FLOAT_EQ(stage->enemies[0].ay, 0.6666667f);
  RunUntilTimer(731);  // falling back under gravity, not thrown again
  EXPECT_NEAR(stage->enemies[0].vy, -17.333332f + 21 * 0.6666667f, 1e-3);
  EXPECT_LT(stage->enemies[0].y, y710);
  RunUntilTimer(747);  // 746 threw it again
  EXPECT_NEAR(stage->enemies[0].vy, -17.333332f + 0.6666667f, 1e-4);

  RunUntilTimer(1251);
  EXPECT_EQ(stage->stage, 8);
  EXPECT_EQ(stage->player.equip[0], -1) << "later scenes start from an empty stand-in record";
  RunUntilTimer(1300);
  EXPECT_FLOAT_EQ(stage->map.cameraX, 0.0f);
  EXPECT_FLOAT_EQ(stage->map.cameraY, 960.0f);

  // 9-7: she looks left and stands until 2360, then walks right.
  RunUntilTimer(2121);
  EXPECT_EQ(stage->stage, 7);
  EXPECT_EQ(stage->player.facing, 1);
  RunUntilTimer(2300);
  const float standingX = stage->player.x;
  EXPECT_EQ(stage->player.facing, 1);
  RunUntilTimer(2360);
  EXPECT_FLOAT_EQ(stage->player.x, standingX);
  RunUntilTimer(2420);
  EXPECT_GT(stage->player.x, standingX + 30.0f);
  EXPECT_EQ(stage->player.facing, 0);

  // 9-6: the camera stays where it was put; enemy 0 stops and walks in turns.
  RunUntilTimer(2821);
  EXPECT_EQ(stage->stage, 6);
  spawned = false;
  SpawnEnemy(stage, 0, 5, 3800.0f, 500.0f, 0.0f, 0.0f, 0.0f, 0, &spawned);
  ASSERT_TRUE(spawned);
  stage->enemies[0].vx = 3.0f;
  RunUntilTimer(2941);  // 2940 stopped it
  EXPECT_FLOAT_EQ(stage->enemies[0].vx, 0.0f);
  RunUntilTimer(3001);  // 3000 set it going
  EXPECT_FLOAT_EQ(stage->enemies[0].vx, 0.53333336f);
  EXPECT_FLOAT_EQ(stage->map.cameraX, 3572.0f);
  EXPECT_FLOAT_EQ(stage->map.cameraY, 284.0f);

  // 9-5: she walks right with Right held.
  RunUntilTimer(3721);
  EXPECT_EQ(stage->stage, 5);
  const float startX = stage->player.x;
  RunUntilTimer(3800);
  EXPECT_GT(stage->player.x, startX + 60.0f);
}

}  // namespace
