// Attempts recorded through the game's own frame loop (world map decide, the
// READY banner, play, the end) with scripted keys, then verified and played
// back by the runner: the same outcome and the same state at the last frame.
// The data are the sample set with two small stages in place of 1-1 and 1-2
// (tests/fixtures/replay): a short run to the goal and the same run with a pit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "dump.h"
#include "hud/hud.h"
#include "key_script.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "replay/replay.h"
#include "save/save_data.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : fallback;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A dump without its "scripts" group: a story script the stage does not have
// keeps what an earlier stage loaded (its page count), which the game never
// reads while the script is not loaded, and a fresh runner has zeros there.
std::string WithoutScripts(const std::string& dump) {
  std::size_t from = dump.find("\"scripts\"");
  std::size_t to = dump.find("\"player\"");
  if (from == std::string::npos || to == std::string::npos || to < from) return dump;
  return dump.substr(0, from) + dump.substr(to);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

struct RunnerResult {
  int exitCode;
  std::string out;
};

RunnerResult Runner(const std::string& args, const fs::path& dir) {
  fs::path out = dir / "runner-out.txt";
  std::string command = Quote(Env("TOVELA_HEADLESS", TOVELA_HEADLESS_PATH)) + " " + args + " >" + Quote(out) + " 2>&1";
  int status = std::system(command.c_str());
  return RunnerResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
}

// Sets the check sum of a replay image right after a field was changed.
void Reseal(std::string* bytes) {
  std::size_t body = bytes->size() - kReplayChecksumSize;
  std::uint64_t sum = Fnv1a(kFnvBasis, bytes->data(), body);
  for (int i = 0; i < 8; ++i) (*bytes)[body + i] = static_cast<char>(sum >> (8 * i));
}

class ReplayRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("tovela-replay-" + std::to_string(getpid()));
    fs::remove_all(root_);
    const fs::path sample = Env("TOVELA_DATA", TOVELA_DATA_DIR);
    const fs::path fixture = fs::path(Env("TOVELA_FIXTURES", TOVELA_FIXTURES_DIR)) / "replay";
    data_ = root_ / "data";
    fs::create_directories(data_ / "Stage");
    for (const char* dir : {"Image", "Sound"}) fs::create_directory_symlink(fs::absolute(sample / dir), data_ / dir);
    for (const auto& e : fs::directory_iterator(sample / "Stage")) {
      fs::create_symlink(fs::absolute(e.path()), data_ / "Stage" / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(fixture / "Stage")) {
      fs::path link = data_ / "Stage" / e.path().filename();
      fs::remove(link);
      fs::create_symlink(fs::absolute(e.path()), link);
    }
    work_ = root_ / "work";
    fs::create_directories(work_);
    kit::SetHeadless(true);
    kit::SetDataDirectory(data_.string());
    SetWorkDirectory(work_.string().c_str());
    ASSERT_EQ(StartUp(&TheGame()), 0);
    EnableAttemptRecording(true);
  }
  static void TearDownTestSuite() {
    kit::PlatformEnd();
    SetWorkDirectory(nullptr);
    fs::remove_all(root_);
  }

  // Decides on stage `stage` of world 1 on the world map (its story event
  // skipped as for a cleared stage) and plays the key script from the first
  // READY frame until the stage is left; the frames of the attempt.
  int PlayFromMap(int stage, const std::string& keys) {
    GameRecord* game = &TheGame();
    SaveData save{};  // a new game leaves `cleared` as it finds it
    ResetSaveData(&save);
    save.cleared[0] = save.cleared[1] = true;
    WriteSaveData(&save);
    LoadSaveData(&game->saveData);
    LoadWorld(1);
    ChangeScene(game, kSceneWorldMap);
    game->cursor = stage - 1;
    game->sceneTimer = 61;
    game->subTimer = 1;  // decide was pressed: the fade to black runs
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(keys, &script, &error)) << error;
    constexpr int kFade = 60;  // the attempt starts with the frame after the fade
    bool started = false;
    unsigned char held[256];
    for (int frame = 1; frame < 5000; ++frame) {
      KeysAtFrame(script, frame - kFade, held);
      kit::SetScriptedKeys(held);
      if (kit::ProcessMessages() == -1 || SceneFrame(game) != 0) break;
      if (RecordingAttempt()) {
        started = true;
      } else if (started) {
        return frame - kFade;
      }
    }
    ADD_FAILURE() << "the attempt did not end";
    return -1;
  }

  static fs::path root_, data_, work_;
};

