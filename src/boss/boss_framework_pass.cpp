// The boss's frame: the framework step, the pass over the boss and its parts,
// the three drawing layers, and the creation of a stage's boss.
#include <cmath>

#include "actors/placed_object.h"
#include "boss/boss_framework.h"
#include "platform/kit.h"
#include "platform/trig.h"

namespace {

// Rage fills maxHp over this many frames: the world-4 boss in 30 s on every
// difficulty, the others in one minute, or two on easy.
constexpr float kFastRageFrames = 1800;
constexpr float kRageFrames = 3600;
constexpr float kEasyRageFrames = 7200;
constexpr int kFastRageSet = 4;

constexpr int kTrailAlpha[5] = {200, 160, 120, 80, 40};

// The body's image as a quad around (x, y); facing 0 exchanges the left and
// right corners, mirroring the picture inside the same turned quad.
void DrawQuad(const ImageInfo* image, float x, float y, float angle, int facing) {
  float hw = image->width / 2.0f;
  float hh = image->height / 2.0f;
  float c = Cos(angle);
  float s = Sin(angle);
  float tlx = x - hw * c - hh * s, tly = y - hh * c + hw * s;
  float trx = x + 1 + hw * c - hh * s, try_ = y - hh * c - hw * s;
  float brx = x + 1 + hw * c + hh * s, bry = y + 1 + hh * c - hw * s;
  float blx = x - hw * c + hh * s, bly = y + 1 + hh * c + hw * s;
  if (facing == 0) {
    kit::DrawImageQuadF(trx, try_, tlx, tly, blx, bly, brx, bry, image->image, 1);
  } else {
    kit::DrawImageQuadF(tlx, tly, trx, try_, brx, bry, blx, bly, image->image, 1);
  }
}

void DrawPartLayer(StageContext* stage, int layer) {
  for (const BossPart& part : stage->bossParts) {
    if (part.body.active != 0 && part.layer == layer) DrawBody(&part.body, stage->map.cameraX, stage->map.cameraY);
  }
}

// Step of one part: cooldown, counter, image, then either its own motion or
// glued to an active parent; then its routine.
void UpdatePart(StageContext* stage, BossPart* part) {
  Boss& body = part->body;
  if (body.hitCooldown > 0) body.hitCooldown -= 1;
  body.counter += 1;
  body.image = BossImageAt(body.imageSet, body.imageIndex);
  if (part->parent == nullptr) {
    body.x += body.vx;
    body.y += body.vy;
    body.vx += body.ax;
    body.vy += body.ay;
  } else if (part->parent->active != 0) {
    body.x = part->parent->x + part->offsetX;
    body.y = part->parent->y + part->offsetY;
  }
  if (body.routine != nullptr) {
    BossCallContext ctx = MakeBossCallContext(stage, &body, part);
    body.routine(&ctx);
  }
}

}  // namespace

void BeginBossFrame(Boss* boss, int difficulty) {
  for (int k = 4; k > 0; --k) {
    boss->trailX[k] = boss->trailX[k - 1];
    boss->trailY[k] = boss->trailY[k - 1];
    boss->trailFacing[k] = boss->trailFacing[k - 1];
  }
  boss->trailX[0] = boss->x;
  boss->trailY[0] = boss->y;
  boss->trailFacing[0] = boss->facing;

  boss->counter += 1;
  if (boss->hitCooldown > 0) boss->hitCooldown -= 1;

  bool fastRage = boss->image != nullptr && boss->image->id / 100 == kFastRageSet;
  float frames = fastRage ? kFastRageFrames : (difficulty > 0 ? kRageFrames : kEasyRageFrames);
  boss->rage += static_cast<float>(boss->maxHp) / frames;
  if (boss->rage > static_cast<float>(boss->hp)) boss->rage = static_cast<float>(boss->hp);

  boss->image = BossImageAt(boss->imageSet, boss->imageIndex);

  boss->x += boss->vx;
  boss->y += boss->vy;
  boss->vx += boss->ax;
  boss->vy += boss->ay;
}

void UpdateBossActors(StageContext* stage) {
  Boss& boss = stage->boss;
  if (boss.active == 0) return;
  BeginBossFrame(&boss, stage->settings.difficulty);
  if (boss.routine != nullptr) {
    BossCallContext ctx = MakeBossCallContext(stage, &boss, nullptr);
    boss.routine(&ctx);
  }
  for (BossPart& part : stage->bossParts) {
    if (part.body.active == 0) continue;
    UpdatePart(stage, &part);
    if (part.body.active != 0 && part.layer == 0) DrawBody(&part.body, stage->map.cameraX, stage->map.cameraY);
  }
  DrawBody(&boss, stage->map.cameraX, stage->map.cameraY);
  DrawPartLayer(stage, 1);
}

void DrawBossActors(StageContext* stage) {
  if (stage->boss.active == 0) return;
  DrawPartLayer(stage, 0);
  DrawBody(&stage->boss, stage->map.cameraX, stage->map.cameraY);
  DrawPartLayer(stage, 1);
}

void DrawLateBossParts(StageContext* stage) {
  if (stage->boss.active == 0) return;
  DrawPartLayer(stage, 2);
}

void DrawBody(const Boss* body, float cameraX, float cameraY) {
  const ImageInfo* image = body->image;
  if (image == nullptr) return;
  bool blended = body->alpha < 255;
  if (blended) kit::SetBlendMode(kit::kBlendAlpha, body->alpha);
  if (body->trailOn == 1) {
    for (int k = 0; k < 5; ++k) {
      kit::SetBlendMode(kit::kBlendAlpha, kTrailAlpha[k]);
      DrawQuad(image, body->trailX[k] - cameraX, body->trailY[k] - cameraY, body->angle, body->trailFacing[k]);
    }
    kit::SetBlendMode(kit::kBlendNone, 0);
  }
  DrawQuad(image, body->x - cameraX, body->y - cameraY, body->angle, body->facing);
  if (blended) kit::SetBlendMode(kit::kBlendNone, 0);
}

void SpawnStageBoss(StageContext* stage) {
  UpdatePlacedObjects(stage);
  BossSetup setup = FindBossSetup(stage->world, stage->stage);
  if (setup != nullptr) setup(stage);
}
