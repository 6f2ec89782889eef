// What both sides of the combat pass use, the heroine's (combat.cpp) and the
// enemies' (enemy_combat.cpp): the gauge's top, where popups appear, her
// attacking states and the reach of an attack area.
#pragma once

#include "stage/player_record.h"

struct AttackArea;

// Most command points the gauge holds.
constexpr int kCommandGaugeMax = kGaugeMax;
// How far above her a popup appears.
constexpr float kPopupRise = 70.0f;

// States in which her attacks parry shots and keep enemies off: the dashes.
bool IsHeroineAttacking(const Player* player);
// The charge (states 4, 5).
bool IsHeroineCharging(const Player* player);
// Distance from (cx, cy) to the nearest point of the rectangle, 0 inside it.
float DistanceToRect(float left, float top, float right, float bottom, float cx, float cy);
// -1 when the circle does not reach the area's rectangle (edges included);
// otherwise 1 when the rectangle's centre lies right of cx, else 0.
int AreaTouchesCircle(const AttackArea* area, float cx, float cy, float r);
