/*
 * Plays the boss-defeat sequence one frame per call, driven by stage->clearTimer. Frame 1 stops
 * the music, the shaking and the menu. Frames up to 60 show the frozen shot zooming, fading to
 * white after the final boss's second form. Frame 60 bursts sparks and may edit the map. The
 * sequence ends at kBossDefeatFrames with the secret challenges evaluated. When the final boss's
 * first form falls, frame 60 spawns the second form and sets clearTimer to -1; the increment at
 * the end then leaves it at 0, and the fight goes on.
 */
#include "hud/boss_defeat.h"

#include <cmath>
#include <numbers>

#include "actors/particle_ops.h"
#include "boss/boss_damage.h"
#include "boss/boss_final.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/sound.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "platform/trig.h"
#include "save/achievement.h"
#include "stage/stage_context.h"

namespace {

constexpr std::uint32_t kHalfWhite = 0x7FFFFFFFu;
// The whiteout over the final boss's fall.
constexpr int kWhiteoutImage = 32;

void DrawZoomedShot(const StageContext* stage, int t) {
  const BossDefeatShot& shot = stage->bossDefeatShot;
  kit::DrawImage(0, 0, shot.image, 0);
  kit::SetBlendMode(kit::kBlendAdd, 102);
  // One more additive copy every 4 frames, up to 5; at t = 12 there are 3.
  int copies = t <= 20 ? t / 4 : 5;
  // The shot's position as 0..1 of the screen, so each copy grows around that point. Copy i is 20
  // * i pixels larger, split in the ratio fx : 1 - fx. For example, with fx 0.25, copy 2 reaches
  // 10 pixels left and 30 right.
  float fx = shot.x / kScreenWidth;
  float fy = shot.y / kScreenHeight;
  for (int i = 0; i < copies; ++i) {
    float spread = 20.0f * static_cast<float>(i);
    kit::DrawImageStretchedF(-spread * fx, -spread * fy, kScreenWidth + spread * (1.0f - fx),
                             kScreenHeight + spread * (1.0f - fy), shot.image, 0);
  }
}

// Sparks flying out from the fallen boss, under a widening flash.
void BurstFromShot(StageContext* stage) {
  const BossDefeatShot& shot = stage->bossDefeatShot;
  for (int n = 0; n < 20; ++n) {
    // The speed runs from 3.50 to 4.99 and the angle in whole degrees from 0 to 359.
    float speed = static_cast<float>(GameRand() % 150 + 350) / 100.0f;
    double angle = (GameRand() % 360) * std::numbers::pi / 180.0;
    SpawnParticle(3, stage, shot.x, shot.y, 16.0f, 0.0f, 4, speed * static_cast<float>(Cos(angle)),
                  speed * static_cast<float>(Sin(angle)), 60, kParticleWhite);
  }
  SpawnParticle(22, stage, shot.x, shot.y, 1.0f, 6.0f, 4, 0.0f, 0.0f, 60, kHalfWhite);
  PlaySe(kSeBossBurst);
}

}  // namespace

int RunBossDefeatSequence(StageContext* stage) {
  int t = stage->clearTimer;
  bool finalWorld = stage->world == 8;
  // finalBossPhase 2 marks the first form falling and 1 the second; both flags are false outside
  // world 8.
  bool firstFormFell = finalWorld && stage->finalBossPhase == 2;
  bool secondFormFell = finalWorld && stage->finalBossPhase == 1;

  if (t == 1) {
    // The music carries on into the second form.
    if (!firstFormFell && stage->bgmSlot >= 0) StopBgm(stage->bgmSlot);
    PlaySe(kSeBossFalls);
    stage->menuAllowed = 0;
    stage->shakeScreen = 0;
    StopQuakeSound();
    stage->mirrorScreen = 0;
  }

  int whiteout = stage->effectImages[kWhiteoutImage].image;
  if (t <= 60) {
    DrawZoomedShot(stage, t);
    if (secondFormFell) {
      // Alpha t * 4 reaches 240 at t = 60; from frame 61 on the whiteout is drawn without
      // blending.
      kit::SetBlendMode(kit::kBlendAlpha, t * 4);
      kit::DrawImageStretched(0, 0, 641, 481, whiteout, 1);
    }
    kit::SetBlendMode(kit::kBlendNone, 0);
  } else if (secondFormFell) {
    kit::DrawImageStretched(0, 0, 641, 481, whiteout, 1);
  }

  if (t == 60) {
    if (firstFormFell) {
      // The first form hands over to the second: the fight goes on.
      stage->bossDefeatShot.y += 100.0f;
      stage->finalBossPhase = 1;
      stage->clearTimer = -1;
      stage->menuAllowed = 1;
      SpawnFinalBossSecondForm(stage);
      stage->shakeScreen = 1;
      LoopSe(kSeQuake);
    }
    BurstFromShot(stage);
    // Runs at frame 60 for every world-5 boss, including when it is the first form of world 8 that
    // fell.
    if (stage->world == 5) EditTiles(&stage->map, 5);
  }
  // Runs one frame after the burst, only for the final boss's second form.
  if (t == 61 && secondFormFell) EditTiles(&stage->map, 819);

  stage->clearTimer += 1;
  // Only reached when clearTimer counts up from 1 without the first-form reset.
  if (stage->clearTimer == kBossDefeatFrames) {
    EvaluateSecretChallenges(stage);
    return kStageCleared;
  }
  return kStageBossFalling;
}

// Code 5 turns every tile 19 or 20 into 28. Code 819 sets tile 24 at eight fixed columns of rows
// 13 and 14, skipping cells outside the map. Any other code changes nothing.
void EditTiles(StageMap* map, int code) {
  if (map->grid == nullptr || map->width <= 0 || map->height <= 0) return;
  if (code == 5) {
    long cells = static_cast<long>(map->width) * map->height;
    for (long n = 0; n < cells; ++n) {
      if (map->grid[n] == 19 || map->grid[n] == 20) map->grid[n] = 28;
    }
  } else if (code == 819) {
    static constexpr int kColumns[8] = {3, 4, 7, 8, 11, 12, 15, 16};
    for (int row = 13; row <= 14; ++row) {
      if (row >= map->height) continue;
      for (int column : kColumns) {
        if (column < map->width) map->grid[row * map->width + column] = 24;
      }
    }
  }
}
