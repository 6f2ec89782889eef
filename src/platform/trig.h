// Sine, cosine and arc tangent of the game's own, built from the four basic
// operations alone, so that every target (each with its own C library, whose
// last bits differ) computes the same values and a run plays the same on all
// of them. Accurate to within about half a unit in the last place; the float
// forms round the double result. The game library is built with
// floating-point contraction off, which this relies on.
#pragma once

double Sin(double x);
double Cos(double x);
// The angle of the point (x, y), -pi..pi, with the C library's treatment of
// zeros, infinities and NaN.
double Atan2(double y, double x);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
