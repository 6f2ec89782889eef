// The headless runner as a program: same inputs give the same dumps and
// pictures, and bad options end with exit code 2 and a one-line message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "save/temp_dir.h"
#include "support/file_kinds.h"

namespace {

// Directory of this test program: the build directory, beside the runner
// and the generated data.
std::string ProgramDirectory() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

// The test environment's paths, with the build layout as the fallback.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  if (v != nullptr && *v != '\0') return v;
  std::string key = name;
  if (key == "TOVELA_HEADLESS") return ProgramDirectory() + "/tovela-headless";
  if (key == "TOVELA_DATA") return ProgramDirectory() + "/data";
  if (key == "TOVELA_FIXTURES") return TOVELA_FIXTURES_DIR;
  return "";
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

struct RunResult {
  int exitCode;
  std::string stderrText;
};

RunResult RunRunner(const std::string& args, const TempDir& dir) {
  std::string errFile = dir.File("stderr.txt");
  std::string command = Quote(Env("TOVELA_HEADLESS")) + " " + args + " >/dev/null 2>" + Quote(errFile);
  int status = std::system(command.c_str());
  RunResult run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("stderr.txt")};
  return run;
}

// The third run draws every frame: the frames in between that the others only
// list must not change a picture or the state.
TEST(HeadlessRunner, SameInputsGiveIdenticalDumpsAndPictures) {
  TempDir dir;
  std::string keys = Env("TOVELA_FIXTURES") + "/shell/menu_keys.txt";
  std::vector<std::string> outputs[3];
  for (int i = 0; i < 3; ++i) {
    std::string tag = std::to_string(i);
    std::string args =
        std::string(i == 2 ? "--draw-every-frame " : "") + "--data " + Quote(Env("TOVELA_DATA")) + " --workdir " +
        Quote(dir.path()) + " --frames 14 --seed 7 --keys " + Quote(keys) +
        " --shot 5:" + Quote(dir.File("a" + tag + ".png")) + " --shot 14:" + Quote(dir.File("b" + tag + ".png")) +
        " --dump 9:" + Quote(dir.File("c" + tag + ".json")) + " --dump 14:" + Quote(dir.File("d" + tag + ".json"));
    RunResult run = RunRunner(args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"a", "b", "c", "d"})
      outputs[i].push_back(dir.Read(name + tag + (name[0] < 'c' ? ".png" : ".json")));
  }
  for (std::size_t k = 0; k < outputs[0].size(); ++k) {
    EXPECT_FALSE(outputs[0][k].empty()) << "output " << k;
    EXPECT_EQ(outputs[0][k], outputs[1][k]) << "output " << k;
    EXPECT_EQ(outputs[0][k], outputs[2][k]) << "output " << k << " drawing every frame";
  }
  const std::string& dump = outputs[0][3];
  for (const char* group : {"\"scene\"", "\"settings\"", "\"save\"", "\"attempt\"", "\"stage\"", "\"player\"",
                            "\"pools\"", "\"enemies\"", "\"boss\""}) {
    EXPECT_NE(dump.find(group), std::string::npos) << group;
  }
}

// The same directory spelled with "./" steps until it is `length` characters long.
std::string LongSpelling(const std::string& dir, std::size_t length) {
  std::string path = dir;
  while (path.size() + 2 <= length) path += "/.";
  return path.size() < length ? path + "/" : path;
}

TEST(HeadlessRunner, BadOptionsExitWithCode2AndOneLine) {
  TempDir dir;
  const std::string data = " --data " + Quote(Env("TOVELA_DATA"));
  const std::string bad[] = {
      "--bogus",
      "--frames",
      "--frames -3",
      "--frames ten",
      "--seed -1",
      "--frames 5 --shot 6:x.png",
      "--frames 5 --dump 0:x.json",
      "--frames 5 --dump x.json",
      "--stage 9-1",
      "--stage 8-2",
      "--stage 1",
      "--difficulty 3",
      "--play-mode 2",
      "--language fr",
      "--language",
      "--keys " + Quote(dir.File("missing.txt")),
      "--data " + Quote(dir.File("no-such-dir")) + " --frames 1",
      "--workdir " + Quote(dir.File("no-such-dir")) + data,
      // An existing directory, named too long to hold "config.cfg.tmp".
      "--workdir " + Quote(LongSpelling(dir.path(), 4090)) + data,
  };
  for (const std::string& args : bad) {
    RunResult run = RunRunner(args, dir);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_FALSE(run.stderrText.empty()) << args;
    EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << args << ": " << run.stderrText;
  }
}

