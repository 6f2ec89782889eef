// Images: loading, the draw variants, blend modes and brightness, offscreen
// targets, screen capture and the presented frame of headless runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                        kBlack = 0xFF000000;

// Every image test runs on the software renderer (headless runs) and, where
// the machine has it, on an OpenGL renderer (the game's accelerated paths).
class Images : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    kit::SetHeadless(true);
    kit::SetHeadlessRenderer(GetParam());
    kit::SetDataDirectory(FixtureDir() + "/data");
    if (kit::PlatformInit() != 0) {
      kit::SetHeadlessRenderer(nullptr);
      if (GetParam()[0] != '\0') GTEST_SKIP() << "no " << GetParam() << " renderer here";
      FAIL() << "PlatformInit failed";
    }
    running_ = true;
  }
  void TearDown() override {
    if (running_) kit::PlatformEnd();
    kit::SetHeadlessRenderer(nullptr);
  }
  static std::uint32_t Pixel(int image, int x, int y) {
    std::uint32_t p = 0;
    EXPECT_TRUE(kit::ReadPixels(image, x, y, 1, 1, &p));
    return p;
  }
  // A w x h image of one colour.
  int Solid(std::uint32_t argb, int w = 4, int h = 4) {
    const std::string name = "solid" + std::to_string(count_++) + ".png";
    return kit::LoadImage(scratch_.Png(name, w, h, std::vector<std::uint32_t>(w * h, argb)).c_str(), 0);
  }
  // 8 x 8 in quarters: red top-left, green top-right, blue bottom-right,
  // white bottom-left.
  int Corners() {
    std::vector<std::uint32_t> px(64);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) px[y * 8 + x] = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kWhite : kBlue);
    }
    return kit::LoadImage(scratch_.Png("corners.png", 8, 8, px).c_str(), 0);
  }
  ScratchDir scratch_;
  int count_ = 0;
  bool running_ = false;
};

INSTANTIATE_TEST_SUITE_P(Renderers, Images, ::testing::Values("", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] != '\0' ? info.param : "software");
                         });

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

void ExpectNear(std::uint32_t got, std::uint32_t want, const std::string& what) {
  for (int shift : {16, 8, 0}) {
    EXPECT_NEAR(Channel(got, shift), Channel(want, shift), 2)
        << what << std::hex << ": got 0x" << got << " want 0x" << want;
  }
}

TEST_P(Images, HandlesStartAtOneAndMissingFilesGiveMinusOne) {
  const int foo = kit::LoadImage("image/FOO.png", 0);
  EXPECT_EQ(foo, 1);
  int w = 0, h = 0;
  kit::GetImageSize(foo, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(kit::LoadImage("Image/none.png", 0), -1);
  EXPECT_EQ(kit::LoadImage(nullptr, 0), -1);
  ScratchDir junk;
  EXPECT_EQ(kit::LoadImage(junk.File("bad.png", "not a picture").c_str(), 0), -1);
  EXPECT_GT(kit::MakeOffscreen(8, 8, 0), foo);
  EXPECT_EQ(kit::MakeOffscreen(0, 8, 0), -1);
  EXPECT_EQ(kit::MakeImage(8, -1, 0), -1);
  kit::GetImageSize(-1, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// PNGs and the other kinds of picture (decoded another way) give the same
// pixels; a PNG cut short fails its load and takes no handle.
TEST_P(Images, PngsAndOtherKindsLoadAlikeAndACutPngFails) {
  const std::vector<std::uint32_t> px = {0xFF123456, 0xFFABCDEF, kRed, kBlue};
  const std::string png = scratch_.Png("four.png", 2, 2, px);
  const std::string bmp = (scratch_.path / "four.bmp").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, &px[y * 2], 8);
  ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0);
  SDL_FreeSurface(s);
  const int target = kit::MakeOffscreen(2, 2, 0);
  for (const std::string& path : {png, bmp}) {
    const int picture = kit::LoadImage(path.c_str(), 0);
    ASSERT_GT(picture, 0) << path;
    kit::SetDrawTarget(target);
    kit::DrawImage(0, 0, picture, 0);
    kit::SetDrawTarget(kit::kBackBuffer);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(target, i % 2, i / 2), px[i]) << path << " pixel " << i;
  }
  std::ifstream in(png, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int next = Solid(kWhite);
  kit::DeleteImage(next);
  EXPECT_EQ(kit::LoadImage(scratch_.File("cut.png", bytes.substr(0, bytes.size() - 20)).c_str(), 0), -1);
  EXPECT_EQ(Solid(kWhite), next);
}

// A file is decoded once: asking for it again, under another spelling of the
// same file too, gives the first handle; once deleted it loads anew.
TEST_P(Images, APictureAskedForAgainSharesItsFirstLoad) {
  const int first = kit::LoadImage("Image/foo.png", 0);
  ASSERT_GT(first, 0);
  EXPECT_EQ(kit::LoadImage("image/FOO.png", 0), first);
  EXPECT_EQ(kit::LoadImage("Image/foo.png", 0), first);
  kit::DeleteImage(first);
  const int again = kit::LoadImage("IMAGE/foo.png", 0);
  ASSERT_GT(again, 0);
  int w = 0, h = 0;
  kit::GetImageSize(again, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  const int other = Solid(kRed);
  EXPECT_NE(other, again);
}

TEST_P(Images, DrawingAnInvalidHandleDoesNothing) {
  for (int bad : {-1, 0, 4000, 100000}) {
    kit::DrawImage(0, 0, bad, 1);
    kit::DrawImageF(0, 0, bad, 0);
    kit::DrawImageMirrored(0, 0, bad, 1);
    kit::DrawImagePart(0, 0, 0, 0, 4, 4, bad, 1, 1);
    kit::DrawImageStretched(0, 0, 50, 50, bad, 1);
    kit::DrawImageRotated(20, 20, 2.0, 1.0, bad, 1, 1);
    kit::DrawImageQuad(0, 0, 50, 0, 50, 50, 0, 50, bad, 1);
    kit::CaptureScreen(0, 0, 10, 10, bad, 1);
    kit::SetDrawTarget(bad);
  }
  std::vector<std::uint32_t> pixels(64 * 64);
  ASSERT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 0, 64, 64, pixels.data()));
  for (std::uint32_t p : pixels) ASSERT_EQ(p, kBlack);
}

struct Placement {
  const char* name;
  void (*draw)(int image);
  int x, y;
  std::uint32_t want;
};

