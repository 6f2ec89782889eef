// Both bosses in a real play frame: the heroine's attacks wear them down, and
// the last hit starts the boss-defeat sequence that clears the stage.
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "world23_fixture.h"

namespace {

TEST_F(World23Arena, HitsWearTheBossDownAndItsFallClearsTheStage) {
  const struct { int world, attack, hp; } cases[] = {{2, kAttackBrush, 3000}, {3, kAttackChain, 46000}};
  for (const auto& c : cases) {
    SetUp();
    StartInPlay(c.world);
    ScenePlay(game);
    AttackAt(c.attack, boss->x + boss->vx, boss->y + boss->vy, 120);
    ScenePlay(game);
    EXPECT_EQ(boss->hp, c.hp - 120) << "world " << c.world;
    EXPECT_EQ(boss->active, 1);

    boss->hp = 100;
    AttackAt(c.attack, boss->x + boss->vx, boss->y + boss->vy, 120);
    ScenePlay(game);
    EXPECT_EQ(boss->active, 0) << "world " << c.world;
    EXPECT_EQ(stage->bossDefeatShot.active, 1);
    EXPECT_GT(stage->clearTimer, 0);
    int frames = 0;
    while (game->SceneId == kScenePlay && frames < 300) {
      ScenePlay(game);
      ++frames;
    }
    EXPECT_EQ(game->SceneId, kSceneResults) << "world " << c.world;
  }
}

}  // namespace
