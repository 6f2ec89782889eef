// Files past what the game needs from them: a PNG whose compressed data goes
// on far past its rows (a few kilobytes inflating to gigabytes), a window icon
// from a huge picture, and a controller file past its limit or full of
// repeated controllers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/png_decode.h"
#include "save/temp_dir.h"
#include "support/file_kinds.h"

namespace {

void Put32(std::string* out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out->push_back(static_cast<char>(v >> (8 * i)));
}

void Chunk(std::string* png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png->append(body);
  Put32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A grey picture of zeros whose one compressed stream holds `zeros` zero
// bytes, far more than its rows take when `zeros` is large; `cut` ends the
// file halfway through that stream (no end of chunk, no IEND); libpng reads
// a chunk's data 8 KiB at a time, so the stream must be far longer than that.
std::string BombPng(std::uint32_t width, std::uint32_t height, bool interlaced, std::size_t zeros, bool cut) {
  std::string ihdr;
  Put32(&ihdr, width);
  Put32(&ihdr, height);
  ihdr += std::string("\x08\x00\x00\x00", 4);
  ihdr.push_back(interlaced ? 1 : 0);
  z_stream z{};
  deflateInit(&z, 9);
  std::string compressed;
  std::vector<unsigned char> in(1 << 20, 0), out(1 << 16);
  std::size_t left = zeros;
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t n = left < in.size() ? left : in.size();
    left -= n;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n);
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      compressed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(&png, "IHDR", ihdr);
  Chunk(&png, "IDAT", compressed);
  Chunk(&png, "IEND", "");
  if (cut) png.resize(8 + 25 + 8 + compressed.size() / 2);
  return png;
}

// Decoding stops once the rows are there: the data after them is never
// inflated (a cut in it does not matter), and no picture takes longer than
// its rows do, whatever follows them.
TEST(FileLimits, PngDataPastTheRowsIsNotRead) {
  const struct {
    const char* what;
    std::uint32_t width, height;
    bool interlaced;
    std::size_t zeros;
    bool cut;
  } cases[] = {
      {"640 x 480, 64 MiB of zeros", 640, 480, false, 64u << 20, false},
      {"640 x 480, cut after its rows", 640, 480, false, 64u << 20, true},
      {"1 x 1, 64 MiB of zeros", 1, 1, false, 64u << 20, false},
      {"interlaced 33 x 17, cut after its rows", 33, 17, true, 64u << 20, true},
      {"interlaced 64 x 64, 64 MiB of zeros", 64, 64, true, 64u << 20, false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("bomb.png", BombPng(c.width, c.height, c.interlaced, c.zeros, c.cut));
    const BoundedRun run = RunBounded(
        [&] {
          kit::PngReader png;
          if (png.Open(dir.File("bomb.png").c_str()) != kit::PngOpen::kReady) return 1;
          std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0x12345678u);
          bool opaque = false;
          if (!png.Decode(pixels.data(), static_cast<int>(c.width) * 4, &opaque)) return 2;
          for (std::uint32_t p : pixels) {
            if (p != 0xFF000000u) return 3;
          }
          return opaque ? 0 : 4;
        },
        10);
    EXPECT_TRUE(run.finished) << "took more than 10 s";
    EXPECT_EQ(run.code, 0);
  }
  // Rows whose data runs out before the last one still fail.
  std::string shortRows = BombPng(640, 480, false, 1000, false);
  dir.Write("short.png", shortRows);
  kit::PngReader png;
  ASSERT_EQ(png.Open(dir.File("short.png").c_str()), kit::PngOpen::kReady);
  std::vector<std::uint32_t> pixels(640 * 480);
  bool opaque = false;
  EXPECT_FALSE(png.Decode(pixels.data(), 640 * 4, &opaque));
}

std::vector<std::uint32_t> Picture(int w, int h, std::uint32_t (*pixel)(int x, int y)) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
  }
  return p;
}