TEST_P(Images, DrawVariantsPlaceThePicture) {
  // Pixels are checked in the middle of each quarter as drawn.
  const int corners = Corners();
  const int target = kit::MakeOffscreen(32, 32, 0);
  const Placement cases[] = {
      {"plain", [](int i) { kit::DrawImage(2, 3, i, 1); }, 3, 4, kRed},
      {"plain", [](int i) { kit::DrawImage(2, 3, i, 1); }, 8, 9, kBlue},
      {"plain edge", [](int i) { kit::DrawImage(2, 3, i, 1); }, 10, 4, kBlack},
      {"float", [](int i) { kit::DrawImageF(2.0f, 3.0f, i, 1); }, 8, 4, kGreen},
      {"mirrored", [](int i) { kit::DrawImageMirrored(2, 3, i, 1); }, 3, 4, kGreen},
      {"mirrored", [](int i) { kit::DrawImageMirrored(2, 3, i, 1); }, 8, 9, kWhite},
      {"mirrored float", [](int i) { kit::DrawImageMirroredF(2.0f, 3.0f, i, 1); }, 3, 9, kBlue},
      {"part", [](int i) { kit::DrawImagePart(4, 4, 4, 0, 4, 8, i, 1, 0); }, 5, 5, kGreen},
      {"part", [](int i) { kit::DrawImagePart(4, 4, 4, 0, 4, 8, i, 1, 0); }, 5, 9, kBlue},
      {"part", [](int i) { kit::DrawImagePart(4, 4, 4, 0, 4, 8, i, 1, 0); }, 9, 5, kBlack},
      {"part mirrored", [](int i) { kit::DrawImagePartF(4.0f, 4.0f, 0, 4, 8, 4, i, 1, 1); }, 5, 5, kBlue},
      {"part mirrored", [](int i) { kit::DrawImagePartF(4.0f, 4.0f, 0, 4, 8, 4, i, 1, 1); }, 9, 5, kWhite},
      // A part reaching past the picture draws only what lies inside, in place.
      {"part clipped", [](int i) { kit::DrawImagePart(4, 4, 4, 4, 12, 12, i, 1, 0); }, 5, 5, kBlue},
      {"part clipped", [](int i) { kit::DrawImagePart(4, 4, 4, 4, 12, 12, i, 1, 0); }, 9, 5, kBlack},
      {"stretched", [](int i) { kit::DrawImageStretched(0, 0, 16, 16, i, 1); }, 2, 2, kRed},
      {"stretched", [](int i) { kit::DrawImageStretched(0, 0, 16, 16, i, 1); }, 13, 13, kBlue},
      {"stretched float", [](int i) { kit::DrawImageStretchedF(0, 0, 16, 16, i, 1); }, 13, 2, kGreen},
      {"stretched reversed", [](int i) { kit::DrawImageStretched(16, 0, 0, 16, i, 1); }, 13, 2, kRed},
      {"stretched reversed", [](int i) { kit::DrawImageStretched(16, 0, 0, 16, i, 1); }, 2, 13, kBlue},
      {"rotated unturned", [](int i) { kit::DrawImageRotated(16, 16, 1.0, 0.0, i, 1, 0); }, 13, 13, kRed},
      {"rotated unturned", [](int i) { kit::DrawImageRotated(16, 16, 1.0, 0.0, i, 1, 0); }, 19, 19, kBlue},
      {"rotated mirrored", [](int i) { kit::DrawImageRotated(16, 16, 1.0, 0.0, i, 1, 1); }, 13, 13, kGreen},
      // A quarter turn clockwise: the top-left quarter goes to the top right.
      {"rotated quarter", [](int i) { kit::DrawImageRotated(16, 16, 2.0, M_PI / 2, i, 1, 0); }, 20, 10, kRed},
      {"rotated quarter", [](int i) { kit::DrawImageRotated(16, 16, 2.0, M_PI / 2, i, 1, 0); }, 20, 20, kGreen},
      {"rotated quarter", [](int i) { kit::DrawImageRotatedF(16.0f, 16.0f, 2.0, M_PI / 2, i, 1, 0); }, 10, 20, kBlue},
      {"rotated quarter", [](int i) { kit::DrawImageRotatedF(16.0f, 16.0f, 2.0, M_PI / 2, i, 1, 0); }, 10, 10, kWhite},
      {"rotated quarter mirrored", [](int i) { kit::DrawImageRotated(16, 16, 2.0, M_PI / 2, i, 1, 1); }, 20, 10,
       kGreen},
      {"quad", [](int i) { kit::DrawImageQuad(0, 0, 16, 0, 16, 16, 0, 16, i, 1); }, 13, 2, kGreen},
      {"quad", [](int i) { kit::DrawImageQuad(0, 0, 16, 0, 16, 16, 0, 16, i, 1); }, 2, 13, kWhite},
      // Corners given turned: the picture's top-left at the bottom-left point.
      {"quad turned", [](int i) { kit::DrawImageQuadF(0, 16, 0, 0, 16, 0, 16, 16, i, 1); }, 2, 13, kRed},
      {"quad turned", [](int i) { kit::DrawImageQuadF(0, 16, 0, 0, 16, 0, 16, 16, i, 1); }, 13, 2, kBlue},
  };
  for (const Placement& c : cases) {
    kit::SetDrawTarget(target);
    kit::ClearScreen();
    c.draw(corners);
    kit::SetDrawTarget(kit::kBackBuffer);
    EXPECT_EQ(Pixel(target, c.x, c.y), c.want) << c.name << " at " << c.x << "," << c.y;
  }
}

struct BlendCase {
  const char* name;
  int mode, value;
  int r, g, b;  // draw brightness
  std::uint32_t want;
};

