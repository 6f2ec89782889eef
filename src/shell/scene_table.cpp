// The scene table: the body of each scene, indexed by scene number. Scenes
// not listed draw nothing.
#include "shell/scenes.h"

#include "shell/game_record.h"
#include "shell/play_scenes.h"

namespace {

constexpr int kSceneTableSize = 131;  // scene numbers 0..130

struct SceneEntry {
  int id;
  SceneBody body;
};

// One row per scene that has a body.
constexpr SceneEntry kSceneEntries[] = {
    {9, SceneReady},
    {10, ScenePlay},
    {20, ScenePause},
    {21, SceneStageAnimalSlot},
    {22, SceneStageAnimalPick},
};

struct SceneTable {
  SceneBody bodies[kSceneTableSize];
  constexpr SceneTable() : bodies() {
    for (const SceneEntry& e : kSceneEntries) bodies[e.id] = e.body;
  }
};

constexpr SceneTable kSceneTable;

}  // namespace

SceneBody SceneBodyOf(int id) {
  if (id < 0 || id >= kSceneTableSize) return nullptr;
  return kSceneTable.bodies[id];
}
