/*
 * Turns the command line into LaunchOptions, picks the language the game starts in, and holds the
 * help text. ParseLaunchOptions reads the arguments left to right and stops at the first bad one.
 * StartLanguage needs nothing but the parsed options, the stored choice and a way to ask the
 * system, so it can be called before anything else is set up.
 */
#include "shell/launch_options.h"

bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options, std::string* error) {
  // The parse fills a local copy, and *options is written only after every argument has passed, so
  // a failed parse leaves the caller's options as they were.
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--window" || name == "--fullscreen") {
      const ScreenChoice choice = name == "--window" ? ScreenChoice::Windowed : ScreenChoice::FullScreen;
      // Repeating the same flag is accepted and only the opposite one is refused: "--window
      // --window" passes, but "--window --fullscreen" fails.
      if (o.screen != ScreenChoice::Ask && o.screen != choice) {
        *error = "--window and --fullscreen exclude each other";
        return false;
      }
      o.screen = choice;
    } else if (name == "--data" || name == "--renderer" || name == "--replay" || name == "--language" ||
               name == "--save-dir") {
      // The value must exist and be non-empty, but it is not checked for a leading dash: "--data
      // --window" sets dataDir to "--window".
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        *error = "option " + name + " needs a value";
        return false;
      }
      // The pre-increment consumes the value, so the loop does not read it again as an option
      // name.
      const std::string value = argv[++i];
      if (name == "--data") {
        o.dataDir = value;
      } else if (name == "--replay") {
        o.replayFile = value;
      } else if (name == "--language") {
        if (!kit::ParseLanguage(value, &o.language)) {
          *error = "--language expects ja or en, got '" + value + "'";
          return false;
        }
        o.languageGiven = true;
      } else if (name == "--save-dir") {
        o.saveDir = value;
      } else if (kit::ParseRendererChoice(value, &o.renderer)) {
        o.rendererGiven = true;
      } else {
        *error = "--renderer expects auto, gpu or software, got '" + value + "'";
        return false;
      }
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else {
      *error = "unknown option '" + name + "'";
      return false;
    }
  }
  *options = o;
  return true;
}

kit::Language StartLanguage(const LaunchOptions& options, const kit::Language* stored,
                            kit::Language (*systemLanguage)()) {
  if (options.languageGiven) return options.language;
  if (stored != nullptr) return *stored;
  return systemLanguage();
}

const char* LaunchUsage() {
  return "Usage: tovela [options]\n"
         "  --window            start in a window (no screen-mode question)\n"
         "  --fullscreen        start in full screen (no screen-mode question)\n"
         "  --data DIR          read the game data from DIR\n"
         "  --save-dir DIR      keep settings, saves and replays in DIR\n"
         "  --renderer MODE     auto (default), gpu or software\n"
         "  --replay FILE       play a recorded stage attempt back (any key stops it)\n"
         "  --language LANG     ja or en (kept for the next runs; the first run follows the system)\n"
         "  --help              show this text and exit\n"
         "  --version           show the version and exit\n"
         "In the game: Alt+Enter switches full screen, F9 switches sharp and smooth scaling.\n";
}
