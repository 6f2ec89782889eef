#include "robust/random_player.h"

#include <cstring>

#include "core/input.h"
#include "shell/scene_machine.h"

namespace {

// The keys play reads besides the arrows (Up jumps): Z, X, C, the shift
// keys, Space and the four configured action letters (A, S, D, F).
constexpr int kPlayKeys[] = {kCodeZ, kCodeX, kCodeC, kCodeLeftShift, kCodeRightShift, kCodeSpace, 30, 31, 32, 33};
constexpr int kMenuTaps[] = {kCodeUp,    kCodeDown,  kCodeLeft,   kCodeRight, kCodeUp, kCodeDown, kCodeEnter,
                             kCodeEnter, kCodeSpace, kCodeEscape, 30,         31,      32,        33};
// The pause menu's last item (give up) is three steps down: lean downwards.
constexpr int kPauseTaps[] = {kCodeDown,  kCodeDown,  kCodeDown,  kCodeDown,  kCodeUp,
                              kCodeEnter, kCodeEnter, kCodeSpace, kCodeEscape};

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

}  // namespace

void RandomPlayer::ChoosePlayKeys() {
  std::memset(held_, 0, sizeof held_);
  const int direction = Roll(10);
  if (direction < 6) {
    held_[kCodeRight] = 1;  // mostly onwards, so the stage is crossed
  } else if (direction < 8) {
    held_[kCodeLeft] = 1;
  }
  if (Roll(6) == 0) held_[kCodeUp] = 1;
  if (Roll(6) == 0) held_[kCodeDown] = 1;
  for (int code : kPlayKeys) {
    if (Roll(4) == 0) held_[code] = 1;
  }
  spanLeft_ = 1 + Roll(40);
}

void RandomPlayer::ChooseMenuKey(int scene) {
  std::memset(held_, 0, sizeof held_);
  if (tapped_) {  // release before the next tap
    tapped_ = false;
    return;
  }
  // Story and results pages move on with decide; elsewhere any menu key.
  int code;
  if (scene == kScenePause) {
    code = kPauseTaps[Roll(CountOf(kPauseTaps))];
  } else if (scene != kSceneStageAnimalSlot && scene != kSceneStageAnimalPick && Roll(3) != 0) {
    code = kCodeEnter;
  } else {
    code = kMenuTaps[Roll(CountOf(kMenuTaps))];
  }
  held_[code] = 1;
  tapped_ = true;
}

void RandomPlayer::NextKeys(int scene, unsigned char keys[256]) {
  if (scene == kScenePlay) {
    tapped_ = false;
    if (Roll(150) == 0) {
      std::memset(held_, 0, sizeof held_);
      held_[kCodeEscape] = 1;  // to the pause menu
      spanLeft_ = 1;
    } else if (--spanLeft_ <= 0) {
      ChoosePlayKeys();
    }
  } else if (scene == kSceneReady) {
    if (--spanLeft_ <= 0) ChoosePlayKeys();  // keys held through the banner
  } else {
    ChooseMenuKey(scene);
  }
  std::memcpy(keys, held_, sizeof held_);
}