fs::path ReplayRun::root_, ReplayRun::data_, ReplayRun::work_;

}  // namespace

TEST_F(ReplayRun, RecordedAttemptsVerifyAndPlayBackToTheSameLastFrame) {
  struct Attempt {
    const char* what;
    int stage;
    const char* keys;
    int end;
    int misses;
    bool newBest;  // the replay becomes the stage's best clear
  };
  const Attempt attempts[] = {
      {"clear", 1, "1 RIGHT\n", kReplayCleared, 0, true},
      {"slower clear", 1, "1 RIGHT\n40\n100 RIGHT\n", kReplayCleared, 0, false},
      {"miss into the pit, then give up", 2,
       "1 RIGHT\n200\n350 ESCAPE\n352\n360 DOWN\n362\n364 DOWN\n366\n368 DOWN\n370\n372 ENTER\n", kReplayLeft, 1,
       false},
      {"give up at once", 1, "70 ESCAPE\n72\n80 DOWN\n82\n84 DOWN\n86\n88 DOWN\n90\n92 SPACE\n", kReplayLeft, 0, false},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    const fs::path last = work_ / "replays" / ("last_1-" + std::to_string(a.stage) + ".rpl");
    const fs::path best = work_ / "replays" / ("best_1-" + std::to_string(a.stage) + "_normal.rpl");
    const std::string bestBefore = ReadFile(best);
    const int frames = PlayFromMap(a.stage, a.keys);
    ASSERT_GT(frames, 61);
    const GameRecord& game = TheGame();
    const std::string dump = DumpState(game, TheStage());

    ASSERT_TRUE(fs::exists(last));
    char error[200];
    ASSERT_TRUE(LoadReplayFile(last.c_str(), error, sizeof error)) << error;
    const ReplayOutcome& recorded = LoadedReplay().outcome;
    EXPECT_EQ(recorded.end, a.end);
    EXPECT_EQ(recorded.misses, a.misses);
    EXPECT_EQ(recorded.frames, static_cast<unsigned>(frames));
    if (a.end == kReplayCleared) {
      EXPECT_EQ(recorded.clearTimeMs, FramesToMs(game.clearFrames));
    }
    if (a.newBest) {
      EXPECT_EQ(ReadFile(best), ReadFile(last));
    } else {
      EXPECT_EQ(ReadFile(best), bestBefore) << "only a faster clear replaces the best";
    }

    const fs::path played = root_ / "played.json";
    RunnerResult verify = Runner("--data " + Quote(data_) + " --workdir " + Quote(work_) + " --verify " + Quote(last) +
                                     " --dump " + std::to_string(frames) + ":" + Quote(played),
                                 root_);
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_NE(verify.out.find("\"matched\":true"), std::string::npos) << verify.out;
    EXPECT_NE(verify.out.find("\"frames\":" + std::to_string(frames) + ","), std::string::npos) << verify.out;
    if (a.end == kReplayCleared) {
      EXPECT_NE(verify.out.find("\"clearTimeMs\":" + std::to_string(recorded.clearTimeMs) + ","), std::string::npos)
          << verify.out;
      EXPECT_NE(verify.out.find("\"rank\":" + std::to_string(recorded.rank) + ","), std::string::npos) << verify.out;
    }

    EXPECT_EQ(WithoutScripts(ReadFile(played)), WithoutScripts(dump));
  }
}

