// Checks the spawners of shots and particles make on the numbers they are given.
#pragma once

#include <cmath>
#include <initializer_list>

// True when every value is a finite number; spawners refuse anything else, so
// no record ever holds a position or speed that is not a number.
inline bool AllFinite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}
