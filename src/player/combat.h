// The combat pass: once per played frame, after every actor has moved, it
// settles the heroine's attacks on the boss, the hits she takes, the miss, and
// the pick-ups of secrets, the goal and the checkpoints.
#pragma once

#include "player/combat_shared.h"
#include "stage/player_record.h"

struct StageContext;
struct AttackArea;
struct Boss;

// Her body box around her position.
constexpr float kBodyLeft = -6.0f, kBodyTop = -28.0f, kBodyRight = 6.0f, kBodyBottom = 32.0f;
// Colour of the popup of a parry.
constexpr int kParryPopupColour = 0x00FFFF;

// Contact of her hit circle with a circle of radius r at (cx, cy): -1 none;
// 0 contact while she is not attacking; else the parry gain 1..3 (which is
// added to her command gauge).
int TouchCircle(Player* player, float cx, float cy, float r);
// The same for a bar through (cx, cy) turned by angle (radians), reaching
// `along` both ways along its axis and `across` to each side; her position only.
int TouchBar(Player* player, float cx, float cy, float along, float angle, float across);
// The same against a boss body's collision box; an empty box touches nothing.
int BodyTouchesCircle(const Boss* body, float cx, float cy, float r);
// The body's collision box overlaps the rectangle (strictly on every edge).
bool BodyOverlapsRect(const Boss* body, float left, float top, float right, float bottom);

// She is hurt: lifeLoss points unless she is hurt-invulnerable, the sound,
// and the knock-back to the left (pushedLeft) or right at `speed`.
void HurtHeroine(StageContext* stage, int lifeLoss, float speed, int sound, bool pushedLeft);

// The pass itself.
void ResolveCombat(StageContext* stage);
