// World 3 boss (stage 4): a great travelling body. It never attacks, it carries
// the heroine along its route and waits for her while she rides it.
#pragma once

struct BossCallContext;
struct StageContext;

// Boss-table set-up: off screen at (-128, 288), 46000 hit points, boss image
// set 3, on the first leg of its route.
void SpawnWorld3Boss(StageContext* stage);
// Its behaviour routine: rage held at 0, the route, the halt while the
// heroine is close.
void World3BossRoutine(BossCallContext* ctx);

// Boss::work cells the routine keeps between frames.
enum RouteBossWork {
  kRouteLegTimer = 0,  // int: frames on the current leg, halted frames not counted
  kRouteHalted = 1,    // int: 1 while halted for the heroine
  kRouteSavedVx = 2,   // float: the velocity to resume with
  kRouteSavedVy = 3,   // float
};