// Counts the pixels of the back buffer's top right corner, where the replay
// mark sits, that are exactly `colour`.
int CornerPixels(std::uint32_t colour) {
  constexpr int kX = 540, kY = 0, kW = 100, kH = 40;
  std::vector<std::uint32_t> pixels(kW * kH);
  if (!kit::ReadPixels(kit::kBackBuffer, kX, kY, kW, kH, pixels.data())) return -1;
  int n = 0;
  for (std::uint32_t p : pixels) n += (p & 0xFFFFFF) == colour ? 1 : 0;
  return n;
}

// In the window a clear plays on through STAGE CLEAR and its results (which
// never confirm, so nothing is stored) under the REPLAY mark, then the title
// comes back with the player's own save record.
TEST_F(ReplayRun, WindowPlaybackShowsTheMarkAndTheResultsBeforeTheTitle) {
  const int frames = PlayFromMap(1, "1 RIGHT\n");
  ASSERT_GT(frames, 61);
  const fs::path replay = root_ / "clear.rpl";
  fs::copy_file(work_ / "replays" / "last_1-1.rpl", replay, fs::copy_options::overwrite_existing);
  const std::string scoreBefore = ReadFile(work_ / "score.dat");
  GameRecord* game = &TheGame();
  ChangeScene(game, kSceneTitle);

  PlayReplayInWindow(game, replay.c_str());
  ASSERT_EQ(PlaybackStatus(), kPlaybackRunning);
  constexpr std::uint32_t kMarkEdge = 0xC00000;
  int frame = 0, markedFrames = 0, resultFrames = 0, lastResultsTimer = 0;
  while (frame < frames + 1000 && game->SceneId != kSceneTitle) {
    ++frame;
    ASSERT_NE(kit::ProcessMessages(), -1);
    ASSERT_EQ(SceneFrame(game), 0);
    if (game->SceneId == kSceneTitle) break;
    markedFrames += CornerPixels(kMarkEdge) > 0 ? 1 : 0;
    if (game->SceneId == kSceneResults) {
      ++resultFrames;
      lastResultsTimer = game->sceneTimer;
    }
  }
  StopPlaybackOnAnyKey(false);
  EXPECT_EQ(game->SceneId, kSceneTitle);
  EXPECT_EQ(PlaybackStatus(), kPlaybackOff);
  EXPECT_EQ(markedFrames, frame - 1) << "every frame of the playback carries the mark";
  EXPECT_GT(resultFrames, 300) << "the banner and the whole tally were shown";
  EXPECT_GT(lastResultsTimer, 300);
  EXPECT_EQ(ReadFile(work_ / "score.dat"), scoreBefore);

  // Back on the title the mark is gone.
  ASSERT_EQ(SceneFrame(game), 0);
  EXPECT_EQ(CornerPixels(kMarkEdge), 0);
}

// Volumes beyond the settings screen's 0..10 (config.cfg takes any number)
// still give a replay that loads, at the loudest step.
TEST_F(ReplayRun, OutOfRangeVolumesStillGiveAPlayableReplay) {
  Settings& settings = TheGame().settings;
  const Settings kept = settings;
  settings.seVolume = 1000;
  settings.bgmVolume = -5;
  const int frames = PlayFromMap(1, "1 RIGHT\n");
  settings = kept;
  ASSERT_GT(frames, 0);
  char error[200];
  ASSERT_TRUE(LoadReplayFile((work_ / "replays" / "last_1-1.rpl").c_str(), error, sizeof error)) << error;
  EXPECT_EQ(LoadedReplay().start.settings[5], 10);
  EXPECT_EQ(LoadedReplay().start.settings[6], 0);
}

