// The heroine's frame: keys, walking, the ring timer, starting and chaining
// actions, the jump, gravity, ice, and her move against tiles and blocks.
#include "core/input.h"
#include "core/sound.h"
#include "player/heroine.h"
#include "player/heroine_internal.h"
#include "save/save_data.h"
#include "stage/stage_context.h"

namespace {

constexpr float kWalkSpeed = 3;
constexpr int kSlideMax = 120;
constexpr int kSlideStartFrames = 30;

// Body box offsets.
constexpr float kBoxLeft = -6, kBoxRight = 6;
constexpr float kBoxTop = -28, kBoxBottom = 32;
constexpr float kShortBoxTop = -20, kShortBoxBottom = 20;

// World 6 stage 1 is played mirrored: Left and Right trade places.
int SwapLeftRight(int word) {
  int left = word & kHeldLeft, right = word & kHeldRight;
  word &= ~(kHeldLeft | kHeldRight);
  if (left) word |= kHeldRight;
  if (right) word |= kHeldLeft;
  return word;
}

bool AnyEquipped(const Player* player, int animal) {
  for (int b = 0; b < kEquipCount; ++b) {
    if (player->equip[b] == animal) return true;
  }
  return false;
}

// A button starts an action from idle, a jump, recovery, the end of a
// knock-back, or while the pulling companion drags a block.
void TryStartAction(Player* player, StageContext* stage, int held, int lastDirection, const MenuKeys* keys) {
  int s = player->state;
  bool pulling = PullingCompanionPulling(stage);
  bool canStart = s == kStateIdle || s == kStateJump || s == kStateRecovery || s == 104 || s == 105 ||
                  ((s == 16 || s == 17) && pulling);
  if (!canStart || player->commandGauge <= 0) return;
  int button = FirstPressedButton(keys);
  if (button < 0) return;
  int animal = player->equip[button];
  if (!AnimalAvailable(stage, animal)) return;
  player->actionCount += 1;
  player->ringTimer = kRingHeld;
  // A new sequence drops any chain left over from one cut short by a hurt.
  player->queuedAction = -1;
  StartAction(player, stage, ActionBase(animal, held, lastDirection) + player->facing);
  if (animal == kAnimalHighLeap) player->jumpUsed = 1;
  if (pulling) RemovePullingCompanion(stage, true);
}

bool InChainWindow(const Player* player, const StageContext* stage) {
  int s = player->state, t = player->stateFrames;
  if (IsDashState(s) || s == 4 || s == 5) return t < 15;
  if (s == 10 || s == 11 || s == 14 || s == 15 || s == 18 || s == 19) return t < 11;
  if (s == 16 || s == 17) return PullingCompanionPulling(stage);
  return false;  // throws never chain
}

// A button pressed near the end of an action queues the next one.
void TryChain(Player* player, StageContext* stage, int held, int lastDirection, const MenuKeys* keys) {
  if (player->state <= 0 || player->state >= kStateJump || player->commandGauge <= 0 || player->queuedAction != -1 ||
      !InChainWindow(player, stage)) {
    return;
  }
  int button = FirstPressedButton(keys);
  if (button < 0) return;
  int animal = player->equip[button];
  if (AnimalAvailable(stage, animal)) {
    player->queuedAction = ActionBase(animal, held, lastDirection);
    player->actionCount += 1;
  }
  if (animal != kAnimalPull && PullingCompanionOut(stage)) RemovePullingCompanion(stage, false);
}

// On its 15th frame a dash may be turned by an arrow; the motion it would have
// made this frame is taken back.
void DashTurn(Player* player, const MenuKeys* keys) {
  if (!IsDashState(player->state) || player->stateFrames != 15) return;
  int old = player->state;
  bool anyDash = AnyEquipped(player, kAnimalAnyDash);
  if (keys->pressed[kKeyRight])
    player->state = 1;
  else if (keys->pressed[kKeyLeft])
    player->state = 2;
  else if (keys->pressed[kKeyUp] && anyDash)
    player->state = old % 2 + 20;
  else if (keys->pressed[kKeyDown] && anyDash)
    player->state = old % 2 + 24;
  else
    return;
  if (old == 1)
    player->moveX -= 15;
  else if (old == 2)
    player->moveX += 15;
  else if (old == 20 || old == 21)
    player->moveY += 15;
  else
    player->moveY -= 15;
}

void ChargeTurn(Player* player, const MenuKeys* keys) {
  if (player->stateFrames != 15) return;
  if (player->state == 5 && keys->pressed[kKeyRight]) {
    player->state = 4;
    player->moveX += 15;
  } else if (player->state == 4 && keys->pressed[kKeyLeft]) {
    player->state = 5;
    player->moveX -= 15;
  }
}

// Ice keeps her momentum: holding a direction builds a counter (30..120), and
// letting go glides from 3 pixels a frame down to 0 over as many frames.
void IceGlide(Player* player, int held) {
  if (!(player->contactBits & kContactTopIce) && !player->airborne) {
    player->slideCounter = 0;
    player->slideStart = 0;
    return;
  }
  int c = player->slideCounter;
  if (c >= 1) {
    if (held & kHeldRight) {
      if (c < kSlideMax) c += 1;
      player->slideStart = 0;
    } else {
      if (player->slideStart == 0) player->slideStart = c;
      player->moveX += 3.0f * c / player->slideStart;
      c -= 1;
    }
  } else if (c <= -1) {
    if (held & kHeldLeft) {
      if (c > -kSlideMax) c -= 1;
      player->slideStart = 0;
    } else {
      if (player->slideStart == 0) player->slideStart = c;
      player->moveX -= 3.0f * c / player->slideStart;
      c += 1;
    }
  } else if (!player->airborne) {
    if (held & kHeldRight)
      c = kSlideStartFrames;
    else if (held & kHeldLeft)
      c = -kSlideStartFrames;
    player->slideStart = 0;
  }
  player->slideCounter = c;
}

void MoveAgainstWorld(Player* player, StageContext* stage, float top, float bottom) {
  Vec2 p{player->x, player->y};
  if (player->grabbedBy != nullptr) {
    const Boss* holder = &player->grabbedBy->body;
    if (holder->active) {
      player->x = holder->x + player->grabOffsetX;
      player->y = holder->y + player->grabOffsetY;
    }
    return;
  }
  Vec2 to = MoveBox(stage, p, Vec2{player->moveX, player->moveY}, kBoxLeft, top, kBoxRight, bottom);
  if (IsDashState(player->state)) {
    // A dash does not pass through solid enemies or the boss's body.
    Vec2 pushed = PushOutOfSolids(Vec2{to.x - p.x, to.y - p.y}, player, stage, kBoxLeft, top, kBoxRight, bottom);
    to = MoveBox(stage, p, Vec2{pushed.x - p.x, pushed.y - p.y}, kBoxLeft, top, kBoxRight, bottom);
  }
  player->x = to.x;
  player->y = to.y;
}

void BackToIdle(Player* player, StageContext* stage) { StartAction(player, stage, kStateIdle); }

void AdvanceStateClock(Player* player, StageContext* stage) {
  int s = player->state;
  if (s >= 1 && s <= 98) {
    player->stateFrames -= 1;
    if (player->stateFrames == 0) {
      if (player->queuedAction == -1) {
        StartAction(player, stage, kStateRecovery);
        player->stateFrames = 15;
        player->ringTimer = kRingCountdown;
      } else {
        int next = player->queuedAction + player->facing;
        player->queuedAction = -1;
        StartAction(player, stage, next);
      }
    }
  } else if (s == kStateJump) {
    if (player->stateFrames > 0) player->stateFrames -= 1;
    if (player->stateFrames == 0 || !player->airborne) BackToIdle(player, stage);
  } else if (s == kStateRecovery) {
    if (player->stateFrames > 0) player->stateFrames -= 1;
    if (player->stateFrames == 0) BackToIdle(player, stage);
  }
}

bool RunUpdate(StageContext* stage, Player* player, int held, int lastDirection, const MenuKeys* keys, StageMap* map,
               bool scripted) {
  // No motion yet; the mirrored stage trades Left and Right.
  player->moveX = 0;
  player->moveY = 0;
  if (stage->world == 6 && stage->stage == 1) {
    held = SwapLeftRight(held);
    lastDirection = SwapLeftRight(lastDirection);
  }

  // Trail, newest first.
  for (int i = kTrailLength - 1; i > 0; --i) {
    player->trailX[i] = player->trailX[i - 1];
    player->trailY[i] = player->trailY[i - 1];
    player->trailFacing[i] = player->trailFacing[i - 1];
  }
  player->trailX[0] = player->x;
  player->trailY[0] = player->y;
  player->trailFacing[0] = player->facing;

  // Facing and walking.
  player->walking = 1;
  if (held & kHeldRight)
    player->facing = 0;
  else if (held & kHeldLeft)
    player->facing = 1;
  else
    player->walking = 0;
  int s = player->state;
  if (s == kStateIdle || s == kStateJump || s == 14 || s == 15) {
    if (held & kHeldRight)
      player->moveX += kWalkSpeed;
    else if (held & kHeldLeft)
      player->moveX -= kWalkSpeed;
  }

  // Ring timer: once a sequence has ended and 60 frames have passed on the
  // ground, the gauge is refilled.
  if (player->ringTimer > 0 && player->ringTimer < 1000) player->ringTimer -= 1;
  if (player->ringTimer == 0 && !player->airborne) {
    player->commandGauge = player->gaugeRefill;
    player->ringTimer = kRingFlash;
    if (!scripted) {
      PlaySe(kSeRefill);
      stage->challengeMark = 1;
    }
  }

  // Actions.
  TryStartAction(player, stage, held, lastDirection, keys);
  TryChain(player, stage, held, lastDirection, keys);

  // Jump.
  if (player->state == kStateIdle && keys->pressed[kKeyUp] && !player->jumpUsed) {
    player->state = kStateJump;
    player->stateFrames = stage->lowGravity == 1 ? 68 : 36;
    player->jumpUsed = 1;
    PlaySe(kSeJump);
    stage->actionCounters[kCountJump] += 1;
  }

  // Gravity: a fixed fall, not an acceleration.
  if (player->state == kStateIdle || player->state == kStateRecovery) {
    player->moveY += stage->lowGravity == 1 ? 4 : 6;
  }

  // Turns on the second frame of a dash or charge.
  DashTurn(player, keys);
  ChargeTurn(player, keys);

  // The state's own motion and effects.
  RunStateMotion(player, stage);

  // Body box and contacts.
  float top = HasShortBox(player->state) ? kShortBoxTop : kBoxTop;
  float bottom = HasShortBox(player->state) ? kShortBoxBottom : kBoxBottom;
  player->contactBits = QueryContacts(stage, Vec2{player->x, player->y}, Vec2{player->moveX, player->moveY}, kBoxLeft,
                                      top, kBoxRight, bottom);
  if (player->contactBits & kContactTop) {
    player->airborne = 0;
    player->jumpUsed = 0;
    if (player->state >= 102 && player->state <= 105) player->knockLanded = 1.0f;
  } else {
    player->airborne = 1;
  }

  // Ice, then the move itself.
  IceGlide(player, held);
  MoveAgainstWorld(player, stage, top, bottom);

  // Clocks.
  AdvanceStateClock(player, stage);
  player->age += 1;
  if (player->invulnerable > 0) player->invulnerable -= 1;

  // Keep her inside the map's sides and below its top; report a fall
  // out of the bottom.
  float maxX = map->width * kTileSize - 6.0f;
  if (player->x > maxX) player->x = maxX;
  if (player->x < 6) player->x = 6;
  if (player->y < -32 - top) player->y = -32 - top;
  return player->y + top <= map->height * kTileSize;
}

}  // namespace

