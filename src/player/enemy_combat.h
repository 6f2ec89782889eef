// The enemy side of the combat pass: the heroine's attacks hitting enemies,
// and enemies touching her.
#pragma once

struct StageContext;
struct Enemy;

// Hits taken by one enemy this frame, in this order while it lives: each
// attack area (brush against ordinary enemies, chain against special ones),
// the thrown companion while it flies out, and the heroine's charge. Lowers
// hit points, knocks light enemies back, makes the sparks and sounds; a kill
// frees the enemy and sets stage->enemyKilled. A charge kill also gives her 2
// command points, counts a chain hit and shows "+2". Enemies with radius 0 or
// less are left alone.
void HitEnemy(StageContext* stage, Enemy* enemy);
// HitEnemy for every active enemy, slots 0..99.
void HitEnemies(StageContext* stage);

// How a touching enemy hurts the heroine.
struct EnemyContact {
  int lifeLoss;      // 99 for a deadly enemy, else 1
  int knockState;    // 103 (pushed left) when the enemy is right of her, else 102
  float knockSpeed;  // 5 for box contact, the type's weight for circle contact
  int sound;         // effect slot of the hurt
};
// Whether the enemy touches the heroine now: by its box when its radius is -1,
// else by circles. Ordinary enemies never touch her while she attacks or
// charges; radius 0 never touches. Her invulnerability is the caller's test.
bool EnemyTouchesHeroine(const StageContext* stage, const Enemy* enemy, EnemyContact* contact);
