// The actor pass over a full enemy pool: no allocation, and cheap.
#include "actors/enemy_pass.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "actors/behaviour.h"
#include "actors/placed_object.h"
#include "enemy_fixture.h"
#include "play/stage_frame.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of the test program is counted; the replacement pairs
// malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using EnemyPass = EnemyStage;

TEST_F(EnemyPass, FullPoolFrameAllocatesNothingAndCostsWellUnderAMillisecond) {
  std::vector<const char*> rows(30, "................................................");
  rows[20] = "################################################";
  BuildMap(rows);
  stage->player.x = 400;
  stage->player.y = 600;
  // Every kind of enemy at once: shooting walkers on the floor, paths, jumpers,
  // sweepers, mortars, trails; and a table of placed objects waiting to re-arm.
  const EnemyBehaviour routines[] = {DefaultBehaviour, SweeperBehaviour, SprinklerBehaviour, RingShooterBehaviour,
                                     PathBehaviour,    MortarBehaviour,  JumperBehaviour,    TrailBehaviour};
  for (int i = 0; i < kEnemyCount; ++i) {
    Enemy* e = PlaceEnemy(i, 40.0f + 14 * i, 624, 1, 270);
    int kind = i % 8;
    e->behaviour = routines[kind];
    e->mode = kind == 0 ? kEnemyModeWalker : kEnemyModeRoutine;
    const int params[8][5] = {{1500, 0, 20, 0, 100}, {1}, {2, 2}, {3, 2}, {4, 7, 2, 1, 200}, {6, 5, 30, 1, 300},
                              {7, 1, 20, 32, 0},     {0}};
    for (int p = 0; p < 5; ++p) e->param[p] = params[kind][p];
    const int shot[7] = {3, 2, 200, 0, 5, 359, 45};
    for (int s = 0; s < 7; ++s) e->shot[s] = shot[s];
  }
  for (int i = 0; i < kPlacedObjectCount; ++i) {
    PlacedObject* o = &stage->placedObjects[i];
    o->x = 100.0f + 10 * i;
    o->y = 600;
    o->state = kPlacedRearming;
    o->spawnedSlot = i % kEnemyCount;
  }
  stage->placedObjectCount = kPlacedObjectCount;

  UpdateActors(stage);  // warm-up
  allocations = 0;
  constexpr int kFrames = 200;
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) UpdateActors(stage);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(allocations.load(), 0);
  double perFrameMs = std::chrono::duration<double, std::milli>(elapsed).count() / kFrames;
  EXPECT_LT(perFrameMs, 1.0);
  EXPECT_EQ(ActiveEnemies(), kEnemyCount);
}

TEST_F(EnemyPass, BehavioursSeeTheHeroineWhereSheWasBeforeTheLoop) {
  // A routine that moves the heroine must not change what later enemies see.
  static float seen[2];
  static int calls;
  calls = 0;
  auto watcher = [](BehaviourContext* ctx) {
    seen[calls++] = ctx->playerX;
    ctx->stage->player.x += 50;
  };
  for (int slot : {3, 7}) {
    Enemy* e = PlaceEnemy(slot, 100, 100);
    e->behaviour = watcher;
  }
  stage->player.x = 10;
  UpdateEnemies(stage);
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(seen[0], 10);
  EXPECT_EQ(seen[1], 10);
}

}  // namespace
