// Shift-JIS to UTF-8 through the C library's iconv.
#include "event/event_script_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One converter for the whole run, opened on first use; kNoConverter when the
// C library has no CP932 tables, in which case only ASCII is passed through.
iconv_t Converter() {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

}  // namespace

int ConvertShiftJisToUtf8(const char* in, char* out, int outSize) {
  if (out == nullptr || outSize <= 0) return 0;
  out[0] = '\0';
  if (in == nullptr) return 0;
  const iconv_t cd = Converter();
  std::size_t inLeft = std::strlen(in);
  std::size_t outLeft = static_cast<std::size_t>(outSize) - 1;
  char* src = const_cast<char*>(in);
  char* dst = out;
  if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0 && outLeft > 0) {
    if (cd != kNoConverter) {
      if (iconv(cd, &src, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) break;  // cut at the last whole character that fits
      if (inLeft == 0 || outLeft == 0) break;
    }
    // A byte iconv refused (or any non-ASCII byte without a converter) becomes "?".
    const unsigned char c = static_cast<unsigned char>(*src);
    *dst++ = (cd == kNoConverter && c < 0x80) ? static_cast<char>(c) : '?';
    --outLeft;
    ++src;
    --inLeft;
  }
  *dst = '\0';
  return static_cast<int>(dst - out);
}
