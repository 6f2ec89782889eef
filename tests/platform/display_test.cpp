// The window: where the picture lands, the size it opens at (also from a
// damaged or absurd display.cfg), telling a software rasteriser from a GPU,
// and Alt+Enter and the scaling key kept away from the game.
#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/renderer_probe.h"
#include "save/display_file.h"
#include "save/work_dir.h"

namespace {

TEST(Display, PictureRectangleForWindowSizes) {
  const struct {
    int w, h;
    kit::PictureRect sharp, smooth;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {1280, 720, {320, 120, 640, 480}, {160, 0, 960, 720}},  // only 1x fits in 720 lines
      {1920, 1080, {320, 60, 1280, 960}, {240, 0, 1440, 1080}},
      {800, 600, {80, 60, 640, 480}, {0, 0, 800, 600}},
      {3840, 2160, {640, 120, 2560, 1920}, {480, 0, 2880, 2160}},
      {1280, 960, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
      {1000, 2000, {180, 760, 640, 480}, {0, 625, 1000, 750}},  // taller than wide: bars above and below
      {400, 300, {0, 0, 400, 300}, {0, 0, 400, 300}},           // below 1x: shrunk, still 4:3
      {321, 241, {0, 0, 321, 240}, {0, 0, 321, 240}},
      {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},  // minimised
  };
  for (const auto& c : cases) {
    for (bool smooth : {false, true}) {
      const kit::PictureRect want = smooth ? c.smooth : c.sharp;
      const kit::PictureRect got = kit::ScaledPicture(c.w, c.h, smooth);
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
          << c.w << "x" << c.h << (smooth ? " smooth" : " sharp") << ": got " << got.x << "," << got.y << " " << got.w
          << "x" << got.h;
    }
  }
}

// The picture within the part of the output the window really shows: a
// window the display server kept smaller than SDL takes it to be (a
// full-screen switch with no window manager) shows the output's corner at the
// origin of its pixels, the top left, or the bottom left on OpenGL.
TEST(Display, PictureFitsTheShownPartOfTheOutput) {
  const struct {
    int outW, outH, shownW, shownH;
    bool bottomUp, smooth;
    kit::PictureRect want;
  } cases[] = {
      {1280, 960, 0, 0, false, false, {0, 0, 1280, 960}},        // the server cannot say: all of it
      {1280, 960, 1280, 960, true, false, {0, 0, 1280, 960}},    // the same size
      {1920, 1080, 1280, 960, false, false, {0, 0, 1280, 960}},  // full screen that never happened
      {1920, 1080, 1280, 960, true, false, {0, 120, 1280, 960}},
      {1920, 1080, 800, 600, false, false, {80, 60, 640, 480}},
      {1920, 1080, 800, 600, true, true, {0, 480, 800, 600}},
      {1000, 700, 1920, 1080, false, false, {180, 110, 640, 480}},  // larger than the output: the output
      {0, 0, 800, 600, false, false, {0, 0, 0, 0}},                 // minimised
  };
  for (const auto& c : cases) {
    const kit::PictureRect got = kit::ShownPicture(c.outW, c.outH, c.shownW, c.shownH, c.bottomUp, c.smooth);
    EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y && got.w == c.want.w && got.h == c.want.h)
        << c.outW << "x" << c.outH << " showing " << c.shownW << "x" << c.shownH << (c.bottomUp ? " bottom-up" : "")
        << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

TEST(Display, StartSizeFitsTheDesktopOrFallsBackToTheDefault) {
  const struct {
    int storedW, storedH, boundsW, boundsH, w, h;
  } cases[] = {
      {1000, 600, 1920, 1080, 1000, 600},  // a stored size that fits is kept
      {320, 240, 1920, 1080, 320, 240},
      {0, 0, 1920, 1080, 1280, 960},  // none stored: largest whole multiple that fits
      {0, 0, 1280, 720, 640, 480},
      {0, 0, 3840, 2160, 2560, 1920},
      {0, 0, 800, 400, 640, 480},  // a desktop smaller than 1x still gets 640 x 480
      {100000, 100000, 1920, 1080, 1280, 960},
      {1920, 1200, 1920, 1080, 1280, 960},  // taller than the desktop
      {319, 480, 1920, 1080, 1280, 960},    // below the smallest window
      {-640, -480, 1920, 1080, 1280, 960},
      {640, 2147483647, 1920, 1080, 1280, 960},
  };
  for (const auto& c : cases) {
    kit::DisplaySettings s;
    s.width = c.storedW;
    s.height = c.storedH;
    const kit::WindowSize got = kit::StartWindowSize(s, c.boundsW, c.boundsH);
    EXPECT_TRUE(got.w == c.w && got.h == c.h) << c.storedW << "x" << c.storedH << " on " << c.boundsW << "x"
                                              << c.boundsH << ": got " << got.w << "x" << got.h;
  }
}

TEST(Display, SoftwareRasterisersAreToldFromGpus) {
  const struct {
    const char* sdl;
    const char* gl;
    bool software;
  } cases[] = {
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengles2", "softpipe", true},
      {"opengl", "Mesa DRI SWRAST", true},
      {"software", nullptr, true},
      {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"opengl", nullptr, false},  // no string to go by: trust the driver
      {nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::IsSoftwareRasteriser(c.sdl, c.gl), c.software)
        << (c.sdl ? c.sdl : "null") << " / " << (c.gl ? c.gl : "null");
  }
}

// The probe answers through its pipe from a child that opens the video
// subsystem, never this process; it is reaped, and asking again without a new
// probe gives no answer. The tests' dummy video driver has no accelerated
// renderer.
TEST(Display, RendererProbeAnswersFromAChildProcess) {
  using kit::detail::ProbeResult;
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(kit::detail::FinishRendererProbe(), ProbeResult::kUnknown);
  kit::detail::StartRendererProbe();
  EXPECT_EQ(kit::detail::FinishRendererProbe(), ProbeResult::kNoRenderer);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "the probe's child was left unreaped";
  EXPECT_EQ(kit::detail::FinishRendererProbe(), ProbeResult::kUnknown);
}

TEST(DisplayFile, DamagedEntriesFallBackOneByOne) {
  const struct {
    const char* text;
    int w, h;
    bool smooth;
    kit::RendererChoice renderer;
  } cases[] = {
      {"width=960\nheight=720\nscale=smooth\nrenderer=software\n", 960, 720, true, kit::RendererChoice::Software},
      {" width = 800 \r\nheight=600\r\n", 800, 600, false, kit::RendererChoice::Auto},
      {"", 0, 0, false, kit::RendererChoice::Auto},
      {"\x89PNG\r\n\x1a\n\xff\xfe=\x00=", 0, 0, false, kit::RendererChoice::Auto},
      {"width=abc\nheight=6OO\nscale=blurry\nrenderer=vulkan\n", 0, 0, false, kit::RendererChoice::Auto},
      {"width=99999999999999999999\nheight=-1\n", 0, -1, false, kit::RendererChoice::Auto},
      {"width=1024\nwidth=\nscale=sharp\nscale=smooth\n", 1024, 0, true, kit::RendererChoice::Auto},  // last valid wins
      {"height 600\n=\nrenderer\n", 0, 0, false, kit::RendererChoice::Auto},
  };
  for (const auto& c : cases) {
    const kit::DisplaySettings s = kit::ParseDisplaySettings(c.text);
    EXPECT_EQ(s.width, c.w) << c.text;
    EXPECT_EQ(s.height, c.h) << c.text;
    EXPECT_EQ(s.smooth, c.smooth) << c.text;
    EXPECT_EQ(s.renderer, c.renderer) << c.text;
  }
}

TEST(DisplayFile, KeptBesideTheSettingsAndReadBack) {
  ScratchDir dir;
  SetWorkDirectory(dir.path.c_str());
  const std::string config = dir.File("config.cfg", "30\n31\n32\n33\n8\n8\n1\n0\n0\n");
  kit::DisplaySettings s;
  s.width = 1000;
  s.height = 600;
  s.smooth = true;
  s.renderer = kit::RendererChoice::Gpu;
  ASSERT_TRUE(SaveDisplaySettings(s));
  const kit::DisplaySettings back = LoadDisplaySettings();
  EXPECT_EQ(back.width, 1000);
  EXPECT_EQ(back.height, 600);
  EXPECT_TRUE(back.smooth);
  EXPECT_EQ(back.renderer, kit::RendererChoice::Gpu);
  std::ifstream in(config, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "30\n31\n32\n33\n8\n8\n1\n0\n0\n");
  SetWorkDirectory(nullptr);
}

// A real window on SDL's dummy video driver (a 1024 x 768 desktop).
class RealWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    kit::PlatformEnd();
    kit::SetDisplaySettings(kit::DisplaySettings{});
    kit::SetHeadless(true);
    SetWorkDirectory(nullptr);
  }
  SDL_Window* Open(const std::string& displayCfg) {
    SetWorkDirectory(dir.path.c_str());
    dir.File("display.cfg", displayCfg);
    kit::SetDisplaySettings(LoadDisplaySettings());
    kit::SetHeadless(false);
    kit::SetWindowedMode(1);
    kit::SetDataDirectory(FixtureDir() + "/data");
    if (kit::PlatformInit() != 0) return nullptr;
    return static_cast<SDL_Window*>(kit::GetMainWindow());
  }
  ScratchDir dir;
};

TEST_F(RealWindow, DamagedOrAbsurdSettingsOpenTheDefaultWindowOnScreen) {
  const struct {
    const char* file;
    int w, h;
  } cases[] = {
      {"width=0\nheight=0\n", 640, 480},
      {"width=100000\nheight=100000\n", 640, 480},
      {"width=100000\nheight=480\n", 640, 480},
      {"width=-800\nheight=-600\n", 640, 480},
      {"\x01\x02garbage\xff", 640, 480},
      {"width=800\nheight=600\nscale=smooth\n", 800, 600},  // a sound one is kept
  };
  for (const auto& c : cases) {
    SDL_Window* w = Open(c.file);
    ASSERT_NE(w, nullptr) << c.file;
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetWindowPosition(w, &x, &y);
    SDL_Rect desktop;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    EXPECT_EQ(width, c.w) << c.file;
    EXPECT_EQ(height, c.h) << c.file;
    EXPECT_TRUE(x >= desktop.x && y >= desktop.y && x + width <= desktop.x + desktop.w &&
                y + height <= desktop.y + desktop.h)
        << c.file << ": at " << x << "," << y;
    kit::PlatformEnd();
  }
}

// A window the display server shows smaller than SDL's surface (what a
// full-screen switch without a window manager leaves): the picture fits the
// part that is shown, and the rest of the surface is black.
TEST_F(RealWindow, SoftwareRendererFitsThePictureToTheShownWindow) {
  SDL_Window* w = Open("width=1000\nheight=760\nrenderer=software\n");
  ASSERT_NE(w, nullptr);
  ASSERT_STREQ(kit::RendererName(), "software");
  const int red = kit::LoadImage(dir.Png("red.png", 2, 2, std::vector<std::uint32_t>(4, 0xFFFF0000)).c_str(), 0);
  kit::detail::SetShownWindowSize(800, 600);
  kit::ClearScreen();
  kit::DrawImageStretched(0, 0, 640, 480, red, 0);
  kit::FlipScreen();
  SDL_Surface* surface = SDL_GetWindowSurface(w);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1000);
  auto at = [surface](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  };
  // 800 x 600 shown: the 1x picture sits at (80, 60).
  EXPECT_EQ(at(80, 60), 0xFF0000u);
  EXPECT_EQ(at(719, 539), 0xFF0000u);
  EXPECT_EQ(at(79, 300), 0u);
  EXPECT_EQ(at(720, 300), 0u);
  EXPECT_EQ(at(400, 59), 0u);
  EXPECT_EQ(at(400, 540), 0u);
  EXPECT_EQ(at(900, 700), 0u);  // outside the shown part
}

