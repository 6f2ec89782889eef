// The CPU cost of one play frame, update and drawing into the headless
// software renderer, on the busiest sample stage as it plays and with every
// pool kept full. The frame budget at 60 frames per second is 16.7 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "robust/full_pools.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

// Plays frames of the busiest stage with the random player (no pausing);
// frames outside the play scene (the READY banner after a restart) are set
// up off the clock.
void PlayFrames(benchmark::State& state, bool fullPools) {
  GameSession session;
  if (!session.ok()) {
    state.SkipWithError("the game did not start (is the sample data built?)");
    return;
  }
  session.GiveAllAnimals();
  const StageId busiest = session.BusiestStage();
  if (busiest.world == 0 || !EnterStageFromMap(busiest.world, busiest.stage)) {
    state.SkipWithError("no sample stage");
    return;
  }
  GameRecord* game = session.game();
  StageContext* stage = session.stage();
  const std::vector<int> types = PlacedEnemyTypes(*stage);
  RandomPlayer player(7);
  unsigned char keys[256];
  auto next = [&] {
    player.NextKeys(game->SceneId, keys);
    keys[1] = 0;  // no Escape
  };
  for (auto _ : state) {
    if (game->SceneId != kScenePlay) {
      state.PauseTiming();
      while (game->SceneId != kScenePlay) {
        if (game->SceneId != kSceneReady) EnterStageFromMap(busiest.world, busiest.stage);
        next();
        session.Frame(keys);
      }
      state.ResumeTiming();
    }
    next();
    if (fullPools) FillPools(stage, types);
    session.Frame(keys);
  }
  state.SetLabel("stage " + std::to_string(busiest.world) + "-" + std::to_string(busiest.stage));
}

void BM_PlayFrameBusiestStage(benchmark::State& state) { PlayFrames(state, false); }
BENCHMARK(BM_PlayFrameBusiestStage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlayFrameFullPools(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_PlayFrameFullPools)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
