#include <cstring>

#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "world45_fixture.h"

namespace {

// Each boss spawns on its fixture arena, takes the heroine's brush through
// the combat pass, and its fall runs the defeat sequence into the results.
TEST_F(World45Scenario, BossSpawnsOnItsStageAndItsFallClearsTheStage) {
  struct Case {
    int world;
    int hp;
    int firstHitLoss;  // a 100-damage brush over the whole arena
  };
  const Case cases[] = {
      {4, 2500, 100 + 2 * 100 + 2 * 50},  // the body, both jaws and the two hands at half
      {5, 4500, 100},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_TRUE(EnterStageFromMap(c.world, 4)) << c.world;
    ASSERT_EQ(stage->boss.active, 1);
    EXPECT_EQ(stage->boss.hp, c.hp);
    ASSERT_GT(FramesUntilScene(kScenePlay, 100), 0);
    Frames(30);
    ASSERT_EQ(stage->boss.active, 1);
    EXPECT_GT(stage->boss.counter, 0);

    stage->attacks[0] = AttackArea{kAttackBrush, 0, 0, 640, 480, 2, 100};
    Frames(1);
    EXPECT_EQ(stage->boss.hp, c.hp - c.firstHitLoss) << c.world;
    EXPECT_GT(stage->boss.rage, 0);

    stage->attacks[0] = AttackArea{kAttackBrush, 0, 0, 640, 480, 2, 10000};
    Frames(1);
    EXPECT_EQ(stage->boss.active, 0) << c.world;
    EXPECT_EQ(stage->bossDefeatShot.active, 1);
    EXPECT_GT(FramesUntilScene(kSceneResults, 300), 0) << c.world;
  }
}

// Missing boss pictures (an empty or short "Stage/boss.txt") leave zeroed
// records: both bosses still fight through their overdrive, and every image
// they point at stays inside their set.
TEST_F(World45Stage, MissingBossImagesNeverLeaveTheSet) {
  struct Case {
    int world, frames;
  };
  const Case cases[] = {{4, 300 + 460 + 300}, {5, 801 + 200}};
  for (const Case& c : cases) {
    SetUp();
    std::memset(static_cast<void*>(stage->bossImages), 0, sizeof stage->bossImages);
    Spawn(c.world, 4);
    Boss* boss = &stage->boss;
    const ImageInfo* first = &stage->bossImages[c.world - 1][0];
    const ImageInfo* last = &stage->bossImages[c.world - 1][kBossSetMaxRoom - 1];
    if (c.world == 5) SetBossState(boss, kBossOverdrive);
    bool sawOverdrive = false;
    for (int f = 0; f < c.frames; ++f) {
      if (c.world == 4) boss->rage = static_cast<float>(boss->hp);
      Frames(1);
      sawOverdrive |= boss->state == kBossOverdrive || boss->state == kBossOverdriveMirrored;
      ASSERT_GE(boss->image, first) << f;
      ASSERT_LE(boss->image, last) << f;
      for (const BossPart& part : stage->bossParts) {
        if (part.body.active == 0) continue;
        ASSERT_GE(part.body.image, first) << f;
        ASSERT_LE(part.body.image, last) << f;
      }
    }
    EXPECT_TRUE(sawOverdrive) << c.world;
    EXPECT_EQ(boss->active, 1);
  }
}

}  // namespace