void ResetHeroine(Player* player, const SaveData* progress, const ImageInfo* info, float x, float y) {
  player->info = info;
  player->x = x;
  player->y = y;
  player->gaugeRefill = 2;
  player->commandGauge = 2;
  player->queuedAction = -1;
  player->state = kStateIdle;
  player->age = 0;
  player->facing = 0;
  player->actionCount = 0;
  player->hitCount = 0;
  player->slideCounter = 0;
  player->active = 1;
  for (int i = 0; i < kTrailLength; ++i) {
    player->trailX[i] = x;
    player->trailY[i] = y;
    player->trailFacing[i] = 1;
  }
  player->invulnerable = 0;
  player->airborne = 0;
  player->jumpUsed = 0;
  player->walking = 0;
  player->ringTimer = kRingIdle;
  player->grabbedBy = nullptr;
  for (int i = 0; i < kEquipCount; ++i) player->equip[i] = progress->animalSlots[i];
  for (int i = 0; i < kEquipStockCount; ++i) player->equipStock[i] = progress->animalSlots[kEquipCount + i];
}

bool UpdateHeroine(StageContext* stage, Player* player, int held, int lastDirection, const MenuKeys* keys,
                   StageMap* map) {
  return RunUpdate(stage, player, held, lastDirection, keys, map, false);
}

