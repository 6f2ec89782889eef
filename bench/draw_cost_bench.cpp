// What a frame costs, beside the two floors it cannot go under, all measured
// in one run so the ratios hold however fast the machine is at the moment:
//   floor SDL   plain SDL's software renderer: clear + present of 640 x 480;
//   floor kit   the kit's bare frame: messages, flip, clear, key poll;
//   a play frame of every sample stage (drawn, and headless with drawing
//   skipped), the title and the world map, and the start-up of the headless
//   runner to the first title frame.
// Each figure is the median of repetitions, with their minimum and maximum;
// the summary lists every figure as a ratio to both floors and names the
// five costliest stages.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "core/random.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

extern char** environ;

namespace {

constexpr int kRepetitions = 5;

GameSession* Session() {
  static std::unique_ptr<GameSession> session;
  if (!session) {
    session = std::make_unique<GameSession>();
    if (session->ok()) session->GiveAllAnimals();
  }
  return session->ok() ? session.get() : nullptr;
}

void FloorSdl(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void FloorKit(benchmark::State& state) {
  if (Session() == nullptr) {
    state.SkipWithError("the game did not start (is the sample data built?)");
    return;
  }
  char keys[256];
  for (auto _ : state) {
    kit::ProcessMessages();
    kit::FlipScreen();
    kit::ClearScreen();
    kit::GetAllKeys(keys);
    benchmark::DoNotOptimize(keys[44]);
  }
}

// A scene that stays as it is with no key held.
void StillScene(benchmark::State& state, int scene) {
  GameSession* session = Session();
  if (session == nullptr) {
    state.SkipWithError("the game did not start");
    return;
  }
  GameRecord* game = session->game();
  game->SceneId = scene;
  game->sceneTimer = 100;  // past the fade-in
  game->subTimer = -1;
  game->cursor = 0;
  const unsigned char none[256] = {};
  for (auto _ : state) session->Frame(none);
}

// The first kStageFrames play frames of one stage with the random player
// (never Escape), from the same seed every repetition and every build, so
// that each figure is always the same frames; frames outside the play scene
// (the READY banner after a miss) run off the clock.
constexpr int kStageFrames = 900;
void PlayStage(benchmark::State& state, StageId id, bool skipDrawing) {
  GameSession* session = Session();
  // The music of the stages before would go on playing (the map stops it in
  // the game) and be mixed into every later frame.
  for (int slot = 0; slot < kMusicSlotCount; ++slot) StopBgm(slot);
  SeedGameRandom(3);
  if (session == nullptr || !EnterStageFromMap(id.world, id.stage)) {
    state.SkipWithError("no such stage");
    return;
  }
  GameRecord* game = session->game();
  RandomPlayer player(7);
  unsigned char keys[256];
  auto next = [&] {
    player.NextKeys(game->SceneId, keys);
    keys[1] = 0;
  };
  kit::SetDrawSkipping(skipDrawing);
  for (auto _ : state) {
    if (game->SceneId != kScenePlay) {
      state.PauseTiming();
      while (game->SceneId != kScenePlay) {
        if (game->SceneId != kSceneReady) EnterStageFromMap(id.world, id.stage);
        next();
        session->Frame(keys);
      }
      state.ResumeTiming();
    }
    next();
    session->Frame(keys);
  }
  kit::SetDrawSkipping(false);
}

std::string DataDir() {
  const char* data = std::getenv("TOVELA_DATA");
  return data != nullptr ? data : TOVELA_DATA_DIR;
}

// The headless runner from program start to its first title frame; the time
// is the CPU time of the process (user and system).
void StartUp(benchmark::State& state) {
  std::vector<std::string> args = {TOVELA_HEADLESS_PATH, "--data", DataDir(), "--workdir", "/tmp", "--frames", "1"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the headless runner failed");
      return;
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
  }
}

// Keeps every repetition's time per iteration (CPU time; manual time for the
// start-up) and prints the summary after the console's own report.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const double seconds = run.run_name.str().find("start-up") != std::string::npos ? run.real_accumulated_time
                                                                                      : run.cpu_accumulated_time;
      times_[run.run_name.function_name].push_back(seconds / static_cast<double>(run.iterations));
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    struct Figure {
      std::string name;
      double median, low, high;
    };
    std::vector<Figure> figures;
    for (auto& [name, t] : times_) {
      std::sort(t.begin(), t.end());
      figures.push_back({name, t[t.size() / 2], t.front(), t.back()});
    }
    auto find = [&](const std::string& name) -> const Figure* {
      for (const Figure& f : figures) {
        if (f.name == name) return &f;
      }
      return nullptr;
    };
    const Figure* sdl = find("floor SDL clear+present");
    const Figure* kit = find("floor kit bare frame");
    if (sdl == nullptr || kit == nullptr) return;
    std::printf("\n%-34s %12s %12s %12s %9s %9s\n", "figure (median of repetitions)", "median", "min", "max", "x SDL",
                "x kit");
    auto print = [&](const Figure& f) {
      std::printf("%-34s %9.1f us %9.1f us %9.1f us %9.1f %9.1f\n", f.name.c_str(), f.median * 1e6, f.low * 1e6,
                  f.high * 1e6, f.median / sdl->median, f.median / kit->median);
    };
    for (const Figure& f : figures) print(f);
    std::vector<Figure> stages;
    for (const Figure& f : figures) {
      if (f.name.rfind("play ", 0) == 0 && f.name.find("skipped") == std::string::npos) stages.push_back(f);
    }
    std::sort(stages.begin(), stages.end(), [](const Figure& a, const Figure& b) { return a.median > b.median; });
    std::printf("\ncostliest stages (drawn play frame):\n");
    for (std::size_t i = 0; i < stages.size() && i < 5; ++i) print(stages[i]);
    if (!stages.empty()) {
      std::printf("\ntypical stage (median of the stages):\n");
      print(stages[stages.size() / 2]);
    }
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

void Register() {
  auto repeat = [](benchmark::internal::Benchmark* b, double minTime) {
    b->Repetitions(kRepetitions)->MinTime(minTime)->Unit(benchmark::kMicrosecond);
  };
  repeat(benchmark::RegisterBenchmark("floor SDL clear+present", FloorSdl), 0.2);
  repeat(benchmark::RegisterBenchmark("floor kit bare frame", FloorKit), 0.2);
  repeat(benchmark::RegisterBenchmark("title", [](benchmark::State& s) { StillScene(s, kSceneTitle); }), 0.2);
  repeat(benchmark::RegisterBenchmark("world map", [](benchmark::State& s) { StillScene(s, kSceneWorldMap); }), 0.2);
  for (const StageId& id : GameSession::SampleStages()) {
    const std::string name = "play " + std::to_string(id.world) + "-" + std::to_string(id.stage);
    for (const bool skipped : {false, true}) {
      benchmark::RegisterBenchmark((name + (skipped ? " skipped" : "")).c_str(),
                                   [id, skipped](benchmark::State& s) { PlayStage(s, id, skipped); })
          ->Repetitions(kRepetitions)
          ->Iterations(kStageFrames)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("start-up to the first title frame", StartUp)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(kRepetitions)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  Register();
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
