// Enemies: the pool record, the behaviour routine type and the context a
// routine is called with, and the operations that create, move and draw them.
#pragma once

struct ImageInfo;
struct StageContext;
struct BehaviourContext;

// Behaviour routine of an enemy, run once per frame after its movement step.
using EnemyBehaviour = void (*)(BehaviourContext* ctx);

// Movement modes copied from the placed object that created the enemy.
constexpr int kEnemyModeNone = -1;    // spawned without a placed object
constexpr int kEnemyModeFixed = 0;    // fixed direction (p1 2: no fall, p1 3: no tiles)
constexpr int kEnemyModePatrol = 1;   // aimed patrol between two points
constexpr int kEnemyModeWalker = 2;   // walker between two x positions
constexpr int kEnemyModeRoutine = 99; // behaviour routine chosen by number

// Knock-back states.
constexpr int kKnockNone = 0;
constexpr int kKnockRight = 1;
constexpr int kKnockLeft = 2;
constexpr int kKnockFalling = 3;

// The spawners hand out slots 0..98; slot 99 is filled only by a boss stage's set-up.
constexpr int kEnemySpawnSlots = 99;

struct Enemy {
  float x, y;               // centre, stage pixels
  int active;               // 1 while the slot is in use
  const ImageInfo* type;    // the type's record in StageContext::enemyTypes
  float imageAngle;         // radians; positive turns counter-clockwise on screen
  int age;                  // frames since spawn; 1 on the behaviour's first frame
  float vx, vy;
  float ax, ay;
  int cullMode;             // 1: freed off the view; 2: off the widened view; else never
  float step[2];            // displacement applied in the current frame
  int chargeCooldown;       // frames before the heroine's charge can hit it again
  int hp;
  int maxHp;
  int typeValue;            // enemyTypeValue of the type at spawn; nothing reads it
  EnemyBehaviour behaviour;
  unsigned char special;    // hit only by the chain; hurts even an attacking heroine
  unsigned char deadly;     // touching it costs 99 life points
  unsigned char onGround;   // the last tile query reported ground below
  int mode;                 // kEnemyMode*
  int param[5];             // p1..p5
  int scratch[10];          // working storage of the behaviour routine
  int shot[7];              // pattern, bullet image, speed x 100, angle, period, end angle, angle step
  float startAngle;         // direction given at spawn, degrees
  float spin;               // radians added to imageAngle every frame
  int facing;               // 1 looking left (as stored), 0 looking right (mirrored)
  int knockback;            // kKnock*
  int knockbackTimer;       // frames spent pushed right or left
};

// Handed to a behaviour routine; built once per frame before the enemy loop.
struct BehaviourContext {
  StageContext* stage;
  Enemy* enemy;
  int difficulty;           // 0, 1 or 2
  float playerX, playerY;   // the heroine at the start of the enemy loop
};

// Fills a slot. Fields it does not name (param, most of shot, scratch, spin)
// keep what the slot held; the spawners below clear them.
void InitEnemy(Enemy* enemy, int hp, float x, float y, float speed, float angleDegrees, int imageAngleDegrees,
               const ImageInfo* type, EnemyBehaviour behaviour, int typeValue, int cullMode, int special);

// The spawners return the slot used, or 0 when the pool is full (slots 0..98
// busy) or the type number is outside the table; then nothing is created.
// Since 0 is also a real slot, `spawned` (when given) tells the two apart.
int SpawnEnemy(StageContext* stage, int typeNumber, int hp, float x, float y, float imageAngleDegrees, float speed,
               float angleDegrees, int cullMode, bool* spawned = nullptr);
int SpawnEnemyWithBehaviour(int typeNumber, EnemyBehaviour behaviour, StageContext* stage, int hp, float x, float y,
                            float imageAngleDegrees, float speed, float angleDegrees, bool* spawned = nullptr);
int SpawnEnemyAtRest(StageContext* stage, int typeNumber, int hp, float x, float y, float angle, int cullMode,
                     EnemyBehaviour behaviour, bool* spawned = nullptr);

// Copies a placed object's values into an active slot and clears its scratch;
// an inactive slot (or one outside the pool) is left alone.
void SetEnemyParams(int slot, StageContext* stage, int mode, int p1, int p2, int p3, int p4, int p5, int shot0,
                    int shot1, int shot2, int shot3, int shot4, int shot5, int shot6, float spin);

// Velocity from a speed and a direction (0 up, 90 left, 180 down, 270 right);
// the enemy then looks right when vx > 0, else left.
void SetVelocityByAngle(Enemy* enemy, float speed, float angleDegrees);
// Keeps the speed and turns the velocity to the direction.
void TurnVelocity(Enemy* enemy, float angleDegrees);

// Degrees cut to a whole number (toward zero); values beyond the int range give 0.
int WholeDegrees(float degrees);

// One movement step; false when the enemy was freed for leaving the view.
bool MoveEnemy(Enemy* enemy, StageContext* stage);
// Hit-point ring and body. ringImages are the effect images 2, 5 and 11.
void DrawEnemy(const Enemy* enemy, float cameraX, float cameraY, const ImageInfo* const ringImages[3]);
