// The game's own sine, cosine and arc tangent: against the C library on a
// table of angles and a sweep, and bit for bit against correctly rounded
// values, which every target must reproduce.
#include "platform/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;

// Distance in units in the last place between two finite values.
std::int64_t Ulps(double a, double b) {
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<std::int64_t>::max();
  std::int64_t ia, ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}

std::int32_t Ulps(float a, float b) {
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<std::int32_t>::max();
  std::int32_t ia, ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}

// Correctly rounded results, worked out to 300 bits elsewhere.
TEST(TrigTest, CorrectlyRoundedOnEveryTarget) {
  struct Case {
    double x, sin, cos;
  };
  const Case cases[] = {
      {0x1p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
      {0x1p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
      {-0x1p+1, -0x1.d18f6ead1b446p-1, -0x1.aa22657537205p-2},
      {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},  // pi
      {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},    // pi / 4
      {0x1.4p+3, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
      {0x1.9p+6, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
      {0x1.81cd6c8b43958p+13, -0x1.687d5890974a5p-1, 0x1.6b94c3bbe24b8p-1},
      {0x1.e848p+19, -0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1},
      {0x1.5798ee2308c3ap-27, 0x1.5798ee2308c3ap-27, 0x1.0p+0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sin(c.x), c.sin) << std::hexfloat << c.x;
    EXPECT_EQ(Cos(c.x), c.cos) << std::hexfloat << c.x;
  }
  struct AtanCase {
    double y, x, angle;
  };
  const AtanCase atans[] = {
      {0x1p+0, 0x1.8p+1, 0x1.4978fa3269ee1p-2},
      {-0x1p+0, 0x1.8p+1, -0x1.4978fa3269ee1p-2},
      {0x1.8p+1, 0x1p+0, 0x1.3fc176b7a8560p+0},
      {0x1p+0, -0x1.8p+1, 0x1.68f095fdf593cp+1},
      {-0x1p+0, -0x1.8p+1, -0x1.68f095fdf593cp+1},
      {0x1.56e1fc2f8f359p-997, 0x1p+0, 0x1.56e1fc2f8f359p-997},
      {0x1.999999999999ap-4, 0x1.999999999999ap-4, 0x1.921fb54442d18p-1},
      {0x1.4p+2, -0x1.4f8b588e368f1p-17, 0x1.921fd6d23212fp+0},
      {0x1.4p+1, 0x1.400000d6bf94dp+1, 0x1.921fb498765abp-1},
  };
  for (const AtanCase& c : atans) EXPECT_EQ(Atan2(c.y, c.x), c.angle) << std::hexfloat << c.y << ", " << c.x;
}

// The angles the game works with (whole degrees, as its data gives them,
// and a few turns beyond) agree with the C library to the last place or one
// unit off, in double and in float.
TEST(TrigTest, AgreesWithTheCLibraryOnAngles) {
  for (int degrees = -1080; degrees <= 1080; ++degrees) {
    const double x = degrees * kPi / 180.0;
    EXPECT_LE(Ulps(Sin(x), std::sin(x)), 1) << degrees;
    EXPECT_LE(Ulps(Cos(x), std::cos(x)), 1) << degrees;
    const float xf = static_cast<float>(x);
    EXPECT_LE(Ulps(Sin(xf), std::sin(xf)), 1) << degrees;
    EXPECT_LE(Ulps(Cos(xf), std::cos(xf)), 1) << degrees;
    // A point on the unit circle at that angle and at a tenth of it.
    const double y = std::sin(x), c = std::cos(x);
    EXPECT_LE(Ulps(Atan2(y, c), std::atan2(y, c)), 1) << degrees;
    EXPECT_LE(Ulps(Atan2(0.1 * y, 0.1 * c), std::atan2(0.1 * y, 0.1 * c)), 1) << degrees;
    const float yf = static_cast<float>(y), cf = static_cast<float>(c);
    EXPECT_LE(Ulps(Atan2(yf, cf), std::atan2(yf, cf)), 1) << degrees;
  }
}

TEST(TrigTest, AgreesWithTheCLibraryOnASweep) {
  // Values spread over the range where the reduction is exact, near zero and
  // near the quarter turns where it cancels most.
  for (double x = -2.0e6; x <= 2.0e6; x += 3.3e6 / 40000 + 0.123) {
    ASSERT_LE(Ulps(Sin(x), std::sin(x)), 1) << std::hexfloat << x;
    ASSERT_LE(Ulps(Cos(x), std::cos(x)), 1) << std::hexfloat << x;
  }
  for (int k = -2000; k <= 2000; ++k) {
    for (const double near : {k * (kPi / 2), std::nextafter(k * (kPi / 2), 0.0), k * 1e-7}) {
      ASSERT_LE(Ulps(Sin(near), std::sin(near)), 1) << std::hexfloat << near;
      ASSERT_LE(Ulps(Cos(near), std::cos(near)), 1) << std::hexfloat << near;
    }
  }
}

TEST(TrigTest, SpecialValuesAsTheCLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(-inf)));
  EXPECT_TRUE(std::isnan(Sin(nan)));
  EXPECT_TRUE(std::signbit(Sin(-0.0)));
  EXPECT_EQ(Cos(-0.0), 1.0);
  const double values[] = {0.0, -0.0, 1.0, -1.0, inf, -inf};
  for (double y : values) {
    for (double x : values) {
      const double want = std::atan2(y, x);
      const double got = Atan2(y, x);
      EXPECT_LE(Ulps(got, want), 1) << y << ", " << x;
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << y << ", " << x;
    }
  }
  EXPECT_TRUE(std::isnan(Atan2(nan, 1.0)));
  EXPECT_TRUE(std::isnan(Atan2(1.0, nan)));
  // Quotients that would overflow or fall below the normal range.
  EXPECT_LE(Ulps(Atan2(1e308, 3e307), std::atan2(1e308, 3e307)), 1);
  EXPECT_LE(Ulps(Atan2(3e-310, 1e-309), std::atan2(3e-310, 1e-309)), 1);
}

}  // namespace
