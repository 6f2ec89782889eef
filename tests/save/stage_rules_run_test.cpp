// The achievement rules as part of the play frame: the runner plays world 1
// stage 3 of the sample data, whose achievement 1 is kept only while Right is
// held the whole way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "save/temp_dir.h"

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : fallback;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The text of a dump field's value, up to the end of its line.
std::string Field(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 4;
  return json.substr(start, json.find('\n', start) - start);
}

TEST(StageRulesRun, ReleasingRightLosesTheAchievementInPlay) {
  TempDir dir;
  dir.Write("keys.txt", "0 RIGHT\n80\n82 RIGHT\n");
  const std::string command = Quote(Env("TOVELA_HEADLESS", TOVELA_HEADLESS_PATH)) + " --data " +
                              Quote(Env("TOVELA_DATA", TOVELA_DATA_DIR)) + " --workdir " + Quote(dir.path()) +
                              " --stage 1-3 --frames 120 --keys " + Quote(dir.File("keys.txt")) +
                              " --dump 79:" + Quote(dir.File("held.json")) +
                              " --dump 120:" + Quote(dir.File("released.json")) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string held = dir.Read("held.json");
  const std::string released = dir.Read("released.json");
  EXPECT_EQ(Field(held, "currentWorld"), "1,");
  EXPECT_EQ(Field(held, "id"), "10,");  // playing
  EXPECT_EQ(Field(held, "challengeFlags"), "[1, 1, 0, 0, 0, 0, 0, 0],");
  EXPECT_EQ(Field(released, "challengeFlags"), "[1, 0, 0, 0, 0, 0, 0, 0],");
}

}  // namespace