// The same replay over another difficulty or other data does not follow the
// recorded course, and the runner says so with exit code 1.
TEST_F(ReplayRun, OtherDifficultyOrDataDiverges) {
  ASSERT_GT(PlayFromMap(1, "1 RIGHT\n"), 0);
  const fs::path last = work_ / "replays" / "last_1-1.rpl";
  std::string easy = ReadFile(last);
  constexpr std::size_t kDifficultyAt = 52 + 7 * 4;
  ASSERT_EQ(easy[kDifficultyAt], 1);
  easy[kDifficultyAt] = 0;
  Reseal(&easy);
  WriteFile(root_ / "easy.rpl", easy);

  struct Case {
    const char* what;
    std::string args;
    const char* reason;
  };
  const Case cases[] = {
      {"easy instead of normal", "--data " + Quote(data_) + " --verify " + Quote(root_ / "easy.rpl"), "differently"},
      {"the sample stage 1-1 instead of the short run",
       "--data " + Quote(Env("TOVELA_DATA", TOVELA_DATA_DIR)) + " --verify " + Quote(last), "data hash"},
  };
  for (const Case& c : cases) {
    RunnerResult run = Runner("--workdir " + Quote(work_) + " " + c.args, root_);
    EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find("\"matched\":false"), std::string::npos) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.what << ": " << run.out;
  }
}

// Files that are no replay of this game end the runner with code 2 and a
// one-line message naming the fault, before anything is played.
TEST_F(ReplayRun, RunnerRefusesBadReplayFiles) {
  ASSERT_GT(PlayFromMap(1, "1 RIGHT\n"), 0);
  const std::string good = ReadFile(work_ / "replays" / "last_1-1.rpl");
  std::string future = good;
  future[8] = 2;
  std::string flipped = good;
  flipped[kReplayHeaderSize - 10] ^= 1;
  std::string absurd = good;
  absurd[240 + 3] = 0x7f;  // frames beyond any attempt
  Reseal(&absurd);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "not a replay"},
      {"a picture", "\x89PNG\r\n\x1a\n0000000000000000", "not a replay"},
      {"truncated", good.substr(0, good.size() - 3), "truncated"},
      {"future format", future, "newer"},
      {"damaged", flipped, "check sum"},
      {"absurd length", absurd, "frames"},
  };
  for (const Case& c : cases) {
    WriteFile(root_ / "bad.rpl", c.bytes);
    for (const char* option : {"--verify", "--replay"}) {
      RunnerResult run = Runner("--data " + Quote(data_) + " " + option + " " + Quote(root_ / "bad.rpl"), root_);
      EXPECT_EQ(run.exitCode, 2) << c.what << " " << option << ": " << run.out;
      EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.what << ": " << run.out;
      EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << c.what << ": " << run.out;
    }
  }
  RunnerResult missing = Runner("--verify " + Quote(root_ / "none.rpl"), root_);
  EXPECT_EQ(missing.exitCode, 2) << missing.out;
}

// The runner's --stage starts where the world map's decide leaves the game:
// the READY banner's timer at 0, so that play begins on its 61st frame.
TEST_F(ReplayRun, RunnerStageStartsReadyAsTheMapDoes) {
  const fs::path at60 = root_ / "f60.json", at61 = root_ / "f61.json", at1 = root_ / "f1.json";
  RunnerResult run = Runner("--data " + Quote(data_) + " --workdir " + Quote(work_) +
                                " --stage 1-1 --frames 61 --dump 1:" + Quote(at1) + " --dump 60:" + Quote(at60) +
                                " --dump 61:" + Quote(at61),
                            root_);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(ReadFile(at1).find("\"timer\": 1,"), std::string::npos) << ReadFile(at1).substr(0, 200);
  EXPECT_NE(ReadFile(at60).find("\"id\": 9,"), std::string::npos) << ReadFile(at60).substr(0, 200);
  EXPECT_NE(ReadFile(at61).find("\"id\": 10,"), std::string::npos) << ReadFile(at61).substr(0, 200);
}
