// The runner's key script: read once into a list sorted by frame and walked
// as the frames go; the keys held at any frame are those of the last line at
// or before it, whatever order the file gives its lines in.
#include "key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input.h"

namespace {

std::vector<int> Held(KeyScript& script, int frame) {
  unsigned char state[256];
  KeysAtFrame(script, frame, state);
  std::vector<int> codes;
  for (int c = 0; c < 256; ++c) {
    if (state[c] != 0) codes.push_back(c);
  }
  return codes;
}

TEST(KeyScript, KeysHeldAtEachFrame) {
  const std::string text =
      "# a comment line\n"
      "10 RIGHT A   # walking and swinging\n"
      "3 UP\r\n"
      "\n"
      "10 LEFT\n"
      "20\n"
      "25 SPACE SPACE Z\n";
  KeyScript script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(text, &script, &error)) << error;
  const struct {
    int frame;
    std::vector<int> held;
  } cases[] = {
      {0, {}},
      {2, {}},
      {3, {kCodeUp}},
      {9, {kCodeUp}},
      {10, {kCodeLeft}},  // the later line of the same frame wins
      {19, {kCodeLeft}},
      {20, {}},
      {25, {kCodeZ, kCodeSpace}},
      {1000000, {kCodeZ, kCodeSpace}},
  };
  // Frames in rising order, as a run asks, then the same frames again from
  // the start and backwards: the walk finds its place again.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const auto& c = cases[round == 2 ? std::size(cases) - 1 - i : i];
      EXPECT_EQ(Held(script, c.frame), c.held) << "frame " << c.frame << " round " << round;
    }
  }
}

TEST(KeyScript, BadLinesAreNamed) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"1 UP\n2 ENTR\n", "line 2: unknown key 'ENTR'"},
      {"x UP\n", "line 1: bad frame number 'x'"},
      {"-1 UP\n", "line 1: bad frame number"},
      {"100000001 UP\n", "line 1: bad frame number"},
      {"1 up\n", "unknown key 'up'"},
  };
  for (const auto& c : cases) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.text, &script, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
