// tovela-headless: the game's start-up and frame loop with no window and no
// audio device, driven by a key script, writing screenshots and state dumps.
// Exit 0 on success, 2 with a one-line message on bad options or unreadable data.
#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/random.h"
#include "dump.h"
#include "key_script.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "replay/data_hash.h"
#include "replay/replay.h"
#include "save/save_data.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "stage/stage_context.h"
#include "usage.h"
#include "verify.h"

namespace {

// Filled by ParseOptions. The shot and dump maps are multimaps, so one frame may have several
// files, and they stay sorted by frame; CheckFrameRequests reads the largest frame from rbegin.
struct Options {
  std::string dataDir;
  std::string workDir;
  int frames = 0;
  std::string keysFile;
  std::uint32_t seed = 1;
  std::multimap<int, std::string> shots;  // frame -> PNG path
  std::multimap<int, std::string> dumps;  // frame -> JSON path
  int world = 0, stage = 0;               // --stage, 0 when not given
  int difficulty = -1, playMode = -1;     // overrides, -1 when not given
  bool framesGiven = false;
  std::string recordFile;  // --record
  std::string replayFile;  // --replay or --verify
  bool verify = false;
  bool drawEveryFrame = false;  // else only frames whose picture is written are drawn
};

// Exits at once with status 2 and runs no platform shutdown. Failures after the stage or the
// replay is loaded therefore call kit::PlatformEnd first.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tovela-headless: %s\n", message.c_str());
  std::exit(2);
}

// A whole decimal number within [low, high].
bool ParseInt(const std::string& text, long long low, long long high, long long* value) {
  // Empty text is rejected here because strtoll would accept it as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  // errno is cleared because strtoll only sets it on a range error, and a stale value would fail a
  // good number.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

// "N:FILE" with N >= 1.
void ParseFrameFile(const std::string& option, const std::string& arg, std::multimap<int, std::string>* into) {
  std::size_t colon = arg.find(':');
  long long frame = 0;
  // "5:" is rejected because nothing follows the colon, and "0:x.png" fails the lower bound. Only
  // the first colon splits, so the path may contain colons.
  if (colon == std::string::npos || colon + 1 >= arg.size() || !ParseInt(arg.substr(0, colon), 1, 100000000, &frame)) {
    Fail(option + " expects N:FILE with a frame number N >= 1, got '" + arg + "'");
  }
  into->emplace(static_cast<int>(frame), arg.substr(colon + 1));
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  // Run with nothing to do, it says what it can do instead.
  if (argc <= 1) {
    PrintUsage(stderr);
    std::exit(2);
  }
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    // Consumes the next argument by advancing i, so the loop's own ++i lands on the option after
    // the value.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("option " + name + " needs a value");
      return argv[++i];
    };
    long long n = 0;
    if (name == "--help") {
      PrintUsage(stdout);
      std::exit(0);
    } else if (name == "--data") {
      o.dataDir = value();
    } else if (name == "--workdir") {
      o.workDir = value();
    } else if (name == "--frames") {
      std::string v = value();
      if (!ParseInt(v, 0, 100000000, &n)) Fail("--frames expects a number of frames >= 0, got '" + v + "'");
      o.frames = static_cast<int>(n);
      o.framesGiven = true;
    } else if (name == "--keys") {
      o.keysFile = value();
    } else if (name == "--seed") {
      std::string v = value();
      if (!ParseInt(v, 0, 0xFFFFFFFFll, &n)) Fail("--seed expects a number 0..4294967295, got '" + v + "'");
      o.seed = static_cast<std::uint32_t>(n);
    } else if (name == "--shot") {
      ParseFrameFile(name, value(), &o.shots);
    } else if (name == "--dump") {
      ParseFrameFile(name, value(), &o.dumps);
    } else if (name == "--stage") {
      std::string v = value();
      std::size_t dash = v.find('-');
      long long w = 0, s = 0;
      // The stage bound uses w, which short-circuiting has already parsed. "8-2" fails and "3-4"
      // passes.
      if (dash == std::string::npos || !ParseInt(v.substr(0, dash), 1, 8, &w) ||
          !ParseInt(v.substr(dash + 1), 1, w == 8 ? 1 : 4, &s)) {
        Fail("--stage expects W-S with world 1..8 and stage 1..4 (world 8: 1), got '" + v + "'");
      }
      o.world = static_cast<int>(w);
      o.stage = static_cast<int>(s);
    } else if (name == "--difficulty") {
      std::string v = value();
      if (!ParseInt(v, 0, 2, &n)) Fail("--difficulty expects 0, 1 or 2, got '" + v + "'");
      o.difficulty = static_cast<int>(n);
    } else if (name == "--play-mode") {
      std::string v = value();
      if (!ParseInt(v, 0, 1, &n)) Fail("--play-mode expects 0 or 1, got '" + v + "'");
      o.playMode = static_cast<int>(n);
    } else if (name == "--record") {
      o.recordFile = value();
    } else if (name == "--replay" || name == "--verify") {
      if (!o.replayFile.empty()) Fail("give one of --replay and --verify, once");
      o.replayFile = value();
      o.verify = name == "--verify";
    } else if (name == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else {
      Fail("unknown option '" + name + "'");
    }
  }
  // These checks run after all options are read, so the order of options does not matter.
  if (!o.recordFile.empty() && o.world == 0) Fail("--record needs --stage");
  // The seed is compared with its default of 1.
  if (!o.replayFile.empty() && (o.world != 0 || !o.keysFile.empty() || o.difficulty >= 0 || o.playMode >= 0 ||
                                o.seed != 1 || !o.recordFile.empty())) {
    Fail("--replay and --verify take the stage, keys, seed and settings from the replay");
  }
  if (o.verify && o.framesGiven) Fail("--verify plays the replay to its recorded end; --frames does not apply");
  return o;
}

