// tovela-player: finds keys that clear a stage by play, for the reference
// runs. It runs the game in-process as tovela-headless does, searches key
// patterns from saved game states until the stage is cleared, then plays on
// through the results and story scenes to the next stage and gives it up, so
// that the save the run leaves holds the story's progress and animals. The
// keys are written as a runner key script; the runner plays them again.
//
//   tovela-player --data DIR --workdir DIR --difficulty D --new-game --out FILE
//   tovela-player --data DIR --workdir DIR --difficulty D --stage W-S [--keys FILE] --out FILE
//
// --new-game: from the title, a new game up to the first stage. --stage: the
// stage as the runner's --stage sets it up, from the save in the work
// directory; keys of an earlier run (--keys) are tried first and kept when
// they still clear. The first line of the output says how many frames to run.
// Exit 0 with the script written, 1 when no clear was found, 2 on bad options.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "search.h"
#include "session.h"
#include "story.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "tovela-player: %s\n", why.c_str());
  std::exit(2);
}

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

// Plays earlier keys from the READY banner; true when they clear the stage.
// keys keeps the frames up to the clear.
bool TryKeys(const std::vector<Pad>& earlier, std::vector<Pad>* keys) {
  keys->clear();
  for (Pad k : earlier) {
    RunFrame(k);
    keys->push_back(k);
    if (StageCleared()) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, workDir, keysIn, out;
  int world = 0, stage = 0, difficulty = 1;
  bool newGame = false, verbose = false;
  SearchLimits limits;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage("option " + name + " needs a value");
      return argv[++i];
    };
    if (name == "--data") {
      dataDir = value();
    } else if (name == "--workdir") {
      workDir = value();
    } else if (name == "--difficulty") {
      difficulty = std::atoi(value().c_str());
    } else if (name == "--stage") {
      std::string v = value();
      if (std::sscanf(v.c_str(), "%d-%d", &world, &stage) != 2) Usage("--stage expects W-S, got " + v);
    } else if (name == "--keys") {
      keysIn = value();
    } else if (name == "--out") {
      out = value();
    } else if (name == "--new-game") {
      newGame = true;
    } else if (name == "--beam") {
      limits.beamWidth = std::atoi(value().c_str());
    } else if (name == "--verbose") {
      verbose = true;
    } else {
      Usage("unknown option " + name);
    }
  }
  if (out.empty() || (newGame == (world != 0)) || difficulty < 0 || difficulty > 2) {
    Usage("give --out and one of --new-game and --stage W-S (difficulty 0..2)");
  }
  limits.verbose = verbose;
  if (!StartGame(dataDir, workDir)) return 2;

  std::vector<Pad> keys;
  bool cleared = true;
  if (world != 0) {
    if (!EnterStage(world, stage, difficulty))
      Usage("cannot load stage " + std::to_string(world) + "-" + std::to_string(stage));
    Snapshot start;
    Save(&start);
    std::string text;
    std::vector<Pad> earlier;
    cleared =
        !keysIn.empty() && ReadText(keysIn, &text) && PadsFromKeyScript(text, &earlier) && TryKeys(earlier, &keys);
    if (cleared) {
      std::fprintf(stderr, "tovela-player: %d-%d: the earlier keys still clear it\n", world, stage);
    } else {
      Restore(start);
      cleared = SearchClear(limits, &keys);
    }
    if (!cleared) {
      std::fprintf(stderr, "tovela-player: %d-%d difficulty %d: no clear found\n", world, stage, difficulty);
      EndGame();
      return 1;
    }
  }
  const std::size_t clearFrame = keys.size();
  bool onward = PlayToNextStageAndGiveUp(difficulty, &keys);
  EndGame();
  std::string script = "# frames " + std::to_string(keys.size()) + "\n";
  if (world != 0) {
    script += "# stage " + std::to_string(world) + "-" + std::to_string(stage) + " difficulty " +
              std::to_string(difficulty) + " cleared on frame " + std::to_string(clearFrame) + "\n";
  }
  script += onward ? "# then the story up to the next stage, given up\n" : "# then the results; the story ends here\n";
  script += KeyScriptText(keys, 1);
  std::ofstream file(out, std::ios::binary);
  file << script;
  if (!file) Usage("cannot write " + out);
  std::printf("%zu %zu\n", clearFrame, keys.size());
  return 0;
}
