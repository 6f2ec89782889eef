// The game's one random generator. Every random choice of the game draws from
// it, so a seed and a key script replay a run exactly.
#pragma once

#include <cstdint>

constexpr int kGameRandMax = 32767;

void SeedGameRandom(std::uint32_t seed);
// 0..kGameRandMax, like the C library's rand() with a 15-bit range.
int GameRand();
// The generator's whole state, so that a replay can resume it exactly.
std::uint32_t GameRandomState();
void SetGameRandomState(std::uint32_t value);