// --shot and --dump frames within the frames to run.
void CheckFrameRequests(const Options& o) {
  for (const auto* requests : {&o.shots, &o.dumps}) {
    // The maps are sorted by frame, so rbegin holds the largest requested frame.
    if (!requests->empty() && requests->rbegin()->first > o.frames) {
      Fail("frame " + std::to_string(requests->rbegin()->first) + " of --shot/--dump is beyond --frames " +
           std::to_string(o.frames));
    }
  }
}

bool IsReadableDirectory(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  closedir(dir);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  // An empty file gives empty text and true; only a hard stream failure returns false.
  return !in.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose is checked as well, since errors in buffered writes can appear only when the file is
  // closed.
  return std::fclose(file) == 0 && ok;
}

// Shots of frame N are taken once frame N + 1 has presented N's picture.
bool SaveShots(const Options& o, int frame) {
  // Stops at the first path it cannot write, leaving the rest of that frame's files unwritten.
  // Called with frame 0, it finds nothing, because shot frames are at least 1.
  auto range = o.shots.equal_range(frame);
  for (auto it = range.first; it != range.second; ++it) {
    if (!kit::SavePresentedFrame(it->second.c_str())) {
      std::fprintf(stderr, "tovela-headless: cannot write %s\n", it->second.c_str());
      return false;
    }
  }
  return true;
}

