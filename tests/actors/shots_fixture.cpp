/*
 * Implements the ShotStage fixture. SetUp points at the shared stage record, zeroes it and gives
 * every bullet, effect and enemy image a fixed picture. BuildMap turns text rows into a tile grid
 * that the fixture owns and the stage only points at, so TearDown detaches that pointer.
 */
#include "shots_fixture.h"

#include <cstring>
#include <type_traits>

// SetUp clears the record with memset, which is only well defined for a trivially copyable type.
static_assert(std::is_trivially_copyable_v<StageContext>, "the stage record is cleared with memset");

void ShotStage::SetUp() {
  stage = &TheStage();
  std::memset(static_cast<void*>(stage), 0, sizeof(StageContext));
  for (ImageInfo& info : stage->bulletImages) info = Picture(16, 16, 4);
  for (ImageInfo& info : stage->effectImages) info = Picture(32, 32, 0);
  for (ImageInfo& info : stage->enemyTypes) info = Picture(32, 32, 16);
  // Placing the heroine at (-1000, -1000) keeps her away from shots unless a test moves her.
  stage->player.x = -1000;  // far from everything unless a test moves her
  stage->player.y = -1000;
}

// The grid vector dies with the fixture while the stage record persists, so the pointer must not
// outlive it.
void ShotStage::TearDown() { stage->map.grid = nullptr; }

ImageInfo ShotStage::Picture(int width, int height, int radius) {
  return ImageInfo{0, -1, width, height, radius, 3, -8, -8, 8, 8, 0};
}

void ShotStage::BuildMap(const std::vector<const char*>& rows) {
  const int height = static_cast<int>(rows.size());
  // The width comes from the first row; every row is read up to that width.
  const int width = static_cast<int>(std::strlen(rows[0]));
  grid.assign(static_cast<size_t>(width * height), 0);
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) grid[i * width + j] = rows[i][j] == '#' ? 1 : 0;
  }
  stage->map.tileKinds[0] = TileKind{-1, 1, 1, 1, 1};
  stage->map.grid = grid.data();
  stage->map.width = width;
  stage->map.height = height;
}

int ShotStage::ProjectilesInUse() const {
  int n = 0;
  for (const Projectile& p : stage->projectiles) n += p.kind != 0 ? 1 : 0;
  return n;
}

int ShotStage::ParticlesInUse() const {
  int n = 0;
  for (const Particle& p : stage->particles) n += p.active != 0 ? 1 : 0;
  return n;
}
