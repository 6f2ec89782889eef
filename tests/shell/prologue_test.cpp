#include <gtest/gtest.h>

#include <vector>

#include "core/input.h"
#include "endings_fixture.h"
#include "shell/scene_machine.h"

namespace {

using PrologueTest = EndingsTest;

// The difficulty question leaves the prologue at frame 0 of line 0.
void EnterPrologue(GameRecord* game) {
  game->SceneId = kScenePrologue;
  game->sceneTimer = 0;
  game->lineIndex = 0;
}

TEST_F(PrologueTest, DecideOnEveryFrameStillShowsEveryLineAndEndsOnTheMap) {
  EnterPrologue(game);
  game->saveData.animalSlots[5] = 6;  // not a slot the prologue gives
  std::vector<int> framesOnLine(12, 0);
  int frames = 0;
  while (game->SceneId == kScenePrologue && frames < 1000) {
    const int line = game->lineIndex;
    const bool introDone = game->sceneTimer > 120;
    Step({kKeyEnter});
    ++frames;
    if (introDone && line >= 0 && line < 12) framesOnLine[line] += 1;
  }
  ASSERT_EQ(game->SceneId, kSceneWorldMap);
  // 121 frames of fade-in, one frame per line the player turns, 120 for the
  // scripted moment on line 5 and 60 for the closing fade on line 11.
  EXPECT_EQ(frames, 121 + 5 + 120 + 5 + 60);
  for (int line = 0; line < 12; ++line) {
    const int expected = line == 5 ? 120 : (line == 11 ? 60 : 1);
    EXPECT_EQ(framesOnLine[line], expected) << "line " << line;
  }
  EXPECT_EQ(game->saveData.animalSlots[0], 3);
  EXPECT_EQ(game->saveData.animalSlots[2], 0);
  EXPECT_EQ(game->saveData.animalSlots[1], -1);
  EXPECT_EQ(game->saveData.animalSlots[5], 6);
  EXPECT_EQ(game->lineIndex, 0);
  EXPECT_EQ(game->sceneTimer, 0);
}

TEST_F(PrologueTest, WaitsOnEachLineUntilDecide) {
  EnterPrologue(game);
  for (int i = 0; i < 400; ++i) Step();
  EXPECT_EQ(game->SceneId, kScenePrologue);
  EXPECT_EQ(game->lineIndex, 0);

  // Space decides as well as Enter; Escape does not.
  Step({kKeyEscape});
  EXPECT_EQ(game->lineIndex, 0);
  Step({kKeySpace});
  EXPECT_EQ(game->lineIndex, 1);
  EXPECT_EQ(game->subTimer, 1);
}

TEST_F(PrologueTest, DecideDuringTheFadeInIsIgnored) {
  EnterPrologue(game);
  for (int i = 0; i <= 120; ++i) Step({kKeyEnter});
  EXPECT_EQ(game->lineIndex, 0);
  Step({kKeyEnter});
  EXPECT_EQ(game->lineIndex, 1);
}

}  // namespace
