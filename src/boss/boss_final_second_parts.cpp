// The second form's parts, all glued to the body and obeying its commands:
// the core fires volleys during a swoop and aimed fans when told; the archer
// shoots its tethered arrow from beside the resting body; the great hand
// seizes the heroine during a swoop, carries her across and drops her.
#include "actors/direction.h"
#include "actors/projectile_ops.h"
#include "boss/boss_final.h"
#include "boss/boss_final_shared.h"
#include "boss/boss_framework.h"
#include "core/sound.h"

using namespace final_boss;

namespace {

// Core states.
constexpr int kCoreIdle = 0;
// Volley state numbers equal the body's swoop commands 1, 2, 11 and 12, but the core enters them
// only from idle on 1 or 11 and moves to each turned state by its own step.
constexpr int kVolleyLeftSwoop = 1;   // the body dives left
constexpr int kVolleyLeftTurned = 2;  // ... and has turned
constexpr int kVolleyRightSwoop = 11;
constexpr int kVolleyRightTurned = 12;
// Entered from idle on the body's command plus 4, that is 5 for the left side and 15 for the
// right.
constexpr int kFansLeft = 20;
constexpr int kFansRight = 21;
// Counter value at which a fan state hands control back: the body gets signal 2 and moves from its
// fans state to its wave.
constexpr int kFanReport = 300;
constexpr int kCoreBullet = 23;
constexpr int kFanCentreBullet = 40;

// Archer states.
constexpr int kArcherIdle = 0;
// Swoop states are entered on the body's commands 1 and 11, the shot states on command plus 3,
// that is 4 and 14.
constexpr int kArcherSwoopLeft = 1;
constexpr int kArcherSwoopRight = 11;
constexpr int kArcherShotLeft = 3;  // the body rests on the left: the archer stands right of it
constexpr int kArcherShotRight = 13;

// Great hand states and images.
constexpr int kHandIdle = 0;
// Hand states follow the body's commands: swoop on 1 or 11, turned on command plus 1, and each
// drop state sits two above its turned state.
constexpr int kHandSwoopLeft = 1;
constexpr int kHandTurnedLeft = 2;
constexpr int kHandDropLeft = 4;
constexpr int kHandSwoopRight = 11;
constexpr int kHandTurnedRight = 12;
constexpr int kHandDropRight = 14;
// Images of the hand; kHandDrop shows while she is let go and kHandWave while a wave runs.
constexpr int kHandOpen = 3;
constexpr int kHandReady = 4;
constexpr int kHandHold = 5;
constexpr int kHandFist = 6;
constexpr int kHandDrop = 20;
constexpr int kHandWave = 21;

// Three shots per call from the core at speed 4, centred on 225 or 135 degrees with the other two
// 30 degrees to either side.
void Volley(StageContext* stage, const Boss* core, bool rightward) {
  static constexpr float kDownRight[3] = {225, 195, 255};
  static constexpr float kDownLeft[3] = {135, 105, 165};
  const float* directions = rightward ? kDownRight : kDownLeft;
  for (int n = 0; n < 3; ++n) {
    SpawnProjectile(stage, kCoreBullet, core->x, core->y, 4, directions[n], static_cast<int>(directions[n]), 1,
                    kShotOpaque);
  }
}

// Five shots fanned 15 degrees apart around the line to the heroine.
void AimedFan(StageContext* stage, const Boss* core, float px, float py) {
  // Shots start 20 pixels below the core, and the aim is taken from that point so the centre shot
  // heads straight at her.
  float fromY = core->y + 20;
  float aim = DirectionDegrees(px - core->x, py - fromY);
  // k runs -30, -15, 0, 15, 30; only k of 0 uses the centre bullet.
  for (int k = -30; k <= 30; k += 15) {
    float direction = aim + static_cast<float>(k);
    SpawnProjectile(stage, k == 0 ? kFanCentreBullet : kCoreBullet, core->x, fromY, 5, direction,
                    static_cast<int>(direction), 1, kShotOpaque);
  }
}

// Runs every frame before the state logic, so it sees the state as it stood when the frame began.
void CoreImage(Boss* core) {
  int c = core->counter;
  if (core->state == kFansLeft || core->state == kFansRight) {
    // A 63-frame cycle whose swing at 49 lines up with the counter at which a fan state fires, so
    // each fan comes with the swing image and sound.
    switch (c % 63) {
      case 0: core->imageIndex = 10; break;
      case 7: core->imageIndex = 11; break;
      case 14: core->imageIndex = 12; break;
      case 21: core->imageIndex = 13; break;
      case 28: core->imageIndex = 14; break;
      case 35: core->imageIndex = 15; break;
      case 42: core->imageIndex = 16; break;
      case 49:
        core->imageIndex = 12;
        PlaySe(kSeSwing);
        break;
      case 56: core->imageIndex = 11; break;
      default: break;
    }
    return;
  }
  // Outside the fan states, a slower 80-frame loop over images 13 to 16 with its own swing sound.
  switch (c % 80) {
    case 0: core->imageIndex = 13; break;
    case 20: core->imageIndex = 14; break;
    case 40: core->imageIndex = 15; break;
    case 60:
      core->imageIndex = 16;
      PlaySe(kSeSwing2);
      break;
    default: break;
  }
}

// A volley state: shots every 10 frames until the command that ends it.
void RunVolley(StageContext* stage, Boss* core, bool rightward, int endCommand, int next, int turnedFacing) {
  // With the counter from 0, shots go out on 0, 10, 20 and so on until the end command arrives.
  if (core->counter % 10 == 0) Volley(stage, core, rightward);
  if (core->signal != endCommand) return;
  core->signal = 0;
  SetBossState(core, next);
  // A negative facing leaves the core as it is; only the swoop halves turn it, to 0 on the left
  // side and 1 on the right.
  if (turnedFacing >= 0) core->facing = turnedFacing;
}

// Flaps over 54 frames only while idle or swooping; the shot states set their own images.
void ArcherIdleImage(Boss* archer) {
  if (archer->state != kArcherIdle && archer->state != kArcherSwoopLeft && archer->state != kArcherSwoopRight) return;
  switch (archer->counter % 54) {
    case 0: archer->imageIndex = kArcherRest; break;
    case 18: archer->imageIndex = kArcherWingUp; break;
    case 36: archer->imageIndex = kArcherWingDown; break;
    default: break;
  }
}

// Returns the image for counter c, or the current one where nothing changes; for example c of 58
// gives (58 - 46) % 12 = 0, wing up.
int ArcherWindUpImage(int c, int current) {
  switch (c) {
    case 0: return kArcherRest;
    case 15: return kArcherWingDown;
    case 27: return kArcherRest;
    case 36: return kArcherWingUp;
    case 42: return kArcherWingDown;
    default: break;
  }
  // Five full flaps from 46 to 105 and a last wing-up at 106; frame 108 is left to the caller's
  // draw.
  if (c >= 46 && c < 108) {
    switch ((c - 46) % 12) {
      case 0: return kArcherWingUp;
      case 4: return kArcherWingDown;
      case 8: return kArcherRest;
      default: break;
    }
  }
  return current;
}

// The shot from beside the resting body: wind-up, draw at 108, loose at 118,
// pull at 138, back on the body at 148.
void ArcherShot(BossCallContext* ctx, bool standsRight) {
  StageContext* stage = ctx->stage;
  Boss* archer = ctx->self;
  int c = archer->counter;
  archer->imageIndex = ArcherWindUpImage(c, archer->imageIndex);
  // The drawn image set here wins at 108 because the wind-up image was assigned first.
  if (c == 108) {
    // Unparented from here to 148, while the archer is shifted off the body and holds the arrow.
    if (ctx->part != nullptr) ctx->part->parent = nullptr;
    archer->imageIndex = kArcherDrawn;
    archer->x += standsRight ? 20 : -20;
    archer->y += standsRight ? 39 : 40;
    NockArrow(stage, archer, ctx->playerX, ctx->playerY);
    // The archer is turned by the arrow's aim less 270 when standing right, less 90 on the left,
    // converted to radians.
    archer->angle = DegreesToRadians(ArrowAim(archer) - (standsRight ? 270 : 90));
  } else if (c == 118) {
    LooseArrow(stage, archer);
  } else if (c == 138) {
    PullArrow(stage, archer);
  } else if (c == 148) {
    ClearArrow(stage, archer);
    archer->angle = 0;
    archer->imageIndex = kArcherRest;
    if (ctx->part != nullptr) ctx->part->parent = &stage->boss;
    SetBossState(archer, kArcherIdle);
    // Signal 2 moves the body from its shot state to its fans state.
    SendSignal(&stage->boss, 2);
  }
}

// The turn at the bottom of a swoop: the hand goes to its other side, and a
// heroine it holds is carried over with it.
void TurnHand(StageContext* stage, Boss* hand, int facing, int next, float heldOffsetX) {
  hand->signal = 0;
  hand->facing = facing;
  SetBossState(hand, next);
  // 1 on the left and 11 on the right, the grab mode a swoop starts with; one above it is treated
  // as holding her.
  int armed = next == kHandTurnedLeft ? 1 : 11;
  // Example on the left: a miss leaves mode 1, which becomes 3; a hold in mode 2 becomes 4, and
  // she is then carried 100 pixels right of the hand and 45 below it.
  if (hand->grabMode == armed) {
    hand->grabMode = armed + 2;
  } else if (hand->grabMode == armed + 1) {
    hand->grabMode = armed + 3;
    stage->player.grabOffsetX = heldOffsetX;
    stage->player.grabOffsetY = 45;
  }
}

// Release time: drop the captive, or report the miss to the body.
void ReleaseOrReport(StageContext* stage, Boss* hand, int holdingMode, int dropState) {
  hand->signal = 0;
  if (hand->grabMode == holdingMode) {
    SetBossState(hand, dropState);
    return;
  }
  // A miss: the hand goes back to idle with its open image and grab mode 0.
  SetBossState(hand, kHandIdle);
  hand->grabMode = 0;
  hand->imageIndex = kHandOpen;
  // Signal 1 sends the body into the shot state of its current side.
  SendSignal(&stage->boss, 1);
}

// Called every frame of the swoop and turned states; while holding, the hand stays harmless and
// keeps the hold image.
void ShowHeld(Boss* hand, int holdingMode) {
  if (hand->grabMode != holdingMode) return;
  hand->hurtsOnContact = 0;
  hand->imageIndex = kHandHold;
}

}  // namespace

void SecondFormCoreRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* core = ctx->self;
  CoreImage(core);
  switch (core->state) {
    case kCoreIdle: {
      int next = -1;
      // Other signals are left set.
      switch (core->signal) {
        case 1: next = kVolleyLeftSwoop; break;
        case 11: next = kVolleyRightSwoop; break;
        case 5: next = kFansLeft; break;
        case 15: next = kFansRight; break;
        default: break;
      }
      if (next >= 0) {
        core->signal = 0;
        SetBossState(core, next);
      }
      return;
    }
    // Each turned state ends on command plus 2, which the body sends 25 frames after the turn.
    case kVolleyLeftSwoop: RunVolley(stage, core, true, 2, kVolleyLeftTurned, 0); return;
    case kVolleyLeftTurned: RunVolley(stage, core, false, 3, kCoreIdle, -1); return;
    case kVolleyRightSwoop: RunVolley(stage, core, false, 12, kVolleyRightTurned, 1); return;
    case kVolleyRightTurned: RunVolley(stage, core, true, 13, kCoreIdle, -1); return;
    case kFansLeft:
    case kFansRight:
      // Four fans fire, at 49, 112, 175 and 238, before the report at 300.
      if (core->counter % 63 == 49) AimedFan(stage, core, ctx->playerX, ctx->playerY);
      if (core->counter == kFanReport) {
        SendSignal(&stage->boss, 2);
        SetBossState(core, kCoreIdle);
      }
      return;
    default: return;
  }
}