// --help prints the usage and succeeds; no options at all print the same
// text as the error, since nothing was asked for.
TEST(HeadlessRunner, HelpAndNoOptionsPrintTheUsage) {
  TempDir dir;
  struct Case {
    const char* args;
    int exitCode;
    const char* usageIn;  // the file the usage must land in
  } cases[] = {{"--help", 0, "out.txt"}, {"--frames 1 --help", 0, "out.txt"}, {"", 2, "err.txt"}};
  for (const Case& c : cases) {
    std::string command = Quote(Env("TOVELA_HEADLESS")) + " " + c.args + " >" + Quote(dir.File("out.txt")) + " 2>" +
                          Quote(dir.File("err.txt"));
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
    const std::string usage = dir.Read(c.usageIn);
    EXPECT_EQ(usage.rfind("Usage: tovela-headless", 0), 0u) << c.args << ": " << usage;
    for (const char* option : {"--data", "--workdir", "--frames", "--keys", "--stage", "--shot", "--dump", "--replay",
                               "--verify", "--help"}) {
      EXPECT_NE(usage.find(option), std::string::npos) << c.args << ": " << option;
    }
    const std::string other = dir.Read(std::string(c.usageIn) == "out.txt" ? "err.txt" : "out.txt");
    EXPECT_TRUE(other.empty()) << c.args << ": " << other;
  }
}

// Japanese unless --language says otherwise, whatever the system prefers:
// the English title is another picture, the Japanese one the default's.
TEST(HeadlessRunner, JapaneseByDefaultEnglishWhenAsked) {
  TempDir dir;
  const char* options[] = {"", "--language ja ", "--language en "};
  std::string pictures[3];
  for (int i = 0; i < 3; ++i) {
    const std::string shot = dir.File("title" + std::to_string(i) + ".png");
    RunResult run = RunRunner(std::string(options[i]) + "--data " + Quote(Env("TOVELA_DATA")) + " --workdir " +
                                  Quote(dir.path()) + " --frames 70 --shot 70:" + Quote(shot),
                              dir);
    ASSERT_EQ(run.exitCode, 0) << options[i] << run.stderrText;
    pictures[i] = dir.Read("title" + std::to_string(i) + ".png");
    EXPECT_FALSE(pictures[i].empty()) << options[i];
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0], pictures[2]);
}

TEST(HeadlessRunner, BadKeyScriptNamesTheLine) {
  TempDir dir;
  dir.Write("keys.txt", "1 UP\n# comment\n3 ENTR\n");
  RunResult run = RunRunner("--keys " + Quote(dir.File("keys.txt")), dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("line 3"), std::string::npos) << run.stderrText;
}

