// The per-frame passes over everything that flies: projectiles, beams and the
// heroine's companions.
#include "actors/beam_ops.h"
#include "actors/companion_ops.h"
#include "actors/projectile_ops.h"
#include "stage/stage_context.h"

namespace {

// Everything that flies is processed in a fixed order: projectiles, then beams, then the three
// companions. The scripted flag reaches only the thrown companion's step.
void RunShots(StageContext* stage, bool scripted) {
  const float cameraX = stage->map.cameraX;
  const float cameraY = stage->map.cameraY;
  for (Projectile& p : stage->projectiles) {
    if (p.kind == kProjectileFree) continue;
    // A projectile is moved before it is drawn, so one that left the keep-zone this frame is never
    // drawn. A nonzero lateDraw means it only moves here.
    if (MoveProjectile(&p, cameraX, cameraY) && p.lateDraw == 0) DrawProjectile(&p, cameraX, cameraY);
  }
  for (Beam& b : stage->beams) {
    if (b.active == 0) continue;
    MoveBeam(&b);
    DrawBeam(&b, cameraX, cameraY);
  }
  // The heroine's position is read once, so all three companion steps see the same place this
  // frame.
  const float heroineX = stage->player.x;
  const float heroineY = stage->player.y;
  // A companion whose step returns false is not drawn this frame.
  if (stage->thrownCompanion.state != kThrownAbsent && StepThrownCompanion(stage, heroineX, heroineY, scripted)) {
    DrawThrownCompanion(&stage->thrownCompanion, cameraX, cameraY);
  }
  if (stage->pullingCompanion.state != kPullingAbsent && StepPullingCompanion(stage, heroineX)) {
    DrawPullingCompanion(&stage->pullingCompanion, cameraX, cameraY);
  }
  if (stage->calledCompanion.state != kCalledAbsent && StepCalledCompanion(stage)) {
    DrawCalledCompanion(&stage->calledCompanion, cameraX, cameraY);
  }
}

}  // namespace

void UpdateShots(StageContext* stage) { RunShots(stage, false); }

void UpdateShotsScripted(StageContext* stage) { RunShots(stage, true); }

void DrawLateProjectiles(StageContext* stage) {
  for (const Projectile& p : stage->projectiles) {
    // Only a lateDraw of exactly 1 is drawn here, and nothing moves or ages.
    if (p.kind != kProjectileFree && p.lateDraw == 1) DrawProjectile(&p, stage->map.cameraX, stage->map.cameraY);
  }
}

void DrawShots(StageContext* stage) {
  const float cameraX = stage->map.cameraX;
  const float cameraY = stage->map.cameraY;
  // On frozen frames nothing moves, so nothing ages and no slot is freed.
  for (const Projectile& p : stage->projectiles) {
    if (p.kind != kProjectileFree) DrawProjectile(&p, cameraX, cameraY);
  }
  for (const Beam& b : stage->beams) {
    if (b.active != 0) DrawBeam(&b, cameraX, cameraY);
  }
  if (stage->thrownCompanion.state != kThrownAbsent) DrawThrownCompanion(&stage->thrownCompanion, cameraX, cameraY);
  if (stage->pullingCompanion.state != kPullingAbsent) {
    DrawPullingCompanion(&stage->pullingCompanion, cameraX, cameraY);
  }
  if (stage->calledCompanion.state != kCalledAbsent) DrawCalledCompanion(&stage->calledCompanion, cameraX, cameraY);
}

bool IsProjectileNearView(int slot, StageContext* stage) {
  if (slot < 0 || slot >= kProjectileCount) return false;
  const Projectile* p = &stage->projectiles[slot];
  // A free slot returns false before the zone is checked.
  return p->kind != kProjectileFree && ProjectileInKeepZone(p, stage->map.cameraX, stage->map.cameraY);
}
