// The game program's command line.
#pragma once

#include <string>

#include "platform/display.h"
#include "platform/language.h"

enum class ScreenChoice { Ask, Windowed, FullScreen };

struct LaunchOptions {
  ScreenChoice screen = ScreenChoice::Ask;  // --window / --fullscreen skip the question
  std::string dataDir;                      // --data DIR; empty: the usual look-up
  std::string replayFile;                   // --replay FILE: played back before the title
  std::string saveDir;                      // --save-dir DIR; empty: the system's save folder
  bool rendererGiven = false;               // --renderer overrides display.cfg
  kit::RendererChoice renderer = kit::RendererChoice::Auto;
  bool languageGiven = false;  // --language, kept in display.cfg for the next runs
  kit::Language language = kit::Language::kJapanese;
  bool help = false;
  bool version = false;
};

// Reads argv[1..argc-1]. False with a one-line reason in *error for an
// unknown option, a missing or bad value, or both --window and --fullscreen.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options, std::string* error);

// The language to start in: the one --language gives, else the one
// display.cfg keeps (null when it keeps none), else the system's choice
// (asked only then).
kit::Language StartLanguage(const LaunchOptions& options, const kit::Language* stored,
                            kit::Language (*systemLanguage)());

// The text --help prints (and a bad option prints to stderr).
const char* LaunchUsage();
