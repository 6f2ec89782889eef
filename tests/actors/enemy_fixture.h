// A clean stage for the enemy tests: the big static stage record cleared,
// every enemy type a 32 x 32 picture with radius 16 and weight 3, and an
// optional small tile map.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/enemy.h"
#include "stage/stage_context.h"

class EnemyStage : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = &TheStage();
    std::memset(static_cast<void*>(stage), 0, sizeof(StageContext));
    for (int i = 0; i < kEnemyTypeCount; ++i) stage->enemyTypes[i] = Picture(i, 32, 32, 16, 3);
    for (int i = 0; i < kBulletImageCount; ++i) stage->bulletImages[i] = Picture(0, 8, 8, 4, 3);
    for (int i = 0; i < kEffectImageCount; ++i) stage->effectImages[i] = Picture(0, 16, 16, 0, 0);
    stage->playerImages[0] = Picture(0, 32, 64, 10, 0);
    stage->player.info = &stage->playerImages[0];
    stage->player.active = 1;
    stage->player.x = -1000;  // far from everything unless a test moves her
    stage->player.y = -1000;
  }
  void TearDown() override { stage->map.grid = nullptr; }

  static ImageInfo Picture(int id, int width, int height, int radius, int weight) {
    return ImageInfo{id, -1, width, height, radius, weight, -width / 2, -height / 2, width / 2, height / 2, 0};
  }

  // A map `width` x `height` tiles, empty but for solid tile 1 where rows says
  // so: rows[i][j] == '#'.
  void BuildMap(const std::vector<const char*>& rows) {
    int height = static_cast<int>(rows.size());
    int width = static_cast<int>(std::strlen(rows[0]));
    grid.assign(static_cast<size_t>(width * height), 0);
    for (int i = 0; i < height; ++i)
      for (int j = 0; j < width; ++j) grid[i * width + j] = rows[i][j] == '#' ? 1 : 0;
    stage->map.tileKinds[0] = TileKind{-1, 1, 1, 1, 1};
    stage->map.grid = grid.data();
    stage->map.width = width;
    stage->map.height = height;
  }

  // Puts a live enemy of type 1 into `slot` directly.
  Enemy* PlaceEnemy(int slot, float x, float y, float speed = 0, float angle = 0) {
    Enemy* e = &stage->enemies[slot];
    InitEnemy(e, 100, x, y, speed, angle, 0, &stage->enemyTypes[1], nullptr, 0, 0, 0);
    return e;
  }

  int ActiveEnemies() const {
    int n = 0;
    for (const Enemy& e : stage->enemies) n += e.active ? 1 : 0;
    return n;
  }

  StageContext* stage = nullptr;
  std::vector<int> grid;
};
