// A seeded random player: a key script made up frame by frame. In play it
// holds random mixes of directions and action keys for random spans, now and
// then pressing Escape; in the pause and animal menus and every other scene
// it taps random menu keys (released between taps, since menus act once per
// press), so pause, resume, retry, give up and the menus all come up.
#pragma once

#include <cstdint>
#include <random>

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

  // The 256 DirectInput key bytes to hold on the next frame of `scene`.
  void NextKeys(int scene, unsigned char keys[256]);

 private:
  int Roll(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  void ChoosePlayKeys();
  void ChooseMenuKey(int scene);

  std::mt19937 rng_;
  unsigned char held_[256] = {};
  int spanLeft_ = 0;
  bool tapped_ = false;  // a menu key was down on the last frame
};
