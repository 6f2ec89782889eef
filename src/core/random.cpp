#include "core/random.h"

namespace {
// xorshift32: small, fast and identical on every platform.
std::uint32_t state = 1;
}  // namespace

void SeedGameRandom(std::uint32_t seed) { state = seed != 0 ? seed : 0x9E3779B9u; }

int GameRand() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<int>((state >> 8) & kGameRandMax);
}

std::uint32_t GameRandomState() { return state; }

// Zero would stick the generator at zero for ever; take it as the zero seed does.
void SetGameRandomState(std::uint32_t value) { state = value != 0 ? value : 0x9E3779B9u; }
