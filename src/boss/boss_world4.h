// World 4 boss (stage 4): a great skeleton, thirteen bone parts around a
// burning skull, with two hands that slam and sweep.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up: the skeleton at (495, 336) with 2500 hit points (boss
// image set 4, image 1), its hands (parts 1 and 13), spine, jaw and body bones
// (parts 2 to 12), and the backdrop picture in particle slot 99.
void SpawnWorld4Boss(StageContext* stage);
// The skeleton's behaviour routine: flames, the jaw's volleys, the hands'
// sweep, and the collapse and reassembly of its overdrive.
void World4BossRoutine(BossCallContext* ctx);
// The routine of both hands (parts 1 and 13): rest, slam down on the heroine
// below, sweep across the arena when the skeleton signals.
void World4BossHandRoutine(BossCallContext* ctx);
