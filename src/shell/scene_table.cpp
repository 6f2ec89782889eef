// The scene table: one row per scene, with the scene's body and the action run
// when the scene is entered. Scene numbers without a row draw nothing.
#include "core/sound.h"
#include "save/settings.h"
#include "save/world_table.h"
#include "shell/animal_menus.h"
#include "shell/ending_scenes.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/records_view.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/settings_scenes.h"
#include "shell/story_scenes.h"
#include "shell/title_scenes.h"
#include "shell/world_map.h"
#include "shell/world_map_menus.h"

namespace {

void EnterTitle(GameRecord* game) {
  PlayBgm(kMusicTitle);
  game->cursor = 0;
}

void EnterRecords(GameRecord* /*game*/) {
  PlayBgm(kMusicMenus);
  // The tables are loaded on entry, before SceneRecords runs for the first time.
  LoadStageInfoTables();
}

// The picker's column cursor is reset on each entry.
void EnterAnimalPick(GameRecord* game) { game->column2 = 0; }

void EnterSettingsFromMap(GameRecord* game) {
  game->cursor2 = 0;
  game->column2 = 0;
  // The settings scenes edit editSettings, a fresh copy of the live settings taken on each entry.
  // A visit that is cancelled or left with Escape therefore leaves game->settings unchanged.
  CopySettings(&game->settings, &game->editSettings);
  PlayBgm(kMusicMenus);
}

void EnterStageAnimalPick(GameRecord* game) { game->column = 0; }

void EnterResults(GameRecord* game) {
  game->cursor = 0;
  // Both the results row and the final-results row use this, so the achievement names are loaded
  // before either body draws its rows.
  LoadAchievementNames();
}

void EnterSettingsFromTitle(GameRecord* game) {
  game->cursor = 0;
  game->column = 0;
  CopySettings(&game->settings, &game->editSettings);
  PlayBgm(kMusicMenus);
}

// Entering the second epilogue stops the staff-roll music.
void EnterEpilogue2(GameRecord* /*game*/) { StopBgm(kMusicStaffRoll); }

// One row per scene: number, body, on-enter action (nullptr: none).
constexpr SceneRow kSceneRows[] = {
    {kSceneTitle, SceneTitle, EnterTitle},
    {kSceneDifficulty, SceneDifficulty, nullptr},
    {kSceneRecords, SceneRecords, EnterRecords},
    {kSceneWorldMap, SceneWorldMap, nullptr},
    {kSceneWorldMapMenu, SceneWorldMapMenu, nullptr},
    {kSceneAnimalSlot, SceneAnimalSlot, nullptr},
    {kSceneAnimalPick, SceneAnimalPick, EnterAnimalPick},
    {kSceneReady, SceneReady, nullptr},
    {kScenePlay, ScenePlay, nullptr},
    {kSceneSettingsFromMap, SceneSettingsFromMap, EnterSettingsFromMap},
    {kScenePause, ScenePause, nullptr},
    {kSceneStageAnimalSlot, SceneStageAnimalSlot, nullptr},
    {kSceneStageAnimalPick, SceneStageAnimalPick, EnterStageAnimalPick},
    {kSceneEventBefore, SceneEventBefore, nullptr},
    {kSceneEventAfter, SceneEventAfter, nullptr},
    {kSceneResults, SceneResults, EnterResults},
    {kSceneSettingsFromTitle, SceneSettingsFromTitle, EnterSettingsFromTitle},
    {kScenePrologue, ScenePrologue, nullptr},
    {kSceneEpilogue1, SceneEpilogue1, nullptr},
    {kSceneEpilogue2, SceneEpilogue2, EnterEpilogue2},
    {kSceneFinalResults, SceneFinalResults, EnterResults},
    {kSceneStaffRoll1, SceneStaffRoll1, nullptr},
    {kSceneStaffRoll2, SceneStaffRoll2, nullptr},
    {kSceneSecretEvent, SceneSecretEvent, nullptr},
};

constexpr int LargestSceneNumber() {
  int largest = 0;
  // With the rows above, the largest number is 130, so the index holds 131 entries.
  for (const SceneRow& row : kSceneRows) largest = row.id > largest ? row.id : largest;
  return largest;
}

constexpr int kSceneTableSize = LargestSceneNumber() + 1;

// The rows indexed by scene number, so that a look-up is one step.
struct SceneIndex {
  const SceneRow* rows[kSceneTableSize];
  // rows() fills every entry with null first, so numbers without a row stay nullptr. A number
  // listed twice would keep its later row.
  constexpr SceneIndex() : rows() {
    for (const SceneRow& row : kSceneRows) rows[row.id] = &row;
  }
};

// The index is built at compile time, so a look-up is a bounds check and one array read.
constexpr SceneIndex kSceneIndex;

}  // namespace

const SceneRow* SceneRowOf(int id) {
  // Negative or too-large numbers return nullptr instead of indexing past the table.
  if (id < 0 || id >= kSceneTableSize) return nullptr;
  return kSceneIndex.rows[id];
}

SceneBody SceneBodyOf(int id) {
  const SceneRow* row = SceneRowOf(id);
  // A number without a row gives a null body.
  return row != nullptr ? row->body : nullptr;
}
