// Enemies: the operations that create, move and draw them; the pool record
// is in stage/enemy_record.h.
#pragma once

#include "stage/enemy_record.h"

struct ImageInfo;
struct StageContext;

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
