// The heroine's actions: entering a state, which animals may act, and the
// motion and effects of each state, frame by frame.
#include <cstdint>

#include "actors/companion_ops.h"
#include "actors/particle_ops.h"
#include "core/input.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/sound.h"
#include "player/heroine.h"
#include "player/heroine_internal.h"
#include "stage/stage_context.h"

namespace {

constexpr int kDashSpeed = 15;

// Effect images of her actions.
constexpr int kChargeSparkImage = 3;
constexpr int kLeapRingImage = 33;
constexpr int kStrikeImage = 31;

constexpr std::uint32_t kChargeSparkColour = 0xFFFF4444u;  // red 255, green 68, blue 68
constexpr std::uint32_t kStrikeRingColour = 0xAAFFFFFFu;   // white, alpha 170
constexpr std::uint32_t kStrikeGlowColour = 0xCCFFFFFFu;   // white, alpha 204

// The low-gravity stages: world 3 and world 6 stage 1.
bool LowGravityStage(const StageContext* stage) {
  return stage->world == 3 || (stage->world == 6 && stage->stage == 1);
}

void Spend(Player* player, int frames, int se, StageContext* stage, int counter) {
  player->commandGauge -= 1;
  player->stateFrames = frames;
  if (se >= 0) PlaySe(se);
  stage->actionCounters[counter] += 1;
}

// The brush swing's attack area on its second frame.
void BrushMotion(Player* player, StageContext* stage) {
  if (player->stateFrames != 13) return;
  float left = player->state == kStateBrush ? player->x : player->x - 48;
  SpawnAttackArea(stage, kAttackBrush, left, player->y - 32, left + 48, player->y + 32, 50 * player->actionCount);
}

// The charge rushes 15 pixels a frame trailing red sparks.
void ChargeMotion(Player* player, StageContext* stage) {
  bool right = player->state == 4;
  player->moveX += right ? kDashSpeed : -kDashSpeed;
  float vy = (GameRand() % 600 - 300) / 100.0f;  // a whole hundredth in -3.00..2.99
  SpawnGlowParticle(kChargeSparkImage, stage, right ? player->x + 8 : player->x - 8, player->y, 8, 0, 12,
                    right ? -3.0f : 3.0f, vy, 20, kChargeSparkColour);
}

// The called companion's strike: a white flash over the view, turning rings
// and glows 200 pixels ahead of her, and a chain area of 300 x 300 there.
void CallStrike(Player* player, StageContext* stage) {
  const float camX = stage->map.cameraX, camY = stage->map.cameraY;
  SpawnRectParticle(stage, camX, camY, camX + kScreenWidth, camY + kScreenHeight, 17, 0, 0, 15, kParticleWhite);
  float cx = player->state == 18 ? player->x + 200 : player->x - 200;
  float cy = player->y - 20;
  SpawnImageParticleOnce(stage, cx, cy, 360, -4, 0, 3, 6, 0, 0, 30, kStrikeImage, kStrikeRingColour);
  SpawnImageParticleOnce(stage, cx, cy, 400, -4, 0, 3, 6, 0, 0, 40, kStrikeImage, kStrikeRingColour);
  SpawnImageParticle(stage, cx, cy, 120, 4.5f, 0, -3, 5, 0, 0, 40, kStrikeImage, kStrikeGlowColour, 1);
  SpawnImageParticle(stage, cx, cy, 75, 4.5f, 0, -3, 6, 0, 0, 50, kStrikeImage, kStrikeGlowColour, 1);
  SpawnAttackArea(stage, kAttackChain, cx - 150, cy - 150, cx + 150, cy + 150, 100 * player->actionCount);
  PlaySe(kSeCall);
}

// Jump: a rise of 102 pixels, a slowing fall, then a fixed fall. The low-gravity
// jump takes 34 frames to rise instead of 18.
void JumpMotion(Player* player, const StageContext* stage) {
  int t = player->stateFrames;
  if (stage->lowGravity == 1) {
    if (t >= 35)
      player->moveY -= (2 * t - 70) / 11.0f;
    else if (t >= 13)
      player->moveY += (70 - 2 * t) / 11.0f;
    else
      player->moveY += 4;
  } else {
    if (t >= 19)
      player->moveY -= (2 * t - 38) / 3.0f;
    else if (t >= 10)
      player->moveY += (38 - 2 * t) / 3.0f;
    else
      player->moveY += 6;
  }
}

// Knocked back (102, 103): a hop then a fall, until she lands or 40 frames pass.
void KnockbackMotion(Player* player, StageContext* stage) {
  int t = player->stateFrames;
  player->moveX = player->state == kStateKnockback ? player->knockbackSpeed : -player->knockbackSpeed;
  player->moveY = t < 25 ? t * 6 / 12.0f - 6 : 6;
  player->stateFrames = t + 1;
  if (player->stateFrames == 40) {
    StartAction(player, stage, player->state + 2);
    player->knockEnd = 1.0f;
  } else if (player->knockLanded == 1.0f) {
    StartAction(player, stage, player->state + 2);
    player->knockEnd = 2.0f;
  }
}

// End of a knock-back (104, 105): she falls, and stands again once landed and
// no longer invulnerable.
void KnockEndMotion(Player* player, StageContext* stage) {
  if (player->knockEnd == 2.0f) {
    player->moveX = 0;
  } else {
    player->moveX = player->state == kStateKnockEnd ? player->knockbackSpeed : -player->knockbackSpeed;
  }
  player->moveY = 6;
  player->stateFrames += 1;
  if ((player->knockEnd == 2.0f && player->invulnerable < 1) ||
      (player->knockEnd == 1.0f && player->knockLanded == 1.0f)) {
    StartAction(player, stage, kStateIdle);
  }
}

}  // namespace

