// World 2 boss (stage 4): a chameleon that fades in beside the heroine and
// lashes its tongue.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up: at (500, 200), 3000 hit points, boss image set 2, state
// 0, looking left.
void SpawnWorld2Boss(StageContext* stage);
// Its behaviour routine.
void World2BossRoutine(BossCallContext* ctx);

// Where the routine keeps the slots of the things it spawned and later moves
// or removes (Boss::work cells; -1 when the spawn failed or the thing is gone).
// work[0] counts the tongue lashes since the last special attack.
enum ChameleonWork {
  kChameleonLashes = 0,
  kChameleonTongueBase = 1,  // projectile
  kChameleonTongueTip = 2,   // projectile
  kChameleonTongueBeam = 3,  // beam
  kChameleonBarrier = 4,     // particle
  kChameleonBolt1 = 5,       // beams of the lightning strikes
  kChameleonBolt2 = 6,
  kChameleonBolt3 = 7,
};
