// Skipped drawing: draws listed while skipping is on, into the back buffer and
// into offscreen images, must give exactly the pixels of drawing them at once,
// whenever something reads or changes pixels outside the list (a screen copy,
// a read-back, deleting an image, turning skipping off); and the list must
// stay short over frames drawn through an offscreen image.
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

// Frames drawn through offscreen images the way the game draws a shaking or
// mirrored screen, with the orders that make a clear's dropping go wrong: an
// image cleared and drawn again after a listed draw of it, an image drawn
// into another, text into an image, a read-back of an image and a screen copy
// from one mid-frame, and an image deleted while a listed draw uses it (its
// handle then taken by a new image). Every image and the back buffer must
// come out as drawn at once.
TEST_F(DrawSkipping, FramesThroughOffscreenImagesGiveTheSamePixels) {
  struct Result {
    std::vector<std::uint32_t> back, off, inner, shot, offShot, midRead;
  };
  const std::string reloaded = scratch_.Png("r.png", 16, 12, std::vector<std::uint32_t>(16 * 12, 0xFF20C0E0u));
  auto run = [&](bool skip) {
    Result res;
    const int off = kit::MakeOffscreen(96, 80, 0);
    const int inner = kit::MakeOffscreen(40, 30, 0);
    const int shot = kit::MakeOffscreen(64, 48, 0);
    const int offShot = kit::MakeOffscreen(64, 48, 0);
    const int plate = kit::MakeOffscreen(96, 80, 0);
    EXPECT_GT(off, 0);
    EXPECT_GT(inner, 0);
    EXPECT_GT(shot, 0);
    EXPECT_GT(offShot, 0);
    EXPECT_GT(plate, 0);
    kit::SetDrawTarget(plate);
    kit::DrawImageStretched(0, 0, 96, 80, picture_, 0);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetDrawSkipping(skip);
    for (int frame = 0; frame < 4; ++frame) {
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::ClearScreen();
      kit::SetDrawTarget(off);
      kit::ClearScreen();
      kit::DrawImage(frame * 3, 4, picture_, 1);
      kit::DrawImageRotatedF(40, 40, 2.0, 0.3 * frame, picture_, 1, frame % 2);
      kit::SetBlendMode(kit::kBlendAlpha, 100 + frame * 20);
      kit::DrawImageStretched(10, 30, 70, 70, half_, 1);
      kit::SetBlendMode(kit::kBlendNone, 0);
      kit::DrawText(2, 50, "in 4", kit::GetColor(255, 255, 0), kit::GetColor(0, 0, 255));
      // `inner` keeps what earlier frames drew into it; it takes part of `off`.
      kit::SetDrawTarget(inner);
      kit::DrawImagePart(frame * 5, frame * 2, 0, 0, 20, 20, off, 0, 0);
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::DrawImage(frame - 2, 3 - frame, off, 0);
      if (frame == 1) res.midRead = Read(off, 96, 80);
      // Cleared and drawn again while the back buffer's draw of it is listed.
      kit::SetDrawTarget(off);
      kit::ClearScreen();
      kit::DrawImageMirrored(30 + frame * 3, 20, picture_, 1);
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::SetBlendMode(kit::kBlendInvert, 255);
      kit::DrawImageMirrored(200, 100, off, 0);
      kit::SetBlendMode(kit::kBlendNone, 0);
      kit::DrawImageStretched(400, 300, 480, 360, inner, 0);
      if (frame >= 1) {
        // A screen copy into an image that a listed draw shows as it was
        // (from an image with nothing listed), and one from an image with
        // listed draws into it.
        kit::SetDrawTarget(off);
        kit::CaptureScreen(frame, 0, 64 + frame, 48, offShot, 1);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::DrawImage(500, 20, shot, 0);
        kit::SetDrawTarget(plate);
        kit::CaptureScreen(10 + frame * 7, 10, 74 + frame * 7, 58, shot, 1);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::DrawImage(500, 80, shot, 0);
      }
      if (frame == 3) {
        const int doomed = kit::MakeOffscreen(24, 24, 0);
        kit::SetDrawTarget(doomed);
        kit::DrawImage(0, 0, half_, 1);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::DrawImage(300, 20, doomed, 0);
        kit::DeleteImage(doomed);
        kit::DrawImage(340, 20, doomed, 0);  // no longer an image: draws nothing
        // A picture loaded now takes the handle, with its pixels at once.
        const int reborn = kit::LoadImage(reloaded.c_str(), 0);
        EXPECT_EQ(reborn, doomed);
        kit::DrawImage(380, 20, reborn, 0);
        kit::DeleteImage(reborn);
      }
      kit::DrawText(20, 440, "hud 9", kit::GetColor(255, 255, 255), kit::GetColor(255, 0, 0));
      // Text into an image dropped by its clear, between text that stays.
      kit::SetDrawTarget(off);
      kit::DrawText(5, 5, "gone", kit::GetColor(255, 0, 255));
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::DrawText(20, 400, "between", kit::GetColor(0, 255, 255));
      kit::SetDrawTarget(off);
      kit::ClearScreen();
      kit::DrawText(5, 60, "kept", kit::GetColor(255, 128, 0));
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::DrawText(20, 420, "after it", kit::GetColor(128, 255, 0));
      kit::FlipScreen();
    }
    kit::SetDrawSkipping(false);
    res.back = Read(kit::kBackBuffer, kW, kH);
    res.off = Read(off, 96, 80);
    res.inner = Read(inner, 40, 30);
    res.shot = Read(shot, 64, 48);
    res.offShot = Read(offShot, 64, 48);
    for (int image : {off, inner, shot, offShot, plate}) kit::DeleteImage(image);
    return res;
  };
  const Result drawn = run(false);
  int lit = 0;
  for (std::uint32_t p : drawn.inner) lit += (p & 0xFFFFFFu) != 0;
  ASSERT_GT(lit, 100);  // the image drawn into another really shows
  const Result listed = run(true);
  EXPECT_EQ(FirstDifference(drawn.back, listed.back), listed.back.size()) << "back buffer";
  EXPECT_EQ(FirstDifference(drawn.off, listed.off), listed.off.size()) << "offscreen image";
  EXPECT_EQ(FirstDifference(drawn.inner, listed.inner), listed.inner.size()) << "image drawn from an image";
  EXPECT_EQ(FirstDifference(drawn.shot, listed.shot), listed.shot.size()) << "screen copy";
  EXPECT_EQ(FirstDifference(drawn.offShot, listed.offShot), listed.offShot.size()) << "screen copy of an image";
  EXPECT_EQ(FirstDifference(drawn.midRead, listed.midRead), listed.midRead.size()) << "read-back";
}

