/*
 * Checks the command-line parser against tables of argument lists. Each list gets a program name
 * put in front by Argv and goes through ParseLaunchOptions, and every parsed field is compared
 * with the row, with Label turning the list into a message prefix. Refused lists must return false
 * with a non-empty reason and leave a pre-set dataDir as it was. A third table passes the parsed
 * options to StartLanguage, with or without a stored language and with a counting system callback,
 * so both the chosen language and whether the system was asked are checked.
 */
#include "shell/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected outcome of one parse; replayFile defaults to empty, so most rows leave it out of their
// braces.
struct Case {
  std::vector<const char*> args;  // after the program name
  ScreenChoice screen;
  std::string dataDir;
  bool rendererGiven;
  // Compared even when rendererGiven is false, so rows without --renderer expect Auto.
  kit::RendererChoice renderer;
  bool help, version;
  std::string replayFile = "";
};

std::vector<const char*> Argv(const std::vector<const char*>& args) {
  // argv[0] holds the program name, so the parser sees the row's arguments from index 1, as from a
  // real main.
  std::vector<const char*> argv{"tovela"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::string Label(const std::vector<const char*>& args) {
  std::string label;
  // Each argument followed by a space, e.g. {"--data", "d"} gives "--data d ", which tells rows
  // apart in failure messages.
  for (const char* a : args) label += std::string(a) + " ";
  return label;
}

TEST(LaunchOptions, ParsesWhatThePlayerTypes) {
  using R = kit::RendererChoice;
  // Rows include the same flag twice (accepted), a value with a space kept whole, lowercase
  // renderer names, and --replay mixed with --window setting both fields.
  const Case cases[] = {
      {{}, ScreenChoice::Ask, "", false, R::Auto, false, false},
      {{"--window"}, ScreenChoice::Windowed, "", false, R::Auto, false, false},
      {{"--fullscreen"}, ScreenChoice::FullScreen, "", false, R::Auto, false, false},
      {{"--window", "--window"}, ScreenChoice::Windowed, "", false, R::Auto, false, false},
      {{"--data", "/opt/zoo data"}, ScreenChoice::Ask, "/opt/zoo data", false, R::Auto, false, false},
      {{"--renderer", "software", "--fullscreen"}, ScreenChoice::FullScreen, "", true, R::Software, false, false},
      {{"--renderer", "gpu"}, ScreenChoice::Ask, "", true, R::Gpu, false, false},
      {{"--renderer", "auto"}, ScreenChoice::Ask, "", true, R::Auto, false, false},
      {{"--help"}, ScreenChoice::Ask, "", false, R::Auto, true, false},
      {{"-h"}, ScreenChoice::Ask, "", false, R::Auto, true, false},
      {{"--version"}, ScreenChoice::Ask, "", false, R::Auto, false, true},
      {{"--replay", "replays/best_1-1_normal.rpl", "--window"},
       ScreenChoice::Windowed,
       "",
       false,
       R::Auto,
       false,
       false,
       "replays/best_1-1_normal.rpl"},
  };
  for (const Case& c : cases) {
    const std::vector<const char*> argv = Argv(c.args);
    const std::string label = Label(c.args);
    LaunchOptions o;
    std::string error;
    // ASSERT stops at the first refused row, whose remaining fields would mean nothing.
    ASSERT_TRUE(ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << label << error;
    EXPECT_EQ(o.screen, c.screen) << label;
    EXPECT_EQ(o.dataDir, c.dataDir) << label;
    EXPECT_EQ(o.rendererGiven, c.rendererGiven) << label;
    EXPECT_EQ(o.renderer, c.renderer) << label;
    EXPECT_EQ(o.help, c.help) << label;
    EXPECT_EQ(o.version, c.version) << label;
    EXPECT_EQ(o.replayFile, c.replayFile) << label;
  }
}

// Unknown options, missing or bad values, contradictions: refused with a
// reason, and nothing of them half-applied.
TEST(LaunchOptions, RefusesWhatItCannotUse) {
  // Every row must fail: a misspelled option, a bare word, options missing their value, an empty
  // --data, renderer and language names in the wrong case or unknown, and --window with
  // --fullscreen even when another option stands between them.
  const std::vector<const char*> cases[] = {
      {"--windowed"},
      {"window"},
      {"--data"},
      {"--data", ""},
      {"--renderer"},
      {"--renderer", "vulkan"},
      {"--renderer", "GPU"},
      {"--replay"},
      {"--window", "--fullscreen"},
      {"--fullscreen", "--data", "d", "--window"},
      {"--language"},
      {"--language", "fr"},
      {"--language", "JA"},
      {"--data", "d", "--language", "english"},
  };
  for (const auto& args : cases) {
    const std::vector<const char*> argv = Argv(args);
    LaunchOptions o;
    // A sentinel: a refused parse that wrote dataDir before failing would change it, as the row
    // with "--data d" before a bad --language would show.
    o.dataDir = "untouched";
    std::string error;
    EXPECT_FALSE(ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << Label(args);
    EXPECT_FALSE(error.empty()) << Label(args);
    EXPECT_EQ(o.dataDir, "untouched") << Label(args);
  }
}

// The language to start in: --language, else the one display.cfg keeps,
// else the system's, which is asked only then.
int g_systemAsked = 0;
// Counts its calls in g_systemAsked so the test can tell whether StartLanguage consulted the
// system at all.
kit::Language SystemSaysEnglish() {
  ++g_systemAsked;
  return kit::Language::kEnglish;
}

TEST(LaunchOptions, LanguageFromTheOptionTheFileOrTheSystem) {
  using L = kit::Language;
  // The option wins over a stored language; without it the stored one is used; with neither the
  // system's answer is taken, here English.
  const struct {
    std::vector<const char*> args;
    bool stored;
    L storedLanguage;
    L language;
    bool systemAsked;
  } cases[] = {
      {{"--language", "ja"}, true, L::kEnglish, L::kJapanese, false},
      {{"--language", "en"}, false, L::kJapanese, L::kEnglish, false},
      {{}, true, L::kJapanese, L::kJapanese, false},
      {{}, true, L::kEnglish, L::kEnglish, false},
      {{}, false, L::kJapanese, L::kEnglish, true},  // first start, or a damaged line
      {{"--window"}, false, L::kJapanese, L::kEnglish, true},
  };
  for (const auto& c : cases) {
    const std::vector<const char*> argv = Argv(c.args);
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << Label(c.args);
    // Reset after parsing, so only the StartLanguage call below is counted.
    g_systemAsked = 0;
    // A null pointer means no stored language, so storedLanguage is ignored: the rows storing
    // Japanese with stored false still expect English.
    EXPECT_EQ(StartLanguage(o, c.stored ? &c.storedLanguage : nullptr, SystemSaysEnglish), c.language) << Label(c.args);
    EXPECT_EQ(g_systemAsked > 0, c.systemAsked) << Label(c.args);
  }
}

}  // namespace
