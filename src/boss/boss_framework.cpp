// Creating bodies and the helpers boss routines share.
#include "boss/boss_framework.h"

#include <cmath>
#include <numbers>

#include "actors/beam_ops.h"
#include "actors/direction.h"
#include "stage/player_record.h"

const ImageInfo* BossImageSet(StageContext* stage, int set) {
  // Sets are numbered from 1, so set 7 maps to row 6 of bossImages.
  if (set < 1 || set > kBossSetCount) return nullptr;
  return &stage->bossImages[set - 1][0];
}

const ImageInfo* BossImageAt(const ImageInfo* imageSet, int index) {
  if (imageSet == nullptr) return nullptr;
  if (index < 0) index = 0;
  // An index out of range is clamped rather than rejected. For example, -3 becomes 0 and
  // kBossSetMaxRoom + 5 becomes the last image.
  if (index >= kBossSetMaxRoom) index = kBossSetMaxRoom - 1;
  return imageSet + index;
}

// Position, hp, image, routine, facing, previousState and the trail are left as they were. Callers
// set them afterwards.
Boss* ResetBody(Boss* body) {
  body->active = 1;
  body->angle = 0;
  body->counter = 0;
  body->vx = body->vy = 0;
  body->ax = body->ay = 0;
  body->signal = 0;
  body->hitCooldown = 0;
  body->rage = 0;
  body->hittable = 1;
  body->hurtsOnContact = 1;
  body->hitByThrown = 0;
  body->shotKind = 0;
  body->grabMode = 0;
  body->trailOn = 0;
  body->setupPending = 1;
  body->alpha = 255;
  body->imageIndex = 0;
  body->state = 0;
  for (BossWork& cell : body->work) cell.i = 0;
  return body;
}

void InitBoss(Boss* boss, int hp, const ImageInfo* imageSet, float x, float y, BossRoutine routine) {
  ResetBody(boss);
  boss->x = x;
  boss->y = y;
  boss->imageSet = imageSet;
  // imageIndex was zeroed by ResetBody, so this is always the set's first image.
  boss->image = BossImageAt(imageSet, boss->imageIndex);
  boss->routine = routine;
  boss->maxHp = hp;
  boss->hp = hp;
  boss->facing = boss->vx <= 0 ? 1 : 0;
}

BossPart* CreatePart(BossPart* part, int imageIndex, const ImageInfo* imageSet, float x, float y, float damageFactor,
                     float angleDegrees) {
  Boss* body = ResetBody(&part->body);
  body->x = x;
  body->y = y;
  body->imageIndex = imageIndex;
  body->imageSet = imageSet;
  // The image is looked up from imageIndex after it is assigned, because ResetBody left it at 0.
  body->image = BossImageAt(imageSet, imageIndex);
  body->routine = nullptr;
  body->hp = body->maxHp = 0;
  body->facing = 1;
  body->signal = 0;
  part->layer = 1;
  part->parent = nullptr;
  part->damageFactor = damageFactor;
  // The angle is stored in radians, for example 180 degrees becomes about 3.1416.
  body->angle = DegreesToRadians(angleDegrees);
  return part;
}

void SetBossState(Boss* body, int s) {
  body->previousState = body->state;
  body->state = s;
  // The previous state is kept so a routine can return to it after an interrupting state.
  body->counter = -1;
}

void SetVelocityByAngle(Boss* body, float speed, float angleDegrees) {
  VelocityAlong(speed, angleDegrees * std::numbers::pi / 180.0, &body->vx, &body->vy);
}

void TurnVelocity(Boss* body, float angleDegrees) {
  // The speed is taken as the velocity's magnitude, for example vx 3 and vy 4 give 5. A body at
  // rest stays at rest in the new direction.
  float speed = std::sqrt(body->vx * body->vx + body->vy * body->vy);
  SetVelocityByAngle(body, speed, angleDegrees);
}

void KnockPlayerBack(Player* player, float fromX, float speed) {
  // The comparison is strict, so a source exactly at her x pushes her right. stateFrames 0 starts
  // the knockback from its beginning.
  player->state = fromX > player->x ? kStateKnockback + 1 : kStateKnockback;
  player->knockbackSpeed = speed;
  player->stateFrames = 0;
  player->knockLanded = 0;
  // A held ring switches to counting down when she is hit.
  if (player->ringTimer == kRingHeld) player->ringTimer = kRingCountdown;
}

void KnockPlayerRight(Player* player, float speed) {
  player->state = kStateKnockback;
  player->knockbackSpeed = speed;
  player->stateFrames = 24;
  player->knockLanded = 0;
  player->invulnerable = 40;
  if (player->ringTimer == kRingHeld) player->ringTimer = kRingCountdown;
}

void AttachParticleToPart(StageContext* stage, int particleSlot, int partIndex, float offsetX, float offsetY) {
  // Both indices are range-checked before the arrays are touched.
  if (particleSlot < 0 || particleSlot >= kParticleCount || partIndex < 0 || partIndex >= kBossPartCount) return;
  Particle& particle = stage->particles[particleSlot];
  BossPart& part = stage->bossParts[partIndex];
  if (particle.active == 0 || part.body.active == 0) return;
  particle.parent = &part.body;
  particle.offsetX = offsetX;
  particle.offsetY = offsetY;
}

void RemoveProjectile(StageContext* stage, int slot) {
  // A projectile is freed by marking its kind as free. Other fields keep stale values.
  if (slot >= 0 && slot < kProjectileCount) stage->projectiles[slot].kind = kProjectileFree;
}

void RemoveParticle(StageContext* stage, int slot) {
  if (slot >= 0 && slot < kParticleCount) stage->particles[slot].active = 0;
}

void RemoveBeam(StageContext* stage, int slot) {
  if (slot >= 0 && slot < kBeamCount) stage->beams[slot].active = 0;
}

void SetKeptBeam(StageContext* stage, int slot, int code, float value) {
  if (slot >= 0 && slot < kBeamCount) SetBeamValue(slot, stage, code, value);
}

BossCallContext MakeBossCallContext(StageContext* stage, Boss* self, BossPart* part) {
  BossCallContext ctx{};
  ctx.stage = stage;
  ctx.self = self;
  ctx.part = part;
  ctx.difficulty = stage->settings.difficulty;
  // The player's position and facing are read once per call, so a routine sees them as they were
  // when its context was built.
  ctx.playerX = stage->player.x;
  ctx.playerY = stage->player.y;
  ctx.playerFacing = stage->player.facing;
  return ctx;
}
