// Shared set-up of the kit tests: a headless kit over the fixture data
// directory, and a scratch directory for files made by a test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"

inline std::string FixtureDir() {
  const char* env = std::getenv("TOVELA_FIXTURES");
  return std::string(env != nullptr ? env : TOVELA_FIXTURES_DIR) + "/platform";
}

// A directory of its own for each test process, removed afterwards.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests are named "Name/0": one folder, not a folder inside another.
    std::string name = info != nullptr ? info->name() : "x";
    std::replace(name.begin(), name.end(), '/', '-');
    path = std::filesystem::temp_directory_path() / ("tovela-kit-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // Writes a PNG of w x h pixels given as 0xAARRGGBB; returns its full path.
  std::string Png(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) const {
    return Picture(name, w, h, argb, false);
  }
  // The same as a 32-bit BMP with alpha (a kind not decoded as PNG).
  std::string Bmp(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) const {
    return Picture(name, w, h, argb, true);
  }

 private:
  std::string Picture(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb, bool bmp) const {
    const std::string p = (path / name).string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, &argb[static_cast<std::size_t>(y * w)], w * 4);
    }
    bmp ? SDL_SaveBMP(s, p.c_str()) : IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
    return p;
  }
};

class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::SetHeadless(true);
    kit::SetDataDirectory(FixtureDir() + "/data");
    ASSERT_EQ(kit::PlatformInit(), 0);
  }
  void TearDown() override { kit::PlatformEnd(); }

  // One pixel of an image (or the back buffer) as 0xAARRGGBB.
  static std::uint32_t Pixel(int image, int x, int y) {
    std::uint32_t p = 0;
    EXPECT_TRUE(kit::ReadPixels(image, x, y, 1, 1, &p));
    return p;
  }
};
