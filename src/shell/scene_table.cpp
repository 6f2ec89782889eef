// The scene table: the body of each scene, indexed by scene number. Scenes
// not listed draw nothing.
#include "shell/scenes.h"

#include "shell/ending_scenes.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/records_view.h"
#include "shell/results.h"
#include "shell/settings_scenes.h"
#include "shell/story_scenes.h"
#include "shell/title_scenes.h"
#include "shell/world_map.h"
#include "shell/world_map_menus.h"

namespace {

constexpr int kSceneTableSize = 131;  // scene numbers 0..130

struct SceneEntry {
  int id;
  SceneBody body;
};

// One row per scene that has a body.
constexpr SceneEntry kSceneEntries[] = {
    {1, SceneTitle},
    {2, SceneDifficulty},
    {4, SceneRecords},
    {5, SceneWorldMap},
    {6, SceneWorldMapMenu},
    {7, SceneAnimalSlot},
    {8, SceneAnimalPick},
    {9, SceneReady},
    {10, ScenePlay},
    {11, SceneSettingsFromMap},
    {20, ScenePause},
    {21, SceneStageAnimalSlot},
    {22, SceneStageAnimalPick},
    {30, SceneEventBefore},
    {31, SceneEventAfter},
    {40, SceneResults},
    {50, SceneSettingsFromTitle},
    {100, ScenePrologue},
    {110, SceneEpilogue1},
    {111, SceneEpilogue2},
    {112, SceneFinalResults},
    {120, SceneStaffRoll1},
    {121, SceneStaffRoll2},
    {130, SceneSecretEvent},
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
