/*
 * Advances and draws one stage frame, either played or frozen. RunStageFrame is a played frame. It
 * reads the keys, paints the parallax backdrop, then moves and draws each layer in turn: blocks,
 * boss gauges, actors, shots, secrets, heroine, late boss parts, particles and late projectiles.
 * Combat and achievement rules run last, after everything has moved. DrawStageFrozen paints the
 * same layers in the same order without moving anything and finishes with the HUD and stage-end
 * overlay. Both paint the backdrop first so every later layer covers it.
 */
#include "stage/stage_frame.h"

#include "actors/enemy_pass.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "player/combat.h"
#include "player/heroine.h"
#include "save/achievement.h"
#include "core/input.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

// The backdrop scrolls by the same fraction of its spare size as the camera has scrolled across
// the map; the screen is 640x480, i.e. 20x15 tiles. Example: bg 1280 wide, map 60 tiles gives
// xSpan (60-20)*32 = 1280, so cameraX 640 gives x = -640*640/1280 = -320.
void DrawParallaxBackground(const StageMap* map) {
  int w = map->bgWidth;
  int h = map->bgHeight;
  // Backdrops smaller than the screen are not drawn at all.
  if (w < 640 || h < 480) return;
  float xSpan = static_cast<float>((map->width - 20) * kTileSize);
  float ySpan = static_cast<float>((map->height - 15) * kTileSize);
  // A span of zero (map exactly one screen wide or tall) pins the picture at 0 instead of dividing
  // by zero.
  float x = xSpan != 0.0f ? -static_cast<float>(w - 640) * map->cameraX / xSpan : 0.0f;
  float y = ySpan != 0.0f ? -static_cast<float>(h - 480) * map->cameraY / ySpan : 0.0f;
  int left = static_cast<int>(x);
  int top = static_cast<int>(y);
  kit::DrawImageStretched(left, top, left + w, top + h, map->bgImage.image, 1);
}

void DrawSecrets(const StageContext* stage) {
  // Never reads past the secrets array, whatever secretCount holds.
  int count = stage->secretCount < kSecretCount ? stage->secretCount : kSecretCount;
  for (int i = 0; i < count; ++i) {
    const Secret& secret = stage->secrets[i];
    if (secret.active == 0 || secret.info == nullptr) continue;
    float sx = secret.x - stage->map.cameraX;
    float sy = secret.y - stage->map.cameraY;
    // Drawn only while the centre lies within 16 pixels of the screen, and placed with the centre
    // 16 pixels right and down of the picture's corner.
    if (sx > -16.0f && sx < 656.0f && sy > -16.0f && sy < 496.0f) {
      kit::DrawImage(static_cast<int>(sx - 16.0f), static_cast<int>(sy - 16.0f), secret.info->image, 1);
    }
  }
}

void RunStageFrame(StageContext* stage, const MenuKeys* keys, unsigned int clearFrames) {
  ReadStageKeys(&stage->keys);
  DrawParallaxBackground(&stage->map);
  UpdateBlocks(stage);
  DrawBossStageGauges(stage, clearFrames);
  UpdateActors(stage);
  UpdateShots(stage);
  DrawSecrets(stage);
  UpdateAndDrawHeroine(keys, stage);
  DrawLateBossParts(stage);
  UpdateParticles(stage);
  DrawLateProjectiles(stage);
  ResolveCombat(stage);
  UpdateAchievementRules(stage);
}

void DrawStageFrozen(StageContext* stage, unsigned int clearFrames) {
  DrawParallaxBackground(&stage->map);
  DrawStageStill(stage);
  DrawBossStageGauges(stage, clearFrames);
  DrawActors(stage);
  DrawShots(stage);
  DrawSecrets(stage);
  const Player& player = stage->player;
  if (player.active != 0) DrawHeroine(&player, stage->map.cameraX, stage->map.cameraY);
  DrawLateBossParts(stage);
  DrawParticles(stage);
  DrawLateProjectiles(stage);
  DrawHudAndStageEnd(stage, clearFrames);
}
