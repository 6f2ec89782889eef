#include "core/bit_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Known IEEE-754 single-precision bit patterns: sign, exponent and fraction
// must all come through, including the values arithmetic would not keep
// apart (-0 and +0) or could not compare (NaN).
TEST(BitCastTest, FloatBitsBothWays) {
  struct Case {
    float value;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {0.0f, 0x00000000u},
      {-0.0f, 0x80000000u},
      {1.0f, 0x3f800000u},
      {-2.5f, 0xc0200000u},
      {std::numeric_limits<float>::denorm_min(), 0x00000001u},
      {std::numeric_limits<float>::max(), 0x7f7fffffu},
      {std::numeric_limits<float>::infinity(), 0x7f800000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitCast<std::uint32_t>(c.value), c.bits) << c.value;
    const float back = BitCast<float>(c.bits);
    EXPECT_EQ(BitCast<std::uint32_t>(back), c.bits) << c.value;
  }
  const float nan = BitCast<float>(0x7fc00001u);
  EXPECT_NE(nan, nan);
  EXPECT_EQ(BitCast<std::uint32_t>(nan), 0x7fc00001u);
}

TEST(BitCastTest, DoubleAndSignedIntegers) {
  EXPECT_EQ(BitCast<std::uint64_t>(1.0), 0x3ff0000000000000ull);
  EXPECT_EQ(BitCast<std::uint64_t>(-0.0), 0x8000000000000000ull);
  EXPECT_EQ(BitCast<std::uint32_t>(std::int32_t{-1}), 0xffffffffu);
  EXPECT_EQ(BitCast<std::int32_t>(0x80000000u), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
