// The crow in the fight as a whole: its spawn, the heroine's attacks on it, its
// fall into the clear sequence, and a long run on a short image set.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "boss/boss_framework.h"
#include "boss/boss_world6.h"
#include "play/stage_start.h"
#include "player/combat.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "shell/scene_machine.h"
#include "world6_fixture.h"

namespace {

TEST_F(World6BossTest, SpawnsOnTheRightPostAndAfreshOnRestart) {
  StartArena();
  EXPECT_FLOAT_EQ(crow->x, kRightPost);
  EXPECT_FLOAT_EQ(crow->y, kCrowFloor);
  EXPECT_EQ(crow->hp, 6000);
  EXPECT_EQ(crow->maxHp, 6000);
  EXPECT_EQ(crow->state, 0);
  EXPECT_EQ(crow->facing, 1);
  EXPECT_EQ(crow->imageSet, &stage->bossImages[5][0]);
  EXPECT_EQ(crow->routine, &World6BossRoutine);
  for (const BossPart& part : stage->bossParts) EXPECT_EQ(part.body.active, 0);

  for (int n = 0; n < 100; ++n) Step();
  ApplyBossDamage(crow, 1200, 1);
  ASSERT_TRUE(RestartStage(stage, &game->saveData, &game->settings, 1));
  EXPECT_EQ(crow->active, 1);
  EXPECT_EQ(crow->hp, 6000);
  EXPECT_EQ(crow->rage, 0);
  EXPECT_FLOAT_EQ(crow->x, kRightPost);
  EXPECT_EQ(crow->counter, 0);
}

// Only the brush family reaches the crow; rage follows the damage by difficulty.
TEST_F(World6BossTest, HeroineAttacksLowerItsHitPoints) {
  struct Case {
    int kind, difficulty, damage;
    int hp;
    float rage;
  };
  const Case cases[] = {
      {kAttackBrush, 1, 100, 5900, 100},
      {kAttackBrush, 0, 100, 5900, 50},
      {kAttackChain, 1, 100, 6000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.difficulty);
    SetUp();
    game->settings.difficulty = c.difficulty;
    StartArena();
    ASSERT_NE(SpawnAttackArea(stage, c.kind, crow->x - 10, crow->y - 10, crow->x + 10, crow->y + 10, c.damage),
              nullptr);
    ResolveCombat(stage);
    EXPECT_EQ(crow->hp, c.hp);
    EXPECT_FLOAT_EQ(crow->rage, c.rage);
    EXPECT_EQ(crow->active, 1);
  }
}

// The last hit ends the fight at once: the fall sequence runs in the play
// scene and the stage is cleared into the results.
TEST_F(World6BossTest, DefeatRunsTheFallAndClearsTheStage) {
  TempDir dir("boss6-defeat");
  SetWorkDirectory(dir.path().c_str());
  EnterFromMap();
  ASSERT_GT(SceneFramesUntil(kScenePlay, 200), 0);
  SceneFrames(30);
  ASSERT_EQ(crow->active, 1);
  ASSERT_EQ(crow->counter, 30);
  crow->hp = 60;
  ASSERT_NE(SpawnAttackArea(stage, kAttackBrush, crow->x - 10, crow->y - 10, crow->x + 10, crow->y + 10, 100), nullptr);
  ResolveCombat(stage);
  EXPECT_EQ(crow->active, 0);
  EXPECT_EQ(stage->bossDefeatShot.active, 1);
  EXPECT_FLOAT_EQ(stage->bossDefeatShot.x, kRightPost);
  EXPECT_EQ(stage->clearTimer, 1);
  SceneFrames(5);
  EXPECT_EQ(crow->counter, 30);  // no longer run
  EXPECT_GT(SceneFramesUntil(kSceneResults, 1000), 0);
  SetWorkDirectory(nullptr);
}

// boss.txt with a set 6 of two pictures leaves images 2..19 of the set empty:
// a long fight still runs every move and shows only images of its own set.
TEST_F(World6BossTest, ShortImageSetRunsEveryMoveInsideTheSet) {
  for (int i = 2; i < kBossSetMaxRoom; ++i) stage->bossImages[5][i] = ImageInfo{};
  StartArena();
  std::set<int> states;
  int overdrive = -1, afterOverdrive = -1;
  const ImageInfo* first = &stage->bossImages[5][0];
  for (int n = 0; n < 4500; ++n) {
    int before = crow->state;
    Step();
    states.insert(crow->state);
    if (crow->state >= 666) overdrive = crow->state;
    if (before >= 666 && crow->state < 666) afterOverdrive = crow->state;
    ASSERT_GE(crow->image, first);
    ASSERT_LT(crow->image, first + kBossSetRoom[5]);
  }
  // The rage fills 6000 in one minute: the waits give way to the overdrive,
  // which goes on with a dash.
  for (int s : {0, 1, 3, 4, 6}) EXPECT_EQ(states.count(s), 1u) << s;
  ASSERT_NE(overdrive, -1);
  EXPECT_EQ(afterOverdrive, overdrive == 666 ? 0 : 7);
}

}  // namespace
