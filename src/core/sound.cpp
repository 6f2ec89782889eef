#include "core/sound.h"

int VolumeOfSetting(int setting) {
  long long v = static_cast<long long>(setting) * 255 / 10;
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}