TEST_P(Images, BlendModesAndBrightnessOnEveryDrawPath) {
  // Source 0xC08040 drawn over 0x204060.
  const BlendCase cases[] = {
      {"none", 0, 0, 255, 255, 255, 0xC08040},
      {"alpha full", 1, 255, 255, 255, 255, 0xC08040},
      {"alpha half", 1, 128, 255, 255, 255, 0x706050},
      {"alpha zero", 1, 0, 255, 255, 255, 0x204060},
      {"additive full", 2, 255, 255, 255, 255, 0xE0C0A0},
      {"additive quarter", 2, 64, 255, 255, 255, 0x506070},
      {"inverted", 10, 255, 255, 255, 255, 0x3F7FBF},
      {"inverted half", 10, 128, 255, 255, 255, 0x305F8F},
      {"inverted dimmed", 10, 255, 128, 255, 255, 0x1F7FBF},
      {"brightness", 0, 0, 255, 128, 0, 0xC04000},
      {"brightness with alpha", 1, 128, 128, 255, 255, 0x406050},
      {"black brightness", 0, 0, 0, 0, 0, 0x000000},
  };
  struct Path {
    const char* name;
    void (*draw)(int image);
  } paths[] = {
      {"copy", [](int i) { kit::DrawImage(0, 0, i, 1); }},
      {"opaque copy", [](int i) { kit::DrawImage(0, 0, i, 0); }},
      {"float copy", [](int i) { kit::DrawImageF(0.0f, 0.0f, i, 1); }},
      {"geometry", [](int i) { kit::DrawImageMirrored(0, 0, i, 1); }},
      {"quad", [](int i) { kit::DrawImageQuad(0, 0, 4, 0, 4, 4, 0, 4, i, 1); }},
      {"turned", [](int i) { kit::DrawImageRotated(2, 2, 1.0, M_PI / 2, i, 1, 0); }},
      {"turned opaque", [](int i) { kit::DrawImageRotated(2, 2, 1.0, M_PI / 2, i, 0, 1); }},
      {"scaled turned", [](int i) { kit::DrawImageRotatedF(2.0f, 2.0f, 2.0, 0.3, i, 1, 0); }},
  };
  const int dst = Solid(0xFF204060);
  const int src = Solid(0xFFC08040);
  // Into an offscreen image and into the back buffer, which the software
  // renderer's turned draws blend into in place.
  for (const int target : {kit::MakeOffscreen(4, 4, 0), kit::kBackBuffer}) {
    for (const Path& path : paths) {
      for (const BlendCase& c : cases) {
        kit::SetDrawTarget(target);
        kit::SetBlendMode(0, 0);
        kit::SetDrawBrightness(255, 255, 255);
        kit::DrawImage(0, 0, dst, 0);
        kit::SetBlendMode(c.mode, c.value);
        kit::SetDrawBrightness(c.r, c.g, c.b);
        path.draw(src);
        kit::SetBlendMode(0, 0);
        kit::SetDrawBrightness(255, 255, 255);
        kit::SetDrawTarget(kit::kBackBuffer);
        ExpectNear(Pixel(target, 1, 1), c.want,
                   std::string(target == kit::kBackBuffer ? "back buffer / " : "") + path.name + " / " + c.name);
      }
    }
  }
}

// A turned picture covers only its own turned rectangle: the rest of its
// bounding box keeps what was there, in every blend mode, opaque or not.
TEST_P(Images, TurnedDrawsLeaveTheirBoundingBoxCornersAlone) {
  const int dst = Solid(0xFF204060);
  const int src = Solid(0xFFC08040, 8, 8);
  for (const int target : {kit::MakeOffscreen(24, 24, 0), kit::kBackBuffer}) {
    for (int mode : {0, 1, 2, 10}) {
      for (int transparent : {0, 1}) {
        kit::SetDrawTarget(target);
        kit::SetBlendMode(0, 0);
        kit::DrawImageStretched(0, 0, 24, 24, dst, 0);
        kit::SetBlendMode(mode, 255);
        // An eighth of a turn, twice the size: a diamond 22.6 pixels across.
        kit::DrawImageRotated(12, 12, 2.0, M_PI / 4, src, transparent, 0);
        kit::SetBlendMode(0, 0);
        kit::SetDrawTarget(kit::kBackBuffer);
        const std::string what = std::string(target == kit::kBackBuffer ? "back buffer " : "") + "mode " +
                                 std::to_string(mode) + " transparent " + std::to_string(transparent);
        for (const auto& corner : {std::pair{2, 2}, std::pair{21, 2}, std::pair{2, 21}, std::pair{21, 21}}) {
          EXPECT_EQ(Pixel(target, corner.first, corner.second), 0xFF204060u) << what;
        }
        EXPECT_NE(Pixel(target, 12, 12), 0xFF204060u) << what;
        EXPECT_NE(Pixel(target, 12, 3), 0xFF204060u) << what;
      }
    }
  }
}

// Turned and mirrored pictures partly outside the target draw what is inside,
// in place, however large the picture.
TEST_P(Images, TurnedDrawsAcrossTheTargetsEdges) {
  struct EdgeCase {
    const char* name;
    // Draws centred at (cx, cy) relative to the target's size.
    void (*draw)(int image, int w, int h);
    int x, y;  // negative: from the right or bottom edge
    std::uint32_t want;
  };
  const EdgeCase cases[] = {
      // A quarter turn centred on the top-left corner: only its bottom-right
      // quarter shows, which is the picture's top-right (green) turned.
      {"off top-left", [](int i, int, int) { kit::DrawImageRotated(0, 0, 2.0, M_PI / 2, i, 1, 0); }, 3, 3, kGreen},
      {"off top-left", [](int i, int, int) { kit::DrawImageRotated(0, 0, 2.0, M_PI / 2, i, 1, 0); }, 9, 9, kBlack},
      {"off bottom-right", [](int i, int w, int h) { kit::DrawImageRotated(w, h, 2.0, M_PI / 2, i, 1, 0); }, -4, -4,
       kWhite},
      {"off bottom-right mirrored", [](int i, int w, int h) { kit::DrawImageRotated(w, h, 2.0, M_PI / 2, i, 1, 1); },
       -4, -4, kBlue},
      {"off top-right", [](int i, int w, int) { kit::DrawImageRotated(w, 0, 2.0, M_PI / 2, i, 1, 0); }, -4, 3, kBlue},
      {"off bottom-left", [](int i, int, int h) { kit::DrawImageRotated(0, h, 2.0, M_PI / 2, i, 1, 0); }, 3, -4, kRed},
      // 1600 pixels across, its centre far off: the target sees its red quarter.
      {"far larger than the target", [](int i, int, int) { kit::DrawImageRotated(400, 400, 200.0, 0.1, i, 1, 0); }, 8,
       8, kRed},
  };
  const int corners = Corners();
  struct Target {
    int image, w, h;
  };
  for (const Target t : {Target{kit::MakeOffscreen(16, 16, 0), 16, 16}, Target{kit::kBackBuffer, 640, 480}}) {
    for (const EdgeCase& c : cases) {
      kit::SetDrawTarget(t.image);
      kit::ClearScreen();
      c.draw(corners, t.w, t.h);
      kit::SetDrawTarget(kit::kBackBuffer);
      const int x = c.x < 0 ? t.w + c.x : c.x;
      const int y = c.y < 0 ? t.h + c.y : c.y;
      EXPECT_EQ(Pixel(t.image, x, y), c.want) << c.name << " at " << x << "," << y << " on " << t.w << "x" << t.h;
    }
  }
}

// A picture with every colour different, a transparent column, a
// half-transparent row and a black block at the top right.
std::vector<std::uint32_t> Gradient(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t alpha = x == 2 ? 0x00 : y == h - 2 ? 0x80 : 0xFF;
      px[y * w + x] = alpha << 24 | static_cast<std::uint32_t>(x * 255 / w) << 16 |
                      static_cast<std::uint32_t>(y * 255 / h) << 8 | static_cast<std::uint32_t>(255 - x * 9 - y * 7);
      if (y < 3 && x >= w - 6 && x < w - 1) px[y * w + x] = 0xFF000000u;
    }
  }
  return px;
}