bool UpdateHeroineScripted(StageContext* stage, Player* player, int held, int lastDirection, const MenuKeys* keys,
                           StageMap* map) {
  return RunUpdate(stage, player, held, lastDirection, keys, map, true);
}

void LoseLife(StageContext* stage, int amount) {
  if (stage->player.invulnerable > 0) return;
  stage->life -= amount;
  stage->challengeFlags[0] = 0;
  if (stage->life > 0) return;
  int w = stage->world, s = stage->stage;
  if ((w == 1 && s == 3) || (w == 2 && s == 1) || (w == 6 && s == 3)) stage->challengeFlags[1] = 0;
  if (w == 2 && s == 4) stage->challengeFlags[2] = 0;
}

namespace {

void HeroineFrame(const MenuKeys* keys, StageContext* stage, bool scripted) {
  Player* player = &stage->player;
  if (!player->active) return;
  bool inMap = RunUpdate(stage, player, stage->keys.held, stage->keys.lastDirection, keys, &stage->map, scripted);
  if (!inMap) LoseLife(stage, 100);
  DrawHeroine(player, stage->map.cameraX, stage->map.cameraY);
}

}  // namespace

void UpdateAndDrawHeroine(const MenuKeys* keys, StageContext* stage) { HeroineFrame(keys, stage, false); }

void UpdateAndDrawHeroineScripted(const MenuKeys* keys, StageContext* stage) { HeroineFrame(keys, stage, true); }
