// PNG decoding: every kind of PNG gives the pixels SDL_image gives for the
// same file, and bad or truncated files fail without a crash.
#include "platform/png_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

// A small PNG to write: its kind, and the transparency chunk it carries.
struct Kind {
  const char* name;
  int colour;  // PNG_COLOR_TYPE_*
  // Bits per sample: 1, 2, 4, 8 or 16, depending on the colour type.
  int depth;
  // Adam7 interlacing when true, otherwise rows are stored in order.
  bool interlaced;
  int paletteSize;          // palette pictures: entries (indices stay below it)
  std::vector<int> alphas;  // palette pictures: the tRNS entries
  bool keyColour;           // grey and RGB pictures: a tRNS colour, the first pixel's
  bool duplicateKey;        // palette: entry 1 has the colour of the keyed entry 0
};

// Deterministic bytes for the samples.
struct Bytes {
  // Seed; the same seed always gives the same sequence.
  std::uint32_t state;
  // One linear congruential step; the high byte is returned because its bits vary over longer
  // periods than the low ones.
  std::uint8_t Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
  }
};

// Samples a pixel: grey and palette pictures both have one.
int Channels(int colour) {
  switch (colour) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// The rows of a w x h picture of the kind, packed as the file stores them.
std::vector<std::vector<png_byte>> Rows(const Kind& k, int w, int h) {
  // The seed depends only on colour and depth, so a given kind always gets the same rows; the key
  // test regenerates them and compares against what WriteKind wrote.
  Bytes bytes{static_cast<std::uint32_t>(k.colour * 131 + k.depth)};
  // Rows are rounded up to whole bytes: 13 pixels of 1-bit grey is 13 bits, stored in 2 bytes.
  const std::size_t bits = static_cast<std::size_t>(w) * Channels(k.colour) * k.depth;
  std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>((bits + 7) / 8));
  for (auto& row : rows) {
    // Any byte is a valid sample when there is no palette.
    if (k.colour != PNG_COLOR_TYPE_PALETTE) {
      for (png_byte& b : row) b = bytes.Next();
      continue;
    }
    // Indices are packed leftmost pixel in the high bits: at depth 4, x=0 shifts by 4 and x=1 by
    // 0; at depth 8, one index a byte with no shift.
    const int perByte = 8 / k.depth;
    for (int x = 0; x < w; ++x) {
      const int index = bytes.Next() % k.paletteSize;
      const int shift = 8 - k.depth * (x % perByte + 1);
      // The OR relies on each row starting zeroed, which the vector constructor gives.
      row[x / perByte] = static_cast<png_byte>(row[x / perByte] | index << shift);
    }
  }
  return rows;
}

// Writes the picture with libpng; false when libpng refuses it.
bool WritePng(const std::string& path, const Kind& k, int w, int h, std::vector<std::vector<png_byte>>& rows,
              std::vector<png_color>& palette, std::vector<png_byte>& alphas, std::vector<png_bytep>& rowPointers) {
  // A fixed seed of its own, so the palette is the same for every palette kind.
  Bytes bytes{7};
  palette.assign(k.paletteSize, png_color{});
  for (png_color& c : palette) c = png_color{bytes.Next(), bytes.Next(), bytes.Next()};
  // Entry 1 gets entry 0's colour but not its tRNS alpha, so alpha must follow the index, not the
  // colour.
  if (k.duplicateKey) palette[1] = palette[0];
  alphas.assign(k.alphas.begin(), k.alphas.end());
  // The storage belongs to the caller, so everything libpng points at stays alive until
  // png_write_end.
  rowPointers.clear();
  for (auto& row : rows) rowPointers.push_back(row.data());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any error; the structs are destroyed and the file closed before
  // reporting failure.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), k.depth, k.colour,
               k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (k.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), k.paletteSize);
  // Palette alphas cover the first entries only; entries past the list stay opaque.
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  // Grey and RGB pictures get a tRNS key equal to the first pixel, so at least that pixel must
  // come out transparent.
  if (k.keyColour) {
    // The first pixel's samples, so that some pixels match the key.
    const png_byte* p = rows[0].data();
    // Reads sample i of pixel 0: big-endian pairs at 16 bits, single bytes at 8, and the top bits
    // of byte 0 below 8, which only grey uses.
    auto sample = [&](int i) {
      if (k.depth == 16) return static_cast<png_uint_16>(p[2 * i] << 8 | p[2 * i + 1]);
      if (k.depth == 8) return static_cast<png_uint_16>(p[i]);
      return static_cast<png_uint_16>(p[0] >> (8 - k.depth));
    };
    png_color_16 key{};
    if (k.colour == PNG_COLOR_TYPE_GRAY) {
      key.gray = sample(0);
    } else {
      key.red = sample(0);
      key.green = sample(1);
      key.blue = sample(2);
    }
    // A null alpha list with a colour writes the key form of tRNS.
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The result of fclose counts, so a failed flush of buffered bytes also reports failure.
  return std::fclose(file) == 0;
}

