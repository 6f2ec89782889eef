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

// With no directory given, both places the data is looked for are named: the
// program's own folder (a build tree) and the installed data beside it, as a
// plain path without "..".
TEST(StartUp, DefaultLookUpNamesEveryPathTried) {
  kit::SetDataDirectory("");
  kit::DataDirectory();
  const std::string tried = kit::DataDirectoryCandidates();
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  const std::filesystem::path folder = std::filesystem::path(base).parent_path();
  SDL_free(base);
  EXPECT_EQ(tried, folder.string() + "/data\n" + (folder.parent_path() / "share/tovela/data").string() + "\n");
  kit::SetDataDirectory("/given/tovela-data");
  EXPECT_EQ(kit::DataDirectoryCandidates(), "/given/tovela-data\n");
  kit::SetDataDirectory("");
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
