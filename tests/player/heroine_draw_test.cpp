// Which pose she is drawn with, where, and which way round: drawn headless onto
// the back buffer with a small picture per pose and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "player/heroine.h"

namespace {

constexpr int kSide = 8;                        // every pose picture is 8 x 8
constexpr std::uint32_t kMarker = 0xFFFFFFFFu;  // the right half of every picture

// The left half of pose k's picture, a colour no other pose has.
std::uint32_t PoseColour(int k) {
  return 0xFF000000u | static_cast<std::uint32_t>(40 + 7 * k) << 16 | static_cast<std::uint32_t>(250 - 7 * k) << 8 |
         static_cast<std::uint32_t>(60 + 5 * k);
}

class HeroineDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tovela-heroine-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    kit::SetHeadless(true);
    kit::SetDataDirectory(dir.string());
    ASSERT_EQ(kit::PlatformInit(), 0);
    for (int k = 0; k < kPoseCount; ++k) {
      std::uint32_t pixels[kSide * kSide];
      for (int i = 0; i < kSide * kSide; ++i) pixels[i] = i % kSide < kSide / 2 ? PoseColour(k) : kMarker;
      std::string name = "pose" + std::to_string(k) + ".png";
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels, kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_EQ(IMG_SavePNG(s, (dir / name).c_str()), 0);
      SDL_FreeSurface(s);
      images[k] = ImageInfo{0, kit::LoadImage(name.c_str(), 0), kSide, kSide, 0, 0, 0, 0, 0, 0, 0};
      ASSERT_GE(images[k].image, 0);
      player.poses[k] = &images[k];
    }
    // Her standing size, which centres the action poses: 20 x 40.
    info = ImageInfo{0, -1, 20, 40, 10, 0, 0, 0, 0, 0, 0};
    player.info = &info;
    player.glowImage = &noGlow;
    player.x = 300;
    player.y = 200;
    for (int i = 0; i < kTrailLength; ++i) {
      player.trailX[i] = 300;
      player.trailY[i] = 200;
    }
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ClearScreen();
  }
  void TearDown() override {
    kit::PlatformEnd();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static std::uint32_t Pixel(int x, int y) {
    std::uint32_t p = 0;
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, x, y, 1, 1, &p));
    return p | 0xFF000000u;
  }
  // Pose k drawn with its top-left at (x, y) on screen, mirrored or not, and
  // nothing of it one pixel further left or up.
  static void ExpectPose(int k, int x, int y, bool mirrored) {
    EXPECT_EQ(Pixel(x, y), mirrored ? kMarker : PoseColour(k)) << "pose " << k << " at " << x << "," << y;
    EXPECT_EQ(Pixel(x + kSide - 1, y + kSide - 1), mirrored ? PoseColour(k) : kMarker) << "pose " << k;
    EXPECT_EQ(Pixel(x - 1, y), 0xFF000000u) << "pose " << k;
    EXPECT_EQ(Pixel(x, y - 1), 0xFF000000u) << "pose " << k;
  }

  std::filesystem::path dir;
  ImageInfo images[kPoseCount]{};
  ImageInfo info{};
  ImageInfo noGlow{0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Player player{};
};

// Camera (100, 50): she stands at (200, 150) on screen.
constexpr float kCamX = 100, kCamY = 50;

struct PoseCase {
  const char* name;
  int state, facing, stateFrames, age;
  unsigned char walking, airborne;
  int pose;
  int x, y;  // top-left on screen
  bool mirrored;
};

class PoseTest : public HeroineDrawTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, StateChoosesPosePlaceAndSide) {
  const PoseCase& c = GetParam();
  player.state = c.state;
  player.facing = c.facing;
  player.stateFrames = c.stateFrames;
  player.age = c.age;
  player.walking = c.walking;
  player.airborne = c.airborne;
  DrawHeroine(&player, kCamX, kCamY);
  ExpectPose(c.pose, c.x, c.y, c.mirrored);
}