// A clear of an image drops the listed draws into it only when no listed draw
// still draws that image: here the back buffer's first draw of `off_` must
// show the picture, the second the half-transparent square drawn after the
// clear.
TEST_F(DrawSkipping, AClearKeepsWhatAListedDrawStillShows) {
  auto frame = [&] {
    kit::ClearScreen();
    for (int i = 0; i < 3; ++i) {
      kit::SetDrawTarget(off_);
      kit::ClearScreen();
      kit::DrawImage(0, 0, i == 1 ? half_ : picture_, i == 2 ? 0 : 1);
      kit::SetDrawTarget(kit::kBackBuffer);
      kit::DrawImage(100 * i, 0, off_, 0);
    }
  };
  frame();
  const std::vector<std::uint32_t> drawn = Read(kit::kBackBuffer, kW, 40);
  kit::SetDrawSkipping(true);
  frame();
  kit::SetDrawSkipping(false);
  EXPECT_EQ(FirstDifference(drawn, Read(kit::kBackBuffer, kW, 40)), drawn.size());
  EXPECT_NE(Pixel(kit::kBackBuffer, 1, 0), Pixel(kit::kBackBuffer, 101, 0));
}

// Frame after frame of a screen drawn through an offscreen image (shaking:
// drawn at an offset; mirrored: drawn turned over with inverted colours), the
// list holds about one frame: no full list is ever drawn.
TEST_F(DrawSkipping, TheListStaysShortOverFramesDrawnThroughAnImage) {
  const int screen = kit::MakeOffscreen(kW, kH, 0);
  ASSERT_GT(screen, 0);
  constexpr int kDrawsAFrame = 60;
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "shaking");
    kit::ResetDrawListStats();
    kit::SetDrawSkipping(true);
    for (int frame = 0; frame < 600; ++frame) {
      kit::FlipScreen();
      kit::ClearScreen();
      kit::SetDrawTarget(screen);
      kit::ClearScreen();
      for (int i = 0; i < kDrawsAFrame; ++i) kit::DrawImage((i * 37 + frame) % kW, (i * 53) % kH, picture_, 1);
      kit::DrawText(10, 10, "score 100", kit::GetColor(255, 255, 255));
      kit::SetDrawTarget(kit::kBackBuffer);
      if (mirrored) {
        kit::SetBlendMode(kit::kBlendInvert, 255);
        kit::DrawImageMirrored(0, 0, screen, 0);
        kit::SetBlendMode(kit::kBlendNone, 0);
      } else {
        kit::DrawImage(frame % 10 - 5, frame % 7 - 3, screen, 0);
      }
      kit::DrawText(20, 440, "hud", kit::GetColor(255, 255, 255));
    }
    const kit::DrawListStats stats = kit::GetDrawListStats();
    EXPECT_EQ(stats.fullFlushes, 0);
    EXPECT_LE(stats.longest, 2 * (kDrawsAFrame + 6));
    EXPECT_GE(stats.listed, kDrawsAFrame);
    kit::SetDrawSkipping(false);
  }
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
  // Only draws into an image listed: the back buffer is up to date and shown.
  kit::DrawImageStretched(0, 0, kW, kH, half_, 0);
  kit::SetDrawSkipping(true);
  kit::SetDrawTarget(off_);
  kit::ClearScreen();
  kit::DrawImage(0, 0, picture_, 1);
  kit::SetDrawTarget(kit::kBackBuffer);
  kit::FlipScreen();
  EXPECT_EQ(presented("d.png"), first);
}

}  // namespace
