// Picture sizes from file headers, checked before a picture is decoded.
#include "platform/picture_size.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace kit {

namespace {

// Big32 widens the first byte to long long before shifting, so a top byte of 0x80 or more still
// gives a positive size.
long long Big16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
long long Big32(const unsigned char* p) {
  return (static_cast<long long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
long long Little16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The value goes through int32_t so that a BMP's negative height comes out negative.
long long Little32(const unsigned char* p) {
  return static_cast<long long>(
      static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24)));
}

// JPEG: the frame header (a SOF marker) holds the size; the segments before it
// are skipped by their lengths.
bool JpegSize(ReadingFile* file, long long* width, long long* height) {
  // Starts at offset 2, just after the FF D8 start-of-image marker.
  long at = 2;
  unsigned char seg[9];
  for (;;) {
    if (SeekInFile(file, at, SEEK_SET) < 0 || ReadFromFile(file, seg, 2) != 2 || seg[0] != 0xFF) return false;
    const unsigned char marker = seg[1];
    if (marker == 0xFF) {  // fill byte
      at += 1;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image end or scan data before any frame
    // Reads up to 7 more bytes: the 2-byte length, then for a frame header the precision, the
    // height and the width.
    const long got = ReadFromFile(file, seg + 2, 7);
    if (got < 2) return false;
    const long length = static_cast<long>(Big16(seg + 2));
    // SOF markers are C0 to CF, leaving out C4, C8 and CC, which are not frame headers in the JPEG
    // standard.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || got < 7) return false;
      *height = Big16(seg + 5);
      *width = Big16(seg + 7);
      return true;
    }
    if (length < 2) return false;
    // The length counts its own 2 bytes but not the marker. For example, an APP0 segment of length
    // 16 at offset 2 puts the next marker at 20.
    at += 2 + length;
  }
}

}  // namespace

bool ReadPictureSize(const std::string& path, long long* width, long long* height) {
  ReadingFile file;
  if (OpenForReading(path.c_str(), kMaxPictureFileBytes, Oversize::kRefuse, &file) != FileStatus::kOk) return false;
  // Zero-filled, so bytes past a short read compare as zero rather than as garbage.
  unsigned char h[32] = {};
  const long got = ReadFromFile(&file, h, sizeof h);
  bool known = false;
  // PNG: the 8-byte signature, a 4-byte chunk length, "IHDR" at 12, then the width at 16 and the
  // height at 20, all big-endian.
  if (got >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
    *width = Big32(h + 16);
    *height = Big32(h + 20);
    known = true;
  } else if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    // Offset 14 holds the BMP info header size, which is 12 for the core header and larger for the
    // later headers.
    if (Little32(h + 14) == 12) {  // the old core header: 16-bit sizes
      *width = Little16(h + 18);
      *height = Little16(h + 20);
    } else {
      *width = Little32(h + 18);
      *height = std::llabs(Little32(h + 22));  // negative: rows stored top down
    }
    known = true;
  } else if (got >= 12 && std::memcmp(h, "qoif", 4) == 0) {
    *width = Big32(h + 4);
    *height = Big32(h + 8);
    known = true;
  } else if (got >= 3 && h[0] == 0xFF && h[1] == 0xD8) {
    // JPEG alone reads past the first 32 bytes, through the still-open file.
    known = JpegSize(&file, width, height);
  }
  // The file is closed on every path, whether the format was recognised or not.
  CloseReadingFile(&file);
  return known;
}

bool PictureSizeAllowed(const std::string& path) {
  long long width = 0;
  long long height = 0;
  if (!ReadPictureSize(path, &width, &height)) return false;
  // An unknown format or an unreadable header is refused. A negative width from a BMP is refused,
  // while a zero side is allowed.
  return width >= 0 && height >= 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

}  // namespace kit
