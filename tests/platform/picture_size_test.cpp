// Picture sizes read from file headers, and pictures too big to decode
// refused before decoding.
#include "platform/picture_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

// Writes the low 32 bits of v most significant byte first, as PNG and QOI store sizes; long long
// lets a case write 0xFFFFFFFF.
std::string Big32(long long v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// The BMP byte order; a negative value such as -200 gives the two's-complement bytes a top-down
// BMP stores.
std::string Little32(long long v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// Signature, IHDR length and type, then width, height, depth 8 and colour type 6; no checksum
// follows, so the size must be read from these bytes alone.
std::string PngHeader(long long w, long long h) {
  return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + Big32(w) + Big32(h) + std::string("\x08\x06\0\0\0", 5);
}
// "BM" and the rest of the 14-byte file header, then a 40-byte info header: its size, width,
// height and 28 zero bytes.
std::string BmpHeader(long long w, long long h) {
  return "BM" + std::string(12, '\0') + Little32(40) + Little32(w) + Little32(h) + std::string(28, '\0');
}
// The older 12-byte header keeps width and height as 16-bit little-endian values.
std::string OldBmpHeader(int w, int h) {
  return "BM" + std::string(12, '\0') + Little32(12) +
         std::string{static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(h), static_cast<char>(h >> 8)} +
         std::string(8, '\0');
}
// A JPEG whose frame header follows an application segment and fill bytes.
std::string JpegHeader(int w, int h, unsigned char sof) {
  // An APP0 segment whose length of 16 counts its length field and the 14 bytes after it, so a
  // reader must skip it by that length.
  std::string app = std::string("\xFF\xE0\x00\x10JFIF", 9) + std::string(9, '\0');
  // The first 0xFF is a fill byte before the marker's own 0xFF; after the length 17 and precision
  // 8 comes height, then width.
  std::string frame =
      std::string("\xFF\xFF", 2) + static_cast<char>(sof) + std::string("\x00\x11\x08", 3) +
      std::string{static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8), static_cast<char>(w)} +
      std::string(10, '\0');
  // Start-of-image marker, then the application segment, then the frame.
  return std::string("\xFF\xD8", 2) + app + frame;
}
std::string QoiHeader(long long w, long long h) { return "qoif" + Big32(w) + Big32(h) + std::string("\x04\0", 2); }

// known says whether ReadPictureSize recognises the bytes; width and height are checked only then,
// and allowed is what PictureSizeAllowed returns.
struct SizeCase {
  const char* name;
  std::string bytes;
  bool known;
  long long width, height;
  bool allowed;
};

// Each side may reach 8192; a negative BMP height is reported as its size, so -2147483648 becomes
// 2147483648, which needs long long, while a negative width is reported as is and refused.
TEST(PictureSize, HeadersGiveTheSizeAndTheBoundRefusesBigPictures) {
  const std::vector<SizeCase> cases = {
      {"png small", PngHeader(640, 480), true, 640, 480, true},
      {"png at the bound", PngHeader(8192, 8192), true, 8192, 8192, true},
      {"png one too wide", PngHeader(8193, 1), true, 8193, 1, false},
      {"png one too tall", PngHeader(1, 8193), true, 1, 8193, false},
      {"png 30000 square", PngHeader(30000, 30000), true, 30000, 30000, false},
      {"png beyond 31 bits", PngHeader(0xFFFFFFFFLL, 2), true, 0xFFFFFFFFLL, 2, false},
      {"png without IHDR first", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16) + Big32(1) + Big32(1), false, 0, 0,
       false},
      {"png cut short", PngHeader(4, 4).substr(0, 20), false, 0, 0, false},
      {"bmp", BmpHeader(320, 200), true, 320, 200, true},
      {"bmp top down", BmpHeader(320, -200), true, 320, 200, true},
      {"bmp most negative height", BmpHeader(16, -2147483648LL), true, 16, 2147483648LL, false},
      {"bmp too wide", BmpHeader(9000, 2), true, 9000, 2, false},
      {"bmp negative width", BmpHeader(-5, 2), true, -5, 2, false},
      {"bmp core header", OldBmpHeader(300, 9000), true, 300, 9000, false},
      {"jpeg baseline", JpegHeader(800, 600, 0xC0), true, 800, 600, true},
      {"jpeg progressive too big", JpegHeader(60000, 10, 0xC2), true, 60000, 10, false},
      {"jpeg with no frame", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0, false},
      {"jpeg with a zero length", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), false, 0, 0, false},
      {"qoi", QoiHeader(64, 64), true, 64, 64, true},
      {"qoi too big", QoiHeader(8192, 8193), true, 8192, 8193, false},
      {"text", "not a picture at all", false, 0, 0, false},
      {"empty", "", false, 0, 0, false},
  };
  // Every case rewrites the same p.img, so the format is judged by the bytes and never by the file
  // name.
  ScratchDir scratch;
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch.File("p.img", c.bytes);
    long long w = 0, h = 0;
    EXPECT_EQ(kit::ReadPictureSize(path, &w, &h), c.known);
    if (c.known) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
    EXPECT_EQ(kit::PictureSizeAllowed(path), c.allowed);
  }
  // A file that cannot be opened is never allowed.
  EXPECT_FALSE(kit::PictureSizeAllowed(scratch.path.string() + "/missing.png"));
}

// Whole pictures at the bound load; one pixel more on a side counts as
// missing, and so does a 68-byte PNG declaring 30000 x 30000 (a valid header,
// a few bytes of pixels) instead of being decoded into gigabytes.
TEST_F(HeadlessKit, PicturesBeyondTheBoundCountAsMissing) {
  // The same bound, applied through LoadImage, where a refused picture gives -1.
  ScratchDir scratch;
  const struct {
    int width, height;
    bool loads;
  } cases[] = {{3, 2, true}, {8192, 1, true}, {1, 8192, true}, {8193, 1, false}, {1, 8193, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Every pixel is opaque, so the written file is a plain ARGB picture of exactly the case's
    // size.
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0xFF102030);
    const int image = kit::LoadImage(scratch.Png("p.png", c.width, c.height, pixels).c_str(), 0);
    if (!c.loads) {
      EXPECT_EQ(image, -1);
      continue;
    }
    // A loaded image is a positive handle; ASSERT stops this case before the size and delete calls
    // use a bad handle.
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    kit::GetImageSize(image, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // Deleted each round, because the next case overwrites p.png and loads again.
    kit::DeleteImage(image);
  }
  // The fixture file's header declares a picture far beyond the bound, so it is refused before
  // decoding.
  EXPECT_EQ(kit::LoadImage((FixtureDir() + "/huge_declared.png").c_str(), 0), -1);
}

}  // namespace
