// A frame that draws what the previous frame drew (pictures in every variant
// and blend mode, offscreen images, text already seen) and plays sounds must
// not allocate. Every malloc of the process is counted while such frames run,
// except those made inside SDL itself: its software renderer (the headless
// one) rebuilds blit tables when a picture's blend state changes, which the
// accelerated renderers of the game do not do. Allocations by the kit, the
// C++ library, FreeType (a glyph rendered again) or the Vorbis decoder count.
#include <gtest/gtest.h>
#include <link.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit_fixture.h"
#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "support/virtual_pad.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
std::uintptr_t g_sdlStart = 0;
std::uintptr_t g_sdlEnd = 0;

int FindSdl(dl_phdr_info* info, std::size_t, void*) {
  if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, "libSDL2-2.0") == nullptr) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (g_sdlStart == 0 || start < g_sdlStart) g_sdlStart = start;
    if (start + ph.p_memsz > g_sdlEnd) g_sdlEnd = start + ph.p_memsz;
  }
  return 1;
}

inline void Count(void* caller) {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  if (at >= g_sdlStart && at < g_sdlEnd) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// A sanitizer build owns malloc: counting is left out there.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  Count(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

class SteadyFrame : public HeadlessKit {};

TEST_F(SteadyFrame, RepeatedFramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
#endif
  ScratchDir scratch;
  std::vector<std::uint32_t> px(32 * 32);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  const int picture = kit::LoadImage(scratch.Png("p.png", 32, 32, px).c_str(), 0);
  ASSERT_GE(picture, 1);
  const int off = kit::MakeOffscreen(640, 480, 0);
  const int popup = kit::CreateFont("Arial", 24, 4, 1, -1, 2, 0, -1);
  kit::SetDefaultFontName("メイリオ", -1);
  kit::SetDefaultFontType(18);
  kit::SetDefaultFontSize(20);
  std::vector<std::int16_t> samples(4000, 500);
  std::string wav = "RIFF";
  auto u32 = [&](std::uint32_t v) { wav.append({char(v), char(v >> 8), char(v >> 16), char(v >> 24)}); };
  auto u16 = [&](std::uint16_t v) { wav.append({char(v), char(v >> 8)}); };
  u32(36 + 8000);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  wav += "data";
  u32(8000);
  wav.append(reinterpret_cast<const char*>(samples.data()), 8000);
  const int se = kit::LoadSound(scratch.File("se.wav", wav).c_str(), 3, -1);
  ASSERT_GE(se, 1);
  unsigned char held[256] = {};
  held[44] = 1;
  kit::SetScriptedKeys(held);

  auto frame = [&](int n) {
    kit::ProcessMessages();
    kit::FlipScreen();
    kit::ClearScreen();
    kit::SetDrawTarget(off);
    kit::ClearScreen();
    kit::DrawImage(10, 10, picture, 1);
    kit::DrawImageF(20.5f, 10.25f, picture, 0);
    kit::DrawImageMirrored(40, 10, picture, 1);
    kit::DrawImagePart(80, 10, 4, 4, 16, 16, picture, 1, 1);
    kit::DrawImageStretchedF(100, 10, 180, 60, picture, 1);
    kit::DrawImageRotatedF(200, 50, 1.5, 0.3 * n, picture, 1, n & 1);
    kit::DrawImageQuad(300, 10, 340, 20, 330, 60, 290, 50, picture, 1);
    kit::SetBlendMode(1, 128);
    kit::DrawImage(10, 100, picture, 1);
    kit::SetBlendMode(2, 200);
    kit::DrawImageRotated(60, 120, 2.0, 1.0, picture, 1, 0);
    kit::SetBlendMode(10, 255);
    kit::DrawImage(120, 100, picture, 0);
    kit::SetBlendMode(0, 0);
    kit::SetDrawBrightness(200, 100, 50);
    kit::DrawText(10, 200, "トヴェラの動物園 READY", kit::GetColor(255, 255, 255), 0);
    kit::SetDrawBrightness(255, 255, 255);
    kit::DrawTextWithFont(10, 240, "1500", kit::GetColor(255, 255, 0), popup, 0);
    kit::DrawFormattedText(10, 280, 0xFFFFFF, "TIME %05d", 1234);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(10, 255);
    kit::DrawImageMirrored(0, 0, off, 0);
    kit::SetBlendMode(0, 0);
    if (n % 3 == 0) kit::PlaySound(se, kit::kPlayOnce, 1);
    char keys[256];
    kit::GetAllKeys(keys);
    EXPECT_EQ(kit::IsKeyDown(44), 1);
    kit::IsSoundPlaying(se);
  };
  for (int n = 0; n < 4; ++n) frame(n);  // warm-up: glyphs, inverted copies, buffers
  dl_iterate_phdr(FindSdl, nullptr);
  ASSERT_NE(g_sdlEnd, 0u);
  g_allocations = 0;
  g_counting = true;
  for (int n = 4; n < 10; ++n) frame(n);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

// Two controllers whose buttons and sticks change every frame: reading them
// and their keys allocates nothing (opening them on plug-in may).
class SteadyControllerFrame : public HeadlessKit {
 protected:
  void SetUp() override {
    kit::SetHeadlessGamepads(true);
    HeadlessKit::SetUp();
  }
  void TearDown() override {
    HeadlessKit::TearDown();
    kit::SetHeadlessGamepads(false);
  }
};

TEST_F(SteadyControllerFrame, ReadingControllersAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
#endif
  VirtualPad pads[2];
  for (VirtualPad& pad : pads) ASSERT_TRUE(pad.ok()) << SDL_GetError();
  const int actions[4] = {30, 31, 32, 33};
  auto frame = [&](int n) {
    for (VirtualPad& pad : pads) {
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pad.Set(b, (n + b) % 3 == 0);
      pad.Tilt(n % 2 == 0 ? 30000 : -20000, n % 3 == 0 ? 25000 : 0);
    }
    kit::ProcessMessages();
    kit::UpdateGamepads(n % 2 == 0 ? kit::PadScene::Menu : kit::PadScene::Stage, actions);
    for (int code = 1; code < 256; ++code) kit::IsKeyDown(code);
  };
  for (int n = 0; n < 4; ++n) frame(n);
  ASSERT_EQ(kit::GamepadCount(), 2);
  dl_iterate_phdr(FindSdl, nullptr);
  ASSERT_NE(g_sdlEnd, 0u);
  g_allocations = 0;
  g_counting = true;
  for (int n = 4; n < 64; ++n) frame(n);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
