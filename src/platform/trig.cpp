// Arguments are reduced in double-double arithmetic (a value as the unrounded
// sum hi + lo), and the short series that follow are summed in double with
// the small parts carried along, in the manner of the classic kernels.
#include "platform/trig.h"

#include <cmath>

namespace {

struct Dd {
  double hi;
  double lo;
};

Dd TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// |a| >= |b|.
Dd FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly, by splitting each factor into halves of 26 bits.
Dd TwoProduct(double a, double b) {
  const double p = a * b;
  const double ta = 134217729.0 * a, tb = 134217729.0 * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Dd Add(Dd a, Dd b) {
  Dd s = TwoSum(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return FastTwoSum(s.hi, s.lo);
}

Dd Negate(Dd a) { return {-a.hi, -a.lo}; }

Dd Divide(Dd a, Dd b) {
  const double q1 = a.hi / b.hi;
  const Dd p = TwoProduct(q1, b.hi);
  const double r = (((a.hi - p.hi) - p.lo) + a.lo) - q1 * b.lo;
  return FastTwoSum(q1, r / b.hi);
}

// pi / 2 in four parts; the first three have 33 significant bits, so their
// products with a quadrant count below 2^20 are exact.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPi4 = 0x1.b839a252049c1p-104;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr Dd kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Dd kPiDd = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// x - k pi / 2 with |result| <= about pi / 4; returns k mod 4. Beyond 2^20
// quarter turns (1.6 million radians) the products are no longer exact and
// the result loses accuracy, but stays the same on every target.
int Reduce(double x, Dd* r) {
  if (std::fabs(x) <= kQuarterPi) {
    *r = {x, 0.0};
    return 0;
  }
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const Dd a = TwoSum(x - k * kHalfPi1, -k * kHalfPi2);  // the first difference is exact
  Dd b = TwoSum(a.hi, -k * kHalfPi3);
  b.lo += a.lo - k * kHalfPi4;
  *r = FastTwoSum(b.hi, b.lo);
  double q = std::fmod(k, 4.0);
  if (q < 0) q += 4.0;
  return static_cast<int>(q);
}

// c[0] + z (c[1] + z (c[2] + ...)).
template <int N>
double Horner(const double (&c)[N], double z) {
  double sum = c[N - 1];
  for (int i = N - 2; i >= 0; --i) sum = c[i] + z * sum;
  return sum;
}

// (-1)^n / (2n + 1)!, n = 1..10.
constexpr double kSinCoefficients[] = {-0x1.5555555555555p-3,  0x1.1111111111111p-7,   -0x1.a01a01a01a01ap-13,
                                       0x1.71de3a556c734p-19,  -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                                       -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,  -0x1.2f49b46814157p-57,
                                       0x1.71b8ef6dcf572p-66};
// (-1)^n / (2n)!, n = 2..11.
constexpr double kCosCoefficients[] = {0x1.5555555555555p-5,   -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16,
                                       -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,  -0x1.93974a8c07c9dp-37,
                                       0x1.ae7f3e733b81fp-45,  -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62,
                                       -0x1.0ce396db7f853p-70};
// (-1)^n / (2n + 1), n = 1..8.
constexpr double kAtanCoefficients[] = {-0x1.5555555555555p-2, 0x1.999999999999ap-3,  -0x1.2492492492492p-3,
                                        0x1.c71c71c71c71cp-4,  -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
                                        -0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5};

// sin(r.hi + r.lo) for |r| <= pi / 4 + a little: r - r^3/3! + ... up to r^21.
double SinKernel(Dd r) {
  const double z = r.hi * r.hi;
  const double v = z * r.hi;
  const double p = Horner(kSinCoefficients, z);
  // The small part enters through the derivative, 1 - r^2 / 2.
  return r.hi + ((r.lo - 0.5 * z * r.lo) + v * p);
}

// cos(r.hi + r.lo) for |r| <= pi / 4 + a little: 1 - r^2/2! + ... up to r^22.
double CosKernel(Dd r) {
  const double z = r.hi * r.hi;
  const double q = Horner(kCosCoefficients, z);
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  // (1 - w) - hz is the rounding error of w, exact since hz <= 0.31.
  return w + (((1.0 - w) - hz) + (z * z * q - r.hi * r.lo));
}

// atan(j / 8), j = 0..8, as hi + lo.
constexpr Dd kAtanEighths[9] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(t) for 0 <= t <= 1: atan(c) + atan((t - c) / (1 + t c)) with c the
// nearest eighth, so the series runs on |u| <= 1/16.
Dd AtanKernel(Dd t) {
  // t is never negative here, so adding a half and truncating rounds to the
  // nearest eighth.
  const int j = static_cast<int>(t.hi * 8.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  const double c = j / 8.0;
  const Dd num = FastTwoSum(t.hi - c, t.lo);  // t.hi - c is exact
  const Dd tc = TwoProduct(t.hi, c);
  const Dd den = Add({1.0, 0.0}, {tc.hi, tc.lo + t.lo * c});
  const Dd u = Divide(num, den);
  const double z = u.hi * u.hi;
  const double p = Horner(kAtanCoefficients, z);
  const Dd atanU = FastTwoSum(u.hi, u.lo + z * u.hi * p);
  return Add(kAtanEighths[j], atanU);
}

}  // namespace

double Sin(double x) {
  if (x == 0.0) return x;  // keeps the sign of zero
  if (!std::isfinite(x)) return x - x;
  Dd r;
  switch (Reduce(x, &r)) {
    case 0: return SinKernel(r);
    case 1: return CosKernel(r);
    case 2: return -SinKernel(r);
    default: return -CosKernel(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  Dd r;
  switch (Reduce(x, &r)) {
    case 0: return CosKernel(r);
    case 1: return -SinKernel(r);
    case 2: return -CosKernel(r);
    default: return SinKernel(r);
  }
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool negativeY = std::signbit(y);
  const bool negativeX = std::signbit(x);
  const double ay = std::fabs(y), ax = std::fabs(x);
  Dd a;  // the angle for |x|, |y|: 0..pi/2
  if (ay == 0.0 || std::isinf(ax)) {
    a = std::isinf(ay) ? Dd{kQuarterPi, 0x1.1a62633145c07p-55} : Dd{0.0, 0.0};
  } else if (ax == 0.0 || std::isinf(ay)) {
    a = kHalfPi;
  } else {
    const bool steep = ay > ax;
    double n = steep ? ax : ay, d = steep ? ay : ax;
    // Scaled by a power of two where the splitting of TwoProduct would
    // overflow or the remainder fall below the normal range.
    if (d > 0x1p900) {
      n *= 0x1p-600;
      d *= 0x1p-600;
    } else if (d < 0x1p-900) {
      n *= 0x1p600;
      d *= 0x1p600;
    }
    // The quotient and its remainder, so the ratio is known beyond double.
    const double qh = n / d;
    const Dd p = TwoProduct(qh, d);
    const Dd ratio = FastTwoSum(qh, ((n - p.hi) - p.lo) / d);
    a = AtanKernel(ratio);
    if (steep) a = Add(kHalfPi, Negate(a));
  }
  // atan2(y, -inf) for finite y and atan2(+-0, -0) are pi; atan2(+-inf, -inf) 3 pi/4.
  if (negativeX) a = Add(kPiDd, Negate(a));
  const double angle = a.hi + a.lo;
  return negativeY ? -angle : angle;
}
