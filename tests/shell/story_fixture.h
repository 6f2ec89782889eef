// The story scenes and the results run in-process on hand-made records: no
// stage file, no window, the scripts either built in memory or read from
// tests/fixtures/shell/story, and "score.dat" written to a fresh directory.
#pragma once

#include <gtest/gtest.h>

#include "event/event_script.h"
#include "save/temp_dir.h"
#include "shell/game_record.h"
#include "stage/stage_context.h"

class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stage just played: its world and stage in the stage record and its
  // map, and mapStage as the world map left it.
  void AtStage(int world, int stageNumber);
  // A script of `pages` pages, each spoken by tovela, with no portraits.
  static void SetScript(ScriptKind kind, int pages);
  // One frame of the current scene, decide pressed or not.
  void Step(bool decide = false);
  // Frames with decide pressed on each, until the scene or its event part
  // changes (that frame included); the count, or -1 when nothing changed
  // within `limit` frames.
  int ReadToEnd(int limit = 2000);
  // The save record as it stands in "score.dat"; false when there is none.
  bool SavedRecord(SaveData* out) const;

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
  TempDir work;
};
