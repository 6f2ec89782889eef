// What every boss fight shares: creating the boss of a stage, the per-frame
// pass over the boss and its parts, their drawing in three layers, and the
// small helpers the boss routines use (state changes, velocities, parts,
// knock-backs, spawn tracking).
#pragma once

#include "boss/boss_damage.h"  // ApplyBossDamage, StopQuakeSound
#include "stage/boss_record.h"
#include "stage/stage_context.h"

struct Player;

// Creates the boss (and its parts) of one stage; a row of the boss table.
using BossSetup = void (*)(StageContext* stage);

// --- Creation -------------------------------------------------------------

// Once at stage start, after the pools are cleared: the placed-object step of
// the actor pass runs once, then the boss table's set-up for the stage's world
// and stage (if any) creates the boss. Stages without a row get no boss.
void SpawnStageBoss(StageContext* stage);
// The set-up of a world and stage, or null (boss_framework_table.cpp).
BossSetup FindBossSetup(int world, int stage);

// Image 0 of boss image set 1..7 (set N: world N's boss, 7 the final boss);
// null for a number outside 1..7.
const ImageInfo* BossImageSet(StageContext* stage, int set);
// imageSet + index with the index kept inside a set's row of images; null
// when imageSet is null. imageSet must be the first image of a set.
const ImageInfo* BossImageAt(const ImageInfo* imageSet, int index);

// Sets every field that has a default: active 1, angle 0, counter 0,
// velocity and acceleration 0, signal 0, hitCooldown 0, rage 0, hittable 1,
// hurtsOnContact 1, hitByThrown 0, shotKind 0, grabMode 0, trailOn 0,
// setupPending 1, alpha 255, imageIndex 0, state 0, work 0. Returns body.
Boss* ResetBody(Boss* body);
// ResetBody, then position, image set, image 0 of it, routine, maxHp = hp,
// facing 1 (looking left; vx is 0 after the reset).
void InitBoss(Boss* boss, int hp, const ImageInfo* imageSet, float x, float y, BossRoutine routine);
// ResetBody on the part's body, then position, imageIndex, image, imageSet,
// no routine, hp = maxHp = 0, facing 1, layer 1, no parent, damageFactor and
// the angle (degrees in, radians stored). The caller then sets the routine and
// often layer and parent.
BossPart* CreatePart(BossPart* part, int imageIndex, const ImageInfo* imageSet, float x, float y, float damageFactor,
                     float angleDegrees);

// --- Routine helpers ------------------------------------------------------

// previousState = state; state = s; counter = -1, so the routine reads
// counter 0 on the first frame of the new state (the next frame).
void SetBossState(Boss* body, int s);
// vx = -speed sin a, vy = -speed cos a (0 up, 90 left, 180 down, 270 right).
void SetVelocityByAngle(Boss* body, float speed, float angleDegrees);
// Keeps the speed, turns the velocity to the direction.
void TurnVelocity(Boss* body, float angleDegrees);

// Pushes the heroine away from fromX without loss of life or hurt frames:
// state 103 (left) when fromX > her x, else 102 (right), from the hop on.
void KnockPlayerBack(Player* player, float fromX, float speed);
// Pushes her right past the hop (she only falls), 40 frames invulnerable.
void KnockPlayerRight(Player* player, float speed);

// Makes particle particleSlot follow part partIndex at the offset when both
// are active (and in range); otherwise nothing.
void AttachParticleToPart(StageContext* stage, int particleSlot, int partIndex, float offsetX, float offsetY);

// The projectile, particle and beam spawners return 0 both for slot 0 and
// for a refused spawn. These run one spawner call and tell the two apart: the
// slot handed out, or -1 when nothing was created.
template <typename ZeroInUse, typename Spawn>
int TrackSpawn(ZeroInUse zeroInUse, Spawn spawn) {
  bool zeroWasFree = !zeroInUse();
  int slot = spawn();
  if (slot != 0) return slot;
  return zeroWasFree && zeroInUse() ? 0 : -1;
}
template <typename Spawn>
int TrackProjectileSpawn(StageContext* stage, Spawn spawn) {
  return TrackSpawn([stage] { return stage->projectiles[0].kind != kProjectileFree; }, spawn);
}
template <typename Spawn>
int TrackParticleSpawn(StageContext* stage, Spawn spawn) {
  return TrackSpawn([stage] { return stage->particles[0].active != 0; }, spawn);
}
template <typename Spawn>
int TrackBeamSpawn(StageContext* stage, Spawn spawn) {
  return TrackSpawn([stage] { return stage->beams[0].active != 0; }, spawn);
}

// Frees a kept projectile, particle or beam slot; -1 (a refused spawn) does
// nothing.
void RemoveProjectile(StageContext* stage, int slot);
void RemoveParticle(StageContext* stage, int slot);
void RemoveBeam(StageContext* stage, int slot);
// Sets a field of a kept beam while it is active; -1 does nothing.
void SetKeptBeam(StageContext* stage, int slot, int code, float value);

// The context a routine of body is called with (part: null for the boss).
BossCallContext MakeBossCallContext(StageContext* stage, Boss* self, BossPart* part);

// --- The frame ------------------------------------------------------------

// The framework's step on the boss before its routine: trail shift, counter,
// hit cooldown, rage growth (capped by hp), image, motion.
void BeginBossFrame(Boss* boss, int difficulty);
// The boss step of the actor pass, after the enemies: the boss and parts
// 0..49 updated and run (layer-0 parts drawn as they go), then the boss and
// the layer-1 parts drawn. Nothing while no boss is active.
void UpdateBossActors(StageContext* stage);
// Frozen frames: (boss active) the layer-0 parts, the boss and the layer-1
// parts, drawn where they stand; nothing runs.
void DrawBossActors(StageContext* stage);
// Draws the layer-2 parts while the boss is active (after the heroine).
void DrawLateBossParts(StageContext* stage);
// Draws a body as a turned, possibly mirrored quad one pixel wider and taller
// than its image, with its afterimage trail when trailOn is 1.
void DrawBody(const Boss* body, float cameraX, float cameraY);
