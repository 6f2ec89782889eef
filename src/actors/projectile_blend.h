// Blend rules shared by projectiles and beams: 0 half transparent, 1 opaque,
// 2 additive and drawn twice; any other value draws once with the mode in force.
#pragma once

#include "platform/kit.h"
#include "stage/projectile_record.h"

// Sets the blend mode for a shot and returns how many times to draw it.
inline int BeginShotBlend(int blend) {
  switch (blend) {
    case kShotHalfAlpha: kit::SetBlendMode(kit::kBlendAlpha, 128); return 1;
    case kShotOpaque: kit::SetBlendMode(kit::kBlendNone, 0); return 1;
    case kShotAdditive: kit::SetBlendMode(kit::kBlendAdd, 255); return 2;
    default: return 1;
  }
}

// Puts blending back off after the modes that changed it.
inline void EndShotBlend(int blend) {
  if (blend == kShotHalfAlpha || blend == kShotAdditive) kit::SetBlendMode(kit::kBlendNone, 0);
}
