/*
 * Checks the boss side of the combat pass. ApplyBossDamage is called directly on a bare Boss. The
 * other cases build a cleared stage, place the boss and its parts, attack areas, thrown objects or
 * a charging heroine, run ResolveCombat once or a few times, and read back hit points, cooldowns,
 * effects and her state. Damage that lands on a part is scaled by the part's factor and taken from
 * the boss's own hit points, and a defeat is expected to stop the rest of the fight in the same
 * pass.
 */
#include <gtest/gtest.h>

#include "boss/boss_damage.h"
#include "combat_fixture.h"

namespace {

constexpr float kBossX = 500.0f;
constexpr float kBossY = 240.0f;

// Rage grows by the damage, halved at difficulty 0 (301 gives 150, so the half is rounded down)
// and doubled for image 402. It is then capped at the new hit points, so 90 + 20 becomes 80, and
// the cap holds below zero: 50 - 300 leaves hp and rage both at -250. The result is true once hp
// reaches zero or less.
TEST(ApplyBossDamageTest, RageGrowsWithDamageUpToTheHitPoints) {
  struct Case {
    int imageId, difficulty;
    int hp;
    float rage;
    int damage;
    int hpAfter;
    float rageAfter;
    bool down;
  };
  const Case cases[] = {
      {100, 0, 5000, 0, 301, 4699, 150, false},  // easy: half the damage
      {100, 1, 5000, 0, 301, 4699, 301, false},
      {402, 0, 5000, 0, 301, 4699, 602, false},  // the world-4 boss rages twice as fast
      {100, 1, 100, 90, 20, 80, 80, false},      // the hit points cap the rage
      {100, 2, 100, 0, 100, 0, 0, true},
      {100, 1, 50, 10, 300, -250, -250, true},
  };
  for (const Case& c : cases) {
    // Only the image id varies; it is what selects the doubled rage rate in the third row.
    ImageInfo image{c.imageId, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Boss boss{};
    boss.image = &image;
    boss.hp = boss.maxHp = c.hp;
    boss.rage = c.rage;
    EXPECT_EQ(ApplyBossDamage(&boss, c.damage, c.difficulty), c.down);
    EXPECT_EQ(boss.hp, c.hpAfter);
    EXPECT_FLOAT_EQ(boss.rage, c.rageAfter) << "image " << c.imageId << " difficulty " << c.difficulty;
  }
}

// Brush (kind 1) and chain (kind 2) areas over the boss and over a part.
TEST_F(CombatTest, AttackAreasReachBodiesOfTheirShotKind) {
  // The area spans x 490..560, which overlaps both the boss box (450..550) and the part's box
  // (490..590). Kind 1 reaches bodies whose shotKind is 0, kind 2 reaches those whose shotKind is
  // 1, and kind 3 reaches neither. Each row therefore loses 100 if the boss is reached, plus 50 if
  // the part is reached.
  struct Case {
    int areaKind;
    int bossShotKind, partShotKind;
    int bossHp;  // after one area of 100 damage over both, the part at factor 0.5
  };
  const Case cases[] = {
      {1, 0, 0, 5000 - 100 - 50}, {1, 1, 0, 5000 - 50}, {2, 1, 1, 5000 - 100 - 50},
      {2, 0, 1, 5000 - 50},       {2, 0, 0, 5000},      {3, 0, 0, 5000},  // no such kind
  };
  for (const Case& c : cases) {
    // Each row starts from a freshly cleared stage, not from the damage left by the previous row.
    SetUp();
    Boss* boss = MakeBoss(kBossX, kBossY);
    boss->shotKind = static_cast<unsigned char>(c.bossShotKind);
    BossPart* part = MakePart(4, kBossX + 40, kBossY, 0.5f);
    part->body.shotKind = static_cast<unsigned char>(c.partShotKind);
    Area(0, c.areaKind, kBossX - 10, kBossY - 10, kBossX + 60, kBossY + 10, 100);
    ResolveCombat(stage);
    EXPECT_EQ(boss->hp, c.bossHp) << "kind " << c.areaKind << " boss " << c.bossShotKind << " part " << c.partShotKind;
  }
}

// The boss is unhittable, so the 70 arrives only through part 0, whose factor 1.0 passes on the
// full damage.
TEST_F(CombatTest, UnhittableBossIgnoresAttacksButItsPartsDoNot) {
  Boss* boss = MakeBoss(kBossX, kBossY);
  boss->hittable = 0;
  MakePart(0, kBossX, kBossY, 1.0f);
  Area(5, 1, kBossX - 10, kBossY - 10, kBossX + 10, kBossY + 10, 70);
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 70);
}

// A factor of 0 still counts as a hit: three sparks appear while the boss keeps all 5000.
TEST_F(CombatTest, ArmourPartShowsSparksButTakesNoDamage) {
  Boss* boss = MakeBoss(kBossX, kBossY);
  boss->hittable = 0;
  MakePart(0, kBossX, kBossY, 0.0f);
  Area(0, 1, kBossX - 10, kBossY - 10, kBossX + 10, kBossY + 10, 70);
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000);
  int particles = 0;
  for (const Particle& p : stage->particles) particles += p.active != 0;
  EXPECT_EQ(particles, 3);
}

