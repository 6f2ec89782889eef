/*
 * Applies the heroine's attacks to enemies and tests whether an enemy touches her. HitEnemy runs
 * the area, companion and charge checks in that order, and skips the rest once the enemy is no
 * longer active. Each hit lowers hp through LoseHp and ends in SettleHit, which frees a dead
 * enemy, sets stage->enemyKilled and picks the sound. EnemyTouchesHeroine changes nothing: it only
 * fills an EnemyContact for the caller to apply.
 */
#include "player/enemy_combat.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "actors/enemy.h"
#include "actors/particle_effects.h"
#include "core/sound.h"
#include "hud/hud.h"
#include "player/combat_shared.h"
#include "stage/stage_context.h"

namespace {

constexpr int kChargeDamage = 300;
// Set on each charge hit; while it is non-zero, HitByCharge skips this enemy.
constexpr int kChargeCooldown = 16;
constexpr int kChargeGain = 2;
constexpr int kHeavyHp = 10000;  // at or above this a hit sounds like no damage
constexpr int kLightWeight = 5;  // below this an enemy can be knocked back
constexpr float kBoxKnockSpeed = 5;

// A missing image counts as radius 0, so the reach is just the other side's radius.
int RadiusOf(const ImageInfo* info) { return info ? info->radius : 0; }

// Strictly closer than reach; a reach of 0 or less touches nothing.
bool WithinReach(float dx, float dy, float reach) { return std::sqrt(dx * dx + dy * dy) < reach; }

// Hit points go down without wrapping past the int range, whatever the data.
void LoseHp(Enemy* enemy, int damage) {
  // Widened to 64 bits so the subtraction cannot overflow before the clamp; for example, hp
  // INT_MIN + 5 taking 10 damage ends at INT_MIN.
  std::int64_t hp = static_cast<std::int64_t>(enemy->hp) - damage;
  enemy->hp = hp < INT_MIN ? INT_MIN : (hp > INT_MAX ? INT_MAX : static_cast<int>(hp));
}

// What follows every hit: destroyed, hurt, or shrugged off.
void SettleHit(StageContext* stage, Enemy* enemy) {
  if (enemy->hp <= 0) {
    enemy->active = 0;
    stage->enemyKilled = 1;
    PlaySe(enemy->special ? kSeSpecialDestroyed : kSeDestroyed);
  } else {
    // A survivor with 10000 hp or more plays the no-damage sound even though its hp went down.
    PlaySe(enemy->hp < kHeavyHp ? kSeHurt : kSeNoDamage);
  }
}

void HitByAreas(StageContext* stage, Enemy* enemy) {
  float r = static_cast<float>(enemy->type->radius);
  for (const AttackArea& area : stage->attacks) {
    // Checked before every area, because an earlier area in this loop may already have destroyed
    // the enemy.
    if (!enemy->active) return;
    // Brush areas only hit ordinary enemies and chain areas only hit special ones; any other area
    // is skipped.
    bool brush = area.active == kAttackBrush && !enemy->special;
    bool chain = area.active == kAttackChain && enemy->special;
    if (!brush && !chain) continue;
    int side = AreaTouchesCircle(&area, enemy->x, enemy->y, r);
    if (side < 0) continue;
    LoseHp(enemy, area.damage);
    if (brush) {
      float ax = (area.left + area.right) * 0.5f, ay = (area.top + area.bottom) * 0.5f;
      SpawnSparks(stage, ax, ay, 3);
      SpawnFlash(stage, ax, ay);
      // side 1 means the area's centre lies right of the enemy, so it is knocked left; heavy
      // enemies keep their knockback value.
      if (enemy->type->weight < kLightWeight) enemy->knockback = side == 1 ? kKnockLeft : kKnockRight;
    } else {
      SpawnSpecialHitStar(stage, enemy->x, enemy->y, kChainStarImage);
      SpawnFlash(stage, enemy->x, enemy->y, kSpecialFlashImage);
    }
    enemy->knockbackTimer = 0;
    SettleHit(stage, enemy);
  }
}

void HitByCompanion(StageContext* stage, Enemy* enemy) {
  ThrownCompanion* c = &stage->thrownCompanion;
  if (c->state != kThrownFlyingOut || enemy->special) return;
  float reach = static_cast<float>(enemy->type->radius + RadiusOf(c->image));
  if (!WithinReach(c->x - enemy->x, c->y - enemy->y, reach)) return;
  SpawnSpecialHitStar(stage, c->x, c->y, kCompanionStarImage);
  LoseHp(enemy, c->damage);
  // Turning to returning makes the state test fail for every later enemy, so one throw hits at
  // most one enemy.
  c->state = kThrownReturning;
  if (enemy->type->weight < kLightWeight) enemy->knockback = enemy->x > c->x ? kKnockRight : kKnockLeft;
  enemy->knockbackTimer = 0;
  SettleHit(stage, enemy);
}

void HitByCharge(StageContext* stage, Enemy* enemy) {
  Player* hero = &stage->player;
  // The charge never hits special enemies.
  if (!IsHeroineCharging(hero) || enemy->special || enemy->chargeCooldown != 0) return;
  float reach = static_cast<float>(enemy->type->radius + RadiusOf(hero->info));
  if (!WithinReach(hero->x - enemy->x, hero->y - enemy->y, reach)) return;
  enemy->chargeCooldown = kChargeCooldown;
  SpawnSpecialHitStar(stage, hero->x, hero->y, kCompanionStarImage);
  LoseHp(enemy, kChargeDamage);
  enemy->knockbackTimer = 0;
  // Only a kill pays out; an enemy that survives gets just the hurt or no-damage sound.
  if (enemy->hp > 0) {
    SettleHit(stage, enemy);
    return;
  }
  hero->commandGauge += kChargeGain;
  // The gauge is capped at kCommandGaugeMax.
  if (hero->commandGauge > kCommandGaugeMax) hero->commandGauge = kCommandGaugeMax;
  stage->chainHits += 1;
  // The popup is placed in screen coordinates: world position minus the camera, kPopupRise pixels
  // above her.
  SpawnPopup(stage, hero->x - stage->map.cameraX, hero->y - stage->map.cameraY - kPopupRise, "+2", 0xFF0000);
  SpawnParryBurst(stage, hero->x, hero->y, kChargeGlowImage);
  PlaySe(kSeChain);
  SettleHit(stage, enemy);
}

}  // namespace

