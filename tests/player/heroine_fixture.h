// A small walled-in stage for the heroine: 40 x 15 tiles, world 1 stage 1,
// drawn and played without a window.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/input.h"
#include "player/heroine.h"
#include "save/save_data.h"
#include "stage/stage_context.h"

constexpr int kMapW = 40;
constexpr int kMapH = 15;
constexpr int kTileSolid = 1;  // every side solid
constexpr int kTileIce = 2;    // solid, with an icy top
constexpr int kFloorRow = 10;  // floor top at y = 320
constexpr float kFloorTop = kFloorRow * 32.0f;
constexpr float kStandY = kFloorTop - 32;  // her box reaches 32 below her middle

// Action button n (1..5) as an index of MenuKeys::pressed.
constexpr int Button(int n) { return kKeyAction0 + n - 1; }

class HeroineTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Fills a row of the grid with tile number `tile` over columns [from, to).
  void FillRow(int row, int tile, int from = 0, int to = kMapW);
  void SetWorld(int world, int stageNumber);
  // Resets her at (x, y) with these animals on buttons 1..5 (-1 empty).
  void Place(float x, float y, std::initializer_list<int> animals = {});
  // One frame of her update with these keys held (StageKeys bits) and these
  // MenuKeys indexes pressed; keeps the last direction word like the game.
  bool Step(int held = 0, std::initializer_list<int> pressed = {}, bool scripted = false);
  // Runs frames with the same held keys until `done` or `limit` frames; returns
  // the number of frames run.
  template <typename Done>
  int StepUntil(int held, Done done, int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      Step(held);
      if (done()) return n;
    }
    return -1;
  }
  // Active attack areas, in slot order.
  int AttackCount() const;
  const AttackArea* Attack(int n) const;

  StageContext* stage = nullptr;
  Player* p = nullptr;
  MenuKeys keys{};
  int lastDirection = 0;
  SaveData save{};
  ImageInfo standing{};
  int grid[kMapW * kMapH] = {};
};
