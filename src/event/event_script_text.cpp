// Shift-JIS to UTF-8 through the code page 932 tables made at build time.
#include "event/event_script_text.h"

#include <cstdint>

#include "event/cp932_table.h"

namespace {

// The code point of the character at `in`, 0 when its bytes are no
// character; *len is the number of bytes it takes.
std::uint32_t DecodeAt(const unsigned char* in, int* len) {
  *len = 1;
  if (const std::uint16_t single = kCp932Single[in[0]]; single != 0) return single;
  if (in[0] < kCp932FirstLead || in[0] > kCp932LastLead) return 0;
  if (in[1] < kCp932FirstTrail || in[1] > kCp932LastTrail) return 0;
  const std::uint16_t pair = kCp932Double[in[0] - kCp932FirstLead][in[1] - kCp932FirstTrail];
  if (pair != 0) *len = 2;
  return pair;
}

int EncodeUtf8(std::uint32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

}  // namespace

int ConvertShiftJisToUtf8(const char* in, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (in == nullptr) return 0;
  const unsigned char* src = reinterpret_cast<const unsigned char*>(in);
  int written = 0;
  while (*src != 0) {
    int len = 0;
    std::uint32_t code = DecodeAt(src, &len);
    if (code == 0) code = '?';  // a byte that starts no character
    char bytes[3];
    const int n = EncodeUtf8(code, bytes);
    if (written + n > outSize - 1) break;  // cut at the last whole character that fits
    for (int i = 0; i < n; ++i) out[written++] = bytes[i];
    src += len;
  }
  out[written] = '\0';
  return written;
}