// Named after the kind, so the file for one size is overwritten by the next; EXPECT rather than
// ASSERT because the function returns a value.
std::string WriteKind(const ScratchDir& dir, const Kind& k, int w, int h) {
  auto rows = Rows(k, w, h);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  std::vector<png_bytep> pointers;
  const std::string path = (dir.path / (std::string(k.name) + ".png")).string();
  EXPECT_TRUE(WritePng(path, k, w, h, rows, palette, alphas, pointers)) << k.name;
  return path;
}

// SDL_image's pixels for a file, converted to 0xAARRGGBB as the game used to.
std::vector<std::uint32_t> SdlImagePixels(const std::string& path, int* w, int* h) {
  // Empty on failure; the caller's size check then fails.
  std::vector<std::uint32_t> out;
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (decoded == nullptr) return out;
  // Converting to ARGB8888 makes each 32-bit word read as 0xAARRGGBB.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (argb == nullptr) return out;
  *w = argb->w;
  *h = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    // Rows are found through the pitch, which may be wider than w * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    out.insert(out.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return out;
}

// Marks words the decoder must not touch.
constexpr std::uint32_t kCanary = 0xDEADBEEFu;
constexpr int kPad = 3;  // words past each row, which decoding must leave alone

// ok starts false and padKept starts true; padKept goes false only when a pad word changed.
struct Decoded {
  bool ok;
  int w, h;
  bool opaque;
  std::vector<std::uint32_t> pixels;  // w x h
  bool padKept;
};

Decoded DecodeWithReader(const std::string& path) {
  Decoded d{false, 0, 0, false, {}, true};
  kit::PngReader reader;
  if (reader.Open(path.c_str()) != kit::PngOpen::kReady) return d;
  d.w = reader.Width();
  d.h = reader.Height();
  // The buffer is wider than the picture, so rows must be placed by the given pitch, stride * 4
  // bytes, and not by width.
  const int stride = d.w + kPad;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stride) * d.h, kCanary);
  d.ok = reader.Decode(buffer.data(), stride * 4, &d.opaque);
  for (int y = 0; y < d.h; ++y) {
    const std::uint32_t* row = buffer.data() + static_cast<std::size_t>(y) * stride;
    d.pixels.insert(d.pixels.end(), row, row + d.w);
    // Checks the kPad words after each row still hold the canary.
    for (int x = d.w; x < stride; ++x) d.padKept = d.padKept && row[x] == kCanary;
  }
  return d;
}

// Each test gets a fresh scratch directory.
class PngDecode : public ::testing::Test {
 protected:
  ScratchDir scratch_;
};