// Turned, scaled, mirrored and quad draws blended into the back buffer give
// the same pixels as into an offscreen image of the screen's size, in every
// blend mode and brightness, across the edges, transparent pixels included.
TEST_P(Images, TurnedDrawsOnTheBackBufferMatchAnOffscreenImage) {
  const int picture = kit::LoadImage(scratch_.Png("gradient.png", 12, 9, Gradient(12, 9)).c_str(), 0);
  const int backdrop = kit::LoadImage(scratch_.Png("backdrop.png", 16, 12, Gradient(16, 12)).c_str(), 0);
  std::vector<std::uint32_t> solidPixels = Gradient(23, 9);
  for (std::uint32_t& p : solidPixels) p |= 0xFF000000u;
  const int solid = kit::LoadImage(scratch_.Png("solid.png", 23, 9, solidPixels).c_str(), 0);
  const int offscreen = kit::MakeOffscreen(640, 480, 0);
  const auto scene = [picture, solid](int transparent) {
    for (int k = 0; k < 12; ++k) {
      kit::DrawImageRotatedF(40.0f + 50 * k, 60.0f + 30 * (k % 3), 0.6 + 0.5 * k, 0.37 * k, picture, transparent,
                             k % 2);
    }
    kit::DrawImageRotatedF(1.5f, 2.5f, 5.0, 0.7, picture, transparent, 0);      // over the top-left corner
    kit::DrawImageRotatedF(636.0f, 477.0f, 7.0, 2.1, picture, transparent, 1);  // over the bottom-right one
    kit::DrawImageRotatedF(320.0f, 240.0f, 90.0, 0.05, picture, transparent, 0);
    kit::DrawImageMirrored(600, 200, picture, transparent);
    kit::DrawImageStretchedF(300.5f, 420.0f, 210.0f, 470.5f, picture, transparent);
    kit::DrawImageQuadF(20, 300, 120, 320, 100, 420, 0, 400, picture, transparent);
    // Unturned: scaled up and down, at fractions of a pixel, across each edge.
    kit::DrawImageRotatedF(200.7f, 330.2f, 3.3, 0.0, picture, transparent, 0);
    kit::DrawImageRotatedF(250.2f, 330.9f, 0.45, 0.0, picture, transparent, 0);
    kit::DrawImageStretchedF(-7.5f, 150.3f, 30.2f, 181.0f, picture, transparent);
    kit::DrawImageStretchedF(620.4f, 100.0f, 651.0f, 109.6f, picture, transparent);
    kit::DrawImageStretched(400, -5, 437, 20, picture, transparent);
    kit::DrawImageStretched(450, 470, 461, 499, picture, transparent);
    kit::DrawImageF(500.6f, 300.3f, picture, transparent);
    kit::DrawImagePart(-3, 350, 2, 1, 7, 6, picture, transparent, 0);
    // An opaque picture unscaled: whole, and cut by the left and right edges.
    kit::DrawImage(100, 200, solid, transparent);
    kit::DrawImage(-3, 440, solid, transparent);
    kit::DrawImage(630, 5, solid, transparent);
  };
  struct Look {
    int mode, value, r, g, b;
  };
  const Look looks[] = {{0, 0, 255, 255, 255},    {1, 150, 255, 255, 255}, {2, 200, 255, 255, 255},
                        {10, 255, 255, 255, 255}, {10, 100, 200, 120, 40}, {0, 0, 90, 200, 160}};
  std::vector<std::uint32_t> drawn[2];
  for (const Look& look : looks) {
    for (int transparent : {0, 1}) {
      for (int i = 0; i < 2; ++i) {
        kit::SetDrawTarget(i == 0 ? kit::kBackBuffer : offscreen);
        kit::SetBlendMode(0, 0);
        kit::SetDrawBrightness(255, 255, 255);
        kit::DrawImageStretched(0, 0, 640, 480, backdrop, 0);
        kit::SetBlendMode(look.mode, look.value);
        kit::SetDrawBrightness(look.r, look.g, look.b);
        scene(transparent);
        kit::SetBlendMode(0, 0);
        kit::SetDrawBrightness(255, 255, 255);
        kit::SetDrawTarget(kit::kBackBuffer);
        drawn[i].assign(640 * 480, 0);
        ASSERT_TRUE(kit::ReadPixels(i == 0 ? kit::kBackBuffer : offscreen, 0, 0, 640, 480, drawn[i].data()));
      }
      int differ = 0;
      std::string first;
      for (int p = 0; p < 640 * 480; ++p) {
        if (drawn[0][p] == drawn[1][p]) continue;
        if (differ++ == 0) {
          first = std::to_string(p % 640) + "," + std::to_string(p / 640);
        }
      }
      EXPECT_EQ(differ, 0) << "mode " << look.mode << " value " << look.value << " transparent " << transparent
                           << ": first at " << first;
    }
  }
}

// A picture whose pixels that are not fully transparent make a ragged
// diamond: rows of every length, empty rows above and below, holes and
// half-transparent pixels inside, every colour different.
std::vector<std::uint32_t> Diamond(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    const int half = std::max(0, h / 2 - 2 - std::abs(y - h / 2)) * w / h;
    for (int x = 0; x < w; ++x) {
      const bool inside = std::abs(2 * x + 1 - w + (y % 3)) <= 2 * half && (x + y) % 7 != 0;
      const std::uint32_t alpha = !inside ? 0x00 : (x * y) % 5 == 0 ? 0x80 : 0xFF;
      px[y * w + x] = alpha << 24 | static_cast<std::uint32_t>(x * 255 / w) << 16 |
                      static_cast<std::uint32_t>(y * 255 / h) << 8 | static_cast<std::uint32_t>(90 + x * 5);
    }
  }
  return px;
}

