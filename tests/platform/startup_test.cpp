// Start-up failures of the game (not headless) are reported, not hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

TEST(StartUp, NoDisplayIsReportedInsteadOfAnInvisibleWindow) {
  std::error_code ec;
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
      std::filesystem::exists("/dev/dri", ec)) {
    GTEST_SKIP() << "a display may be available";
  }
  unsetenv("SDL_VIDEODRIVER");
  kit::SetHeadless(false);
  kit::SetDataDirectory(FixtureDir() + "/data");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(kit::PlatformInit(), -1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("display"), std::string::npos) << err;
  EXPECT_EQ(kit::GetMainWindow(), nullptr);
  kit::SetHeadless(true);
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