bool IsDashState(int s) { return s == 1 || s == 2 || s == 20 || s == 21 || s == 24 || s == 25; }

bool HasShortBox(int s) { return IsDashState(s) || s == 4 || s == 5; }

bool AnimalAvailable(const StageContext* stage, int animal) {
  switch (animal) {
    case kAnimalBrush:
    case kAnimalCharge:
    case kAnimalCall: return true;
    case kAnimalDash:
    case kAnimalAnyDash: return !LowGravityStage(stage);
    case kAnimalHighLeap: return LowGravityStage(stage);
    case kAnimalThrow: return stage->thrownCompanion.state == kThrownAbsent;
    case kAnimalPull: return !PullingCompanionOut(stage);
    default: return false;  // an empty slot, or a kind that has no action here
  }
}

int ActionBase(int animal, int held, int lastDirection) {
  switch (animal) {
    case kAnimalBrush: return kStateBrush;
    case kAnimalDash: return kStateDash;
    case kAnimalCharge: return kStateCharge;
    case kAnimalThrow: return kStateThrow;
    case kAnimalHighLeap: return kStateHighLeap;
    case kAnimalPull: return kStatePull;
    case kAnimalCall: return kStateCall;
    default: break;
  }
  const int words[2] = {held, lastDirection};
  for (int word : words) {
    if (word & (kHeldLeft | kHeldRight)) return kStateDash;
    if (word & kHeldUp) return kStateDashUp;
    if (word & kHeldDown) return kStateDashDown;
  }
  return kStateDash;
}

int FirstPressedButton(const MenuKeys* keys) {
  for (int b = 0; b < kEquipCount; ++b) {
    if (keys->pressed[kKeyAction0 + b]) return b;
  }
  return -1;
}

bool PullingCompanionOut(const StageContext* stage) { return stage->pullingCompanion.state != kPullingAbsent; }

bool PullingCompanionPulling(const StageContext* stage) { return stage->pullingCompanion.state == kPullingBlock; }

void RemovePullingCompanion(StageContext* stage, bool stopBlock) {
  PullingCompanion* pc = &stage->pullingCompanion;
  if (stopBlock && pc->block >= 0 && pc->block < kBlockCount) {
    Block* block = &stage->blocks[pc->block];
    if (block->active) {
      block->vx = 0;
      block->vy = 0;
    }
  }
  pc->state = kPullingAbsent;
}

void StartAction(Player* player, StageContext* stage, int s) {
  player->state = s;
  switch (s) {
    case kStateIdle:
      player->actionCount = 0;
      player->hitCount = 0;
      break;
    case 1:
    case 2:
    case 20:
    case 21:
    case 24:
    case 25: Spend(player, 16, kSeDash, stage, kCountDash); break;
    case 4:
    case 5:
      Spend(player, 16, kSeCharge, stage, kCountCharge);
      stage->chainHits = 0;
      break;
    case 10:
    case 11: Spend(player, 14, kSeBrush, stage, kCountBrush); break;
    case 12:
    case 13:
      // The throw spends every point; its damage grows with them.
      player->gaugeSpent = player->commandGauge;
      player->commandGauge = 0;
      player->stateFrames = 14;
      PlaySe(kSeThrow);
      stage->actionCounters[kCountThrow] += 1;
      break;
    case 14:
    case 15: Spend(player, 32, -1, stage, kCountHighLeap); break;
    case 16:
    case 17: Spend(player, 14, -1, stage, kCountPull); break;
    case 18:
    case 19: Spend(player, 14, -1, stage, kCountCall); break;
    default: break;
  }
  if (s >= 1 && s <= 25) {
    player->slideCounter = 0;
    player->slideStart = 0;
  }
}

void RunStateMotion(Player* player, StageContext* stage) {
  int t = player->stateFrames;
  switch (player->state) {
    case 1:
    case 2:
      if (t > 7) player->moveX += player->state == 1 ? kDashSpeed : -kDashSpeed;
      break;
    case 20:
    case 21:
      if (t > 7) player->moveY -= kDashSpeed;
      break;
    case 24:
    case 25:
      if (t > 7) player->moveY += kDashSpeed;
      break;
    case 4:
    case 5:
      if (t > 7) ChargeMotion(player, stage);
      break;
    case 10:
    case 11: BrushMotion(player, stage); break;
    case 12:
    case 13:
      if (t == 14) {
        LaunchThrownCompanion(stage, player->x, player->y - 1, player->state - 12, 150 * player->gaugeSpent);
      }
      break;
    case 14:
    case 15:
      if (t == 32) {
        SpawnPulseParticleEx(stage, player->x, player->y + 32, 32, 1.5f, 0, 30, 0, -2, 12, kLeapRingImage, 2);
        PlaySe(kSeHighLeap);
      }
      // About 152 pixels up over 28 frames, then a float with no gravity.
      if (t > 4) player->moveY -= (t - 5) * 65 / 162.0f;
      break;
    case 16:
    case 17:
      if (t == 14) {
        PlaySe(kSePull);
        SendPullingCompanion(stage, player->x, player->y - 1, player->state - 16);
      }
      // She holds the state while the companion works.
      player->stateFrames = PullingCompanionOut(stage) ? 10 : 1;
      break;
    case 18:
    case 19:
      if (t == 14) {
        float side = player->state == 18 ? 50.0f : -50.0f;
        PlaceCalledCompanion(stage, player->x + side, player->y, player->state - 18);
      }
      if (t == 4) CallStrike(player, stage);
      break;
    case kStateJump: JumpMotion(player, stage); break;
    case 102:
    case 103: KnockbackMotion(player, stage); break;
    case 104:
    case 105: KnockEndMotion(player, stage); break;
    default: break;
  }
}
