// Creatures drawn from a handful of body plans, shared by animals, enemies and bosses.
#pragma once
#include "canvas.h"

namespace makedata {

enum class Body {
  kBlob,
  kBird,
  kFrog,
  kHedgehog,
  kGecko,
  kOwl,
  kBoar,
  kBat,
  kFish,
  kCrab,
  kGhost,
  kEye,
  kBee,
  kMole,
  kSkull,
  kSpiky,
  kFox,
  kWolf,
  kGorilla,
  kPlant,
  kKnight,
  kCloud,
  kSeal,
  kPenguin,
};

// Draws a creature facing left (as enemies are stored), centred at (cx, cy),
// fitting a box of half size (rx, ry). phase animates wings and legs (0..3).
void DrawCreature(Canvas& c, Body body, float cx, float cy, float rx, float ry, Color col, int phase = 0,
                  bool angry = true);

}  // namespace makedata