// Every kind at every size is compared pixel for pixel against SDL_image's decoding of the same
// file.
TEST_F(PngDecode, EveryKindGivesSdlImagesColoursAndOpacity) {
  const std::vector<Kind> kinds = {
      {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, {}, false, false},
      {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, 0, {}, false, false},
      {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 0, {}, false, false},
      {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, 0, {}, false, false},
      {"rgb8-key", PNG_COLOR_TYPE_RGB, 8, false, 0, {}, true, false},
      {"gray1", PNG_COLOR_TYPE_GRAY, 1, false, 0, {}, false, false},
      {"gray2", PNG_COLOR_TYPE_GRAY, 2, false, 0, {}, false, false},
      {"gray4", PNG_COLOR_TYPE_GRAY, 4, false, 0, {}, false, false},
      {"gray8", PNG_COLOR_TYPE_GRAY, 8, false, 0, {}, false, false},
      {"gray16", PNG_COLOR_TYPE_GRAY, 16, false, 0, {}, false, false},
      {"gray-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0, {}, false, false},
      {"gray-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 0, {}, false, false},
      {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, 2, {}, false, false},
      {"palette2", PNG_COLOR_TYPE_PALETTE, 2, false, 4, {}, false, false},
      {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, 11, {}, false, false},
      {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, 200, {}, false, false},
      {"palette-key", PNG_COLOR_TYPE_PALETTE, 8, false, 6, {255, 255, 0}, false, false},
      {"palette-key-shared", PNG_COLOR_TYPE_PALETTE, 8, false, 6, {0}, false, true},
      {"palette-all-opaque", PNG_COLOR_TYPE_PALETTE, 8, false, 6, {255, 255}, false, false},
      {"palette-two-keys", PNG_COLOR_TYPE_PALETTE, 8, false, 6, {0, 255, 0}, false, false},
      {"palette-translucent", PNG_COLOR_TYPE_PALETTE, 4, false, 9, {0, 128, 255, 7}, false, false},
      {"rgba8-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 0, {}, false, false},
      {"palette4-interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, 16, {}, false, false},
  };
  // 13 x 9 is odd and not a whole number of bytes a row at 1, 2 and 4 bits a
  // pixel; at 1 x 1 and 2 x 3 some of the interlaced passes are empty.
  const struct { int w, h; } sizes[] = {{13, 9}, {1, 1}, {2, 3}};
  for (const auto& size : sizes) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size.w) + " x " + std::to_string(size.h));
      const std::string path = WriteKind(scratch_, k, size.w, size.h);
      int w = 0;
      int h = 0;
      const std::vector<std::uint32_t> want = SdlImagePixels(path, &w, &h);
      // ASSERT because the loop below indexes both vectors up to this size.
      ASSERT_EQ(want.size(), static_cast<std::size_t>(size.w * size.h));
      const Decoded got = DecodeWithReader(path);
      ASSERT_TRUE(got.ok);
      EXPECT_EQ(got.w, size.w);
      EXPECT_EQ(got.h, size.h);
      EXPECT_TRUE(got.padKept) << "a row was written past its end";
      bool opaque = true;
      // The expected opacity is whether every pixel SDL_image gave has alpha 0xFF.
      for (std::uint32_t c : want) opaque = opaque && (c >> 24) == 0xFF;
      EXPECT_EQ(got.opaque, opaque);
      // ASSERT stops at the first wrong pixel rather than listing every later one.
      for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got.pixels[i], want[i]) << "pixel " << i % size.w << "," << i / size.w << std::hex << ": got 0x"
                                          << got.pixels[i] << ", want 0x" << want[i];
      }
    }
  }
}

// A grey or 16-bit RGB picture with a transparent colour: SDL_image scrambles
// the first's colours and never matches the second's key, so these follow the
// file: the key's pixels are transparent, every other pixel opaque, and
// 16-bit samples keep their high byte.
TEST_F(PngDecode, KeyColoursOfGreyAndDeepPicturesAreTransparent) {
  // Both kinds carry a key equal to the first pixel.
  const Kind kinds[] = {
      {"gray8-key", PNG_COLOR_TYPE_GRAY, 8, false, 0, {}, true, false},
      {"rgb16-key", PNG_COLOR_TYPE_RGB, 16, false, 0, {}, true, false},
  };
  constexpr int kW = 16;
  constexpr int kH = 16;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const auto rows = Rows(k, kW, kH);
    const Decoded got = DecodeWithReader(WriteKind(scratch_, k, kW, kH));
    ASSERT_TRUE(got.ok);
    EXPECT_FALSE(got.opaque);
    // gray8 has one byte a pixel; rgb16 has three 2-byte samples.
    const int step = k.depth == 16 ? 6 : 1;  // bytes a pixel
    const std::vector<png_byte> key(rows[0].begin(), rows[0].begin() + step);
    int keyed = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const png_byte* p = &rows[y][static_cast<std::size_t>(x * step)];
        // Transparent only when every byte of the pixel equals the key's bytes.
        const bool transparent = std::equal(key.begin(), key.end(), p);
        keyed += transparent ? 1 : 0;
        // The expected colour takes each 16-bit sample's high byte at p[0], p[2] and p[4]; grey
        // repeats its byte in all three channels.
        const std::uint32_t r = p[0];
        const std::uint32_t g = step == 6 ? p[2] : p[0];
        const std::uint32_t b = step == 6 ? p[4] : p[0];
        const std::uint32_t want = (transparent ? 0u : 0xFF000000u) | r << 16 | g << 8 | b;
        ASSERT_EQ(got.pixels[static_cast<std::size_t>(y * kW + x)], want) << "pixel " << x << "," << y;
      }
    }
    // At least the first pixel matches its own key.
    EXPECT_GE(keyed, 1);
  }
}

