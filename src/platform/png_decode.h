// PNG pictures decoded straight into the pixels the game keeps: 32-bit words
// 0xAARRGGBB (the draw targets' format), whatever the file stores, with the
// colours SDL_image gives for the same file, and whether any pixel is
// transparent found in the same pass. No intermediate surface is made.
#pragma once

#include <cstdint>

#include "platform/files.h"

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

  // kNotPng: the file cannot be read (or is not a regular file, or is past
  // the pictures' limit) or has no PNG signature (another decoder may know
  // it); kBad: a PNG that cannot be decoded.
  PngOpen Open(const char* path);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Writes Height() rows of Width() pixels, row y at pixels + y * pitch
  // (pitch >= 4 * Width()); *opaque is set when every alpha is 255. With
  // solidRuns, solidRuns[y] gets SolidRun of row y. Reading stops once the
  // last row is decoded: compressed data past the picture's rows is never
  // inflated, and a picture whose rows take more input than twice their
  // size fails.
  bool Decode(void* pixels, int pitch, bool* opaque, std::uint32_t* solidRuns = nullptr);
  void Close();

 private:
  // The file and what the read function needs to know while rows are decoded.
  struct Source {
    ReadingFile file;
    bool decoding = false;  // rows are being read
    bool rowsDone = false;  // libpng asked for input past the last row
    bool interlaced = false;
    std::uint32_t height = 0;
    std::int64_t budget = 0;  // bytes the rows may still take
  };
  static void ReadBytes(png_struct_def* png, unsigned char* data, std::size_t size);
  void FinishRow(int y);

  Source source_;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool palette_ = false;
  int passes_ = 1;
  std::int64_t rawBytes_ = 0;  // the rows as stored: filter bytes and packed pixels
  // Where Decode puts the rows, and what it gathers from them.
  unsigned char* base_ = nullptr;
  std::size_t stride_ = 0;
  std::uint32_t* solidRuns_ = nullptr;
  std::uint32_t all_ = 0;
  // Palette pictures are read as one index a pixel and looked up here.
  std::uint32_t lut_[256] = {};
};

}  // namespace kit
