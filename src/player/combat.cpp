/*
 * Settles the heroine's side of each play frame's collisions. ResolveCombat first applies her
 * attacks to enemies and the boss, then tests harmful tiles, shots, beams, enemies and boss bodies
 * against her. Last, if she still has life, it handles her pick-ups of secrets, the goal and
 * checkpoints. The touch helpers return -1 for no contact, 0 for a hit on her, or a parry gain
 * while she attacks, and every hit goes through HurtHeroine. Running out of life starts the miss
 * and stops the pick-ups.
 */
#include "player/combat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/particle_effects.h"
#include "core/sound.h"
#include "hud/hud.h"
#include "platform/trig.h"
#include "player/combat_boss.h"
#include "player/combat_shared.h"
#include "player/enemy_combat.h"
#include "player/heroine.h"
#include "stage/stage_context.h"

namespace {

// Knock-back speeds of the harmful tiles and of the boss's body.
constexpr float kTileKnockback = 3.0f;
constexpr float kBodyKnockback = 5.0f;
constexpr int kHurtInvulnerable = 40;

// With no info her radius is zero, so only the other circle's radius counts.
int HeroineRadius(const Player* player) { return player->info != nullptr ? player->info->radius : 0; }

// The parry: the gain grows with every shot the same attack parries, up to 3.
int ParryGain(Player* player) {
  // hitCount is only raised here. The first parried shot gains 1, the second 2, and every later
  // one 3, each capped into the gauge.
  player->hitCount += 1;
  int gain = player->hitCount < 3 ? player->hitCount : 3;
  player->commandGauge = std::min(player->commandGauge + gain, kCommandGaugeMax);
  return gain;
}

// Distance from (cx, cy) to the rectangle, edges included.
void BodyBox(const Boss* body, float* left, float* top, float* right, float* bottom) {
  // Builds the box from the image's offsets around the body's position, mirrored when facing is 0:
  // offsets -4..10 become -10..4. With no image the box is empty, at the position.
  const ImageInfo* image = body->image;
  float boxLeft = image != nullptr ? static_cast<float>(image->boxLeft) : 0.0f;
  float boxRight = image != nullptr ? static_cast<float>(image->boxRight) : 0.0f;
  if (body->facing == 0) {
    float mirroredLeft = -boxRight;
    boxRight = -boxLeft;
    boxLeft = mirroredLeft;
  }
  *left = body->x + boxLeft;
  *right = body->x + boxRight;
  *top = body->y + (image != nullptr ? static_cast<float>(image->boxTop) : 0.0f);
  *bottom = body->y + (image != nullptr ? static_cast<float>(image->boxBottom) : 0.0f);
}

// A parried shot: the points float up above her in cyan, with the burst.
void ShowParry(StageContext* stage, int gain) {
  const Player& player = stage->player;
  char text[16];
  // The popup is placed in screen space, camera subtracted; the burst is placed in world space.
  std::snprintf(text, sizeof text, "+%d", gain);
  SpawnPopup(stage, player.x - stage->map.cameraX, player.y - stage->map.cameraY - kPopupRise, text, kParryPopupColour);
  SpawnParryBurst(stage, player.x, player.y, kParryGlowImage);
  PlaySe(kSeChain);
}

// Sides of harmful tiles she touched in her last move.
void HurtByTiles(StageContext* stage) {
  Player& player = stage->player;
  if (player.invulnerable != 0) return;
  int bits = player.contactBits;
  // Only one tile hurt per frame. Top or bottom contact comes first and pushes by her facing, then
  // left contact, then right.
  if (bits & (kContactTopHarmful | kContactBottomHarmful)) {
    HurtHeroine(stage, 1, kTileKnockback, kSeHarmfulTile, player.facing < 1);
  } else if (bits & kContactLeftHarmful) {
    HurtHeroine(stage, 1, kTileKnockback, kSeHarmfulTile, true);
  } else if (bits & kContactRightHarmful) {
    HurtHeroine(stage, 1, kTileKnockback, kSeHarmfulTile, false);
  }
}

void ShotsTouchHeroine(StageContext* stage) {
  Player& player = stage->player;
  for (Projectile& shot : stage->projectiles) {
    // Free slots, shots without an image, zero-radius shots and shots with no hits left are
    // skipped.
    if (shot.kind == kProjectileFree || shot.image == nullptr) continue;
    if (shot.image->radius <= 0 || shot.hitsLeft < 1) continue;
    int r = TouchCircle(&player, shot.x, shot.y, static_cast<float>(shot.image->radius));
    if (r < 0) continue;
    if (r >= 1) {
      shot.hitsLeft -= 1;
      // A parry spends one of the shot's hits instead of hurting her.
      ShowParry(stage, r);
    } else {
      // The shot image's weight is the knock-back speed; she is pushed left when she is left of
      // the shot.
      HurtHeroine(stage, 1, static_cast<float>(shot.image->weight), kSeHurt, player.x < shot.x);
    }
    // A vanishing shot is freed after any contact, parried or not; beams below are never freed
    // here.
    if (shot.vanishOnHit == 1) shot.kind = kProjectileFree;
  }

  for (Beam& beam : stage->beams) {
    if (beam.active == 0 || beam.hitHalfWidth <= 0.0f || beam.hitsLeft < 1) continue;
    int r = TouchBar(&player, beam.x, beam.y, beam.length, beam.angle, beam.hitHalfWidth);
    if (r < 0) continue;
    if (r >= 1) {
      beam.hitsLeft -= 1;
      ShowParry(stage, r);
    } else {
      float weight = beam.image != nullptr ? static_cast<float>(beam.image->weight) : 0.0f;
      HurtHeroine(stage, 1, weight, kSeHurt, player.x < beam.x);
    }
  }
}

void EnemiesTouchHeroine(StageContext* stage) {
  for (Enemy& enemy : stage->enemies) {
    if (enemy.active == 0) continue;
    EnemyContact contact;
    if (!EnemyTouchesHeroine(stage, &enemy, &contact)) continue;
    // The enemy contact decides direction: its left knock-back state becomes pushedLeft.
    HurtHeroine(stage, contact.lifeLoss, contact.knockSpeed, contact.sound, contact.knockState == kStateKnockback + 1);
  }
}

void BossTouchesHeroine(StageContext* stage) {
  Player& player = stage->player;
  Boss& boss = stage->boss;
  // While she attacks, no boss body hurts her.
  if (boss.active == 0 || IsHeroineAttacking(&player)) return;
  bool charging = IsHeroineCharging(&player);
  float left = player.x + kBodyLeft, top = player.y + kBodyTop;
  float right = player.x + kBodyRight, bottom = player.y + kBodyBottom;

  // While charging, she is hurt only by bodies with hitByThrown set. The boss and each part are
  // tested separately, so more than one can hurt her in one frame.
  if (boss.hurtsOnContact == 1 && (!charging || boss.hitByThrown == 1) &&
      BodyOverlapsRect(&boss, left, top, right, bottom)) {
    HurtHeroine(stage, 1, kBodyKnockback, kSeHurt, player.x < boss.x);
  }
  for (BossPart& part : stage->bossParts) {
    Boss& body = part.body;
    if (body.active == 0 || body.hurtsOnContact != 1 || (charging && body.hitByThrown != 1)) continue;
    if (!BodyOverlapsRect(&body, left, top, right, bottom)) continue;
    int mode = body.grabMode;
    // Modes 1 and 13 hold her 100 px left, and modes 3 and 11 hold her 100 px right. The mode is
    // raised by one so this branch does not seize her again from the new mode, and 100
    // invulnerable frames cover the hold.
    if (mode == 1 || mode == 3 || mode == 11 || mode == 13) {
      // A grabbing part seizes her instead of pushing her away.
      player.invulnerable = 100;
      player.grabbedBy = &part;
      player.grabOffsetX = (mode == 1 || mode == 13) ? -100.0f : 100.0f;
      player.grabOffsetY = 45.0f;
      body.grabMode = mode + 1;
    } else {
      HurtHeroine(stage, 1, kBodyKnockback, kSeHurt, player.x < body.x);
    }
  }
}

// The miss: she leaves play and the miss sequence starts.
void StartMiss(StageContext* stage) {
  stage->player.active = 0;
  stage->missTimer = 1;
}

void PickUpSecrets(StageContext* stage) {
  const Player& player = stage->player;
  for (int i = 0; i < kSecretCount; ++i) {
    Secret& secret = stage->secrets[i];
    if (secret.active == 0 || secret.info == nullptr) continue;
    float dx = secret.x - player.x;
    float dy = secret.y - player.y;
    // A secret is taken within twice its image radius of her position.
    if (std::sqrt(dx * dx + dy * dy) < 2.0f * static_cast<float>(secret.info->radius)) {
      PlaySe(kSeSecret);
      secret.active = 0;
      stage->secretTaken[i] = 1;
    }
  }
}

void ReachGoal(StageContext* stage) {
  Player& player = stage->player;
  float gx = static_cast<float>(kTileSize * stage->map.goalTileX);
  float gy = static_cast<float>(kTileSize * stage->map.goalTileY);
  // The goal zone is a 64 px square offset from the goal tile's corner: 32 to 96 px across and 64
  // to 128 px down.
  if (player.x >= gx + 32.0f && player.x <= gx + 96.0f && player.y >= gy + 64.0f && player.y <= gy + 128.0f) {
    // Only the first touch starts the clear: restarting a running clear
    // sequence would keep a boss-defeat sequence from ever ending.
    if (stage->clearTimer == 0) stage->clearTimer = 1;
    player.walking = 0;
  }
}

void ReachCheckpoints(StageContext* stage) {
  const Player& player = stage->player;
  for (int i = 0; i < kCheckpointCount; ++i) {
    Checkpoint& checkpoint = stage->checkpoints[i];
    if (checkpoint.state != 1) continue;
    // The trigger window runs 10 to 54 px left of the checkpoint, and from 32 px above it to 96 px
    // below it.
    if (player.x < checkpoint.x - 54.0f || player.x > checkpoint.x - 10.0f) continue;
    if (player.y < checkpoint.y - 32.0f || player.y > checkpoint.y + 96.0f) continue;
    PlaySe(kSeCheckpoint);
    checkpoint.state = 2;
    checkpoint.raiseFrames = 0;
    // Snapshots the taken secrets for StartStage to restore on a restart; if two checkpoints
    // trigger in one frame, the later index wins.
    for (int k = 0; k < kSecretCount; ++k) stage->secretKept[k] = stage->secretTaken[k];
    stage->checkpointIndex = i;
  }
}

}  // namespace

