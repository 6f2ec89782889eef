// The enemy pool record, the behaviour routine type and the context a
// routine is called with.
#pragma once

struct ImageInfo;
struct StageContext;
struct BehaviourContext;

// Behaviour routine of an enemy, run once per frame after its movement step.
using EnemyBehaviour = void (*)(BehaviourContext* ctx);

// Movement modes copied from the placed object that created the enemy.
constexpr int kEnemyModeNone = -1;     // spawned without a placed object
constexpr int kEnemyModeFixed = 0;     // fixed direction (p1 2: no fall, p1 3: no tiles)
constexpr int kEnemyModePatrol = 1;    // aimed patrol between two points
constexpr int kEnemyModeWalker = 2;    // walker between two x positions
constexpr int kEnemyModeRoutine = 99;  // behaviour routine chosen by number

// Knock-back states.
constexpr int kKnockNone = 0;
constexpr int kKnockRight = 1;
constexpr int kKnockLeft = 2;
constexpr int kKnockFalling = 3;

// The spawners hand out slots 0..98; slot 99 is filled only by a boss stage's set-up.
constexpr int kEnemySpawnSlots = 99;

struct Enemy {
  float x, y;             // centre, stage pixels
  int active;             // 1 while the slot is in use
  const ImageInfo* type;  // the type's record in StageContext::enemyTypes
  float imageAngle;       // radians; positive turns counter-clockwise on screen
  int age;                // frames since spawn; 1 on the behaviour's first frame
  float vx, vy;
  float ax, ay;
  int cullMode;        // 1: freed off the view; 2: off the widened view; else never
  float step[2];       // displacement applied in the current frame
  int chargeCooldown;  // frames before the heroine's charge can hit it again
  int hp;
  int maxHp;
  int typeValue;  // enemyTypeValue of the type at spawn; nothing reads it
  EnemyBehaviour behaviour;
  unsigned char special;   // hit only by the chain; hurts even an attacking heroine
  unsigned char deadly;    // touching it costs 99 life points
  unsigned char onGround;  // the last tile query reported ground below
  int mode;                // kEnemyMode*
  int param[5];            // p1..p5
  int scratch[10];         // working storage of the behaviour routine
  int shot[7];             // pattern, bullet image, speed x 100, angle, period, end angle, angle step
  float startAngle;        // direction given at spawn, degrees
  float spin;              // radians added to imageAngle every frame
  int facing;              // 1 looking left (as stored), 0 looking right (mirrored)
  int knockback;           // kKnock*
  int knockbackTimer;      // frames spent pushed right or left
};

// Handed to a behaviour routine; built once per frame before the enemy loop.
struct BehaviourContext {
  StageContext* stage;
  Enemy* enemy;
  int difficulty;          // 0, 1 or 2
  float playerX, playerY;  // the heroine at the start of the enemy loop
};