void SecondFormArcherRoutine(BossCallContext* ctx) {
  Boss* archer = ctx->self;
  switch (archer->state) {
    case kArcherIdle:
      switch (archer->signal) {
        case 1:
          archer->signal = 0;
          SetBossState(archer, kArcherSwoopLeft);
          // Harmless through the swoop; the body makes every part hurt again when the swoop stops.
          archer->hurtsOnContact = 0;
          break;
        case 11:
          archer->signal = 0;
          SetBossState(archer, kArcherSwoopRight);
          archer->hurtsOnContact = 0;
          break;
        case 4:
          archer->signal = 0;
          SetBossState(archer, kArcherShotLeft);
          break;
        case 14:
          archer->signal = 0;
          SetBossState(archer, kArcherShotRight);
          break;
        default: break;
      }
      break;
    case kArcherSwoopLeft:
      // The swoop half ends on command plus 1, at the body's turn, with the archer facing the new
      // way.
      if (archer->signal == 2) {
        archer->signal = 0;
        SetBossState(archer, kArcherIdle);
        archer->facing = 0;
      }
      break;
    case kArcherSwoopRight:
      if (archer->signal == 12) {
        archer->signal = 0;
        SetBossState(archer, kArcherIdle);
        archer->facing = 1;
      }
      break;
    case kArcherShotLeft: ArcherShot(ctx, true); break;
    case kArcherShotRight: ArcherShot(ctx, false); break;
    default: break;
  }
  // Run after the switch, so a state entered this frame already gets its flap image.
  ArcherIdleImage(archer);
}