// On SDL's software renderer the frame is scaled into the window's own
// surface: the picture fills the rectangle the scaling mode gives, the bars
// beside it are black, sharp or smooth (switched by F9 while running).
TEST_F(RealWindow, SoftwareRendererPresentsIntoTheWindowWithBars) {
  SDL_Window* w = Open("width=1000\nheight=760\nrenderer=software\n");
  ASSERT_NE(w, nullptr);
  ASSERT_STREQ(kit::RendererName(), "software");
  const int red = kit::LoadImage(dir.Png("red.png", 2, 2, std::vector<std::uint32_t>(4, 0xFFFF0000)).c_str(), 0);
  const int blue = kit::LoadImage(dir.Png("blue.png", 2, 2, std::vector<std::uint32_t>(4, 0xFF0000FF)).c_str(), 0);
  for (bool smooth : {false, true}) {
    if (smooth) {
      SDL_Event f9{};
      f9.type = SDL_KEYDOWN;
      f9.key.state = SDL_PRESSED;
      f9.key.keysym.scancode = SDL_SCANCODE_F9;
      ASSERT_EQ(SDL_PushEvent(&f9), 1);
      ASSERT_EQ(kit::ProcessMessages(), 0);
    }
    // Left half red, right half blue.
    kit::ClearScreen();
    kit::DrawImageStretched(0, 0, 320, 480, red, 0);
    kit::DrawImageStretched(320, 0, 640, 480, blue, 0);
    kit::FlipScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(w);
    ASSERT_NE(surface, nullptr);
    const kit::PictureRect p = kit::ScaledPicture(surface->w, surface->h, smooth);
    auto at = [surface](int x, int y) {
      Uint8 r = 0, g = 0, b = 0;
      const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b);
      return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    };
    const std::string mode = smooth ? "smooth" : "sharp";
    ASSERT_GT(p.y, 0) << mode;  // the window is taller than 4:3: bars above and below
    EXPECT_EQ(at(surface->w / 2, p.y - 1), 0u) << mode;
    EXPECT_EQ(at(surface->w / 2, p.y + p.h), 0u) << mode;
    EXPECT_EQ(at(p.x + 2, p.y + 2), 0xFF0000u) << mode;
    EXPECT_EQ(at(p.x + p.w / 4, p.y + p.h / 2), 0xFF0000u) << mode;
    EXPECT_EQ(at(p.x + p.w * 3 / 4, p.y + p.h - 1), 0x0000FFu) << mode;
    EXPECT_EQ(at(p.x + p.w - 1, p.y + p.h / 2), 0x0000FFu) << mode;
    if (p.x > 0) {
      EXPECT_EQ(at(p.x - 1, p.y + p.h / 2), 0u) << mode;
    }
    if (smooth) {
      // Bilinear: the seam between the halves is a blend of both.
      bool mixed = false;
      for (int dx = -2; dx <= 2; ++dx) {
        const std::uint32_t c = at(p.x + p.w / 2 + dx, p.y + p.h / 2);
        mixed = mixed || ((c & 0xFF0000u) != 0 && (c & 0x0000FFu) != 0);
      }
      EXPECT_TRUE(mixed);
    }
  }
}

SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  return e;
}

// Each step pushes its events, pumps the messages once and looks at what the
// game sees of Enter (28) and F9 (67), and at the window.
TEST_F(RealWindow, AltEnterAndTheScalingKeyNeverReachTheGame) {
  SDL_Window* w = Open("");
  ASSERT_NE(w, nullptr);
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    bool enterDown, f9Down, fullScreen, smooth;
  } steps[] = {
      {"Alt+Enter",
       {Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)},
       false,
       false,
       true,
       false},
      {"its key repeat", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1)}, false, false, true, false},
      {"Alt let go, Enter still held", {Key(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE)}, false, false, true, false},
      {"Enter let go", {Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE)}, false, false, true, false},
      {"a plain Enter reaches the game", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE)}, true, false, true, false},
      {"Alt pressed while Enter is held", {Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT)}, true, false, true, false},
      {"both let go",
       {Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), Key(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE)},
       false,
       false,
       true,
       false},
      {"Right Alt+keypad Enter back to a window",
       {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT), Key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_RALT)},
       false,
       false,
       false,
       false},
      {"F9", {Key(SDL_KEYDOWN, SDL_SCANCODE_F9, KMOD_NONE)}, false, false, false, true},
      {"F9 again after letting go",
       {Key(SDL_KEYUP, SDL_SCANCODE_F9, KMOD_NONE), Key(SDL_KEYDOWN, SDL_SCANCODE_F9, KMOD_NONE)},
       false,
       false,
       false,
       false},
  };
  for (const auto& s : steps) {
    for (SDL_Event e : s.events) ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_EQ(kit::ProcessMessages(), 0);
    EXPECT_EQ(kit::IsKeyDown(28), s.enterDown ? 1 : 0) << s.what;
    EXPECT_EQ(kit::IsKeyDown(67), s.f9Down ? 1 : 0) << s.what;
    char all[256];
    kit::GetAllKeys(all);
    EXPECT_EQ(all[28], s.enterDown ? 1 : 0) << s.what;
    EXPECT_EQ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0, s.fullScreen) << s.what;
    EXPECT_EQ(kit::CurrentDisplaySettings().smooth, s.smooth) << s.what;
  }
}

}  // namespace
