// The one record of the stage being played: stage state set up at every stage
// start, the fixed pools of actors and effects, and the stage images and tables
// loaded once at start-up. One instance with static storage (TheStage()).
#pragma once

#include "core/image_info.h"
#include "core/input.h"
#include "core/settings_record.h"
#include "stage/boss_record.h"
#include "stage/enemy_record.h"
#include "stage/particle_record.h"
#include "stage/placed_object_record.h"
#include "stage/player_record.h"
#include "stage/popup_record.h"
#include "stage/projectile_record.h"
#include "stage/stage_map.h"
#include "stage/tile_map.h"

constexpr int kProjectileCount = 100;
constexpr int kBeamCount = 10;
constexpr int kEnemyCount = 100;
constexpr int kBossPartCount = 50;
constexpr int kSecretCount = 10;
constexpr int kBlockCount = 70;
constexpr int kParticleCount = 100;
constexpr int kPopupCount = 10;
constexpr int kAttackCount = 20;
constexpr int kCheckpointCount = 10;
constexpr int kPlacedObjectCount = 200;
constexpr int kBulletImageCount = 100;
constexpr int kEnemyTypeCount = 70;
constexpr int kObjectTypeCount = 50;
constexpr int kBossSetCount = 7;
constexpr int kBossSetRoom[kBossSetCount] = {20, 20, 10, 20, 20, 20, 30};
constexpr int kBossSetMaxRoom = 30;
constexpr int kEffectImageCount = 40;
constexpr int kPlayerImageCount = 29;

struct Secret {
  float x, y;             // centre, stage pixels
  int active;             // 1 while it can be picked up
  const ImageInfo* info;  // always enemyTypes[9]; its radius is the pick-up distance
};

struct Checkpoint {
  float x, y;
  int state;                  // 0 none, 1 waiting, 2 reached
  const ImageInfo* flags[4];  // lowered, raise frames 1..3
  int raiseFrames;
};

// Attack kinds (AttackArea::active).
enum AttackKind { kAttackFree = 0, kAttackBrush = 1, kAttackChain = 2 };

struct AttackArea {
  int active;  // also the kind
  float top, left, right, bottom;
  int life;  // frames left
  int damage;
};

struct BossDefeatShot {
  int image;
  float x, y;
  unsigned char active;
};

// The HUD pictures, in load order.
struct HudImages {
  ImageInfo secretNotFound, secretFound;
  ImageInfo chainRing;
  ImageInfo commandGauge[10];  // fill for levels 1..10
  ImageInfo ringShine[3];
  ImageInfo lifeFrame, lifeBar;
  ImageInfo bossFrame, bossLife, bossRage, bossTemperCap, overdrive;
  ImageInfo timePanel;
  ImageInfo crossWide;
  ImageInfo equip[3];   // slot frame, empty slot, unusable cross
  ImageInfo animal[7];  // animals 1..7
};

struct StageContext {
  float moveResult[2];
  float moveDelta[2];
  StageKeys keys;
  int stage;
  int world;
  int stageFrames;
  int checkpointIndex;
  Settings settings;
  int shakeScreen;
  int mirrorScreen;
  StageMap map;
  int life;
  int maxLife;
  int missTimer;
  int clearTimer;
  Projectile projectiles[kProjectileCount];
  int projectileCursor;
  Beam beams[kBeamCount];
  int beamCursor;
  Enemy enemies[kEnemyCount];
  int enemyCursor;
  Boss boss;
  BossPart bossParts[kBossPartCount];
  Player player;
  Secret secrets[kSecretCount];
  unsigned char secretTaken[kSecretCount];
  unsigned char secretKept[kSecretCount];
  int secretCount;
  Block blocks[kBlockCount];
  int blockCount;
  int popupFont;
  ThrownCompanion thrownCompanion;
  PullingCompanion pullingCompanion;
  CalledCompanion calledCompanion;
  Particle particles[kParticleCount];
  int particleCursor;
  Popup popups[kPopupCount];
  int popupCursor;
  AttackArea attacks[kAttackCount];
  int attackCursor;
  Checkpoint checkpoints[kCheckpointCount];
  int checkpointCount;
  unsigned char challengeFlags[8];
  int actionCounters[10];
  int enemyKilled;
  int challengeBits;
  int chainHits;
  int challengeMark;
  ImageInfo bulletImages[kBulletImageCount];
  ImageInfo enemyTypes[kEnemyTypeCount];
  ImageInfo objectTypes[kObjectTypeCount];
  int enemyTypeValue[kEnemyTypeCount];
  ImageInfo bossImages[kBossSetCount][kBossSetMaxRoom];  // set k holds kBossSetRoom[k]
  ImageInfo effectImages[kEffectImageCount];
  ImageInfo playerImages[kPlayerImageCount];
  ImageInfo flagImages[4];
  BossDefeatShot bossDefeatShot;
  HudImages hudImages;
  int numberImages[10];
  int goImage, missImage, clearImage;
  ImageInfo blackImage;
  int bgmSlot;
  unsigned char menuAllowed;
  PlacedObject placedObjects[kPlacedObjectCount];
  int placedObjectCount;
  int lowGravity;
  int finalBossPhase;
};

// The single stage record of the running game.
StageContext& TheStage();

// Hands out an attack area for this frame's combat pass (life 1); a full pool
// drops the request and gives null.
AttackArea* SpawnAttackArea(StageContext* stage, int kind, float left, float top, float right, float bottom,
                            int damage);
