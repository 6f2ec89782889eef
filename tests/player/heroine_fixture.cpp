/*
 * Builds one zeroed stage for each test, with a solid and an icy tile kind, a 40 x 15 grid, five
 * life, all challenge flags set and world 1 stage 1, then gives tests helpers to drive her.
 * FillRow lays floors, SetWorld switches low gravity, Place resets her with animals and wires her
 * pose images, Step runs one frame with keys, and AttackCount and Attack read the stage's active
 * attack slots. The stage and p pointers point into one shared object, so a test sees only its own
 * SetUp's state.
 */
#include "heroine_fixture.h"

#include <cstring>

namespace {
StageContext testStage;  // too large for the stack; cleared before every test
}  // namespace

void HeroineTest::SetUp() {
  std::memset(&testStage, 0, sizeof testStage);
  stage = &testStage;
  p = &stage->player;
  // Tile number n is described by tileKinds[n - 1], so grid value 1 is the solid kind and 2 the
  // icy one.
  stage->map.tileKinds[kTileSolid - 1] = TileKind{-1, kSideSolid, kSideSolid, kSideSolid, kSideSolid};
  // Ice differs from the solid kind only in its first side.
  stage->map.tileKinds[kTileIce - 1] = TileKind{-1, kSideIce, kSideSolid, kSideSolid, kSideSolid};
  stage->map.grid = grid;
  stage->map.width = kMapW;
  stage->map.height = kMapH;
  stage->life = 5;
  stage->maxLife = 5;
  // Every flag starts at 1, so a test can see exactly which ones a lost life clears.
  std::memset(stage->challengeFlags, 1, sizeof stage->challengeFlags);
  SetWorld(1, 1);
  standing = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  for (int& slot : save.animalSlots) slot = -1;
}

void HeroineTest::FillRow(int row, int tile, int from, int to) {
  for (int j = from; j < to; ++j) grid[row * kMapW + j] = tile;
}

void HeroineTest::SetWorld(int world, int stageNumber) {
  stage->world = world;
  stage->stage = stageNumber;
  // Low gravity in all of world 3 and only stage 1 of world 6, so SetWorld(6, 2) gives 0.
  stage->lowGravity = (world == 3 || (world == 6 && stageNumber == 1)) ? 1 : 0;
}

void HeroineTest::Place(float x, float y, std::initializer_list<int> animals) {
  int i = 0;
  // List order fills slots from 0, so the first animal answers Button(1).
  for (int a : animals) save.animalSlots[i++] = a;
  ResetHeroine(p, &save, &standing, x, y);
  for (int k = 0; k < kPoseCount; ++k) p->poses[k] = &stage->playerImages[k];
  p->glowImage = &stage->effectImages[4];
}

bool HeroineTest::Step(int held, std::initializer_list<int> pressed, bool scripted) {
  std::memset(keys.pressed, 0, sizeof keys.pressed);
  for (int k : pressed) keys.pressed[k] = 1;
  // Only a frame with an arrow bit replaces lastDirection; frames with none keep the previous
  // word.
  if (held & (kHeldUp | kHeldLeft | kHeldRight | kHeldDown)) lastDirection = held;
  return scripted ? UpdateHeroineScripted(stage, p, held, lastDirection, &keys, &stage->map)
                  : UpdateHeroine(stage, p, held, lastDirection, &keys, &stage->map);
}

int HeroineTest::AttackCount() const {
  int n = 0;
  for (const AttackArea& a : stage->attacks) n += a.active != 0;
  return n;
}

const AttackArea* HeroineTest::Attack(int n) const {
  for (const AttackArea& a : stage->attacks) {
    // n counts down only on active slots, so Attack(0) is the first active one; nullptr when fewer
    // than n + 1 are active.
    if (a.active != 0 && n-- == 0) return &a;
  }
  return nullptr;
}
