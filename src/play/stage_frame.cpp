/*
 * Builds each stage frame from a fixed table of layers, where each row pairs a play step with a
 * draw step for frozen frames. RunStageFrame walks the table from top to bottom and calls the play
 * steps. So keys are read before anything moves, the background is drawn first, and the combat
 * pass runs only after every actor, shot and the heroine have moved and drawn. DrawStageFrozen
 * walks the same table and calls the frozen steps, so a still stage is drawn in the same layer
 * order and ends with the HUD, which a play frame never draws.
 */
#include "play/stage_frame.h"

#include "actors/enemy_pass.h"
#include "actors/particle_ops.h"
#include "actors/placed_object.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework.h"
#include "core/input.h"
#include "core/screen.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "player/combat.h"
#include "player/heroine.h"
#include "save/achievement.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

void DrawParallaxBackground(const StageMap* map) {
  int w = map->bgWidth;
  int h = map->bgHeight;
  // A background smaller than the screen on either axis is skipped rather than stretched. At
  // exactly screen size its offset is zero, so it is drawn fixed at the origin.
  if (w < kScreenWidth || h < kScreenHeight) return;
  // Camera travel in pixels is the map width less 20 tiles and the height less 15 tiles. A zero
  // span leaves that axis at 0 instead of dividing by it.
  float xSpan = static_cast<float>((map->width - 20) * kTileSize);
  float ySpan = static_cast<float>((map->height - 15) * kTileSize);
  // The background moves across its overhang in step with the camera. With 200 px more width than
  // the screen and the camera halfway along xSpan, x = -200 * 0.5 = -100.
  float x = xSpan != 0.0f ? -static_cast<float>(w - kScreenWidth) * map->cameraX / xSpan : 0.0f;
  float y = ySpan != 0.0f ? -static_cast<float>(h - kScreenHeight) * map->cameraY / ySpan : 0.0f;
  int left = static_cast<int>(x);
  int top = static_cast<int>(y);
  kit::DrawImageStretched(left, top, left + w, top + h, map->bgImage.image, 1);
}

void DrawSecrets(const StageContext* stage) {
  // Clamped so that a larger secretCount never walks past the secrets array.
  int count = stage->secretCount < kSecretCount ? stage->secretCount : kSecretCount;
  for (int i = 0; i < count; ++i) {
    const Secret& secret = stage->secrets[i];
    if (secret.active == 0 || secret.info == nullptr) continue;
    float sx = secret.x - stage->map.cameraX;
    float sy = secret.y - stage->map.cameraY;
    // A 16 px margin beyond these bounds keeps partly visible secrets drawn. The image's top-left
    // goes 16 px up and left of the secret's point.
    if (sx > -16.0f && sx < 656.0f && sy > -16.0f && sy < 496.0f) {
      kit::DrawImage(static_cast<int>(sx - 16.0f), static_cast<int>(sy - 16.0f), secret.info->image, 1);
    }
  }
}

namespace {

// Per-frame arguments handed to every layer step, so that all rows can share one function-pointer
// type.
struct FrameInput {
  const MenuKeys* keys;      // pressed-this-frame flags the heroine reads
  unsigned int clearFrames;  // the attempt's time for the gauges and the HUD
};
using FrameStep = void (*)(StageContext* stage, const FrameInput& in);

// One row per layer of the stage frame, in the order it runs and draws: what a
// play frame does, and what a frozen frame draws in its place (nullptr: nothing).
struct FrameLayer {
  FrameStep play;
  FrameStep frozen;
};

// Captureless lambdas convert to plain function pointers, which lets the table be constexpr. Row
// order is run and draw order, so moving a row changes what is drawn over what. The combat row
// must stay after every row that moves things.
constexpr FrameLayer kFrameLayers[] = {
    {[](StageContext* s, const FrameInput&) { ReadStageKeys(&s->keys); }, nullptr},
    {[](StageContext* s, const FrameInput&) { DrawParallaxBackground(&s->map); },
     [](StageContext* s, const FrameInput&) { DrawParallaxBackground(&s->map); }},
    {[](StageContext* s, const FrameInput&) { UpdateBlocks(s); },
     [](StageContext* s, const FrameInput&) { DrawStageStill(s); }},
    {[](StageContext* s, const FrameInput& in) { DrawBossStageGauges(s, in.clearFrames); },
     [](StageContext* s, const FrameInput& in) { DrawBossStageGauges(s, in.clearFrames); }},
    {[](StageContext* s, const FrameInput&) { UpdateActors(s); },
     [](StageContext* s, const FrameInput&) { DrawActors(s); }},
    {[](StageContext* s, const FrameInput&) { UpdateShots(s); },
     [](StageContext* s, const FrameInput&) { DrawShots(s); }},
    {[](StageContext* s, const FrameInput&) { DrawSecrets(s); },
     [](StageContext* s, const FrameInput&) { DrawSecrets(s); }},
    {[](StageContext* s, const FrameInput& in) { UpdateAndDrawHeroine(in.keys, s); },
     [](StageContext* s, const FrameInput&) {
       // During the miss she is inactive, so a frozen frame then shows no heroine.
       if (s->player.active != 0) DrawHeroine(&s->player, s->map.cameraX, s->map.cameraY);
     }},
    {[](StageContext* s, const FrameInput&) { DrawLateBossParts(s); },
     [](StageContext* s, const FrameInput&) { DrawLateBossParts(s); }},
    {[](StageContext* s, const FrameInput&) { UpdateParticles(s); },
     [](StageContext* s, const FrameInput&) { DrawParticles(s); }},
    {[](StageContext* s, const FrameInput&) { DrawLateProjectiles(s); },
     [](StageContext* s, const FrameInput&) { DrawLateProjectiles(s); }},
    {[](StageContext* s, const FrameInput&) { ResolveCombat(s); }, nullptr},
    {[](StageContext* s, const FrameInput&) { UpdateAchievementRules(s); }, nullptr},
    {nullptr, [](StageContext* s, const FrameInput& in) { DrawHudAndStageEnd(s, in.clearFrames); }},
};

}  // namespace

void UpdateActors(StageContext* stage) {
  UpdatePlacedObjects(stage);
  UpdateEnemies(stage);
  UpdateBossActors(stage);
}

void DrawActors(StageContext* stage) {
  DrawEnemies(stage);
  DrawBossActors(stage);
}

void RunStageFrame(StageContext* stage, const MenuKeys* keys, unsigned int clearFrames) {
  // Play frames carry the keys the heroine row reads.
  const FrameInput in{keys, clearFrames};
  for (const FrameLayer& layer : kFrameLayers) {
    // Rows without a play step, such as the HUD row, are skipped.
    if (layer.play != nullptr) layer.play(stage, in);
  }
}

void DrawStageFrozen(StageContext* stage, unsigned int clearFrames) {
  // Frozen frames carry no keys; no frozen step reads them.
  const FrameInput in{nullptr, clearFrames};
  for (const FrameLayer& layer : kFrameLayers) {
    if (layer.frozen != nullptr) layer.frozen(stage, in);
  }
}
