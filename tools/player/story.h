// The menus and story scenes between stages, played as a player who reads
// every page: decide on the title, the difficulty question, the prologue,
// the results, the story events and the world map, until the next stage's
// play begins; there the pause menu's give-up stores the save as it stands
// (the story's animals included) and the run ends on the world map.
#pragma once

#include <vector>

#include "session.h"

// Plays on from the game as it stands, appending one Pad per frame to keys.
// difficulty answers the question a new game asks. False when the next
// stage was not reached within the frame limit (the story may have ended in
// a staff roll instead; the save is then the one the results wrote).
bool PlayToNextStageAndGiveUp(int difficulty, std::vector<Pad>* keys);
