// The heroine: her record, her states and the animals on her action buttons.
#pragma once

#include "core/image_info.h"

struct BossPart;

constexpr int kTrailLength = 5;
constexpr int kEquipCount = 5;       // action buttons 1..5
constexpr int kEquipStockCount = 6;  // the animal slots copied after them
constexpr int kPoseCount = 29;
constexpr int kGaugeMax = 10;

// Her states. An action's base state looks right; base + 1 looks left.
enum HeroineState {
  kStateIdle = 0,       // standing, walking or falling
  kStateDash = 1,       // 1, 2: dash right, left
  kStateCharge = 4,     // 4, 5
  kStateBrush = 10,     // 10, 11
  kStateThrow = 12,     // 12, 13
  kStateHighLeap = 14,  // 14, 15
  kStatePull = 16,      // 16, 17
  kStateCall = 18,      // 18, 19
  kStateDashUp = 20,    // 20, 21
  kStateDashDown = 24,  // 24, 25
  kStateJump = 99,
  kStateRecovery = 100,   // after an action sequence
  kStateKnockback = 102,  // 102, 103: pushed right, left
  kStateKnockEnd = 104,   // 104, 105
};

// The animals that can sit on an action button (Player::equip).
enum Animal {
  kAnimalBrush = 0,
  kAnimalDash = 1,
  kAnimalCharge = 2,
  kAnimalThrow = 3,
  kAnimalHighLeap = 4,
  kAnimalPull = 5,
  kAnimalCall = 6,
  kAnimalAnyDash = 7,  // dash sideways, up or down, chosen by the arrows
  kAnimalCount = 8,
};

// Values of Player::ringTimer besides the 60-frame count-down.
constexpr int kRingIdle = -1;       // stage start: nothing to refill
constexpr int kRingHeld = 9999;     // an action sequence is running
constexpr int kRingCountdown = 60;  // set when a sequence ends
constexpr int kRingFlash = -10;     // refilled; the HUD flash counts on from here

struct Player {
  float x, y;                                        // middle of her body, stage pixels
  int active;                                        // 1 while she is in play
  const ImageInfo* info;                             // playerImages[0]: hit radius and the size that centres most poses
  int age;                                           // frames since the stage start
  float moveX, moveY;                                // motion asked for in this frame
  float trailX[kTrailLength], trailY[kTrailLength];  // last five positions, newest first
  int trailFacing[kTrailLength];
  int gaugeSpent;                    // points spent by the last throw
  int slideCounter, slideStart;      // ice momentum
  int equip[kEquipCount];            // animal on each action button, -1 empty
  int equipStock[kEquipStockCount];  // the remaining animal slots, copied with them
  int facing;                        // 1 looking left, 0 looking right
  int contactBits;                   // QueryContacts bits of her last move
  unsigned char walking;             // Left or Right held this frame (running pose)
  int gaugeRefill;                   // points given back when the ring timer runs out
  int actionCount;                   // actions since she last stood idle
  int hitCount;                      // parries landed by the current attack
  unsigned char airborne;            // her last move found no ground
  unsigned char jumpUsed;            // from a jump or high leap until she touches ground
  int queuedAction;                  // base state chained after the current action, -1 none
  float knockbackSpeed;
  float knockLanded;                   // 1.0 once she touches ground during a knock-back
  float knockEnd;                      // 1.0 ended by time, 2.0 ended by landing
  int invulnerable;                    // frames of hurt-invulnerability left
  int stateFrames;                     // frames left in the state (counts up in knock-backs)
  int commandGauge;                    // 0..10
  const ImageInfo* poses[kPoseCount];  // playerImages[0..28]
  int ringTimer;
  const ImageInfo* glowImage;  // effectImages[4], over her during a charge
  int state;
  BossPart* grabbedBy;             // the boss part holding her, or null
  float grabOffsetX, grabOffsetY;  // her position relative to that part
};
