// The scenes, one row each in shell/scene_table.cpp: a body per scene number
// and the action run on entering it. A body draws the scene, reads the menu
// keys and moves on; it returns 0 to go on and non-zero to end the frame loop
// (the title's quit item). Adding a scene: its number in SceneNumber
// (shell/scene_machine.h), its body in a scene file, and its row.
#pragma once

struct GameRecord;

using SceneBody = int (*)(GameRecord* game);
using SceneEnter = void (*)(GameRecord* game);

struct SceneRow {
  int id;  // scene number (SceneNumber)
  SceneBody body;
  SceneEnter onEnter;  // run by ChangeScene before the timers are reset; nullptr: nothing
};

// The row of scene id, or nullptr for a number without one.
const SceneRow* SceneRowOf(int id);

// The body of scene id, or nullptr for a number without one (nothing is drawn).
SceneBody SceneBodyOf(int id);
