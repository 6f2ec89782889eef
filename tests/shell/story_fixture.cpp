/*
 * Sets up each story test on cleared global records. SetUp picks the story fixture data, using
 * TOVELA_FIXTURES when it is set and the built-in directory otherwise, and makes the fresh
 * temporary directory the work directory. It then zeroes the game, stage, script and progress
 * records and restores the few values that must not be zero. Every helper acts on those same
 * globals, so each test starts from this state.
 */
#include "story_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/input.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/work_dir.h"
#include "save/world_table.h"
#include "shell/scenes.h"
#include "support/stage_fixture.h"

void StoryTest::SetUp() {
  kit::SetHeadless(true);
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/shell/story");
  // Stops SetUp before an empty path could become the work directory.
  ASSERT_FALSE(work.path().empty());
  SetWorkDirectory(work.path().c_str());

  game = &TheGame();
  stage = &TheStage();
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  std::memset(static_cast<void*>(stage), 0, sizeof *stage);
  std::memset(static_cast<void*>(&TheScripts()), 0, sizeof TheScripts());
  std::memset(static_cast<void*>(&TheProgress()), 0, sizeof TheProgress());
  // Runs after the memset so the save record holds its reset values rather than raw zeros.
  ResetSaveData(&game->saveData);
  // -1 marks an empty animal slot, both on the buttons and in the stock.
  for (int& slot : stage->player.equip) slot = -1;
  for (int& slot : stage->player.equipStock) slot = -1;
  game->settings.difficulty = 1;
  game->offscreenImage = -1;
}

void StoryTest::TearDown() { SetWorkDirectory(nullptr); }

void StoryTest::AtStage(int world, int stageNumber) {
  stage->world = world;
  stage->stage = stageNumber;
  stage->map.mapWorld = world;
  stage->map.mapStage = stageNumber;
  game->mapStage = stageNumber;
}

void StoryTest::SetScript(ScriptKind kind, int pages) {
  EventScript& script = TheScript(kind);
  // lastPage is an index: 3 pages give 2.
  script.lastPage = pages - 1;
  script.actorCount = 0;
  for (int p = 0; p < pages; ++p) {
    script.pageSpeaker[p] = kSpeakerTovela;
    std::strcpy(script.pagesUtf8[p], "\nline");
  }
}

void StoryTest::Step(bool decide) {
  if (decide) {
    RunSceneFrame(game, {kKeyEnter});
  } else {
    RunSceneFrame(game);
  }
}

int StoryTest::ReadToEnd(int limit) {
  const int scene = game->SceneId;
  const int part = game->eventPart;
  for (int n = 1; n <= limit; ++n) {
    Step(true);
    // The count starts at 1 and includes the frame that made the change, so a change on the third
    // decide returns 3.
    if (game->SceneId != scene || game->eventPart != part) return n;
  }
  return -1;
}

bool StoryTest::SavedRecord(SaveData* out) const {
  if (!work.Exists("score.dat")) return false;
  const std::string bytes = work.Read("score.dat");
  return DecodeSaveData(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
