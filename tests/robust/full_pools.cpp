/*
 * Fills every actor pool of a running stage and counts the busy slots afterwards. PlacedEnemyTypes
 * picks the enemy types, FillPools spawns into each pool around the player's position, and
 * CountPoolUse reads back how many slots of each pool are in use.
 */
#include "robust/full_pools.h"

#include "actors/beam_ops.h"
#include "actors/enemy.h"
#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "hud/hud.h"
#include "stage/stage_context.h"

std::vector<int> PlacedEnemyTypes(const StageContext& stage) {
  std::vector<int> types;
  for (int i = 0; i < stage.placedObjectCount; ++i) {
    if (stage.placedObjects[i].type > 0) types.push_back(stage.placedObjects[i].type);
  }
  // With no positive type, type 1 is used, so the list is never empty and `types[i %
  // types.size()]` never takes a modulo by zero.
  if (types.empty()) types.push_back(1);
  return types;
}

void FillPools(StageContext* s, const std::vector<int>& types) {
  const float cx = s->player.x, cy = s->player.y;
  for (int i = 0; i < kEnemyCount; ++i) {
    bool spawned = false;
    // Enemies step 6 px right from 300 px left of the player, and cycle over 7 rows 40 px apart; i
    // = 8 gives x = cx - 252, y = cy - 160.
    SpawnEnemy(s, types[i % types.size()], 1000, cx - 300 + 6.0f * i, cy - 200 + (i % 7) * 40.0f, 0, 0.5f, 3.6f * i, 0,
               &spawned);
    // Stops at the first enemy that is not spawned.
    if (!spawned) break;
  }
  for (int i = 0; i < kProjectileCount; ++i) {
    SpawnProjectile(s, i % 17, cx + 200 - 4.0f * i, cy - 150, 1.5f, 3.6f * i, 0, 0, 0);
  }
  for (int i = 0; i < kBeamCount; ++i) {
    SpawnBeam(s, cx + 100, cy - 100, 0, 80, 0, 8, 0, 0, 36.0f * i, 0, 1, 4, 38);
  }
  for (int i = 0; i < kParticleCount; ++i) {
    SpawnParticle(i % 5, s, cx - 100 + 2.0f * i, cy - 50, 16, 0.2f, 4, 0.3f, -0.5f, 60, kParticleWhite);
  }
  for (int i = 0; i < kPopupCount; ++i) {
    // A negative index or a null area means the pool refused, and the loop stops there.
    if (SpawnPopup(s, cx, cy - 40 - 10.0f * i, "+100", 0xFFFF00) < 0) break;
  }
  for (int i = 0; i < kAttackCount; ++i) {
    if (SpawnAttackArea(s, 1, cx - 16, cy - 16, cx + 16, cy + 16, 0) == nullptr) break;
  }
}

PoolUse CountPoolUse(const StageContext& s) {
  PoolUse use;
  for (const Enemy& e : s.enemies) use.enemies += e.active != 0;
  // Projectiles count as busy by a non-zero kind, not by an active flag.
  for (const Projectile& p : s.projectiles) use.projectiles += p.kind != 0;
  for (const Beam& b : s.beams) use.beams += b.active != 0;
  for (const Particle& p : s.particles) use.particles += p.active != 0;
  for (const Popup& p : s.popups) use.popups += p.active != 0;
  for (const AttackArea& a : s.attacks) use.attacks += a.active != 0;
  return use;
}