void HitEnemy(StageContext* stage, Enemy* enemy) {
  if (!enemy->active || enemy->type->radius <= 0) return;
  HitByAreas(stage, enemy);
  if (enemy->active) HitByCompanion(stage, enemy);
  if (enemy->active) HitByCharge(stage, enemy);
}

void HitEnemies(StageContext* stage) {
  for (Enemy& enemy : stage->enemies) HitEnemy(stage, &enemy);
}

bool EnemyTouchesHeroine(const StageContext* stage, const Enemy* enemy, EnemyContact* contact) {
  const Player* hero = &stage->player;
  const ImageInfo* t = enemy->type;
  // Radius 0 never touches. Radius -1 selects the box test below.
  if (!enemy->active || t->radius == 0) return false;
  // Ordinary enemies cannot hurt her while she dashes or charges; special ones still can.
  if (!enemy->special && (IsHeroineAttacking(hero) || IsHeroineCharging(hero))) return false;
  bool touching;
  float speed;
  if (t->radius == -1) {
    // Her body box against the enemy's box, strictly overlapping.
    touching = enemy->x + t->boxLeft < hero->x + 6 && enemy->x + t->boxRight > hero->x - 6 &&
               enemy->y + t->boxTop < hero->y + 32 && enemy->y + t->boxBottom > hero->y - 28;
    speed = kBoxKnockSpeed;
  } else {
    touching =
        WithinReach(enemy->x - hero->x, enemy->y - hero->y, static_cast<float>(t->radius + RadiusOf(hero->info)));
    // For circle contact, the type's weight is used as her knock-back speed.
    speed = static_cast<float>(t->weight);
  }
  if (!touching) return false;
  contact->lifeLoss = enemy->deadly ? 99 : 1;
  // The state is chosen by which side the enemy is on; at equal x it is 102.
  contact->knockState = enemy->x > hero->x ? 103 : 102;
  contact->knockSpeed = speed;
  contact->sound = kSeHurt;
  return true;
}