// Turned and scaled draws walk only the parts of a picture that are not fully
// transparent: that gives the very pixels a walk over the whole rectangle
// gives, straight or turned, mirrored, cut to a part, across the edges, in
// every blend mode, on the back buffer and on an offscreen image, for a PNG
// and a picture of another kind.
TEST_P(Images, WalkingOnlySolidPartsChangesNoPixel) {
  const int png = kit::LoadImage(scratch_.Png("diamond.png", 21, 17, Diamond(21, 17)).c_str(), 0);
  const int bmp = kit::LoadImage(scratch_.Bmp("diamond.bmp", 19, 23, Diamond(19, 23)).c_str(), 0);
  const int backdrop = kit::LoadImage(scratch_.Png("backdrop.png", 16, 12, Gradient(16, 12)).c_str(), 0);
  const int offscreen = kit::MakeOffscreen(640, 480, 0);
  const auto scene = [](int diamond, int transparent) {
    for (int k = 0; k < 10; ++k) {
      kit::DrawImageRotatedF(35.0f + 60 * k, 50.0f + 20 * (k % 3), 0.7 + 0.6 * k, 0.41 * k, diamond, transparent,
                             k % 2);
      kit::DrawImageRotatedF(35.3f + 60 * k, 160.6f, 0.5 + 0.9 * k, 0.0, diamond, transparent, 0);
      kit::DrawImagePartF(20.0f + 60 * k, 230.0f, k, 2 * k % 9, 21 - k, 11, diamond, transparent, k % 2);
    }
    kit::DrawImageStretchedF(12.5f, 300.2f, 150.0f, 390.7f, diamond, transparent);
    kit::DrawImageStretchedF(300.0f, 390.0f, 170.0f, 300.5f, diamond, transparent);  // turned over both ways
    kit::DrawImageMirroredF(400.5f, 320.0f, diamond, transparent);
    kit::DrawImageQuadF(450, 300, 560, 330, 540, 440, 430, 410, diamond, transparent);
    kit::DrawImageRotatedF(3.0f, 470.0f, 6.0, 0.0, diamond, transparent, 1);  // over the bottom-left corner
    kit::DrawImageRotatedF(630.0f, 8.0f, 5.0, 0.9, diamond, transparent, 0);  // over the top-right one
  };
  struct Look {
    int mode, value, r, g, b, layers;
  };
  const Look looks[] = {{0, 0, 255, 255, 255, 1},
                        {1, 150, 255, 255, 255, 1},
                        {2, 200, 255, 255, 255, 3},
                        {10, 255, 255, 255, 255, 1},
                        {1, 210, 200, 120, 40, 1}};
  for (const int target : {static_cast<int>(kit::kBackBuffer), offscreen}) {
    for (const Look& look : looks) {
      for (int transparent : {0, 1}) {
        std::vector<std::uint32_t> drawn[2];
        for (int whole = 0; whole < 2; ++whole) {
          kit::detail::UseSolidParts(whole == 0);
          kit::SetDrawTarget(target);
          kit::SetBlendMode(0, 0);
          kit::DrawImageStretched(0, 0, 640, 480, backdrop, 0);
          kit::SetBlendMode(look.mode, look.value);
          kit::SetDrawBrightness(look.r, look.g, look.b);
          kit::SetAddLayers(look.layers);
          for (const int diamond : {png, bmp}) scene(diamond, transparent);
          kit::SetAddLayers(1);
          kit::SetBlendMode(0, 0);
          kit::SetDrawBrightness(255, 255, 255);
          kit::SetDrawTarget(kit::kBackBuffer);
          drawn[whole].assign(640 * 480, 0);
          ASSERT_TRUE(kit::ReadPixels(target, 0, 0, 640, 480, drawn[whole].data()));
        }
        kit::detail::UseSolidParts(true);
        int differ = 0;
        std::string first;
        for (int p = 0; p < 640 * 480; ++p) {
          if (drawn[0][p] != drawn[1][p] && differ++ == 0)
            first = std::to_string(p % 640) + "," + std::to_string(p / 640);
        }
        EXPECT_EQ(differ, 0) << (target == kit::kBackBuffer ? "back buffer" : "offscreen") << " mode " << look.mode
                             << " transparent " << transparent << ": first at " << first;
      }
    }
  }
}

// An additive draw of n layers lands as n draws of one layer, scaled or not,
// turned, modulated, on every draw path; past 255 layers every colour the
// picture adds saturates.
TEST_P(Images, AdditiveLayersLandAsRepeatedDraws) {
  const int picture = kit::LoadImage(scratch_.Png("gradient.png", 12, 9, Gradient(12, 9)).c_str(), 0);
  const int backdrop = kit::LoadImage(scratch_.Png("backdrop.png", 16, 12, Gradient(16, 12)).c_str(), 0);
  const int offscreen = kit::MakeOffscreen(160, 120, 0);
  const auto scene = [picture] {
    kit::DrawImage(3, 4, picture, 1);
    kit::DrawImageStretchedF(20.5f, 3.0f, 61.0f, 30.5f, picture, 1);
    kit::DrawImageRotatedF(100.0f, 30.0f, 3.5, 0.6, picture, 1, 1);
    kit::DrawImageQuadF(10, 60, 70, 70, 60, 110, 0, 100, picture, 1);
    kit::DrawImageStretched(150, 100, 175, 130, picture, 1);  // across the corner
  };
  struct Case {
    int layers, draws, strength, red;
  };
  const Case cases[] = {{2, 2, 255, 255}, {3, 3, 120, 200}, {1, 1, 80, 255}, {300, 255, 255, 255}, {400, 300, 40, 90}};
  for (const int target : {static_cast<int>(kit::kBackBuffer), offscreen}) {
    for (const Case& c : cases) {
      std::vector<std::uint32_t> drawn[2];
      for (int way = 0; way < 2; ++way) {
        kit::SetDrawTarget(target);
        kit::SetBlendMode(0, 0);
        kit::DrawImageStretched(0, 0, 160, 120, backdrop, 0);
        kit::SetBlendMode(kit::kBlendAdd, c.strength);
        kit::SetDrawBrightness(c.red, 255, 255);
        if (way == 0) {
          kit::SetAddLayers(c.layers);
          scene();
          kit::SetAddLayers(1);
        } else {
          for (int i = 0; i < c.draws; ++i) scene();
        }
        kit::SetBlendMode(0, 0);
        kit::SetDrawBrightness(255, 255, 255);
        kit::SetDrawTarget(kit::kBackBuffer);
        drawn[way].assign(160 * 120, 0);
        ASSERT_TRUE(kit::ReadPixels(target, 0, 0, 160, 120, drawn[way].data()));
      }
      for (int p = 0; p < 160 * 120; ++p) {
        ASSERT_EQ(drawn[0][p], drawn[1][p]) << (target == kit::kBackBuffer ? "back buffer" : "offscreen") << " layers "
                                            << c.layers << " at " << p % 160 << "," << p / 160;
      }
    }
  }
}