// The boss is 100 away and the charge reaches 104, so it hits for 300 and sets a 16-frame
// cooldown, which blocks the second pass. With the cooldown cleared, exactly 104 misses because
// the reach test is strict.
TEST_F(CombatTest, ChargeHitsOnceUntilTheCooldownRunsOut) {
  Boss* boss = MakeBoss(kHeroX + 100, kHeroY);  // within radius 40 + 64
  hero->state = 5;
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 300);
  EXPECT_EQ(boss->hitCooldown, 16);
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 300);
  boss->hitCooldown = 0;
  boss->x = kHeroX + 104;  // no longer strictly within reach
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 300);
}

// State 4 also charges. The boss is far away, so only the part is hit: 300 × 0.5 gives 150, and
// the cooldown goes on the part's body.
TEST_F(CombatTest, ChargeOnAPartScalesTheDamage) {
  Boss* boss = MakeBoss(kHeroX + 400, kHeroY);
  BossPart* part = MakePart(2, kHeroX + 55, kHeroY, 0.5f);  // box reaches x + 5, her radius 10
  hero->state = 4;
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 150);
  EXPECT_EQ(part->body.hitCooldown, 16);
}

// In state 1 the companion hits once for its own damage and turns to state 2, which no longer
// hurts.
TEST_F(CombatTest, ThrownCompanionTurnsBackOnTheBoss) {
  Boss* boss = MakeBoss(kBossX, kBossY);
  ThrownCompanion& companion = stage->thrownCompanion;
  companion.state = 1;
  companion.image = &enemyType;  // radius 16: reach 80
  companion.x = kBossX - 79;
  companion.y = kBossY;
  companion.damage = 120;
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, 5000 - 120);
  EXPECT_EQ(companion.state, 2);
  ResolveCombat(stage);  // coming back, it hits nothing
  EXPECT_EQ(boss->hp, 5000 - 120);
}

// Only when hitByThrown is 1 does the block break: it goes inactive, costs 1000 and leaves four
// debris projectiles, counted as slots with a non-zero kind.
TEST_F(CombatTest, ThrownBlocksBreakOnlyOnABossTheyCanHurt) {
  for (int hitByThrown : {0, 1}) {
    SetUp();
    Boss* boss = MakeBoss(kBossX, kBossY);
    boss->hitByThrown = static_cast<unsigned char>(hitByThrown);
    Block& block = stage->blocks[0];
    block = Block{kBossX + 60, kBossY, 1, &blockType, 0, 0};  // box 44..76 from the boss
    ResolveCombat(stage);
    int debris = 0;
    for (const Projectile& p : stage->projectiles) debris += p.kind != 0;
    if (hitByThrown == 1) {
      EXPECT_EQ(block.active, 0);
      EXPECT_EQ(boss->hp, 5000 - 1000);
      EXPECT_EQ(debris, 4);
    } else {
      EXPECT_EQ(block.active, 1);
      EXPECT_EQ(boss->hp, 5000);
      EXPECT_EQ(debris, 0);
    }
  }
}

