// Enemy behaviour routines. Each steers its enemy (velocity, acceleration,
// facing) and makes it shoot; the movement step does the moving. p1..p5 below
// are the enemy's param[0..4].
#pragma once

#include "actors/enemy.h"

// Patrols of modes 1 and 2, and shooting by the shot values.
void DefaultBehaviour(BehaviourContext* ctx);
// Walks left and right, three-way spread downwards.
void SweeperBehaviour(BehaviourContext* ctx);
// Fixed bursts chosen by p2.
void SprinklerBehaviour(BehaviourContext* ctx);
// Six-way rings.
void RingShooterBehaviour(BehaviourContext* ctx);
// Diamond, parallelogram and rectangle paths chosen by p2.
void PathBehaviour(BehaviourContext* ctx);
// A guard that follows the heroine along two fixed floors.
void FloorGuardBehaviour(BehaviourContext* ctx);
// Drops or lobs shots, chosen by p2.
void MortarBehaviour(BehaviourContext* ctx);
// Jumps at the heroine.
void JumperBehaviour(BehaviourContext* ctx);
// Leaves a fading image behind every 5 frames (boss spawns).
void TrailBehaviour(BehaviourContext* ctx);

// The routine of a placed object in mode 99, by its first parameter: 1..7 the
// routines above in order, any other number DefaultBehaviour.
EnemyBehaviour BehaviourByNumber(int number);
