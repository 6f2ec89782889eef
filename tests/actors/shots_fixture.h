// A clean stage for the shot, companion and particle tests: the static stage
// record cleared, every bullet a 16 x 16 picture with radius 4, every effect a
// 32 x 32 picture, enemy types 1..5 the companions' 32 x 32 pictures with a
// 16-pixel box, and an optional tile map drawn as text.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "stage/stage_context.h"

class ShotStage : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static ImageInfo Picture(int width, int height, int radius);
  // Rows of the map, '#' a tile solid on every side, anything else empty.
  void BuildMap(const std::vector<const char*>& rows);
  // How many projectiles and particles are in use.
  int ProjectilesInUse() const;
  int ParticlesInUse() const;

  StageContext* stage = nullptr;
  std::vector<int> grid;
};
