// The boss of a stage and the parts that hang on it: the records, the routine
// type and the context a routine is called with.
#pragma once

struct ImageInfo;
struct StageContext;
struct BossCallContext;

// Behaviour routine of a boss or a part, called once per frame.
using BossRoutine = void (*)(BossCallContext* ctx);

// One scratch cell of a routine: an int or a float, as the routine uses it.
union BossWork {
  int i;
  float f;
};

// Overdrive states: the boss lost its temper (667 is the mirrored variant).
constexpr int kBossOverdrive = 666;
constexpr int kBossOverdriveMirrored = 667;

// A boss body. The boss itself is one of these; every part carries one as its
// first member, so the shared motion, drawing and hit tests work on both.
struct Boss {
  float x, y;              // centre, stage pixels
  int active;              // 1 while the body exists
  const ImageInfo* image;  // current image: imageSet + imageIndex
  float angle;             // drawn rotation, radians
  int counter;             // frames in the current state
  float vx, vy;
  float ax, ay;
  float trailX[5], trailY[5];  // positions at the start of the last five frames, newest first
  int trailFacing[5];
  int signal;              // message slot between a boss and its parts
  int hitCooldown;         // frames before the charge can hurt this body again
  float rage;              // temper; never above hp
  unsigned char hittable;  // 1: the heroine's attacks can damage it
  unsigned char hurtsOnContact;
  const ImageInfo* imageSet;  // image 0 of the body's image set
  int maxHp, hp;
  unsigned char hitByThrown;  // 1: thrown blocks damage it
  unsigned char shotKind;     // 0: brush, thrown companion, charge; 1: chain
  int grabMode;               // parts: 1, 3, 11, 13 seize the heroine; then 2, 4, 12, 14
  unsigned char trailOn;
  unsigned char setupPending;
  int alpha;   // 255 opaque
  int facing;  // 1 as stored (looking left), 0 mirrored
  int imageIndex;
  BossRoutine routine;  // null: none
  int state;
  BossWork work[10];
  int previousState;
};

// A part of the boss (arm, head, shield, grabbing hand). Damage to a part
// always lands on the boss, scaled by damageFactor.
struct BossPart {
  Boss body;
  int layer;           // 0 drawn before the boss, 1 right after it, 2 after the heroine
  float damageFactor;  // 0: armour
  Boss* parent;        // the boss or another part's body this part is glued to, or null
  float offsetX, offsetY;
};

// Built on the stack for each routine call.
struct BossCallContext {
  StageContext* stage;
  Boss* self;      // the body being run
  BossPart* part;  // the part being run, null when self is the boss
  int difficulty;
  float playerX, playerY;
  int playerFacing;  // 1 looking left, 0 looking right
};
