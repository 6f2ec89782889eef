// Boss bodies drawn by the kit's headless renderer and read back from the
// back buffer: a 20 x 10 picture, red on its left half and blue on its right,
// and a green one for parts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "actors/direction.h"
#include "boss/boss_framework.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/stage_frame.h"
#include "save/temp_dir.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// Writes a w x h PNG filled with `left` on its left half and `right`
// on the rest.
void WritePicture(const std::string& path, int w, int h, std::uint32_t left, std::uint32_t right) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_Rect l{0, 0, w / 2, h};
  SDL_Rect r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &l, 0xFF000000u | left);
  SDL_FillRect(s, &r, 0xFF000000u | right);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

class BossDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch = new TempDir("boss-draw");
    const std::string& dir = scratch->path();
    ASSERT_FALSE(dir.empty()) << "no scratch directory";
    WritePicture(dir + "/body.png", 20, 10, kRed, kBlue);
    WritePicture(dir + "/part.png", 20, 10, kGreen, kGreen);
    kit::SetHeadless(true);
    kit::SetDataDirectory(dir);
    ASSERT_EQ(kit::PlatformInit(), 0);
    body = ImageInfo{100, kit::LoadImage("body.png", 0), 20, 10, 5, 0, -10, -5, 10, 5, 0};
    part = ImageInfo{101, kit::LoadImage("part.png", 0), 20, 10, 5, 0, -10, -5, 10, 5, 0};
    ASSERT_GE(body.image, 0);
    ASSERT_GE(part.image, 0);
  }

  void SetUp() override {
    stage = &TheStage();
    std::memset(static_cast<void*>(stage), 0, sizeof *stage);
    stage->bossImages[0][0] = body;
    stage->bossImages[0][1] = part;
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ClearScreen();
  }

  // The colour at (x, y) of the back buffer, without alpha.
  static std::uint32_t At(int x, int y) {
    std::uint32_t pixel = 0;
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, x, y, 1, 1, &pixel));
    return pixel & 0xFFFFFF;
  }

  Boss* MakeBoss(float x, float y) {
    InitBoss(&stage->boss, 100, &stage->bossImages[0][0], x, y, nullptr);
    return &stage->boss;
  }

  static void TearDownTestSuite() {
    delete scratch;
    scratch = nullptr;
  }

  static inline TempDir* scratch = nullptr;  // the suite's pictures
  static inline ImageInfo body{};
  static inline ImageInfo part{};
  StageContext* stage = nullptr;
};

TEST_F(BossDraw, FacingMirrorsAndAPositiveAngleTurnsCounterClockwise) {
  struct Case {
    int facing;
    float angleDegrees;
    int dx, dy;  // a point off the centre
    std::uint32_t colour;
  };
  const Case cases[] = {
      {1, 0, -6, 0, kRed},  {1, 0, 6, 0, kBlue},                                        // as stored
      {0, 0, -6, 0, kBlue}, {0, 0, 6, 0, kRed},                                         // mirrored
      {1, 90, 0, 6, kRed},  {1, 90, 0, -6, kBlue},                                      // the left half turned down
      {0, 90, 0, 6, kBlue}, {0, 90, 0, -6, kRed},  {1, 0, -12, 0, 0}, {1, 0, 0, 7, 0},  // outside the picture
  };
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = MakeBoss(130, 120);
    boss->facing = c.facing;
    boss->angle = DegreesToRadians(c.angleDegrees);
    DrawBody(boss, 30, 20);  // drawn at (100, 100) on screen
    EXPECT_EQ(At(100 + c.dx, 100 + c.dy), c.colour)
        << "facing " << c.facing << " angle " << c.angleDegrees << " at " << c.dx << "," << c.dy;
  }
}

TEST_F(BossDraw, AlphaAndTrailAreBlendedAndBlendingIsSwitchedOffAfterwards) {
  Boss* boss = MakeBoss(100, 100);
  boss->alpha = 128;
  DrawBody(boss, 0, 0);
  std::uint32_t half = At(94, 100) >> 16;
  EXPECT_GT(half, 100u);
  EXPECT_LT(half, 160u);

  SetUp();
  boss = MakeBoss(300, 100);
  boss->trailOn = 1;
  for (int k = 0; k < 5; ++k) {
    boss->trailX[k] = 100.0f + 40 * k;
    boss->trailY[k] = 200;
    boss->trailFacing[k] = 1;
  }
  DrawBody(boss, 0, 0);
  std::uint32_t previous = 256;
  for (int k = 0; k < 5; ++k) {
    std::uint32_t red = At(94 + 40 * k, 200) >> 16;
    EXPECT_LT(red, previous) << "trail image " << k << " should be fainter than the one before";
    EXPECT_GT(red, 0u);
    previous = red;
  }
  EXPECT_EQ(At(294, 100), kRed);  // the body itself, opaque
  // Later draws are not blended.
  kit::DrawImage(0, 300, body.image, 1);
  EXPECT_EQ(At(4, 305), kRed);
}

TEST_F(BossDraw, PartsAreDrawnInTheirLayers) {
  struct Case {
    int layer;
    std::uint32_t frozen;  // at the centre after DrawActors
    std::uint32_t late;    // after DrawLateBossParts as well
  };
  const Case cases[] = {{0, kRed, kRed}, {1, kGreen, kGreen}, {2, kRed, kGreen}, {5, kRed, kRed}};
  for (const Case& c : cases) {
    SetUp();
    MakeBoss(100, 100);
    BossPart* p = CreatePart(&stage->bossParts[3], 1, &stage->bossImages[0][0], 96, 100, 1, 0);
    p->layer = c.layer;
    DrawActors(stage);
    EXPECT_EQ(At(94, 100), c.frozen) << "layer " << c.layer;
    DrawLateBossParts(stage);
    EXPECT_EQ(At(94, 100), c.late) << "layer " << c.layer;
  }
  // Nothing of the boss is drawn while it is inactive.
  SetUp();
  MakeBoss(100, 100)->active = 0;
  CreatePart(&stage->bossParts[0], 1, &stage->bossImages[0][0], 100, 100, 1, 0)->layer = 2;
  DrawActors(stage);
  DrawLateBossParts(stage);
  EXPECT_EQ(At(100, 100), 0u);
}

}  // namespace