int TouchCircle(Player* player, float cx, float cy, float r) {
  float dx = player->x - cx;
  float dy = player->y - cy;
  // The negated test counts NaN as no contact. Contact needs the distance strictly under the
  // radius sum: r 8 with her radius 12 touches at 19 px, not at 20.
  if (!(std::sqrt(dx * dx + dy * dy) < r + static_cast<float>(HeroineRadius(player)))) return -1;
  return IsHeroineAttacking(player) ? ParryGain(player) : 0;
}

int TouchBar(Player* player, float cx, float cy, float along, float angle, float across) {
  float dx = player->x - cx;
  float dy = player->y - cy;
  float c = Cos(angle);
  float s = Sin(angle);
  // Her offset is rotated into the bar's frame, with u compared to across and v to along. At angle
  // 0 the bar runs vertically: with along 50 and across 4, she touches 3 px right and 40 px below
  // its point.
  float u = c * dx - s * dy;
  float v = s * dx + c * dy;
  if (u < -across || u > across || v < -along || v > along) return -1;
  return IsHeroineAttacking(player) ? ParryGain(player) : 0;
}

int BodyTouchesCircle(const Boss* body, float cx, float cy, float r) {
  float left, top, right, bottom;
  BodyBox(body, &left, &top, &right, &bottom);
  // A zero-size box touches nothing.
  if (left == right && top == bottom) return -1;
  if (DistanceToRect(left, top, right, bottom, cx, cy) > r) return -1;
  // Unlike the heroine tests, this returns a side, not a parry gain: 1 when the box centre is
  // right of cx, else 0.
  return (left + right) * 0.5f > cx ? 1 : 0;
}

