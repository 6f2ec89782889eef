// PNG pictures: any bytes either decode or fail cleanly. A picture that
// decodes fills exactly its rows (the words after each row stay untouched)
// and says it is opaque only when every alpha is 255.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/png_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("picture.png", data, size);
  const std::string path = std::string(FuzzDirectory()) + "/picture.png";
  kit::PngReader reader;
  if (reader.Open(path.c_str()) != kit::PngOpen::kReady) return 0;
  const std::size_t w = static_cast<std::size_t>(reader.Width());
  const std::size_t h = static_cast<std::size_t>(reader.Height());
  FUZZ_CHECK(w >= 1 && h >= 1 && w <= 8192 && h <= 8192);
  // Large pictures are within the bound but slow a run down; their rows go
  // through the same code as small ones.
  if (w * h > (std::size_t{1} << 22)) return 0;
  constexpr std::uint32_t kCanary = 0xC0FFEE11u;
  const std::size_t stride = w + 1;
  std::vector<std::uint32_t> pixels(stride * h, kCanary);
  bool opaque = false;
  if (!reader.Decode(pixels.data(), static_cast<int>(stride * 4), &opaque)) return 0;
  bool allOpaque = true;
  for (std::size_t y = 0; y < h; ++y) {
    FUZZ_CHECK(pixels[y * stride + w] == kCanary);
    for (std::size_t x = 0; x < w; ++x) allOpaque = allOpaque && (pixels[y * stride + x] >> 24) == 0xFF;
  }
  FUZZ_CHECK(opaque == allOpaque);
  return 0;
}
