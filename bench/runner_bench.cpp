// Whole-program figures through the headless runner, timed by the CPU time
// the runner process uses: from program start to the first title frame with
// the full sample data (start-up, one frame, shut-down), and the frames per
// second of a stage run (3600 frames of the busiest stage, misses and
// restarts included, as fast as the CPU allows).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "robust/game_session.h"

extern char** environ;

namespace {

std::string DataDir() {
  const char* data = std::getenv("TOVELA_DATA");
  return data != nullptr ? data : TOVELA_DATA_DIR;
}

// Runs the headless runner with these options and gives the CPU seconds it
// used (user and system: the machine's other load does not count); -1 when
// it could not run or did not exit with 0.
double RunHeadless(const std::vector<std::string>& options) {
  std::vector<std::string> args = {TOVELA_HEADLESS_PATH, "--data", DataDir(), "--workdir", "/tmp"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    const double cpu = RunHeadless({"--frames", "1"});
    if (cpu < 0) {
      state.SkipWithError("the headless runner failed");
      return;
    }
    state.SetIterationTime(cpu);
  }
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Right held, the jump tapped every half second.
std::string WriteRunScript() {
  const std::string path = "/tmp/tovela-bench-run-keys.txt";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return std::string();
  for (int frame = 1; frame < 4000; frame += 30) std::fprintf(file, "%d RIGHT UP\n%d RIGHT\n", frame, frame + 12);
  std::fclose(file);
  return path;
}

void BM_HeadlessStageRun(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  StageId busiest{0, 0};
  {
    GameSession session;  // only to find the busiest stage
    if (session.ok()) busiest = session.BusiestStage();
  }
  const std::string keys = WriteRunScript();
  if (busiest.world == 0 || keys.empty()) {
    state.SkipWithError("no sample stage");
    return;
  }
  constexpr int kFrames = 3600;
  const std::string stage = std::to_string(busiest.world) + "-" + std::to_string(busiest.stage);
  for (auto _ : state) {
    const double cpu = RunHeadless({"--stage", stage, "--frames", std::to_string(kFrames), "--keys", keys});
    if (cpu < 0) {
      state.SkipWithError("the headless runner failed");
      return;
    }
    state.SetIterationTime(cpu);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);  // items per second: frames per second
  state.SetLabel("stage " + stage + ", " + std::to_string(kFrames) + " frames");
  std::remove(keys.c_str());
}
BENCHMARK(BM_HeadlessStageRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