// A picture turned through a whole turn in steps, mirrored or not, on the
// back buffer and on an offscreen image: each quarter's colour is where its
// centre turns to, and the pixels just beyond the turned square are untouched.
TEST_P(Images, TurnedPicturesLandWhereTheirQuartersTurnTo) {
  const int corners = Corners();
  const int backdrop = Solid(0xFF204060);
  constexpr double kScale = 4.0;  // 32 x 32 pixels on screen
  constexpr double kCx = 40.3, kCy = 40.6;
  struct Quarter {
    double x, y;  // its centre from the picture's, in picture pixels
    std::uint32_t colour, mirrored;
  };
  const Quarter quarters[] = {
      {-2, -2, kRed, kGreen}, {2, -2, kGreen, kRed}, {-2, 2, kWhite, kBlue}, {2, 2, kBlue, kWhite}};
  for (const int target : {kit::MakeOffscreen(80, 80, 0), kit::kBackBuffer}) {
    for (int step = 0; step < 17; ++step) {
      const double angle = 0.1 + step * 0.37;
      const double c = std::cos(angle), s = std::sin(angle);
      for (int mirror : {0, 1}) {
        kit::SetDrawTarget(target);
        kit::DrawImageStretched(0, 0, 80, 80, backdrop, 0);
        kit::DrawImageRotatedF(static_cast<float>(kCx), static_cast<float>(kCy), kScale, angle, corners, 1, mirror);
        kit::SetDrawTarget(kit::kBackBuffer);
        const std::string what = std::string(target == kit::kBackBuffer ? "back buffer" : "offscreen") + " angle " +
                                 std::to_string(angle) + (mirror != 0 ? " mirrored" : "");
        for (const Quarter& q : quarters) {
          const double x = q.x * kScale, y = q.y * kScale;
          const int px = static_cast<int>(std::floor(kCx + x * c - y * s));
          const int py = static_cast<int>(std::floor(kCy + x * s + y * c));
          EXPECT_EQ(Pixel(target, px, py), mirror != 0 ? q.mirrored : q.colour) << what << " at " << px << "," << py;
        }
        // Beyond the corners (22.6 pixels out) and the sides (16 pixels out).
        for (int k = 0; k < 8; ++k) {
          const double r = k % 2 == 0 ? 25.0 : 18.5;
          const double a = angle + M_PI / 4 * k;
          const int px = static_cast<int>(std::floor(kCx + r * std::cos(a - M_PI * 3 / 4)));
          const int py = static_cast<int>(std::floor(kCy + r * std::sin(a - M_PI * 3 / 4)));
          EXPECT_EQ(Pixel(target, px, py), 0xFF204060u) << what << " outside at " << px << "," << py;
        }
      }
    }
  }
}

// SDL's own heap use while g_countSdl is set, counted through its memory functions.
bool g_countSdl = false;
long g_sdlAllocations = 0;
SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

// Turned, scaled, mirrored and quad draws, in every blend mode, make nothing
// on the heap once a frame of them has been drawn.
TEST_P(Images, TurnedDrawsAllocateNothingInsideSdl) {
  const int picture = Corners();
  // OpenGL's read-back allocates a buffer to turn the rows over, so there the
  // draws are counted as they are queued and carried out outside the count.
  const bool readInCount = GetParam()[0] == '\0';
  const auto frame = [picture, readInCount] {
    kit::ClearScreen();
    for (int mode : {0, 1, 2, 10}) {
      kit::SetBlendMode(mode, 200);
      for (int k = 0; k < 8; ++k) {
        kit::DrawImageRotatedF(100.0f + 40 * k, 100.0f + 10 * mode, 1.0 + k, 0.2 + 0.3 * k, picture, 1, k % 2);
        kit::DrawImageMirrored(20 * k, 300, picture, 1);
        kit::DrawImageQuadF(10, 10, 90, 30, 70, 110, -10, 90, picture, 1);
      }
    }
    kit::SetBlendMode(0, 0);
    // Reading a pixel back makes the renderer carry out every queued draw.
    g_countSdl = g_countSdl && readInCount;
    std::uint32_t pixel = 0;
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, 0, 1, 1, &pixel));
  };
  frame();
  SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
  g_sdlAllocations = 0;
  ASSERT_EQ(SDL_SetMemoryFunctions(
                [](std::size_t n) { return g_sdlAllocations += g_countSdl, g_sdlMalloc(n); },
                [](std::size_t n, std::size_t size) { return g_sdlAllocations += g_countSdl, g_sdlCalloc(n, size); },
                [](void* p, std::size_t n) { return g_sdlAllocations += g_countSdl, g_sdlRealloc(p, n); }, g_sdlFree),
            0);
  for (int i = 0; i < 5; ++i) {
    g_countSdl = true;
    frame();
    g_countSdl = false;
    kit::FlipScreen();
  }
  SDL_SetMemoryFunctions(g_sdlMalloc, g_sdlCalloc, g_sdlRealloc, g_sdlFree);
  EXPECT_EQ(g_sdlAllocations, 0);
}

TEST_P(Images, TransparencyFlagDecidesWhetherAlphaIsHonoured) {
  const int dst = Solid(0xFF204060);
  const int clear = Solid(0x00C08040);
  const int target = kit::MakeOffscreen(4, 4, 0);
  kit::SetDrawTarget(target);
  kit::DrawImage(0, 0, dst, 0);
  kit::DrawImage(0, 0, clear, 1);
  EXPECT_EQ(Pixel(target, 1, 1) & 0xFFFFFF, 0x204060u);
  kit::DrawImage(0, 0, clear, 0);
  EXPECT_EQ(Pixel(target, 1, 1) & 0xFFFFFF, 0xC08040u);
  // Inverted: the same rule, on the copy and the geometry paths.
  for (bool mirrored : {false, true}) {
    kit::SetBlendMode(0, 0);
    kit::DrawImage(0, 0, dst, 0);
    kit::SetBlendMode(10, 255);
    mirrored ? kit::DrawImageMirrored(0, 0, clear, 1) : kit::DrawImage(0, 0, clear, 1);
    EXPECT_EQ(Pixel(target, 1, 1), 0xFF204060u) << mirrored;
    mirrored ? kit::DrawImageMirrored(0, 0, clear, 0) : kit::DrawImage(0, 0, clear, 0);
    EXPECT_EQ(Pixel(target, 1, 1), 0xFF3F7FBFu) << mirrored;
  }
  kit::SetBlendMode(0, 0);
  kit::SetDrawTarget(kit::kBackBuffer);
}

