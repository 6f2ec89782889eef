// The headless runner as a program: same inputs give the same dumps and
// pictures, and bad options end with exit code 2 and a one-line message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "save/temp_dir.h"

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

}  // namespace
