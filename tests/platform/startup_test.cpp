// Start-up failures of the game (not headless) are reported, not hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

TEST(StartUp, MissingDataDirectoryIsReportedWithThePathTried) {
  kit::SetHeadless(false);
  kit::SetDataDirectory("/nonexistent/tovela-data");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit::PlatformInit(), -1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/nonexistent/tovela-data"), std::string::npos) << err;
  kit::SetHeadless(true);
}

// With no directory given, both places the data is looked for are named, the
// working directory's by its full path, also once the look-up has settled on
// one of them.
TEST(StartUp, DefaultLookUpNamesEveryPathTried) {
  ScratchDir scratch;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(scratch.path);
  kit::SetDataDirectory("");
  kit::DataDirectory();
  const std::string tried = kit::DataDirectoryCandidates();
  std::filesystem::current_path(before);
  char* base = SDL_GetBasePath();
  const std::string beside = std::string(base != nullptr ? base : "") + "data\n";
  SDL_free(base);
  EXPECT_NE(tried.find(beside), std::string::npos) << tried;
  EXPECT_NE(tried.find(std::filesystem::canonical(scratch.path).string() + "/data"), std::string::npos) << tried;
  kit::SetDataDirectory("/given/tovela-data");
  EXPECT_EQ(kit::DataDirectoryCandidates(), "/given/tovela-data\n");
}

TEST(StartUp, NoDisplayIsReportedInsteadOfAnInvisibleWindow) {
  std::error_code ec;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
      std::filesystem::exists("/dev/dri", ec)) {
    GTEST_SKIP() << "a display may be available";
  }
  // Without a named driver SDL falls back to the ones that show nothing; the
  // other tests of this process need the dummy one back.
  const std::string driver = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  kit::SetHeadless(false);
  kit::SetDataDirectory(FixtureDir() + "/data");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit::PlatformInit(), -1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("display"), std::string::npos) << err;
  EXPECT_EQ(kit::GetMainWindow(), nullptr);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "the renderer probe's child was left unreaped";
  kit::SetHeadless(true);
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

TEST(StartUp, HeadlessNeedsNoDisplayAndRestartsCleanly) {
  kit::SetHeadless(true);
  kit::SetDataDirectory(FixtureDir() + "/data");
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(kit::PlatformInit(), 0) << round;
    EXPECT_EQ(kit::GetMainWindow(), nullptr);
    EXPECT_EQ(kit::LoadImage("Image/foo.png", 0), 1) << round;  // handles start again at 1
    EXPECT_EQ(kit::AskYesNoCancel("caption", "text"), kit::Answer::No);
    kit::PlatformEnd();
  }
}

}  // namespace