// Pictures are kept in the draw targets' own format whatever the PNG stores:
// colours keep their channels and transparency survives the conversion, in
// RGBA, in RGB without alpha and in a palette with a transparent entry.
TEST_P(Images, EveryStoredPngFormatDrawsItsColoursAndTransparency) {
  struct FormatCase {
    const char* name;
    Uint32 format;
  } formats[] = {
      {"RGBA", SDL_PIXELFORMAT_ABGR8888},
      {"RGB", SDL_PIXELFORMAT_RGB24},
      {"palette", SDL_PIXELFORMAT_INDEX8},
  };
  // Left pixel 0x123456, right pixel transparent where the format allows it.
  for (const FormatCase& f : formats) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, SDL_BITSPERPIXEL(f.format), f.format);
    ASSERT_NE(s, nullptr) << f.name;
    if (s->format->palette != nullptr) {
      const SDL_Color colours[2] = {{0x12, 0x34, 0x56, 255}, {0xFF, 0x00, 0xFF, 0}};
      SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
      static_cast<Uint8*>(s->pixels)[0] = 0;
      static_cast<Uint8*>(s->pixels)[1] = 1;
      SDL_SetColorKey(s, SDL_TRUE, 1);
    } else {
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0x12, 0x34, 0x56, 255));
      const SDL_Rect right{1, 0, 1, 1};
      SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0xFF, 0x00, 0xFF, 0));
    }
    const std::string path = (scratch_.path / (std::string(f.name) + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << f.name;
    SDL_FreeSurface(s);
    const int picture = kit::LoadImage(path.c_str(), 0);
    ASSERT_GT(picture, 0) << f.name;
    const bool keepsTransparency = f.format != SDL_PIXELFORMAT_RGB24;
    const int target = kit::MakeOffscreen(4, 2, 0);
    kit::SetDrawTarget(target);
    kit::DrawImage(0, 0, picture, 1);          // copy path
    kit::DrawImageMirrored(2, 1, picture, 1);  // geometry path: right pixel first
    kit::SetDrawTarget(kit::kBackBuffer);
    EXPECT_EQ(Pixel(target, 0, 0), 0xFF123456u) << f.name;
    EXPECT_EQ(Pixel(target, 1, 0), keepsTransparency ? kBlack : 0xFFFF00FFu) << f.name;
    EXPECT_EQ(Pixel(target, 3, 1), 0xFF123456u) << f.name;
    EXPECT_EQ(Pixel(target, 2, 1), keepsTransparency ? kBlack : 0xFFFF00FFu) << f.name;
  }
}

TEST_P(Images, InvertedDrawOfAnOffscreenFollowsItsChangingContents) {
  const int red = Solid(kRed);
  const int green = Solid(kGreen);
  const int source = kit::MakeOffscreen(4, 4, 0);
  const int target = kit::MakeOffscreen(4, 4, 0);
  const std::uint32_t expected[] = {0xFF00FFFF, 0xFFFF00FF};  // inverted red, inverted green
  const int fills[] = {red, green};
  for (int round = 0; round < 2; ++round) {
    kit::SetDrawTarget(source);
    kit::DrawImage(0, 0, fills[round], 0);
    kit::SetDrawTarget(target);
    kit::SetBlendMode(10, 255);
    kit::DrawImageMirrored(0, 0, source, 0);
    kit::SetBlendMode(0, 255);
    EXPECT_EQ(Pixel(target, 2, 2), expected[round]) << round;
  }
  // A loaded picture drawn inverted twice gives the same both times.
  for (int round = 0; round < 2; ++round) {
    kit::SetBlendMode(10, 255);
    kit::DrawImage(0, 0, green, 0);
    kit::SetBlendMode(0, 255);
    EXPECT_EQ(Pixel(target, 2, 2), 0xFFFF00FFu) << round;
  }
  kit::SetDrawTarget(kit::kBackBuffer);
}

TEST_P(Images, CaptureScreenCopiesARectangleOfTheCurrentTarget) {
  const int corners = Corners();
  kit::DrawImage(10, 20, corners, 1);
  const int shot = kit::MakeImage(8, 8, 0);
  kit::CaptureScreen(10, 20, 18, 28, shot, 1);
  std::vector<std::uint32_t> got(64);
  ASSERT_TRUE(kit::ReadPixels(shot, 0, 0, 8, 8, got.data()));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(got[y * 8 + x], y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kWhite : kBlue)) << x << "," << y;
    }
  }
  // From an offscreen target too; the back buffer is left as it was.
  const int off = kit::MakeOffscreen(16, 16, 0);
  kit::SetDrawTarget(off);
  kit::DrawImage(1, 1, corners, 1);
  kit::CaptureScreen(5, 5, 9, 9, shot, 1);
  kit::SetDrawTarget(kit::kBackBuffer);
  EXPECT_EQ(Pixel(shot, 0, 0), kBlue);
  EXPECT_EQ(Pixel(shot, 5, 5), kBlue);  // outside the captured rectangle: unchanged
  EXPECT_EQ(Pixel(kit::kBackBuffer, 10, 20), kRed);
  EXPECT_FALSE(kit::ReadPixels(shot, 4, 4, 8, 8, got.data()));  // outside the image
}

TEST_P(Images, DrawTargetCannotBeALoadedPictureOrItself) {
  const int picture = Solid(kRed);
  kit::SetDrawTarget(picture);  // refused: stays on the back buffer
  kit::DrawImage(0, 0, picture, 0);
  EXPECT_EQ(Pixel(kit::kBackBuffer, 0, 0), kRed);
  const int off = kit::MakeOffscreen(4, 4, 0);
  kit::SetDrawTarget(off);
  kit::DrawImage(0, 0, picture, 0);
  kit::DrawImageStretched(0, 0, 2, 2, off, 0);  // into itself: ignored
  kit::DeleteImage(off);                        // the current target: kept
  EXPECT_EQ(Pixel(off, 3, 3), kRed);
  kit::SetDrawTarget(kit::kBackBuffer);
  kit::DeleteImage(off);
  kit::DrawImage(0, 0, off, 0);
  EXPECT_FALSE(kit::ReadPixels(off, 0, 0, 1, 1, nullptr));
}

std::string DrawSceneAndShoot(const std::string& path) {
  kit::SetHeadless(true);
  kit::SetDataDirectory(FixtureDir() + "/data");
  EXPECT_EQ(kit::PlatformInit(), 0);
  const int foo = kit::LoadImage("Image/foo.png", 0);
  const int off = kit::MakeOffscreen(640, 480, 0);
  kit::SetDrawTarget(off);
  kit::ClearScreen();
  kit::DrawImageStretched(0, 0, 640, 480, foo, 1);
  kit::SetBlendMode(1, 100);
  kit::DrawImageRotatedF(300.5f, 200.25f, 20.0, 0.7, foo, 1, 1);
  kit::SetBlendMode(2, 200);
  kit::DrawImageQuad(10, 10, 200, 40, 180, 300, 30, 250, foo, 1);
  kit::SetBlendMode(0, 0);
  kit::DrawText(20, 400, "トヴェラ ABC", kit::GetColor(255, 255, 0));
  kit::SetDrawTarget(kit::kBackBuffer);
  kit::SetBlendMode(10, 255);
  kit::DrawImageMirrored(0, 0, off, 0);
  kit::SetBlendMode(0, 0);
  kit::FlipScreen();
  // Drawing after the flip does not change the presented picture.
  kit::ClearScreen();
  kit::DrawImageStretched(0, 0, 640, 480, foo, 0);
  EXPECT_TRUE(kit::SavePresentedFrame(path.c_str()));
  kit::PlatformEnd();
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Screenshots, SameDrawsGiveByteIdenticalPngs) {
  ScratchDir dir;
  const std::string a = DrawSceneAndShoot((dir.path / "a.png").string());
  const std::string b = DrawSceneAndShoot((dir.path / "b.png").string());
  ASSERT_GT(a.size(), 100u);
  EXPECT_TRUE(a == b);
  SDL_Surface* s = IMG_Load((dir.path / "a.png").string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 480);
  SDL_FreeSurface(s);
  EXPECT_FALSE(kit::SavePresentedFrame((dir.path / "c.png").string().c_str()));  // kit not running
}