bool BodyOverlapsRect(const Boss* body, float left, float top, float right, float bottom) {
  float bodyLeft, bodyTop, bodyRight, bodyBottom;
  BodyBox(body, &bodyLeft, &bodyTop, &bodyRight, &bodyBottom);
  // Strict tests, so boxes that only share an edge do not overlap.
  return bodyLeft < right && bodyRight > left && bodyTop < bottom && bodyBottom > top;
}

void HurtHeroine(StageContext* stage, int lifeLoss, float speed, int sound, bool pushedLeft) {
  Player& player = stage->player;
  LoseLife(stage, lifeLoss);
  PlaySe(sound);
  // kStateKnockback + 1 is the push to the left, kStateKnockback the push to the right.
  player.state = pushedLeft ? kStateKnockback + 1 : kStateKnockback;
  player.knockbackSpeed = speed;
  player.stateFrames = 0;
  player.knockLanded = 0.0f;
  player.invulnerable = kHurtInvulnerable;
  // A held ring starts its countdown when she is hurt.
  if (player.ringTimer == kRingHeld) player.ringTimer = kRingCountdown;
}

void ResolveCombat(StageContext* stage) {
  Player& player = stage->player;
  // Cleared every frame before HitEnemies runs.
  stage->enemyKilled = 0;

  HitEnemies(stage);
  // Her attacks are settled before any hit on her, so a boss defeated this frame is already
  // inactive for the body test below.
  if (ResolveBossHits(stage)) DefeatBoss(stage);

  // Harmful tiles are ignored once the clear sequence runs.
  if (stage->clearTimer == 0) HurtByTiles(stage);

  // Her activity and invulnerability are read once here for all three tests.
  if (player.active == 1 && player.invulnerable == 0) {
    ShotsTouchHeroine(stage);
    EnemiesTouchHeroine(stage);
    if (stage->life >= 1) BossTouchesHeroine(stage);
  }

  // Out of life points the pass ends before the pick-ups, in the frame of the
  // miss and in every frame of the miss sequence after it: she takes no
  // secret, goal or checkpoint once she is out of play.
  if (stage->life < 1) {
    if (player.active == 1) StartMiss(stage);
    return;
  }

  PickUpSecrets(stage);
  ReachGoal(stage);
  ReachCheckpoints(stage);
}
