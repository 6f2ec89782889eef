// The game's code page 932 tables against the build machine's iconv, over
// every one- and two-byte text: the same characters, and "?" for each byte
// iconv refuses, as the game did when it decoded through iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "event/event_script_text.h"

namespace {

// Decoding through iconv, a refused byte becoming "?" and the text cut at the
// last whole character that fits.
std::string ThroughIconv(iconv_t cd, const std::string& in, std::size_t outSize) {
  std::string out(outSize, '\0');
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* dst = out.data();
  std::size_t outLeft = outSize - 1;
  while (inLeft > 0 && outLeft > 0) {
    if (iconv(cd, &src, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG || inLeft == 0 || outLeft == 0) break;
    *dst++ = '?';
    --outLeft;
    ++src;
    --inLeft;
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

std::string ThroughTables(const std::string& in, int outSize) {
  std::string out(static_cast<std::size_t>(outSize), 'x');
  const int n = ConvertShiftJisToUtf8(in.c_str(), out.data(), outSize);
  EXPECT_EQ(out[static_cast<std::size_t>(n)], '\0');
  out.resize(static_cast<std::size_t>(n));
  return out;
}

class Cp932AgainstIconv : public testing::Test {
 protected:
  void SetUp() override {
    cd_ = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd_, reinterpret_cast<iconv_t>(-1)) << "this C library has no CP932 converter";
  }
  void TearDown() override {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

TEST_F(Cp932AgainstIconv, EveryByteAndEveryPair) {
  int mismatches = 0;
  for (int a = 1; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    EXPECT_EQ(ThroughTables(one, 16), ThroughIconv(cd_, one, 16)) << "byte " << a;
    for (int b = 1; b < 256 && mismatches < 20; ++b) {
      // The third byte shows where decoding goes on after the pair.
      const std::string text = {static_cast<char>(a), static_cast<char>(b), 'z'};
      const std::string want = ThroughIconv(cd_, text, 16);
      const std::string got = ThroughTables(text, 16);
      if (got != want) {
        ++mismatches;
        ADD_FAILURE() << std::hex << "bytes " << a << " " << b << ": iconv gives \"" << want << "\", tables \"" << got
                      << "\"";
      }
    }
  }
}

TEST_F(Cp932AgainstIconv, CutsWhereIconvCuts) {
  // One-, two- and three-byte UTF-8 characters, refused bytes and a lead byte
  // at the end, cut by every buffer size.
  const std::string text = "a\xb1\x82\xa0\xff\x81\x5f\x80\xe0\x40\x82";
  for (int size = 1; size <= 24; ++size) {
    EXPECT_EQ(ThroughTables(text, size), ThroughIconv(cd_, text, static_cast<std::size_t>(size))) << size;
  }
}

}  // namespace