// A block felling this 1000-point boss in world 3, stage 4 sets challengeBits to 1.
TEST_F(CombatTest, FirstBlockFellingTheWorld3BossMarksTheChallenge) {
  stage->world = 3;
  stage->stage = 4;
  Boss* boss = MakeBoss(kBossX, kBossY, 1000);
  boss->hitByThrown = 1;
  stage->blocks[0] = Block{kBossX, kBossY, 1, &blockType, 0, 0};
  ResolveCombat(stage);
  EXPECT_EQ(stage->challengeBits, 1);
  EXPECT_EQ(boss->active, 0);
}

// The 60-point area beats the 50 hit points. The defeat puts bossDefeatShot at the boss, starts
// clearTimer at 1, and clears the enemy far off at x 2000, the beam, the projectile, every
// particle and her walking flag.
TEST_F(CombatTest, BossDefeatFreezesTheFightAndStartsTheClear) {
  Boss* boss = MakeBoss(kBossX, kBossY, 50);
  stage->enemies[3].active = 1;
  stage->enemies[3].type = &enemyType;
  stage->enemies[3].x = 2000;
  stage->beams[1].active = 1;
  Shot(42, 2000, 0, &bullet);
  hero->walking = 1;
  // shotKind 1 keeps this kind-1 area off the part, so only the boss body is hit.
  MakePart(0, kBossX, kBossY, 1.0f)->body.shotKind = 1;
  Area(0, 1, kBossX - 10, kBossY - 10, kBossX + 10, kBossY + 10, 60);
  ResolveCombat(stage);
  EXPECT_EQ(boss->active, 0);
  EXPECT_EQ(stage->bossDefeatShot.active, 1);
  EXPECT_FLOAT_EQ(stage->bossDefeatShot.x, kBossX);
  EXPECT_FLOAT_EQ(stage->bossDefeatShot.y, kBossY);
  EXPECT_EQ(stage->clearTimer, 1);
  EXPECT_EQ(stage->enemies[3].active, 0);
  EXPECT_EQ(stage->beams[1].active, 0);
  EXPECT_EQ(stage->projectiles[42].kind, 0);
  for (const Particle& p : stage->particles) EXPECT_EQ(p.active, 0);
  EXPECT_EQ(hero->walking, 0);
}

// Standing (state 0) costs a point and knocks her to 103 at speed 5. Dashing (1) and charging (4)
// are spared, unless hitByThrown makes the charge hurt her.
TEST_F(CombatTest, BodyContactHurtsUnlessSheAttacks) {
  struct Case {
    int state;
    int hitByThrown;
    int life;
  };
  const Case cases[] = {{0, 0, 4}, {1, 0, 5}, {4, 0, 5}, {4, 1, 4}};
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = MakeBoss(kHeroX + 50, kHeroY);
    boss->hitByThrown = static_cast<unsigned char>(c.hitByThrown);
    boss->hittable = 0;
    hero->state = c.state;
    ResolveCombat(stage);
    EXPECT_EQ(stage->life, c.life) << "state " << c.state << " hitByThrown " << c.hitByThrown;
    if (c.life == 4) {
      EXPECT_EQ(hero->state, 103);
      EXPECT_FLOAT_EQ(hero->knockbackSpeed, 5.0f);
    }
  }
}

// The hand holds her at (±100, 45) with 100 invulnerable frames and no life lost. Modes 1 and 13
// give -100, modes 3 and 11 give +100, and each mode steps to the next.
TEST_F(CombatTest, GrabbingPartSeizesHerInsteadOfHurting) {
  struct Case {
    int mode;
    float offsetX;
    int next;
  };
  const Case cases[] = {{1, -100, 2}, {3, 100, 4}, {11, 100, 12}, {13, -100, 14}};
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = MakeBoss(kHeroX + 600, kHeroY);
    boss->hurtsOnContact = 0;
    BossPart* hand = MakePart(2, kHeroX + 40, kHeroY, 0.0f);
    hand->body.hurtsOnContact = 1;
    hand->body.grabMode = c.mode;
    ResolveCombat(stage);
    EXPECT_EQ(hero->grabbedBy, hand) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(hero->grabOffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(hero->grabOffsetY, 45);
    EXPECT_EQ(hero->invulnerable, 100);
    EXPECT_EQ(hand->body.grabMode, c.next);
    EXPECT_EQ(stage->life, 5);
  }
}

}  // namespace
