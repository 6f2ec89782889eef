// The enemy side of the combat pass: hits by attack areas, the thrown
// companion and the charge, and enemies touching the heroine.
#include "player/enemy_combat.h"

#include <climits>
#include <cstring>

#include "actors/enemy_fixture.h"

namespace {

// Calls HitEnemies and EnemyTouchesHeroine directly, with one target enemy in slot 0 and areas
// spawned through SpawnAttackArea.
class EnemyCombat : public EnemyStage {
 protected:
  // An enemy of type 1 (radius 16, weight 3, box +-16) at (300, 200).
  Enemy* Target(int hp = 100, int special = 0) {
    Enemy* e = PlaceEnemy(0, 300, 200);
    e->hp = hp;
    e->special = static_cast<unsigned char>(special);
    return e;
  }
  void AddArea(int kind, float left, float top, float right, float bottom, int damage) {
    SpawnAttackArea(stage, kind, left, top, right, bottom, damage);
  }
  void HeroineAt(float x, float y, int state = 0) {
    stage->player.x = x;
    stage->player.y = y;
    stage->player.state = state;
  }
};

// Brush areas hit special 0 enemies, and chain areas hit special 1 enemies, without knock-back.
// Hit points saturate at the int limits: INT_MIN + 5 - 30 stops at INT_MIN, and INT_MAX - 5 + 30
// stops at INT_MAX. Zero or less deactivates the enemy and sets enemyKilled to 1.
TEST_F(EnemyCombat, AttackAreasHitByKind) {
  struct Case {
    const char* name;
    int kind;
    int special;
    int hp, damage;
    int hpAfter;
    bool alive;
    int knockback;
  } cases[] = {
      {"brush on an ordinary enemy", kAttackBrush, 0, 100, 30, 70, true, kKnockLeft},
      {"brush kills", kAttackBrush, 0, 30, 30, 0, false, kKnockLeft},
      {"brush passes a special enemy", kAttackBrush, 1, 100, 30, 100, true, kKnockNone},
      {"chain on a special enemy: no knock-back", kAttackChain, 1, 100, 30, 70, true, kKnockNone},
      {"chain kills a special enemy", kAttackChain, 1, 20, 30, -10, false, kKnockNone},
      {"chain passes an ordinary enemy", kAttackChain, 0, 100, 30, 100, true, kKnockNone},
      {"heavy enemies lose hit points too", kAttackBrush, 0, 10000, 50, 9950, true, kKnockLeft},
      {"hit points stop at the bottom of the int range", kAttackBrush, 0, INT_MIN + 5, 30, INT_MIN, false, 0},
      {"a negative damage stops at the top", kAttackBrush, 0, INT_MAX - 5, -30, INT_MAX, true, kKnockLeft},
  };
  for (const Case& c : cases) {
    SetUp();
    Enemy* e = Target(c.hp, c.special);
    // The area spans x 310..340; its centre 325 lies right of the enemy at 300.
    AddArea(c.kind, 310, 190, 340, 210, c.damage);  // centre right of the enemy
    HitEnemies(stage);
    EXPECT_EQ(e->hp, c.hpAfter) << c.name;
    EXPECT_EQ(e->active == 1, c.alive) << c.name;
    EXPECT_EQ(stage->enemyKilled, c.alive ? 0 : 1) << c.name;
    if (c.alive) {
      EXPECT_EQ(e->knockback, c.knockback) << c.name;
    }
  }
}

// The area's centre x against the enemy's 300 sets the push: 325 pushes left, 275 and exactly 300
// push right. Weight 5 blocks the push and weight 3 allows it. A left edge at 316, exactly the
// radius 16 away, still hits, while 316.5 misses. Each hit resets knockbackTimer to 0.
TEST_F(EnemyCombat, BrushKnockBackDependsOnSideWeightAndReach) {
  struct Case {
    const char* name;
    float left, right;  // the area spans y 190..210
    int weight;
    int knockback;
    int hp;
  } cases[] = {
      {"area to the right pushes left", 310, 340, 3, kKnockLeft, 90},
      {"area to the left pushes right", 260, 290, 3, kKnockRight, 90},
      {"area centred on it pushes right", 280, 320, 3, kKnockRight, 90},
      {"weight 5 stands firm", 310, 340, 5, kKnockNone, 90},
      {"edge exactly at the radius still hits", 316, 340, 3, kKnockLeft, 90},
      {"just out of reach", 316.5f, 340, 3, kKnockNone, 100},
  };
  for (const Case& c : cases) {
    SetUp();
    stage->enemyTypes[1].weight = c.weight;
    Enemy* e = Target();
    e->knockbackTimer = 7;
    AddArea(kAttackBrush, c.left, 190, c.right, 210, 10);
    HitEnemies(stage);
    EXPECT_EQ(e->knockback, c.knockback) << c.name;
    EXPECT_EQ(e->hp, c.hp) << c.name;
    if (c.hp != 100) {
      EXPECT_EQ(e->knockbackTimer, 0) << c.name;
    }
  }
}

// Radius 0 or below makes the enemy immune to both the area and the charge.
TEST_F(EnemyCombat, OnlyEnemiesWithAPositiveRadiusAreHit) {
  for (int radius : {0, -1}) {
    SetUp();
    stage->enemyTypes[1].radius = radius;
    Enemy* e = Target();
    AddArea(kAttackBrush, 290, 190, 310, 210, 500);
    HeroineAt(300, 200, kStateCharge);
    HitEnemies(stage);
    EXPECT_TRUE(e->active) << radius;
    EXPECT_EQ(e->hp, 100) << radius;
  }
}

// The first area kills the enemy at 0; the second sees it inactive, so hp stays at 0 rather than
// going to -30.
TEST_F(EnemyCombat, SecondAreaDoesNothingToADestroyedEnemy) {
  Enemy* e = Target(30);
  AddArea(kAttackBrush, 290, 190, 310, 210, 30);
  AddArea(kAttackBrush, 290, 190, 310, 210, 30);
  HitEnemies(stage);
  EXPECT_FALSE(e->active);
  EXPECT_EQ(e->hp, 0);
}

// The reach is 16 + 16, strict: 331.9 hits, 332 misses. Only a companion flying out hits, and
// never a special enemy. A hit deals 40, turns the companion back and pushes the enemy left, away
// from it.
TEST_F(EnemyCombat, ThrownCompanionHitsWhileFlyingOutAndTurnsBack) {
  struct Case {
    int state;
    int special;
    float x;
    bool hits;
  } cases[] = {
      {kThrownFlyingOut, 0, 320, true},  {kThrownFlyingOut, 0, 331.9f, true},  // within 16 + 16
      {kThrownFlyingOut, 0, 332, false}, {kThrownReturning, 0, 320, false},   {kThrownFlyingOut, 1, 320, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Enemy* e = Target(100, c.special);
    ThrownCompanion& t = stage->thrownCompanion;
    t.state = c.state;
    t.x = c.x;
    t.y = 200;
    t.image = &stage->enemyTypes[1];
    t.damage = 40;
    HitEnemies(stage);
    EXPECT_EQ(e->hp, c.hits ? 60 : 100) << c.x;
    if (!c.hits) continue;
    EXPECT_EQ(t.state, kThrownReturning);
    EXPECT_EQ(e->knockback, kKnockLeft) << "the companion came from the right";
  }
}

// kStateCharge + 1 also charges. The charge kills a 300-point enemy 5 away, adds 2 to the gauge
// (capped, so 9 becomes 10), takes chainHits from 4 to 5, and shows one "+2" popup 70 above the
// enemy.
TEST_F(EnemyCombat, ChargeKillAddsTwoPointsAndAChainHit) {
  struct Case {
    int gauge, gaugeAfter;
  } cases[] = {{3, 5}, {9, 10}, {10, 10}};
  for (const Case& c : cases) {
    SetUp();
    Enemy* e = Target(300);
    HeroineAt(305, 200, kStateCharge + 1);
    stage->player.commandGauge = c.gauge;
    stage->chainHits = 4;
    HitEnemies(stage);
    EXPECT_FALSE(e->active);
    EXPECT_EQ(stage->enemyKilled, 1);
    EXPECT_EQ(stage->player.commandGauge, c.gaugeAfter);
    EXPECT_EQ(stage->chainHits, 5);
    int popups = 0;
    for (const Popup& p : stage->popups) {
      if (!p.active) continue;
      ++popups;
      EXPECT_STREQ(p.text, "+2");
      EXPECT_EQ(p.y, 200 - 70);
    }
    EXPECT_EQ(popups, 1);
  }
}

// A charge that leaves the enemy alive costs 300 and sets chargeCooldown to 16, but adds nothing
// to the gauge or the chain. After 15 frames of moving and hitting the cooldown still blocks; the
// sixteenth frame lets the charge hit again.
TEST_F(EnemyCombat, ChargeThatDoesNotKillWaitsForItsCooldown) {
  Enemy* e = Target(1000);
  HeroineAt(300, 220, kStateCharge);
  stage->player.commandGauge = 3;
  HitEnemies(stage);
  EXPECT_EQ(e->hp, 700);
  EXPECT_EQ(e->chargeCooldown, 16);
  EXPECT_EQ(stage->player.commandGauge, 3);
  EXPECT_EQ(stage->chainHits, 0);
  EXPECT_EQ(stage->enemyKilled, 0);
  for (int frame = 0; frame < 15; ++frame) {
    MoveEnemy(e, stage);
    HitEnemies(stage);
  }
  EXPECT_EQ(e->hp, 700);
  MoveEnemy(e, stage);
  HitEnemies(stage);
  EXPECT_EQ(e->hp, 400);

  // Not while she is not charging, never on a special enemy.
  SetUp();
  Enemy* idle = Target(1000);
  HeroineAt(300, 200, 0);
  HitEnemies(stage);
  EXPECT_EQ(idle->hp, 1000);
  Enemy* special = Target(1000, 1);
  HeroineAt(300, 200, kStateCharge);
  HitEnemies(stage);
  EXPECT_EQ(special->hp, 1000);
}

// With radius 16 contact is by circle: 20 apart touches, 26 apart does not, and a deadly enemy
// raises the loss to 99. Radius -1 switches to the box ±16, where overlap must be strict and the
// knock-back speed is 5 instead of 3. Dashing (1, 21) and charging (5) spare her from ordinary
// enemies but brushing (10) does not, and a special enemy hurts her even while she dashes.
TEST_F(EnemyCombat, ContactHurtsByCircleOrByBox) {
  struct Case {
    const char* name;
    int radius;
    int special, deadly;
    float hx, hy;
    int state;
    bool touches;
    int lifeLoss, knockState;
    float speed;
  } cases[] = {
      {"circle contact", 16, 0, 0, 320, 200, 0, true, 1, 102, 3},
      {"circle just apart", 16, 0, 0, 326, 200, 0, false, 0, 0, 0},
      {"heroine on the left is pushed left", 16, 0, 0, 285, 200, 0, true, 1, 103, 3},
      {"deadly enemy", 16, 0, 1, 320, 200, 0, true, 99, 102, 3},
      {"box overlap", -1, 0, 0, 321, 200, 0, true, 1, 102, 5},
      {"box edges only touching", -1, 0, 0, 322, 200, 0, false, 0, 0, 0},
      {"box overlap from below", -1, 0, 0, 300, 243, 0, true, 1, 102, 5},
      {"box edge from below", -1, 0, 0, 300, 244, 0, false, 0, 0, 0},
      {"radius 0 never touches", 0, 0, 0, 300, 200, 0, false, 0, 0, 0},
      {"ordinary enemy while she dashes", 16, 0, 0, 320, 200, 1, false, 0, 0, 0},
      {"ordinary enemy while she dashes up", 16, 0, 0, 320, 200, 21, false, 0, 0, 0},
      {"ordinary enemy while she charges", 16, 0, 0, 320, 200, 5, false, 0, 0, 0},
      {"ordinary enemy while she brushes", 16, 0, 0, 320, 200, 10, true, 1, 102, 3},
      {"special enemy while she dashes", 16, 1, 0, 320, 200, 24, true, 1, 102, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    stage->enemyTypes[1].radius = c.radius;
    Enemy* e = Target(100, c.special);
    e->deadly = static_cast<unsigned char>(c.deadly);
    HeroineAt(c.hx, c.hy, c.state);
    EnemyContact contact{};
    // ASSERT ends the test at the first wrong touch result, before its contact fields are read.
    ASSERT_EQ(EnemyTouchesHeroine(stage, e, &contact), c.touches) << c.name;
    if (!c.touches) continue;
    EXPECT_EQ(contact.lifeLoss, c.lifeLoss) << c.name;
    EXPECT_EQ(contact.knockState, c.knockState) << c.name;
    EXPECT_EQ(contact.knockSpeed, c.speed) << c.name;
    EXPECT_EQ(contact.sound, 5) << c.name;
  }
}

}  // namespace
