/*
 * Applies the heroine's four kinds of attack to the boss and its parts once per frame: attack
 * areas, the thrown companion, the charge and thrown blocks. Each hit spawns an effect and calls
 * ApplyBossDamage on the main boss, even when a part was struck, with part hits scaled by the
 * part's damageFactor. ResolveBossHits reports whether any hit brought the boss down. DefeatBoss
 * then captures the screen for the fall, clears the pools and starts the clear sequence.
 */
#include "player/combat_boss.h"

#include <cmath>

#include "actors/particle_effects.h"
#include "actors/projectile_ops.h"
#include "boss/boss_damage.h"
#include "core/screen.h"
#include "core/sound.h"
#include "platform/kit.h"
#include "player/combat.h"
#include "stage/stage_context.h"

namespace {

// The charge and thrown blocks do fixed damage.
constexpr int kChargeDamage = 300;
constexpr int kBlockDamage = 1000;
constexpr int kChargeCooldown = 16;
// Reach added to the boss's radius for the companion and the charge.
constexpr float kBossReach = 64.0f;

// Truncates toward zero: 300 at factor 0.5 gives 150, and 1000 at 0.33 gives 330.
int Scaled(int damage, float factor) { return static_cast<int>(static_cast<float>(damage) * factor); }

float Distance(float ax, float ay, float bx, float by) {
  float dx = ax - bx;
  float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

bool AreaOverlaps(const Boss* body, const AttackArea& area) {
  return BodyOverlapsRect(body, area.left, area.top, area.right, area.bottom);
}

// Brush areas hurt bodies of shot kind 0, chain areas bodies of shot kind 1.
bool AreasHitBoss(StageContext* stage) {
  Boss& boss = stage->boss;
  int difficulty = stage->settings.difficulty;
  bool down = false;
  for (const AttackArea& area : stage->attacks) {
    // Free slots and other area kinds are skipped.
    if (area.active != kAttackBrush && area.active != kAttackChain) continue;
    int kind = area.active == kAttackBrush ? 0 : 1;
    float cx = (area.left + area.right) * 0.5f;
    float cy = (area.top + area.bottom) * 0.5f;
    // Only the main boss needs hittable; parts are hit whenever active and of the matching kind.
    // One area can hit the boss and several parts in the same frame.
    if (boss.hittable == 1 && boss.shotKind == kind && AreaOverlaps(&boss, area)) {
      if (kind == 0) {
        SpawnSparks(stage, cx, cy, 3);
        SpawnFlash(stage, cx, cy);
      } else {
        SpawnSpecialHitStar(stage, boss.x, boss.y, kChainStarImage);
      }
      down |= ApplyBossDamage(&boss, area.damage, difficulty);
    }
    for (BossPart& part : stage->bossParts) {
      Boss& body = part.body;
      if (body.active == 0 || body.shotKind != kind || !AreaOverlaps(&body, area)) continue;
      if (kind == 0) {
        SpawnSparks(stage, cx, cy, 3);
      } else {
        SpawnSpecialHitStar(stage, body.x, body.y, kChainStarImage);
      }
      // Part damage lands on the main boss's hit points.
      down |= ApplyBossDamage(&boss, Scaled(area.damage, part.damageFactor), difficulty);
    }
  }
  return down;
}

bool CompanionHitsBoss(StageContext* stage) {
  ThrownCompanion& companion = stage->thrownCompanion;
  // Only a companion still flying out can hit; each hit sends it back.
  if (companion.state != kThrownFlyingOut) return false;
  Boss& boss = stage->boss;
  int difficulty = stage->settings.difficulty;
  float radius = companion.image != nullptr ? static_cast<float>(companion.image->radius) : 0.0f;
  bool down = false;
  if (boss.hittable == 1 && boss.shotKind == 0 &&
      Distance(companion.x, companion.y, boss.x, boss.y) < radius + kBossReach) {
    SpawnSpecialHitStar(stage, companion.x, companion.y, kCompanionStarImage);
    companion.state = kThrownReturning;
    down |= ApplyBossDamage(&boss, companion.damage, difficulty);
  }
  for (BossPart& part : stage->bossParts) {
    Boss& body = part.body;
    if (body.active == 0 || body.shotKind != 0) continue;
    if (!BodyOverlapsRect(&body, companion.x - 16.0f, companion.y - 16.0f, companion.x + 16.0f, companion.y + 16.0f)) {
      continue;
    }
    SpawnSpecialHitStar(stage, companion.x, companion.y, kCompanionStarImage);
    companion.state = kThrownReturning;
    down |= ApplyBossDamage(&boss, Scaled(companion.damage, part.damageFactor), difficulty);
  }
  return down;
}

bool ChargeHitsBoss(StageContext* stage) {
  Boss& boss = stage->boss;
  const Player& player = stage->player;
  // A non-zero boss cooldown blocks the charge against the parts too; each part also checks its
  // own cooldown.
  if (boss.hitCooldown != 0 || !IsHeroineCharging(&player)) return false;
  int difficulty = stage->settings.difficulty;
  float bossRadius = boss.image != nullptr ? static_cast<float>(boss.image->radius) : 0.0f;
  float playerRadius = player.info != nullptr ? static_cast<float>(player.info->radius) : 0.0f;
  bool down = false;
  if (boss.hittable == 1 && boss.shotKind == 0 &&
      Distance(player.x, player.y, boss.x, boss.y) < bossRadius + kBossReach) {
    // The cooldown of 16 set on a hit keeps the charge from hitting this body again until it is
    // back to zero.
    boss.hitCooldown = kChargeCooldown;
    SpawnSpecialHitStar(stage, player.x, player.y, kCompanionStarImage);
    down |= ApplyBossDamage(&boss, kChargeDamage, difficulty);
  }
  for (BossPart& part : stage->bossParts) {
    Boss& body = part.body;
    if (body.active == 0 || body.hitCooldown != 0 || body.shotKind != 0) continue;
    // Only contact matters here; the side the test returns is ignored.
    if (BodyTouchesCircle(&body, player.x, player.y, playerRadius) < 0) continue;
    body.hitCooldown = kChargeCooldown;
    SpawnSpecialHitStar(stage, player.x, player.y, kCompanionStarImage);
    down |= ApplyBossDamage(&boss, Scaled(kChargeDamage, part.damageFactor), difficulty);
  }
  return down;
}

// Blocks that reach the boss break on it, spraying four pieces of debris.
bool BlocksHitBoss(StageContext* stage) {
  Boss& boss = stage->boss;
  // Blocks hurt only a hittable boss with hitByThrown set, and never the parts.
  if (boss.hittable != 1 || boss.hitByThrown != 1) return false;
  static constexpr int kDebrisImages[4] = {19, 20, 21, 22};
  static constexpr float kDebrisSpeeds[4] = {1.0f, 2.0f, -1.0f, -2.0f};
  int difficulty = stage->settings.difficulty;
  bool down = false;
  for (int i = 0; i < kBlockCount; ++i) {
    Block& block = stage->blocks[i];
    if (block.active == 0 || block.type == nullptr) continue;
    const ImageInfo& type = *block.type;
    if (!BodyOverlapsRect(&boss, block.x + type.boxLeft, block.y + type.boxTop, block.x + type.boxRight,
                          block.y + type.boxBottom)) {
      continue;
    }
    // Every overlapping block breaks and deals 1000, so several can land in one frame.
    block.active = 0;
    for (int k = 0; k < 4; ++k) {
      SpawnArcProjectile(stage, kDebrisImages[k], block.x, block.y, kDebrisSpeeds[k], -5.0f, 0.0f, 0.4f, 0, 0, 1);
    }
    down |= ApplyBossDamage(&boss, kBlockDamage, difficulty);
    PlaySe(kSeBomb2);
    // Set in world 3 stage 4 only when block slot 0 is the hit that leaves the boss at 0 hit
    // points or fewer.
    if (boss.hp <= 0 && i == 0 && stage->world == 3 && stage->stage == 4) stage->challengeBits = 1;
  }
  return down;
}

// The picture of the fall is kept in one image made on the first fall and
// reused by every later one.
int DefeatShotImage() {
  static int image = -1;
  // Made once at screen size and kept in the static for every later call.
  if (image < 0) image = kit::MakeImage(kScreenWidth, kScreenHeight, 0);
  return image;
}

}  // namespace

bool ResolveBossHits(StageContext* stage) {
  if (stage->boss.active == 0) return false;
  // Every test runs even once the boss is down, since |= always evaluates its right side.
  bool down = AreasHitBoss(stage);
  down |= CompanionHitsBoss(stage);
  down |= ChargeHitsBoss(stage);
  down |= BlocksHitBoss(stage);
  return down;
}

void DefeatBoss(StageContext* stage) {
  BossDefeatShot& shot = stage->bossDefeatShot;
  shot.image = DefeatShotImage();
  // Captures what the frame has drawn so far, before the actors are cleared.
  kit::CaptureScreen(0, 0, kScreenWidth, kScreenHeight, shot.image, 1);
  shot.x = stage->boss.x;
  shot.y = stage->boss.y;
  // Projectiles, beams, enemies and particles are cleared here; boss parts, blocks, popups and
  // attack areas are left as they are.
  for (Projectile& projectile : stage->projectiles) projectile.kind = kProjectileFree;
  for (Beam& beam : stage->beams) beam.active = 0;
  for (Enemy& enemy : stage->enemies) enemy.active = 0;
  for (Particle& particle : stage->particles) particle.active = 0;
  stage->boss.active = 0;
  shot.active = 1;
  // Starts the clear sequence; ReachGoal will not restart a running one.
  stage->clearTimer = 1;
  // In world 8 her walking flag is left as it is.
  if (stage->world != 8) stage->player.walking = 0;
}
