// One second of play on a stage that has just started: right and attack held,
// a jump every ten frames and the five action buttons in turn. Shared by the
// stage-file fuzz target and the regression test of the inputs it found.
#pragma once

#include <cstring>

#include "core/input.h"
#include "platform/host.h"
#include "play/stage_frame.h"
#include "stage/stage_context.h"

inline void PlayStageSecond(StageContext* stage) {
  unsigned char held[256] = {};
  held[kCodeRight] = 1;
  held[kCodeX] = 1;
  kit::SetScriptedKeys(held);
  MenuKeys keys;
  for (int frame = 0; frame < 60; ++frame) {
    std::memset(&keys, 0, sizeof keys);
    if (frame % 10 == 0) keys.pressed[kKeyUp] = 1;
    if (frame % 7 == 3) keys.pressed[kKeyAction0 + (frame / 7) % 5] = 1;
    RunStageFrame(stage, &keys, static_cast<unsigned int>(frame));
  }
  const unsigned char none[256] = {};
  kit::SetScriptedKeys(none);
}
