// The bodies of the scenes, one function per scene number. A body draws the
// scene, reads the menu keys and moves on; it returns 0 to go on and non-zero
// to end the frame loop (the title's quit item).
#pragma once

struct GameRecord;

using SceneBody = int (*)(GameRecord* game);

// The body of scene id, or nullptr for a number without one (nothing is drawn).
SceneBody SceneBodyOf(int id);
