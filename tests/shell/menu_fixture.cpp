/*
 * Implements the MenuTest fixture. SetUp points the headless platform at the menu fixture data,
 * clears held keys, makes a fresh temporary work directory, then zeroes the game and progress
 * records before giving them default settings, a fresh save and invalid media handles. TearDown
 * deletes the files the menus may write and removes the directory. Frame passes keys to
 * RunSceneFrame; the other helpers place the game on a map or read and write the work files.
 */
#include "menu_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "save/work_dir.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "support/stage_fixture.h"

std::string FixtureDir(const char* folder) {
  // The environment variable, when set, overrides the directory built in.
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  return std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/" + folder;
}

void MenuTest::SetUp() {
  kit::SetHeadless(true);
  kit::SetDataDirectory(FixtureDir("shell/menus"));
  Hold({});
  // mkdtemp replaces the six X's in place, so the template must sit in the writable buffer.
  std::strcpy(workDir, "/tmp/tovela-menus-XXXXXX");
  ASSERT_NE(mkdtemp(workDir), nullptr);
  SetWorkDirectory(workDir);

  game = &TheGame();
  progress = &TheProgress();
  // Zeroed so each test starts from the same state, whatever a previous test left in these
  // records.
  std::memset(static_cast<void*>(game), 0, sizeof *game);
  std::memset(static_cast<void*>(progress), 0, sizeof *progress);
  // No pictures or sounds are loaded: every handle invalid.
  std::memset(&game->images, 0xff, sizeof game->images);
  std::memset(&game->sounds, 0xff, sizeof game->sounds);
  game->offscreenImage = -1;
  SetDefaultSettings(&game->settings);
  game->saveData = FreshSave();
}

void MenuTest::TearDown() {
  Hold({});
  // rmdir removes only an empty directory, so every file the menus may write, the .tmp ones
  // included, goes first.
  for (const char* name : {"config.cfg", "score.dat", "config.cfg.tmp", "score.dat.tmp"}) {
    std::remove(WorkFile(name).c_str());
  }
  rmdir(workDir);
  SetWorkDirectory(nullptr);
}

int MenuTest::Frame(std::initializer_list<int> pressed) { return RunSceneFrame(game, pressed); }

int MenuTest::Frames(int n) {
  int result = 0;
  // Stops at the first non-zero result, so later frames do not run after the body asked to end.
  for (int i = 0; i < n && result == 0; ++i) result = Frame();
  return result;
}

void MenuTest::Hold(std::initializer_list<int> codes) {
  unsigned char keys[256] = {};
  for (int code : codes) keys[code] = 1;
  kit::SetScriptedKeys(keys);
}

void MenuTest::OnMap(int world, int cursor) {
  LoadWorld(world);
  game->SceneId = 5;
  game->cursor = cursor;
  game->sceneTimer = 70;
  game->subTimer = -1;
}

std::string MenuTest::WorkFile(const char* name) const { return std::string(workDir) + "/" + name; }

bool MenuTest::WorkFileExists(const char* name) const { return access(WorkFile(name).c_str(), F_OK) == 0; }

void MenuTest::WriteSave(const SaveData& save) { ASSERT_TRUE(WriteSaveData(&save)); }

SaveData MenuTest::FreshSave() {
  SaveData save;
  // Zeroed before ResetSaveData so any field it does not set is 0 rather than stack leftovers.
  std::memset(&save, 0, sizeof save);
  ResetSaveData(&save);
  return save;
}
