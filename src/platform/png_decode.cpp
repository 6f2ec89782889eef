// PNG decoding with libpng into 0xAARRGGBB words. libpng reports errors by
// longjmp back to the setjmp in Open or Decode: neither function holds an
// object with a destructor, and everything they own is released by Close.
#include "platform/png_decode.h"

#include <SDL_endian.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstring>

#include "platform/picture_size.h"

namespace kit {

namespace {

[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

void PngReader::Close() {
  if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  png_ = nullptr;
  info_ = nullptr;
  CloseReadingFile(&source_.file);
  source_ = Source{};
  width_ = 0;
  height_ = 0;
}

// libpng's input. Once the last row is complete libpng goes on inflating
// whatever compressed data follows, to check it: that can be far more than
// the picture (a small file of compressed zeros), so the read stops there.
void PngReader::ReadBytes(png_structp png, png_bytep data, std::size_t size) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->decoding) {
    const bool past =
        source->interlaced ? png_get_current_pass_number(png) >= 7 : png_get_current_row_number(png) >= source->height;
    if (past) {
      source->rowsDone = true;
      png_error(png, "rows complete");
    }
    source->budget -= static_cast<std::int64_t>(size);
    if (source->budget < 0) png_error(png, "more data than the picture's rows take");
  }
  std::size_t got = 0;
  while (got < size) {
    const long n = ReadFromFile(&source->file, data + got, size - got);
    if (n <= 0) png_error(png, "read error");
    got += static_cast<std::size_t>(n);
  }
}

PngOpen PngReader::Open(const char* path) {
  Close();
  if (OpenForReading(path, kMaxPictureFileBytes, Oversize::kRefuse, &source_.file) != FileStatus::kOk) {
    return PngOpen::kNotPng;
  }
  png_byte signature[8];
  if (ReadFromFile(&source_.file, signature, sizeof signature) != static_cast<long>(sizeof signature) ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    Close();
    return PngOpen::kNotPng;
  }
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(png_);
  if (info_ == nullptr) {
    Close();
    return PngOpen::kBad;
  }
  if (setjmp(png_jmpbuf(png_)) != 0) {
    Close();
    return PngOpen::kBad;
  }
  png_set_read_fn(png_, &source_, &PngReader::ReadBytes);
  png_set_sig_bytes(png_, sizeof signature);
  // A header declaring more than the game ever decodes fails here, before
  // any row is allocated for.
  png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
  // Damaged pixel data is caught by the checksum of each chunk; the second
  // checksum over the inflated bytes would cost a pass over every pixel.
  png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png_, info_);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  png_get_IHDR(png_, info_, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  const bool hasTrns = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
  // The rows as stored, a filter byte each (an interlaced picture stores up
  // to seven passes of them).
  const int interlace = png_get_interlace_type(png_, info_);
  rawBytes_ = static_cast<std::int64_t>(height) * static_cast<std::int64_t>(png_get_rowbytes(png_, info_) + 1) *
              (interlace == PNG_INTERLACE_NONE ? 1 : 2);
  source_.interlaced = interlace != PNG_INTERLACE_NONE;
  source_.height = height;
  palette_ = colour == PNG_COLOR_TYPE_PALETTE;
  if (palette_) {
    // One index a pixel, turned into colours through lut_.
    if (depth < 8) png_set_packing(png_);
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png_, info_, &entries, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (hasTrns) png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr);
    // A palette whose transparency is one fully transparent entry, the rest
    // opaque, is a colour key; any other keeps each entry's own alpha.
    int key = -1;
    bool keyed = true;
    for (int i = 0; i < alphaCount && keyed; ++i) {
      if (alphas[i] == 0 && key < 0) {
        key = i;
      } else if (alphas[i] != 255) {
        keyed = false;
      }
    }
    for (int i = 0; i < 256; ++i) {
      std::uint32_t a = 255;
      if (!keyed && i < alphaCount) a = alphas[i];
      if (keyed && i == key) a = 0;
      lut_[i] = i < count ? Argb(a, entries[i].red, entries[i].green, entries[i].blue) : Argb(a, 0, 0, 0);
    }
  } else {
    if (depth == 16) png_set_strip_16(png_);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png_);
    if (hasTrns) png_set_tRNS_to_alpha(png_);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // 0xAARRGGBB in memory is B, G, R, A.
    png_set_bgr(png_);
    if (!alpha) png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
#else
    if (alpha) png_set_swap_alpha(png_);
    if (!alpha) png_set_filler(png_, 0xFF, PNG_FILLER_BEFORE);
#endif
  }
  passes_ = png_set_interlace_handling(png_);
  png_read_update_info(png_, info_);
  const std::size_t rowBytes = png_get_rowbytes(png_, info_);
  if (width == 0 || height == 0 || rowBytes != static_cast<std::size_t>(width) * (palette_ ? 1 : 4)) {
    Close();
    return PngOpen::kBad;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  return PngOpen::kReady;
}

// Row y of the last pass is complete: palette indices become colours, and
// the alpha and the solid run are gathered.
void PngReader::FinishRow(int y) {
  unsigned char* row = base_ + static_cast<std::size_t>(y) * stride_;
  auto* words = reinterpret_cast<std::uint32_t*>(row);
  if (palette_) {
    // In place, from the end: word x covers bytes 4x..4x+3, at or after
    // index x, and every index before x is still unread.
    for (int x = width_ - 1; x >= 0; --x) {
      const std::uint32_t c = lut_[row[x]];
      words[x] = c;
      all_ &= c;
    }
  } else {
    for (int x = 0; x < width_; ++x) all_ &= words[x];
  }
  if (solidRuns_ != nullptr) solidRuns_[y] = SolidRun(words, width_);
}

bool PngReader::Decode(void* pixels, int pitch, bool* opaque, std::uint32_t* solidRuns) {
  if (png_ == nullptr || pixels == nullptr || pitch < width_ * 4) {
    Close();
    return false;
  }
  base_ = static_cast<unsigned char*>(pixels);
  stride_ = static_cast<std::size_t>(pitch);
  solidRuns_ = solidRuns;
  all_ = 0xFFFFFFFFu;
  // Twice the rows as stored is more than any compression of them takes.
  source_.budget = 2 * rawBytes_ + 65536;
  source_.decoding = true;
  if (setjmp(png_jmpbuf(png_)) != 0) {
    // Stopped where libpng asked for input past the last row: every row is
    // there, and the last one is still to be finished.
    const bool complete = source_.rowsDone;
    if (complete) {
      FinishRow(height_ - 1);
      *opaque = (all_ >> 24) == 0xFF;
    }
    Close();
    return complete;
  }
  // Rows are finished (indices looked up, alpha gathered) as soon as they are
  // complete, while they are still in the cache: after the one pass of a
  // plain picture, after the last of an interlaced one.
  for (int pass = 0; pass < passes_; ++pass) {
    const bool last = pass == passes_ - 1;
    for (int y = 0; y < height_; ++y) {
      png_read_row(png_, base_ + static_cast<std::size_t>(y) * stride_, nullptr);
      if (last) FinishRow(y);
    }
  }
  // What follows the pixels (text, time) is of no use to the game, and a
  // file that ends right after them still gives its whole picture.
  *opaque = (all_ >> 24) == 0xFF;
  Close();
  return true;
}

}  // namespace kit
