/*
 * Builds the bare stage every CombatTest starts from. SetUp zeroes one shared StageContext, points
 * stage and hero into it, fills the fixture's images, and sets the heroine, life, world,
 * difficulty and goal defaults. The helpers write objects straight into numbered slots of that
 * stage and return pointers into it. Those pointers stay meaningful only until the next SetUp
 * clears it again.
 */
#include "combat_fixture.h"

#include <cstring>

namespace {
StageContext combatStage;  // too large for the stack; cleared before every test
}  // namespace

void CombatTest::SetUp() {
  // Zeroing leaves every slot inactive; loops over cases call SetUp to return to this state.
  std::memset(static_cast<void*>(&combatStage), 0, sizeof combatStage);
  stage = &combatStage;
  hero = &stage->player;
  heroImage = ImageInfo{0, -1, 64, 64, 10, 0, 0, 0, 0, 0, 0};
  bullet = ImageInfo{0, -1, 28, 28, 14, 3, 0, 0, 0, 0, 1};
  // The box is -50..50 both ways, with radius 40.
  bossImage = ImageInfo{100, -1, 128, 128, 40, 0, -50, -50, 50, 50, 0};
  enemyType = ImageInfo{5, -1, 32, 32, 16, 4, -16, -16, 16, 16, 0};
  secretImage = ImageInfo{9, -1, 32, 32, 16, 0, -16, -16, 16, 16, 0};
  blockType = ImageInfo{0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};

  hero->x = kHeroX;
  hero->y = kHeroY;
  hero->active = 1;
  hero->info = &heroImage;
  hero->ringTimer = -1;
  stage->life = stage->maxLife = 5;
  stage->world = 1;
  stage->stage = 1;
  stage->settings.difficulty = 1;
  stage->popupFont = -1;
  stage->checkpointIndex = -1;
  // Goal tile 1000 keeps the gate far beyond her reach.
  stage->map.goalTileX = stage->map.goalTileY = 1000;
  // Tests expect a hit on her to clear this flag.
  stage->challengeFlags[0] = 1;
}

Projectile* CombatTest::Shot(int n, float x, float y, const ImageInfo* image, int vanishOnHit) {
  Projectile& shot = stage->projectiles[n];
  shot.kind = 1;
  shot.x = x;
  shot.y = y;
  shot.image = image;
  shot.hitsLeft = 1;
  shot.vanishOnHit = static_cast<unsigned char>(vanishOnHit);
  return &shot;
}

Boss* CombatTest::MakeBoss(float x, float y, int hp) {
  Boss& boss = stage->boss;
  boss.active = 1;
  boss.x = x;
  boss.y = y;
  boss.image = boss.imageSet = &bossImage;
  boss.hp = boss.maxHp = hp;
  boss.hittable = 1;
  boss.hurtsOnContact = 1;
  boss.facing = 1;
  boss.alpha = 255;
  return &boss;
}

BossPart* CombatTest::MakePart(int n, float x, float y, float damageFactor) {
  BossPart& part = stage->bossParts[n];
  part.body.active = 1;
  part.body.x = x;
  part.body.y = y;
  part.body.image = part.body.imageSet = &bossImage;
  part.body.facing = 1;
  part.body.hittable = 1;
  part.damageFactor = damageFactor;
  part.layer = 1;
  return &part;
}

AttackArea* CombatTest::Area(int n, int kind, float left, float top, float right, float bottom, int damage) {
  AttackArea& area = stage->attacks[n];
  // AttackArea stores top before left, so the arguments are reordered to match.
  area = AttackArea{kind, top, left, right, bottom, 1, damage};
  return &area;
}
