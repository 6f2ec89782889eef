// The menu scenes run in-process on the small world tables of
// tests/fixtures/shell/menus, headless, with "config.cfg" and "score.dat" in a
// fresh temporary directory for each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/game_record.h"

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one frame of the current scene with these MenuKeys pressed; the
  // body's result (non-zero ends the program).
  int Frame(std::initializer_list<int> pressed = {});
  // Runs n frames with nothing pressed; the first non-zero result, else 0.
  int Frames(int n);
  // DirectInput codes held from now on (what GetAllKeys reports).
  void Hold(std::initializer_list<int> codes);

  // The game standing on the map of `world` at stage index `cursor`.
  void OnMap(int world, int cursor);

  std::string WorkFile(const char* name) const;
  bool WorkFileExists(const char* name) const;
  // Writes "score.dat" from `save`.
  void WriteSave(const SaveData& save);
  // A save record of a game in progress: nothing cleared, nothing found.
  static SaveData FreshSave();

  GameRecord* game = nullptr;
  ProgressTables* progress = nullptr;
  char workDir[64] = {};
};

std::string FixtureDir(const char* folder);
