// PNG pictures decoded straight into the pixels the game keeps: 32-bit words
// 0xAARRGGBB (the draw targets' format), whatever the file stores, with the
// colours SDL_image gives for the same file, and whether any pixel is
// transparent found in the same pass. No intermediate surface is made.
#pragma once

#include <cstdint>
#include <cstdio>

struct png_struct_def;
struct png_info_def;

namespace kit {

// Where a row of pixels is not fully transparent: its first such column and
// the column after its last, packed as first | end << 16; 0 when it has none.
inline std::uint32_t SolidRun(const std::uint32_t* row, int width) {
  int first = 0;
  while (first < width && (row[first] >> 24) == 0) ++first;
  int end = width;
  while (end > first && (row[end - 1] >> 24) == 0) --end;
  return first == end ? 0u : static_cast<std::uint32_t>(first) | static_cast<std::uint32_t>(end) << 16;
}

// What opening a file found.
enum class PngOpen : std::uint8_t { kReady, kNotPng, kBad };

// One PNG file being read: Open reads everything up to the pixels, Decode
// writes them wherever the caller wants them (a locked texture, a buffer).
// A bad or truncated file makes either step fail; the reader is then closed
// and may be opened again.
class PngReader {
 public:
  PngReader() = default;
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { Close(); }

  // kNotPng: the file cannot be read or has no PNG signature (another
  // decoder may know it); kBad: a PNG that cannot be decoded.
  PngOpen Open(const char* path);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Writes Height() rows of Width() pixels, row y at pixels + y * pitch
  // (pitch >= 4 * Width()); *opaque is set when every alpha is 255. With
  // solidRuns, solidRuns[y] gets SolidRun of row y.
  bool Decode(void* pixels, int pitch, bool* opaque, std::uint32_t* solidRuns = nullptr);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool palette_ = false;
  int passes_ = 1;
  // Palette pictures are read as one index a pixel and looked up here.
  std::uint32_t lut_[256] = {};
};

}  // namespace kit