void SecondFormGreatHandRoutine(BossCallContext* ctx) {
  StageContext* stage = ctx->stage;
  Boss* hand = ctx->self;
  switch (hand->state) {
    // Signals -1, -2 and 666 only change the image; 1 and 11 start a swoop with its armed grab
    // mode; any other signal returns still set.
    case kHandIdle:
      switch (hand->signal) {
        case -1: hand->imageIndex = kHandReady; break;
        case -2: hand->imageIndex = kHandWave; break;
        case 666: hand->imageIndex = kHandFist; break;
        case 1:
          SetBossState(hand, kHandSwoopLeft);
          hand->grabMode = 1;
          break;
        case 11:
          SetBossState(hand, kHandSwoopRight);
          hand->grabMode = 11;
          break;
        default: return;
      }
      hand->signal = 0;
      return;
    case kHandSwoopLeft:
      ShowHeld(hand, 2);
      if (hand->signal == 2) TurnHand(stage, hand, 0, kHandTurnedLeft, 100);
      return;
    case kHandTurnedLeft:
      ShowHeld(hand, 4);
      // Signal 3 is the body's release command, sent 60 frames after the swoop stops; mode 4 means
      // she is held.
      if (hand->signal == 3) ReleaseOrReport(stage, hand, 4, kHandDropLeft);
      return;
    case kHandSwoopRight:
      ShowHeld(hand, 12);
      if (hand->signal == 12) TurnHand(stage, hand, 1, kHandTurnedRight, -100);
      return;
    case kHandTurnedRight:
      ShowHeld(hand, 14);
      if (hand->signal == 13) ReleaseOrReport(stage, hand, 14, kHandDropRight);
      return;
    // Released at counter 1 and opened again at 60, after which idle waits for the next command.
    case kHandDropLeft:
    case kHandDropRight:
      if (hand->counter == 1) {
        // She falls from where she was held, without a push or a loss of life.
        stage->player.grabbedBy = nullptr;
        KnockPlayerRight(&stage->player, 0);
        hand->imageIndex = kHandDrop;
      } else if (hand->counter == 60) {
        hand->imageIndex = kHandOpen;
        SetBossState(hand, kHandIdle);
      }
      return;
    default: return;
  }
}