TEST(FileLimits, IconIsFittedIntoItsSquare) {
  using kit::detail::kIconSide;
  const struct {
    const char* what;
    int w, h;
    std::uint32_t (*pixel)(int, int);
    // Expected icon pixels at a few places.
    std::vector<std::pair<std::pair<int, int>, std::uint32_t>> expect;
  } cases[] = {
      {"4096 x 4096 of one colour",
       4096,
       4096,
       [](int, int) { return 0xFF336699u; },
       {{{0, 0}, 0xFF336699u}, {{63, 63}, 0xFF336699u}, {{31, 40}, 0xFF336699u}}},
      {"1 x 1", 1, 1, [](int, int) { return 0x80FF0000u; }, {{{0, 0}, 0x80FF0000u}, {{63, 63}, 0x80FF0000u}}},
      {"wide 256 x 64: a band in the middle",
       256,
       64,
       [](int, int) { return 0xFF00FF00u; },
       {{{0, 0}, 0u}, {{0, 23}, 0u}, {{0, 24}, 0xFF00FF00u}, {{63, 39}, 0xFF00FF00u}, {{63, 40}, 0u}}},
      // Left half opaque red, right half transparent: the middle column of a
      // 128-wide picture averages one of each, its colour from the opaque one.
      {"half transparent",
       128,
       128,
       [](int x, int) { return x < 64 ? 0xFFFF0000u : 0x000000FFu; },
       {{{31, 5}, 0xFFFF0000u}, {{32, 5}, 0u}}},
      {"alternating columns",
       2 * kIconSide,
       2,
       [](int x, int) { return x % 2 == 0 ? 0xFFFF0000u : 0x000000FFu; },
       {{{10, 31}, 0x80FF0000u}, {{10, 30}, 0u}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint32_t> pixels = Picture(c.w, c.h, c.pixel);
    std::vector<std::uint32_t> icon(kIconSide * kIconSide, 0x12345678u);
    kit::detail::ScaleIcon(pixels.data(), c.w, c.h, c.w * 4, icon.data());
    for (const auto& [at, value] : c.expect) {
      EXPECT_EQ(icon[at.second * kIconSide + at.first], value) << "at " << at.first << ", " << at.second;
    }
  }
}

// A window whose heroine picture is 4096 x 4096 gets a 64 x 64 icon (some
// window systems end the program on an icon that large).
TEST(FileLimits, WindowIconFromAHugePicture) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.File("Image").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.File("Stage").c_str(), 0755), 0);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 4096, 4096, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(big, nullptr);
  SDL_FillRect(big, nullptr, 0xFF336699u);
  ASSERT_EQ(IMG_SavePNG(big, dir.File("Image/player_stand1.png").c_str()), 0);
  SDL_FreeSurface(big);
  const BoundedRun run = RunBounded(
      [&] {
        kit::SetHeadless(false);
        kit::SetWindowedMode(1);
        kit::SetWindowIcon(101);
        kit::SetDataDirectory(dir.path());
        kit::DisplaySettings display;
        display.renderer = kit::RendererChoice::Software;
        kit::SetDisplaySettings(display);
        if (kit::PlatformInit() != 0) return 1;
        if (kit::LoadImage("Image/player_stand1.png", 0) == -1) return 2;
        const int side = kit::detail::WindowIconSide();
        kit::PlatformEnd();
        return side;
      },
      60);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.code, kit::detail::kIconSide);
  unlink(dir.File("Image/player_stand1.png").c_str());
  rmdir(dir.File("Image").c_str());
  rmdir(dir.File("Stage").c_str());
}

TEST(FileLimits, ControllerLinesAreHandedOverOnce) {
  const std::string a = "03000000aaaa00000100000000000000", b = "03000000bbbb00000100000000000000";
  const struct {
    const char* what;
    std::string text, kept;
  } cases[] = {
      {"comments and blank lines left out", "# db\n\n  \n" + a + ",Pad,a:b0,platform:Linux,\n",
       a + ",Pad,a:b0,platform:Linux,\n"},
      {"the last line of a controller is kept, where it stands",
       a + ",First,a:b0,platform:Linux,\n" + b + ",Other,a:b0,platform:Linux,\n" + a + ",Second,a:b1,platform:Linux,\n",
       b + ",Other,a:b0,platform:Linux,\n" + a + ",Second,a:b1,platform:Linux,\n"},
      {"only this system's lines",
       a + ",Pad,a:b0,platform:Windows,\r\n" + a + ",Pad,a:b1,platform:linux,\r\n" + b +
           ",Pad,a:b0,platform:Linuxish,\n" + b + ",Pad,a:b0,\n",
       a + ",Pad,a:b1,platform:linux,\n"},
      {"a line without a comma is not a mapping", "garbage\n" + b + ",P,a:b0,platform:Linux,",
       b + ",P,a:b0,platform:Linux,\n"},
  };
  for (const auto& c : cases) {
    bool cut = true;
    EXPECT_EQ(kit::UniqueControllerMappings(c.text, "Linux", &cut), c.kept) << c.what;
    EXPECT_FALSE(cut) << c.what;
  }
  // Past the limit of controllers the first ones are kept, and it is said.
  std::string many;
  for (int i = 0; i <= kit::kMaxControllerMappings; ++i) {
    char guid[40];
    std::snprintf(guid, sizeof guid, "03000000%08x00000100000000000000", i);
    many += std::string(guid) + ",P,a:b0,platform:Linux,\n";
  }
  bool cut = false;
  const std::string kept = kit::UniqueControllerMappings(many, "Linux", &cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), kit::kMaxControllerMappings);
  EXPECT_EQ(kept, many.substr(0, kept.size()));
}

// A controller file past its limit gives its lines within it, and says so.
TEST(FileLimits, ControllerFilePastItsLimitIsCut) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.File("Stage").c_str(), 0755), 0);
  const std::string first = "03000000aaaa00000100000000000000", late = "03000000bbbb00000100000000000000";
  std::string text = first + ",First,a:b0,platform:Linux,\n";
  // Repeats of the first controller up to 3 MB, then another one.
  const std::string repeat = first + ",Again,a:b1,platform:Linux,\n";
  while (text.size() < 3u << 20) text += repeat;
  text += late + ",Late,a:b0,platform:Linux,\n";
  dir.Write("gamecontrollerdb.txt", text);
  ::testing::internal::CaptureStderr();
  const BoundedRun run = RunBounded(
      [&] {
        kit::SetHeadless(true);
        kit::SetHeadlessGamepads(true);
        kit::SetDataDirectory(dir.path());
        if (kit::PlatformInit() != 0) return 1;
        char* kept = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(first.c_str()));
        char* cut = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(late.c_str()));
        const bool ok = kept != nullptr && std::string(kept).find("Again") != std::string::npos && cut == nullptr;
        SDL_free(kept);
        SDL_free(cut);
        return ok ? 0 : 2;
      },
      30);
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(said.find("gamecontrollerdb.txt is larger than"), std::string::npos) << said;
  unlink(dir.File("gamecontrollerdb.txt").c_str());
  rmdir(dir.File("Stage").c_str());
}

}  // namespace