// Idle poses are centred on their own size with 4 pixels added to y (running 2);
// action poses on her standing size, looking left mirrored and 32 pixels further left.
INSTANTIATE_TEST_SUITE_P(Poses, PoseTest,
                         ::testing::Values(PoseCase{"standing", 0, 0, 0, 0, 0, 0, 0, 196, 150, false},
                                           PoseCase{"standingLaterLeft", 0, 1, 0, 70, 0, 0, 3, 196, 150, true},
                                           PoseCase{"running", 0, 0, 0, 15, 1, 0, 12, 196, 148, false},
                                           PoseCase{"runningLeft", 0, 1, 0, 39, 1, 0, 15, 196, 148, true},
                                           PoseCase{"falling", 0, 0, 0, 0, 0, 1, 24, 196, 150, false},
                                           PoseCase{"jumpRising", 99, 0, 19, 0, 0, 1, 5, 196, 150, false},
                                           PoseCase{"jumpFalling", 99, 1, 18, 0, 0, 1, 24, 196, 150, true},
                                           PoseCase{"recoveryInAir", 100, 0, 5, 0, 0, 1, 24, 196, 150, false},
                                           PoseCase{"leapOnGround", 14, 0, 3, 0, 0, 0, 0, 196, 150, false},
                                           PoseCase{"knockedBack", 103, 1, 3, 0, 0, 1, 7, 196, 150, true},
                                           PoseCase{"brushBody", 10, 0, 12, 0, 0, 0, 8, 190, 130, false},
                                           PoseCase{"brushBodyLeft", 11, 1, 8, 0, 0, 0, 11, 158, 130, true},
                                           PoseCase{"throwLeft", 13, 1, 9, 0, 0, 0, 18, 158, 130, true},
                                           PoseCase{"throwEnd", 12, 0, 2, 0, 0, 0, 19, 190, 130, false},
                                           PoseCase{"pull", 16, 0, 9, 0, 0, 0, 18, 190, 130, false},
                                           PoseCase{"callLeft", 19, 1, 9, 0, 0, 0, 28, 158, 130, true},
                                           PoseCase{"dashBird", 1, 0, 10, 0, 0, 1, 16, 168, 98, false},
                                           PoseCase{"dashUpLeft", 21, 1, 10, 0, 0, 1, 16, 168, 98, true},
                                           PoseCase{"charge", 4, 0, 10, 0, 0, 1, 25, 196, 146, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StrokeCase {
  const char* name;
  int state, stateFrames;
  int pose;  // -1: no stroke
};

class StrokeTest : public HeroineDrawTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTest, BrushStrokeFollowsTheSwing) {
  const StrokeCase& c = GetParam();
  player.state = c.state;
  player.facing = c.state - 10;
  player.stateFrames = c.stateFrames;
  DrawHeroine(&player, kCamX, kCamY);
  bool left = c.state == 11;
  int x = left ? 150 : 218;  // x - 50 or x + 18
  if (c.pose < 0) {
    EXPECT_EQ(Pixel(x, 110), 0xFF000000u);
    EXPECT_EQ(Pixel(x + kSide - 1, 110), 0xFF000000u);
  } else {
    ExpectPose(c.pose, x, 110, left);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, StrokeTest,
                         ::testing::Values(StrokeCase{"first", 10, 13, 13}, StrokeCase{"sweep", 10, 11, 20},
                                           StrokeCase{"middleLeft", 11, 7, 21}, StrokeCase{"late", 10, 5, 22},
                                           StrokeCase{"lastLeft", 11, 3, 23}, StrokeCase{"gone", 10, 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Afterimages fade from the newest (alpha 200) to the oldest (40); the pose at
// her own place is opaque.
TEST_F(HeroineDrawTest, DashTrailFadesWithAge) {
  player.state = 2;
  player.facing = 1;
  for (int i = 0; i < kTrailLength; ++i) {
    player.trailX[i] = 300 + 20 * (i + 1);
    player.trailFacing[i] = 1;
  }
  DrawHeroine(&player, kCamX, kCamY);
  ExpectPose(16, 168, 98, true);
  int previous = 256;
  for (int i = 0; i < kTrailLength; ++i) {
    std::uint32_t p = Pixel(168 + 20 * (i + 1) + kSide - 1, 98);  // the coloured half, mirrored
    int green = p >> 8 & 0xFF;
    int expected = (250 - 7 * 16) * (200 - 40 * i) / 255;
    EXPECT_NEAR(green, expected, 2) << "trail entry " << i;
    EXPECT_LT(green, previous);
    previous = green;
  }
}

TEST_F(HeroineDrawTest, HurtInvulnerabilityDrawsHerHalfTransparent) {
  player.invulnerable = 10;
  DrawHeroine(&player, kCamX, kCamY);
  std::uint32_t p = Pixel(196, 150);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 250 * 128 / 255, 2);
  // The blend is switched off again afterwards.
  player.invulnerable = 0;
  player.x += 40;
  DrawHeroine(&player, kCamX, kCamY);
  EXPECT_EQ(Pixel(236, 150), PoseColour(0));
}

}  // namespace
