/*
 * Runs the crow's arena frame by frame outside the play loop and logs its shots. SetUp binds the
 * shared game and stage and clears the log, and StartArena loads the stage. Step advances the
 * passes and records each projectile slot that the actor pass newly fills, and FiredAt then
 * filters that log by state and counter.
 */
#include "world6_fixture.h"

#include "actors/enemy_pass.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "play/stage_frame.h"
#include "play/stage_start.h"
#include "shell/play_scenes.h"
#include "shell/scenes.h"
#include "support/stage_fixture.h"

void World6BossTest::SetUp() {
  game = &TheGame();
  stage = &TheStage();
  PrepareStageFixture(game, stage, "boss", 64);
  // Set 6 as its table would load it, without pictures: ids 600 + index, a
  // 96-pixel box around the centre.
  for (int i = 0; i < 10; ++i) stage->bossImages[5][i] = ImageInfo{600 + i, -1, 128, 128, 48, 0, -48, -48, 48, 48, 0};
  crow = &stage->boss;
  fired.clear();
}

void World6BossTest::TearDown() { ReleaseScriptedKeys(); }

void World6BossTest::StartArena() {
  ASSERT_TRUE(StartStage(stage, 6, 4, &game->settings, &game->saveData, 0));
  ASSERT_EQ(crow->active, 1);
  stage->player.x = kNeutralX;
}

void World6BossTest::Step() {
  bool used[kProjectileCount];
  // A slot counts as new only if it was free before the actor pass and taken after it. A shot
  // freed again within the pass is not logged, and neither is a slot emptied and refilled in it.
  for (int i = 0; i < kProjectileCount; ++i) used[i] = stage->projectiles[i].kind != kProjectileFree;
  UpdateActors(stage);
  for (int i = 0; i < kProjectileCount; ++i) {
    const Projectile& p = stage->projectiles[i];
    if (used[i] || p.kind == kProjectileFree) continue;
    // The state and counter are read after the actor pass. The bullet number is the image's index
    // in bulletImages.
    fired.push_back(FiredShot{crow->state, crow->counter, static_cast<int>(p.image - stage->bulletImages), p.x, p.y,
                              p.vx, p.vy, p.ax, p.ay, p.imageAngle * 180.0f / 3.14159265f, p.lateDraw});
  }
  UpdateShots(stage);
  UpdateParticles(stage);
}

bool World6BossTest::StepUntilState(int s, int limit) {
  for (int n = 0; n < limit; ++n) {
    // The state is checked before each step, so a state already reached returns true at once; at
    // most limit steps run.
    if (crow->state == s) return true;
    Step();
  }
  return crow->state == s;
}

void World6BossTest::StepToCounter(int c) {
  for (int guard = 0; crow->counter != c && guard < 2000; ++guard) Step();
  ASSERT_EQ(crow->counter, c) << "state " << crow->state;
}

void World6BossTest::EnterState(int s, float x) {
  SetBossState(crow, s);
  crow->x = x;
  crow->y = kCrowFloor;
  crow->facing = x > 320 ? 1 : 0;
}

std::vector<FiredShot> World6BossTest::FiredAt(int s, int c) const {
  std::vector<FiredShot> out;
  for (const FiredShot& shot : fired) {
    if (shot.state == s && shot.counter == c) out.push_back(shot);
  }
  return out;
}

void World6BossTest::EnterFromMap() { ASSERT_TRUE(EnterStageFromMap(6, 4)); }

void World6BossTest::SceneFrames(int n) { RunSceneFrames(game, n); }

int World6BossTest::SceneFramesUntil(int scene, int limit) { return FramesUntilScene(game, scene, limit); }
