// A search for keys that clear the stage being played: a beam of saved game
// states, each tried with a handful of short key patterns (walk, jump, swing,
// the animals' buttons), keeping the states nearest the goal (or the most
// damage to the boss) that lost the least life.
#pragma once

#include <vector>

#include "session.h"

struct SearchLimits {
  int beamWidth = 12;
  int maxFrames = 9000;  // of play, past which the search gives up
  bool verbose = false;
};

// From the game as it stands (the READY banner of the stage), fills `keys`
// with one Pad per frame up to and including the frame the stage was left for
// the results. False when no clear was found within the limits; the game is
// then left where the search ended.
bool SearchClear(const SearchLimits& limits, std::vector<Pad>* keys);

// The stage has been left with a clear (the results or, in world 8, the
// after-stage story).
bool StageCleared();
