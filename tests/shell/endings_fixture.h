// The story scenes around the endings run in-process on the small data of
// tests/fixtures/shell/endings (flat demo stages, two epilogue scripts, world 8's
// table), with no window and "score.dat" in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include "save/save_data.h"
#include "save/temp_dir.h"
#include "shell/game_record.h"
#include "stage/stage_context.h"

class EndingsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters `scene` the way the scene before it leaves it: timer at 0.
  void Enter(int scene);
  // One frame of the current scene with these MenuKeys pressed.
  void Step(std::initializer_list<int> pressed = {});
  // Runs frames, pressing `pressed` on every one, until the scene changes;
  // the number of frames, or -1 after `limit`.
  int FramesUntilLeaving(int limit, std::initializer_list<int> pressed = {});
  // Runs frames with no key until sceneTimer reaches t (the frame about to run).
  void RunUntilTimer(int t);
  // The record "score.dat" holds now; false when there is none.
  bool SavedRecord(SaveData* out) const;

  GameRecord* game = nullptr;
  StageContext* stage = nullptr;
  TempDir work;
};
