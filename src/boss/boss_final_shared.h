// What the two forms of the final boss share: part numbers, sounds, command
// delivery and the archer's tethered arrow.
#pragma once

#include "core/sound.h"
#include "stage/boss_record.h"

struct BossCallContext;
struct StageContext;

// The routines of the two forms, set up by SpawnFinalBoss and
// SpawnFinalBossSecondForm.
void FinalBodyRoutine(BossCallContext* ctx);
void FinalCoreRoutine(BossCallContext* ctx);
void FinalArcherRoutine(BossCallContext* ctx);
void FinalGreatHandRoutine(BossCallContext* ctx);
void FinalBurningHandRoutine(BossCallContext* ctx);

void SecondFormBodyRoutine(BossCallContext* ctx);
void SecondFormCoreRoutine(BossCallContext* ctx);
void SecondFormArcherRoutine(BossCallContext* ctx);
void SecondFormGreatHandRoutine(BossCallContext* ctx);

namespace final_boss {

constexpr int kImageSet = 7;

// Part slots.
constexpr int kCore = 0;
constexpr int kArcher = 1;
constexpr int kGreatHand = 2;
constexpr int kBurningHand = 3;

// Bullet images.
constexpr int kLaserBullet = 43;

// The archer's images.
constexpr int kArcherRest = 7;
constexpr int kArcherWingUp = 8;
constexpr int kArcherWingDown = 9;
constexpr int kArcherDrawn = 17;

// The body of part n.
Boss* PartBody(StageContext* stage, int n);
// Writes a command into a body's signal slot, only while that body is active.
void SendSignal(Boss* body, int value);

// The tethered arrow. Its values live in the archer's work cells: the aim in
// degrees and radians, the arrow's projectile slot and the line's beam slot.
float ArrowAim(const Boss* archer);
// Draw: aims from the archer at (px, py) and sets the arrow on the string.
void NockArrow(StageContext* stage, Boss* archer, float px, float py);
// Loose: the arrow flies along the aim at 30 per frame, a flash at the bow
// and the line that follows it.
void LooseArrow(StageContext* stage, Boss* archer);
// Pull: line and arrow come back at 60 per frame.
void PullArrow(StageContext* stage, Boss* archer);
// Reset: arrow and line removed (and forgotten).
void ClearArrow(StageContext* stage, Boss* archer);
// Marks the arrow and the line as absent (set-up of an archer).
void ForgetArrow(Boss* archer);

}  // namespace final_boss