// Chunk surgery on a PNG's bytes.
std::uint32_t Crc(const std::string& bytes, std::size_t at, std::size_t count) {
  // Bitwise CRC-32 over the reflected polynomial PNG chunks use; 0u - (crc & 1u) is all ones when
  // the low bit is set, so the polynomial is applied only then.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = at; i < at + count; ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
// Each char is cast to uint8 first so a byte above 0x7F is not sign-extended into the high bits.
std::uint32_t Big32At(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 8 | static_cast<std::uint8_t>(b[at + 3]);
}
void PutBig32(std::string* b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
// Where the chunk of a type starts (its length field).
std::size_t FindChunk(const std::string& b, const char* type) {
  // Chunks start after the 8-byte signature; each is length, type, data and a 4-byte checksum, so
  // the next one starts 12 + length bytes on; gives npos when no chunk has the type.
  for (std::size_t at = 8; at + 8 <= b.size(); at += 12 + Big32At(b, at)) {
    if (b.compare(at + 4, 4, type) == 0) return at;
  }
  return std::string::npos;
}
// Recomputes the checksum of the chunk at `at` after its data was changed.
void FixCrc(std::string* b, std::size_t at) {
  // The checksum covers type and data and sits right after the data.
  const std::size_t length = Big32At(*b, at);
  PutBig32(b, at + 8 + length, Crc(*b, at + 4, 4 + length));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PngDecode, BrokenFilesFailCleanly) {
  const Kind rgba{"good", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, {}, false, false};
  const std::string good = ReadFile(WriteKind(scratch_, rgba, 16, 16));
  const std::size_t ihdr = FindChunk(good, "IHDR");
  const std::size_t idat = FindChunk(good, "IDAT");
  const std::size_t iend = FindChunk(good, "IEND");
  ASSERT_NE(idat, std::string::npos);
  ASSERT_NE(iend, std::string::npos);
  // The data begins after the 4-byte length and the 4-byte type.
  const std::size_t idatData = idat + 8;
  // Each edit works on its own copy of the good file.
  auto edit = [&](auto change) {
    std::string b = good;
    change(&b);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    kit::PngOpen open;
    bool decodes;
  } cases[] = {
      {"whole file", good, kit::PngOpen::kReady, true},
      {"no end chunk", good.substr(0, iend), kit::PngOpen::kReady, true},
      {"not a PNG", "GIF89a and more bytes", kit::PngOpen::kNotPng, false},
      {"empty", "", kit::PngOpen::kNotPng, false},
      {"signature only", good.substr(0, 8), kit::PngOpen::kBad, false},
      {"header cut short", good.substr(0, 20), kit::PngOpen::kBad, false},
      {"cut inside the pixels", good.substr(0, idatData + Big32At(good, idat) / 2), kit::PngOpen::kReady, false},
      {"pixel chunk checksum wrong", edit([&](std::string* b) { (*b)[idatData + 5] ^= 0x10; }), kit::PngOpen::kReady,
       false},
      {"compressed stream header wrong", edit([&](std::string* b) {
         (*b)[idatData] = 0x09;
         // Only the compressed stream's first byte is wrong; re-signing the chunk means the
         // checksum no longer catches the change.
         FixCrc(b, idat);
       }),
       kit::PngOpen::kReady, false},
      {"fewer rows than declared", edit([&](std::string* b) {
         // ihdr + 12 is the height field; 32 rows are declared while the data holds 16, so Open
         // succeeds and Decode runs out of data.
         PutBig32(b, ihdr + 12, 32);
         FixCrc(b, ihdr);
       }),
       kit::PngOpen::kReady, false},
      {"wider than the bound", edit([&](std::string* b) {
         // ihdr + 8 is the width; 9000 is past the 8192 bound, so Open refuses before decoding.
         PutBig32(b, ihdr + 8, 9000);
         FixCrc(b, ihdr);
       }),
       kit::PngOpen::kBad, false},
      {"zero width", edit([&](std::string* b) {
         PutBig32(b, ihdr + 8, 0);
         FixCrc(b, ihdr);
       }),
       kit::PngOpen::kBad, false},
      {"bit depth 3", edit([&](std::string* b) {
         (*b)[ihdr + 16] = 3;
         FixCrc(b, ihdr);
       }),
       kit::PngOpen::kBad, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch_.File("broken.png", c.bytes);
    kit::PngReader reader;
    // ASSERT because the rest of the case depends on the open result.
    ASSERT_EQ(reader.Open(path.c_str()), c.open);
    if (c.open != kit::PngOpen::kReady) continue;
    // A buffer of exactly width by height, with a pitch of width * 4 bytes.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(reader.Width()) * reader.Height());
    bool opaque = false;
    EXPECT_EQ(reader.Decode(pixels.data(), reader.Width() * 4, &opaque), c.decodes);
  }
  kit::PngReader reader;
  // A file that cannot be opened gives kNotPng, the same as bytes that are not a PNG.
  EXPECT_EQ(reader.Open((scratch_.path / "missing.png").string().c_str()), kit::PngOpen::kNotPng);
}

}  // namespace
