// Drawing never changes game state: a set of sample stages played by the
// random player with every frame drawn, then again from the same records
// with drawing skipped, must give the same state dump after every frame and,
// once the listed draws are drawn, the same picture.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/random.h"
#include "dump.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "stage/stage_context.h"

namespace {

static_assert(std::is_trivially_copyable_v<GameRecord> && std::is_trivially_copyable_v<StageContext>,
              "the test restores the records by copying them");

constexpr int kFrames = 400;

struct PlayedRun {
  std::vector<std::string> dumps;
  std::vector<std::uint32_t> lastPicture;
};

PlayedRun Play(GameSession* session, bool skip) {
  PlayedRun run;
  RandomPlayer player(99);
  unsigned char keys[256];
  SeedGameRandom(5);
  kit::SetDrawSkipping(skip);
  for (int frame = 0; frame < kFrames; ++frame) {
    player.NextKeys(session->game()->SceneId, keys);
    keys[1] = 0;  // no Escape: stay in the stage
    session->Frame(keys);
    run.dumps.push_back(DumpState(*session->game(), *session->stage()));
  }
  kit::SetDrawSkipping(false);
  run.lastPicture.resize(640 * 480);
  EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 0, 640, 480, run.lastPicture.data()));
  return run;
}

TEST(SkippedDrawing, StagesPlayTheSameWithAndWithoutDrawing) {
  GameSession session;
  ASSERT_TRUE(session.ok());
  session.GiveAllAnimals();
  // A plain stage, a busy one, boss stages (rotated parts, the fall's screen
  // copy) and the last world.
  const StageId stages[] = {{1, 1}, session.BusiestStage(), {1, 4}, {4, 4}, {7, 3}, {8, 1}};
  for (const StageId& id : stages) {
    SCOPED_TRACE("stage " + std::to_string(id.world) + "-" + std::to_string(id.stage));
    ASSERT_TRUE(EnterStageFromMap(id.world, id.stage));
    static GameRecord game;
    static StageContext stage;
    game = *session.game();
    stage = *session.stage();
    const PlayedRun drawn = Play(&session, false);
    *session.game() = game;
    *session.stage() = stage;
    const PlayedRun skipped = Play(&session, true);
    for (int frame = 0; frame < kFrames; ++frame) {
      ASSERT_EQ(drawn.dumps[frame], skipped.dumps[frame]) << "frame " << frame + 1;
    }
    EXPECT_TRUE(drawn.lastPicture == skipped.lastPicture);
  }
}

// The world-4 boss's quake shakes the screen, so every play frame is drawn
// through an offscreen image. Skipped, those frames keep the list of draws at
// about a frame's length (a full list is never drawn), play the same and end
// on the same picture as when drawn.
TEST(SkippedDrawing, AShakingScreenKeepsTheListShort) {
  GameSession session;
  ASSERT_TRUE(session.ok());
  session.GiveAllAnimals();
  session.game()->settings.difficulty = 0;
  ASSERT_TRUE(EnterStageFromMap(4, 4));
  SeedGameRandom(3);
  // Tapping Z while the boss's rage grows until it quakes.
  unsigned char keys[256] = {};
  auto frame = [&](int n) {
    keys[44] = n % 6 < 3 ? 1 : 0;
    session.Frame(keys);
  };
  kit::SetDrawSkipping(true);
  int n = 0;
  while (session.stage()->shakeScreen == 0 && n < 6000) frame(n++);
  ASSERT_EQ(session.stage()->shakeScreen, 1) << "no quake in " << n << " frames";
  kit::SetDrawSkipping(false);

  static GameRecord game;
  static StageContext stage;
  game = *session.game();
  stage = *session.stage();
  const int start = n;
  auto play = [&](bool skip, int shakingFrames) {
    PlayedRun run;
    kit::SetDrawSkipping(skip);
    kit::ResetDrawListStats();
    for (int i = start; i < start + shakingFrames; ++i) {
      frame(i);
      run.dumps.push_back(DumpState(*session.game(), *session.stage()));
    }
    const kit::DrawListStats stats = kit::GetDrawListStats();
    EXPECT_EQ(stats.fullFlushes, 0);
    EXPECT_LT(stats.longest, 2000);
    kit::SetDrawSkipping(false);
    run.lastPicture.resize(640 * 480);
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 0, 640, 480, run.lastPicture.data()));
    return run;
  };
  constexpr int kShakingFrames = 250;
  SeedGameRandom(11);
  const PlayedRun drawn = play(false, kShakingFrames);
  EXPECT_EQ(session.stage()->shakeScreen, 1) << "the quake ended early";
  *session.game() = game;
  *session.stage() = stage;
  SeedGameRandom(11);
  const PlayedRun skipped = play(true, kShakingFrames);
  for (int i = 0; i < kShakingFrames; ++i) ASSERT_EQ(drawn.dumps[i], skipped.dumps[i]) << "frame " << i + 1;
  EXPECT_TRUE(drawn.lastPicture == skipped.lastPicture);
}

}  // namespace
