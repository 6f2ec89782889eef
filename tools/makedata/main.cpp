// tovela-makedata CONTENT_DIR OUT_DIR [PART...]: builds the sample data
// directory from the sources in CONTENT_DIR. PART limits the run to some of
// "images", "text" (tables, scripts, stages), "effects" and "music"; the
// default is everything. Sounds are 44100 Hz mono.
// tovela-makedata --cp932-table FILE: writes the game's code page 932
// decoding tables as a C++ source (made here because the build machine's C
// library has the converter; the targets' may not).
#include <cstdio>
#include <set>
#include <string>

#include "art.h"
#include "audio.h"
#include "cp932_table.h"
#include "stages.h"

int main(int argc, char** argv) {
  using namespace makedata;
  if (argc == 3 && std::string(argv[1]) == "--cp932-table") return WriteCp932Table(argv[2]) ? 0 : 1;
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: tovela-makedata CONTENT_DIR OUT_DIR [images|text|effects|music ...]\n"
                 "       tovela-makedata --cp932-table FILE\n");
    return 2;
  }
  std::set<std::string> parts;
  for (int i = 3; i < argc; ++i) {
    std::string p = argv[i];
    if (p != "images" && p != "text" && p != "effects" && p != "music") {
      std::fprintf(stderr, "tovela-makedata: unknown part %s\n", argv[i]);
      return 2;
    }
    parts.insert(p);
  }
  auto want = [&](const char* p) { return parts.empty() || parts.count(p) > 0; };
  Output out(argv[1], argv[2]);
  // Pictures are drawn with the fonts, and the texts the game sets are
  // measured with them.
  if ((want("images") || want("text")) && !FontsReady()) return 1;
  if (want("images")) {
    MakeHeroine(out);
    MakeAnimals(out);
    MakeEnemies(out);
    MakeBosses(out);
    MakeStageArt(out);
    MakeInterface(out);
    MakeWorldMaps(out);
  }
  if (want("text")) {
    MakeTables(out);
    MakeStages(out);
  }
  CloseFonts();
  if (want("effects")) MakeEffects(out);
  if (want("music")) MakeMusic(out);
  if (out.failures()) std::fprintf(stderr, "tovela-makedata: %d file(s) failed\n", out.failures());
  return out.failures() ? 1 : 0;
}
