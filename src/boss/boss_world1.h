// World 1 boss (stage 4): a wolf-like runner on one flat floor between a right
// post (x 540), a middle post (x 320) and a left post (x 100). It leaps and
// dives with a shot, dashes, bites up close, and in overdrive runs off, howls
// and charges across the floor.
#pragma once

struct StageContext;
struct BossCallContext;

// States of the world-1 boss (666 and 667 are the overdrives).
enum World1BossState {
  kW1WaitRight = 0,
  kW1LeapLeft = 1,
  kW1DashLeft = 2,
  kW1WaitLeft = 3,
  kW1DashRight = 4,
  kW1LeapRight = 5,
  kW1BiteLeft = 6,
  kW1BiteRight = 7,
  kW1WaitMiddle = 8,
};

// Creates it on the right post: 1500 hit points, boss image set 1.
void SpawnWorld1Boss(StageContext* stage);
// Its routine, once per frame.
void World1BossRoutine(BossCallContext* ctx);