// Start-up reads "config.cfg" from the work directory, the overrides apply on
// top of it, and the first scene is the title with its timer at 0.
TEST(HeadlessRunner, StartUpReadsTheWorkDirectorysSettings) {
  TempDir dir;
  dir.Write("config.cfg", "44\n45\n46\n47\n3\n4\n0\n1\n0\n");
  std::string args = "--data " + Quote(Env("TOVELA_DATA")) + " --workdir " + Quote(dir.path()) +
                     " --frames 1 --play-mode 1 --dump 1:" + Quote(dir.File("d.json"));
  RunResult run = RunRunner(args, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::string dump = dir.Read("d.json");
  for (const char* field : {"\"id\": 1,", "\"keyCode\": [44, 45, 46, 47]", "\"seVolume\": 3,", "\"bgmVolume\": 4,",
                            "\"difficulty\": 0,", "\"replayEvents\": 1,", "\"playMode\": 1"}) {
    EXPECT_NE(dump.find(field), std::string::npos) << field;
  }
  EXPECT_FALSE(dir.Exists("score.dat"));
}

// A stage started directly runs the same way twice (needs the sample stage data).
TEST(HeadlessRunner, StageRunsAreDeterministic) {
  std::string data = Env("TOVELA_DATA");
  if (access((data + "/Stage/stage11.txt").c_str(), F_OK) != 0) GTEST_SKIP() << "no sample stage 1-1";
  TempDir dir;
  dir.Write("keys.txt", "1 RIGHT\n40 RIGHT Z\n48 RIGHT\n90 LEFT X\n120\n");
  std::string outputs[2][2];
  for (int i = 0; i < 2; ++i) {
    std::string tag = std::to_string(i);
    std::string args = "--data " + Quote(data) + " --workdir " + Quote(dir.path()) +
                       " --stage 1-1 --frames 150 --keys " + Quote(dir.File("keys.txt")) +
                       " --shot 150:" + Quote(dir.File("s" + tag + ".png")) +
                       " --dump 150:" + Quote(dir.File("d" + tag + ".json"));
    RunResult run = RunRunner(args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    outputs[i][0] = dir.Read("s" + tag + ".png");
    outputs[i][1] = dir.Read("d" + tag + ".json");
  }
  EXPECT_EQ(outputs[0][0], outputs[1][0]);
  EXPECT_EQ(outputs[0][1], outputs[1][1]);
  EXPECT_NE(outputs[0][1].find("\"world\": 1,"), std::string::npos);
}

// The runner's inputs of every kind, each run bounded in time: a key script
// or a replay that is not a regular file is refused at once (exit 2), never
// waited on or read without end.
TEST(HeadlessRunner, InputsOfEveryKind) {
  TempDir dir;
  const std::string data = " --data " + Quote(Env("TOVELA_DATA"));
  for (const FileKindRow& row : AllFileKinds()) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.File("input");
    const struct {
      const char* option;
      const char* content;
      int exitIfRegular;
    } inputs[] = {
        {"--frames 2 --keys ", "1 UP\n", 0},
        {"--verify ", "not a replay", 2},
    };
    for (const auto& input : inputs) {
      ASSERT_TRUE(MakeFileKind(path, row.kind, input.content));
      const BoundedRun run = RunBounded(
          [&] {
            return RunRunner(std::string(input.option) + Quote(path) + data + " --workdir " + Quote(dir.path()), dir)
                .exitCode;
          },
          30);
      EXPECT_TRUE(run.finished) << input.option << "blocked";
      EXPECT_EQ(run.code, row.readable ? input.exitIfRegular : 2) << input.option << dir.Read("stderr.txt");
      RemoveFileKind(path);
    }
  }
}

// A key script far past its limit is refused without being read.
TEST(HeadlessRunner, KeyScriptPastItsLimitIsRefused) {
  TempDir dir;
  const std::string path = dir.File("keys.txt");
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  ASSERT_EQ(truncate(path.c_str(), 65LL * 1024 * 1024), 0);  // sparse: costs no disk
  RunResult run = RunRunner("--frames 1 --keys " + Quote(path), dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("larger than"), std::string::npos) << run.stderrText;
  unlink(path.c_str());
}

// A data directory with no game data in it ends as the game does, with its message.
TEST(HeadlessRunner, DataDirectoryWithoutGameDataExits2) {
  TempDir dir;
  for (const std::string& data : {std::string("/"), dir.path()}) {
    RunResult run = RunRunner("--frames 1 --data " + Quote(data), dir);
    EXPECT_EQ(run.exitCode, 2) << data;
    EXPECT_NE(run.stderrText.find("The game data was not found"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << run.stderrText;
  }
}

// --record onto what cannot take a replay ends with exit 1 and the reason,
// and leaves what was there as it was.
TEST(HeadlessRunner, RecordThatCannotBeWrittenExits1) {
  std::string data = Env("TOVELA_DATA");
  if (access((data + "/Stage/stage11.txt").c_str(), F_OK) != 0) GTEST_SKIP() << "no sample stage 1-1";
  TempDir dir;
  const struct {
    const char* what;
    std::function<std::string()> make;  // the path given to --record
    const char* reason;
  } cases[] = {
      {"a device node",
       [&] {
         MakeFileKind(dir.File("node"), FileKind::kDeviceNode, "");
         return dir.File("node");
       },
       "not a regular file"},
      {"a folder",
       [&] {
         MakeFileKind(dir.File("folder"), FileKind::kFolder, "");
         return dir.File("folder");
       },
       "folder"},
      {"a missing folder", [&] { return dir.File("missing/r.rpl"); }, "No such file"},
  };
  for (const auto& c : cases) {
    const std::string target = c.make();
    struct stat before;
    const bool existed = lstat(target.c_str(), &before) == 0;
    RunResult run = RunRunner("--data " + Quote(data) + " --workdir " + Quote(dir.path()) +
                                  " --stage 1-1 --frames 70 --record " + Quote(target),
                              dir);
    EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << c.what << ": " << run.stderrText;
    struct stat after;
    EXPECT_EQ(existed, lstat(target.c_str(), &after) == 0) << c.what;
    if (existed) {
      EXPECT_EQ(before.st_mode, after.st_mode) << c.what;
      EXPECT_EQ(before.st_rdev, after.st_rdev) << c.what;
    }
  }
  RemoveFileKind(dir.File("node"));
  RemoveFileKind(dir.File("folder"));
  const std::string good = dir.File("r.rpl");
  RunResult run = RunRunner(
      "--data " + Quote(data) + " --workdir " + Quote(dir.path()) + " --stage 1-1 --frames 70 --record " + Quote(good),
      dir);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(dir.Exists("r.rpl"));
}

}  // namespace