// The presented frame stays the one flipped whatever is drawn after it: a
// clear and a new picture, a draw over the old picture without a clear, a
// text, a second flip with nothing drawn, listed draws while drawing is skipped.
TEST_P(Images, PresentedFrameIsTheOneFlipped) {
  ScratchDir dir;
  const int red = Solid(kRed);
  const int green = Solid(kGreen);
  const int blue = Solid(kBlue);
  const auto presented = [&dir](int x, int y) {
    const std::string path = (dir.path / "f.png").string();
    EXPECT_TRUE(kit::SavePresentedFrame(path.c_str()));
    SDL_Surface* s = IMG_Load(path.c_str());
    SDL_Surface* argb = s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    const std::uint32_t p = argb != nullptr ? static_cast<const std::uint32_t*>(argb->pixels)[y * 640 + x] : 0;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return p;
  };
  kit::DrawImage(0, 0, red, 0);
  kit::FlipScreen();
  kit::ClearScreen();
  kit::DrawImage(0, 0, green, 0);
  EXPECT_EQ(presented(0, 0), kRed);
  EXPECT_EQ(presented(5, 0), kBlack);
  kit::FlipScreen();
  kit::DrawImage(2, 0, blue, 0);  // over the flipped picture, no clear
  EXPECT_EQ(presented(2, 0), kGreen);
  kit::FlipScreen();
  EXPECT_EQ(presented(2, 0), kBlue);
  EXPECT_EQ(presented(0, 0), kGreen);  // kept from the frame before
  kit::DrawText(0, 100, "W", 0xFFFFFFFF);
  EXPECT_EQ(presented(2, 0), kBlue);
  kit::FlipScreen();
  kit::FlipScreen();  // nothing drawn in between
  EXPECT_EQ(presented(2, 0), kBlue);
  kit::SetDrawSkipping(true);
  kit::ClearScreen();
  kit::DrawImage(0, 0, red, 0);
  kit::FlipScreen();  // listed, not presented
  EXPECT_EQ(presented(2, 0), kBlue);
  kit::SetDrawSkipping(false);
  kit::FlipScreen();
  EXPECT_EQ(presented(0, 0), kRed);
  EXPECT_EQ(presented(5, 0), kBlack);
}

// A cleared frame shows black wherever nothing is drawn, never the frame
// before it, whether the first picture of the frame covers the whole screen
// or misses it by a pixel, is see-through or is read back before any draw.
TEST_P(Images, AClearedFrameNeverShowsTheFrameBefore) {
  const int green = Solid(kGreen);
  const int red = Solid(kRed);
  const int faint = Solid(0x80FF0000);
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    int image;
    bool covers;
  };
  const Case cases[] = {
      {"whole screen", 0, 0, 640, 480, red, true},
      {"beyond every edge", -10.5f, -10.5f, 650.5f, 490.5f, red, true},
      {"a column short on the left", 1, 0, 641, 480, red, false},
      {"a column short on the right", 0, 0, 639, 480, red, false},
      {"a row short at the top", 0, 1, 640, 481, red, false},
      {"a row short at the bottom", 0, 0, 640, 479.5f, red, false},
      {"see-through", 0, 0, 640, 480, faint, false},
  };
  const int corners[4][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}};
  std::uint32_t px = 0;
  // Two green frames, so that whichever buffer the new frame lands in held green.
  const auto greenFrames = [green] {
    for (int i = 0; i < 2; ++i) {
      kit::ClearScreen();
      kit::DrawImageStretched(0, 0, 640, 480, green, 0);
      kit::FlipScreen();
    }
  };
  for (const Case& c : cases) {
    greenFrames();
    kit::ClearScreen();
    kit::DrawImageStretchedF(c.x1, c.y1, c.x2, c.y2, c.image, 1);
    for (const auto& at : corners) {
      ASSERT_TRUE(kit::ReadPixels(kit::kBackBuffer, at[0], at[1], 1, 1, &px));
      EXPECT_NE(px & 0xFFFFFF, kGreen & 0xFFFFFF) << c.name << " at " << at[0] << "," << at[1];
      if (c.covers) {
        EXPECT_EQ(px, kRed) << c.name << " at " << at[0] << "," << at[1];
      }
    }
    kit::FlipScreen();
  }
  // Read back, or copied into an image, before anything is drawn.
  const int copy = kit::MakeOffscreen(640, 480, 0);
  greenFrames();
  kit::ClearScreen();
  ASSERT_TRUE(kit::ReadPixels(kit::kBackBuffer, 320, 240, 1, 1, &px));
  EXPECT_EQ(px, kBlack);
  kit::CaptureScreen(0, 0, 640, 480, copy, 0);
  ASSERT_TRUE(kit::ReadPixels(copy, 320, 240, 1, 1, &px));
  EXPECT_EQ(px, kBlack);
  // Presented with nothing drawn at all.
  greenFrames();
  kit::ClearScreen();
  kit::FlipScreen();
  ScratchDir dir;
  const std::string path = (dir.path / "cleared.png").string();
  ASSERT_TRUE(kit::SavePresentedFrame(path.c_str()));
  SDL_Surface* saved = IMG_Load(path.c_str());
  SDL_Surface* argb = saved != nullptr ? SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(static_cast<const std::uint32_t*>(argb->pixels)[240 * 640 + 320], kBlack);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(saved);
}

TEST_P(Images, ProcessMessagesReportsAClosedWindow) {
  EXPECT_EQ(kit::ProcessMessages(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(kit::ProcessMessages(), -1);
  EXPECT_EQ(kit::ProcessMessages(), -1);  // stays closed
}

// The scratch folders of this process, parameterised tests' included, are all
// gone once the tests have run. Folders of an earlier process that had the
// same id (a crashed run, or an older build) are not this run's to answer for.
class NoScratchLeftOver : public ::testing::Environment {
 public:
  void SetUp() override { before_ = Scratch(); }
  void TearDown() override {
    for (const std::string& name : Scratch()) {
      EXPECT_TRUE(before_.count(name) > 0) << "left behind: " << name;
    }
  }

 private:
  static std::set<std::string> Scratch() {
    const std::string prefix = "tovela-kit-" + std::to_string(::getpid()) + "-";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.insert(name);
    }
    return names;
  }
  std::set<std::string> before_;
};
::testing::Environment* const kNoScratchLeftOver = ::testing::AddGlobalTestEnvironment(new NoScratchLeftOver);

}  // namespace
