/*
 * Runs the enemies' part of each frame: every active enemy is moved, then its behaviour runs if it
 * survived, then it is drawn. A shared BehaviourContext is filled once per frame, and only its
 * enemy pointer changes per slot. Frozen frames only draw.
 */
#include "actors/enemy_pass.h"

#include "actors/enemy.h"
#include "stage/stage_context.h"

namespace {

// Effect images 2, 5 and 11: the hit-point rings.
void RingImages(const StageContext* stage, const ImageInfo* rings[3]) {
  rings[0] = &stage->effectImages[2];
  rings[1] = &stage->effectImages[5];
  rings[2] = &stage->effectImages[11];
}

}  // namespace

void UpdateEnemies(StageContext* stage) {
  const ImageInfo* rings[3];
  RingImages(stage, rings);
  BehaviourContext ctx{};
  ctx.stage = stage;
  ctx.difficulty = stage->settings.difficulty;
  ctx.playerX = stage->player.x;
  ctx.playerY = stage->player.y;
  float cx = stage->map.cameraX, cy = stage->map.cameraY;
  // The loop walks the array in order, so an enemy a behaviour spawns into a later slot is moved,
  // run and drawn in this same frame.
  for (Enemy& enemy : stage->enemies) {
    if (!enemy.active) continue;
    if (!MoveEnemy(&enemy, stage)) continue;
    if (enemy.behaviour) {
      ctx.enemy = &enemy;
      enemy.behaviour(&ctx);
    }
    // The check skips drawing any enemy that its behaviour left inactive.
    if (enemy.active) DrawEnemy(&enemy, cx, cy, rings);
  }
}

void DrawEnemies(const StageContext* stage) {
  const ImageInfo* rings[3];
  RingImages(stage, rings);
  for (const Enemy& enemy : stage->enemies) {
    if (enemy.active) DrawEnemy(&enemy, stage->map.cameraX, stage->map.cameraY, rings);
  }
}
