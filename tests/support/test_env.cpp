// Gives every test program the headless environment before any test runs:
// SDL's dummy drivers and the paths of the sample data, the fixtures and the
// runner. Values already set in the environment win.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TOVELA_DATA", TOVELA_DATA_DIR, 0);
    setenv("TOVELA_FIXTURES", TOVELA_FIXTURES_DIR, 0);
    setenv("TOVELA_HEADLESS", TOVELA_HEADLESS_PATH, 0);
  }
};
const TestEnvironment environment;
}  // namespace