bool SaveDumps(const Options& o, int frame) {
  auto range = o.dumps.equal_range(frame);
  if (range.first == range.second) return true;
  // The state is serialised once, and the same text goes to every file asked for at this frame.
  std::string json = DumpState(TheGame(), TheStage());
  for (auto it = range.first; it != range.second; ++it) {
    if (!WriteWholeFile(it->second, json)) {
      std::fprintf(stderr, "tovela-headless: cannot write %s\n", it->second.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The replay is loaded before CheckFrameRequests, so its recorded length can supply the frame
  // count.
  Options o = ParseOptions(argc, argv);
  char replayError[512];
  if (!o.replayFile.empty()) {
    if (!LoadReplayFile(o.replayFile.c_str(), replayError, sizeof replayError)) Fail(replayError);
    if (!o.framesGiven) o.frames = static_cast<int>(LoadedReplay().outcome.frames);
  }
  CheckFrameRequests(o);

  KeyScript script;
  if (!o.keysFile.empty()) {
    std::string text, error;
    if (!ReadWholeFile(o.keysFile, &text)) Fail("cannot read key script " + o.keysFile);
    if (!ParseKeyScript(text, &script, &error)) Fail(error);
  }
  kit::SetHeadless(true);
  if (!o.dataDir.empty()) kit::SetDataDirectory(o.dataDir);
  if (!IsReadableDirectory(kit::DataDirectory())) Fail("cannot read the data directory '" + kit::DataDirectory() + "'");
  if (!o.workDir.empty()) {
    struct stat st;
    if (stat(o.workDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Fail("no work directory '" + o.workDir + "'");
    if (!SetWorkDirectory(o.workDir.c_str())) {
      Fail("work directory too long (" + std::to_string(o.workDir.size()) + " characters, at most " +
           std::to_string(kMaxWorkPath - kLongestWorkName - 2) + ")");
    }
  }
  SeedGameRandom(o.seed);

  GameRecord* game = &TheGame();
  unsigned char keys[256];
  // The script's keys for frame 0 are already in place when StartUp runs.
  KeysAtFrame(script, 0, keys);
  kit::SetScriptedKeys(keys);
  if (StartUp(game) != 0) {
    std::fprintf(stderr, "tovela-headless: start-up failed\n");
    return 1;
  }
  if (o.difficulty >= 0) game->settings.difficulty = o.difficulty;
  if (o.playMode >= 0) game->settings.playMode = o.playMode;
  if (o.world != 0) {
    // As the title's start item: read the progress and leave the title music.
    LoadSaveData(&game->saveData);
    // The world comes from the last slot; for example, lastSlot 5 gives 2.
    LoadWorld(game->saveData.lastSlot / 4 + 1);
    StopBgm(kMusicTitle);
    if (!o.recordFile.empty()) {
      EnableAttemptRecording(true);
      RecordAttemptsInto(o.recordFile.c_str());
    }
    if (!EnterStageFromMap(o.world, o.stage)) {
      kit::PlatformEnd();
      Fail("cannot load stage " + std::to_string(o.world) + "-" + std::to_string(o.stage));
    }
    // The map's decide runs inside a map frame, which counts both its timers
    // on afterwards: the READY banner starts at 0, not -1.
    game->sceneTimer += 1;
    game->subTimer += 1;
  }
  std::string mismatch;
  if (!o.replayFile.empty()) {
    // In a plain replay a data mismatch is only a warning. Under --verify it is kept and decides
    // the exit status.
    mismatch = ReplayMismatch(LoadedReplay(), PlayDataHash());
    if (!mismatch.empty() && !o.verify) std::fprintf(stderr, "tovela-headless: %s\n", mismatch.c_str());
    if (!StartPlayback(game)) {
      kit::PlatformEnd();
      Fail("cannot load the replay's stage");
    }
  }

  bool ok = true;
  int ran = 0;
  for (int frame = 1; frame <= o.frames && ok; ++frame) {
    // While playback runs, the script is not consulted. With a replay the script is always empty,
    // because --keys is refused there, so after the replay ends no key is held.
    if (o.replayFile.empty() || PlaybackStatus() != kPlaybackRunning) {
      // Past the replay's end nothing is held.
      KeysAtFrame(script, frame, keys);
      kit::SetScriptedKeys(keys);
    }
    // Frame N's picture is presented by frame N + 1 and written then; other
    // frames only list their back-buffer draws.
    kit::SetDrawSkipping(!o.drawEveryFrame && o.shots.count(frame) == 0);
    if (kit::ProcessMessages() == -1) break;
    int rc = SceneFrame(game);
    ran = frame;
    // The previous frame's shots and this frame's dumps are saved after SceneFrame, even on the
    // frame whose nonzero result ends the loop.
    ok = SaveShots(o, frame - 1) && SaveDumps(o, frame);
    if (rc != 0) break;
    if (o.verify && PlaybackStatus() != kPlaybackRunning) break;
  }
  // The last frame run has no following frame to present its picture, so the screen is flipped
  // here before saving.
  if (ok && o.shots.count(ran) > 0) {
    kit::SetDrawSkipping(false);
    kit::FlipScreen();  // presents the last frame's picture
    ok = SaveShots(o, ran);
  }
  // Recording is ended before the platform shuts down.
  EndRecordingOnQuit(game);
  kit::PlatformEnd();
  if (!ok) return 1;
  if (o.verify) {
    // A data mismatch found at load takes precedence. Otherwise any playback that did not end
    // matched reports its divergence.
    if (mismatch.empty() && PlaybackStatus() != kPlaybackMatched) mismatch = PlaybackDivergence();
    std::printf("%s\n", VerifyJson(LoadedReplay(), PlaybackOutcome(), mismatch).c_str());
    return mismatch.empty() ? 0 : 1;
  }
  // Shots or dumps asked for after the game stopped were never written, so an early end counts as
  // a failure.
  if (ran < o.frames && (!o.shots.empty() || !o.dumps.empty())) {
    std::fprintf(stderr, "tovela-headless: the game ended after frame %d of %d\n", ran, o.frames);
    return 1;
  }
  return 0;
}
