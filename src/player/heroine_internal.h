// Pieces of the heroine's frame shared by her movement and her actions.
#pragma once

#include "stage/player_record.h"

struct StageContext;
struct MenuKeys;

// StageContext::actionCounters entries, read by the achievement rules.
enum ActionCounter {
  kCountBrush = 0,
  kCountDash = 1,
  kCountCharge = 2,
  kCountThrow = 3,
  kCountHighLeap = 4,
  kCountPull = 5,
  kCountCall = 6,
  kCountJump = 7,
};

// Dashes sideways, up and down (1, 2, 20, 21, 24, 25).
bool IsDashState(int s);
// States in which her body box is the short one of a dash or charge.
bool HasShortBox(int s);

// Whether the animal can act in this stage at this moment.
bool AnimalAvailable(const StageContext* stage, int animal);
// The base state of an animal's action; the free dash (animal 7) picks its
// direction from the held keys, then from the last direction word.
int ActionBase(int animal, int held, int lastDirection);
// Index 0..4 of the first action button pressed this frame, or -1.
int FirstPressedButton(const MenuKeys* keys);

// Whether a PullingCompanion is out, and whether it holds a block.
bool PullingCompanionOut(const StageContext* stage);
bool PullingCompanionPulling(const StageContext* stage);
// Takes the pulling companion away; with `stopBlock` the block it holds stands still.
void RemovePullingCompanion(StageContext* stage, bool stopBlock);

// The motion and effects of her state for this frame (knock-back included).
void RunStateMotion(Player* player, StageContext* stage);
