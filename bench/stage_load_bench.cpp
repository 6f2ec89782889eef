// Loading a stage file of 1, 2 and 8 MB: a 1024 x 512 map and a 1024 x 1024
// map written with two bytes a tile, and the 1024 x 1024 map again with eight
// (the numbers padded with blanks, as hand-edited files often are). The time
// should follow the file's size, not its size times its tile count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/host.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"

namespace {

// Writes <dir>/Stage/stage11.txt: the map's header and tiles, then no objects.
bool WriteStage(const std::string& dir, int width, int height, int bytesPerTile) {
  mkdir((dir + "/Stage").c_str(), 0700);
  std::FILE* file = std::fopen((dir + "/Stage/stage11.txt").c_str(), "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "big\r\n%d %d 1 1 %d 1 1 640 480\r\n", width, height, width - 2);
  const std::string tile = "1" + std::string(static_cast<std::size_t>(bytesPerTile - 1), ' ');
  std::string row;
  for (int x = 0; x < width; ++x) row += tile;
  row.back() = '\n';
  for (int y = 0; y < height; ++y) std::fwrite(row.data(), 1, row.size(), file);
  std::fputs("0\r\n0\r\n0\r\n0\r\n", file);
  std::fclose(file);
  return true;
}

void BM_LoadStageFile(benchmark::State& state) {
  const int width = 1024, height = static_cast<int>(state.range(0));
  const int bytesPerTile = static_cast<int>(state.range(1));
  char pattern[] = "/tmp/tovela-load-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr || !WriteStage(pattern, width, height, bytesPerTile)) {
    state.SkipWithError("cannot write the stage file");
    return;
  }
  const std::string dir = pattern;
  kit::SetHeadless(true);
  kit::SetDataDirectory(dir);
  StageContext* stage = &TheStage();
  stage->world = 1;
  stage->stage = 1;
  stage->settings.difficulty = 1;
  for (auto _ : state) {
    if (!LoadStageFile(stage, false)) {
      state.SkipWithError("the stage file did not load");
      break;
    }
  }
  const double bytes = static_cast<double>(width) * height * bytesPerTile;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) + ", " +
                 std::to_string(static_cast<int>(bytes / (1 << 20))) + " MB");
  unlink((dir + "/Stage/stage11.txt").c_str());
  rmdir((dir + "/Stage").c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_LoadStageFile)->Args({512, 2})->Args({1024, 2})->Args({1024, 8})->Unit(benchmark::kMillisecond);

}  // namespace
