// Skipped drawing: back-buffer draws listed while skipping is on must give
// exactly the pixels of drawing them at once, whenever something reads the
// back buffer (a screen copy, a read-back, turning skipping off).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

class DrawSkipping : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    std::vector<std::uint32_t> px(16 * 12);
    for (int i = 0; i < 16 * 12; ++i) px[i] = (i % 7 == 0 ? 0x00000000u : 0xFF000000u) | (0x3A5Fu * (i + 3));
    picture_ = kit::LoadImage(scratch_.Png("p.png", 16, 12, px).c_str(), 0);
    std::vector<std::uint32_t> half(8 * 8, 0x80FF8040u);
    half_ = kit::LoadImage(scratch_.Png("h.png", 8, 8, half).c_str(), 0);
    off_ = kit::MakeOffscreen(32, 32, 0);
    shot_ = kit::MakeImage(320, 240, 0);
    ASSERT_GT(picture_, 0);
    ASSERT_GT(half_, 0);
    ASSERT_GT(off_, 0);
    ASSERT_GT(shot_, 0);
  }
  void TearDown() override {
    kit::SetDrawSkipping(false);
    HeadlessKit::TearDown();
  }

  // Every draw call and draw state, an offscreen image drawn before and after
  // it changes within the frame, and a screen copy in the middle.
  void DrawScene() {
    kit::SetDrawTarget(off_);
    kit::ClearScreen();
    kit::DrawImage(2, 2, half_, 1);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ClearScreen();
    kit::DrawImage(10, 10, picture_, 1);
    kit::DrawImageMirroredF(40.5f, 10, picture_, 1);
    kit::DrawImagePart(70, 10, 2, 2, 9, 7, picture_, 1, 1);
    kit::DrawImageStretched(100, 10, 150, 40, picture_, 0);
    kit::DrawImageRotated(200, 60, 2.5, 0.7, picture_, 1, 1);
    kit::DrawImageQuadF(250, 20, 300, 30, 290, 80, 240, 70, picture_, 1);
    kit::SetBlendMode(kit::kBlendAlpha, 128);
    kit::SetDrawBrightness(200, 100, 50);
    kit::DrawImage(12, 12, half_, 1);
    kit::SetBlendMode(kit::kBlendAdd, 200);
    kit::DrawImageRotatedF(60.5f, 30.25f, 1.5, -1.2, picture_, 1, 0);
    kit::SetBlendMode(kit::kBlendInvert, 255);
    kit::SetDrawBrightness(255, 255, 255);
    kit::DrawImage(20, 20, picture_, 0);
    kit::SetBlendMode(kit::kBlendNone, 0);
    kit::DrawText(300, 100, "skip 123", kit::GetColor(255, 255, 255), kit::GetColor(255, 0, 0));
    kit::DrawFormattedText(300, 140, kit::GetColor(0, 255, 0), "%d/%d", 7, 9);
    kit::DrawImage(400, 200, off_, 0);
    kit::SetDrawTarget(off_);
    kit::DrawImage(0, 0, picture_, 1);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::DrawImage(450, 200, off_, 0);
    kit::CaptureScreen(0, 0, 320, 240, shot_, 1);
    kit::DrawImageStretched(320, 240, 640, 480, shot_, 0);
  }

  static std::vector<std::uint32_t> Read(int image, int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    EXPECT_TRUE(kit::ReadPixels(image, 0, 0, w, h, px.data()));
    return px;
  }

  ScratchDir scratch_;
  int picture_ = -1, half_ = -1, off_ = -1, shot_ = -1;
};

std::size_t FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return i;
  }
  return a.size();
}

TEST_F(DrawSkipping, ListedDrawsGiveTheSamePixelsAsDrawingAtOnce) {
  DrawScene();
  const std::vector<std::uint32_t> drawnShot = Read(shot_, 320, 240);
  kit::DrawImage(600, 440, half_, 1);
  const std::vector<std::uint32_t> drawn = Read(kit::kBackBuffer, kW, kH);
  int lit = 0;
  for (std::uint32_t p : drawn) lit += (p & 0xFFFFFFu) != 0;
  ASSERT_GT(lit, 5000);  // the scene really draws

  // Something different in the back buffer first: the listed clear must cover it.
  kit::DrawImageStretched(0, 0, kW, kH, picture_, 0);
  kit::SetDrawSkipping(true);
  DrawScene();
  const std::vector<std::uint32_t> listedShot = Read(shot_, 320, 240);
  EXPECT_EQ(FirstDifference(drawnShot, listedShot), listedShot.size()) << "screen copy";
  // Drawn after the screen copy and still listed: turning skipping off draws it.
  kit::DrawImage(600, 440, half_, 1);
  kit::SetDrawSkipping(false);
  const std::vector<std::uint32_t> listed = Read(kit::kBackBuffer, kW, kH);
  EXPECT_EQ(FirstDifference(drawn, listed), listed.size()) << "back buffer";
}

// More draws and more text than the list holds at once: the overflow is drawn
// in order, and the frame still ends up as drawn at once.
TEST_F(DrawSkipping, AFrameLongerThanTheListStillComesOutExact) {
  auto frame = [&] {
    kit::ClearScreen();
    for (int i = 0; i < 20000; ++i) {
      kit::SetBlendMode(i % 3 == 0 ? kit::kBlendAlpha : kit::kBlendNone, i % 256);
      kit::DrawImage((i * 37) % kW, (i * 91) % kH, i % 2 == 0 ? picture_ : half_, 1);
    }
    const std::string line(200, 'x');
    for (int i = 0; i < 500; ++i) kit::DrawText((i * 13) % kW, (i * 29) % kH, line.c_str(), kit::GetColor(i, 0, 255));
    kit::SetBlendMode(kit::kBlendNone, 0);
  };
  frame();
  const std::vector<std::uint32_t> drawn = Read(kit::kBackBuffer, kW, kH);
  kit::SetDrawSkipping(true);
  frame();
  const std::vector<std::uint32_t> listed = Read(kit::kBackBuffer, kW, kH);
  EXPECT_EQ(FirstDifference(drawn, listed), listed.size());
}

// Flipping while draws are listed does not present them; the first flip
// after skipping ends presents the whole frame.
TEST_F(DrawSkipping, OnlyUpToDateFramesArePresented) {
  auto presented = [&](const char* name) {
    const std::string path = (scratch_.path / name).string();
    EXPECT_TRUE(kit::SavePresentedFrame(path.c_str()));
    SDL_Surface* s = IMG_Load(path.c_str());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const std::uint32_t p = static_cast<const std::uint32_t*>(argb->pixels)[0] & 0xFFFFFFu;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return p;
  };
  kit::DrawImageStretched(0, 0, kW, kH, half_, 0);
  kit::FlipScreen();
  const std::uint32_t first = presented("a.png");
  EXPECT_NE(first, 0u);
  kit::SetDrawSkipping(true);
  kit::ClearScreen();
  kit::FlipScreen();
  EXPECT_EQ(presented("b.png"), first);
  kit::SetDrawSkipping(false);
  kit::FlipScreen();
  EXPECT_EQ(presented("c.png"), 0u);
}

}  // namespace
