// The heroine's whole frame: falling out of the map, lost life, solid bodies,
// and no heap allocation while she plays.
#include <cstring>

#include "allocation_counter.h"
#include "heroine_fixture.h"

namespace {

// One fall from (300, 200) with nothing under her, run through the whole frame update.
struct FallCase {
  const char* name;
  int invulnerable;
  int life;  // after the first frame below the map
};

class FallTest : public HeroineTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallingOutOfTheMapCosts100LifePoints) {
  const FallCase& c = GetParam();
  Place(300, 200);
  p->invulnerable = c.invulnerable;
  int frames = 0;
  // Runs while p->y - 28 is at most 480 (15 rows of 32 pixels); 200 frames caps a fall that never
  // leaves.
  while (p->y - 28 <= kMapH * 32 && frames < 200) {
    // Life must stay 5 on every frame before she is out, so the cost comes only once.
    EXPECT_EQ(stage->life, 5);
    UpdateAndDrawHeroine(&keys, stage);
    ++frames;
  }
  ASSERT_LT(frames, 200);
  EXPECT_EQ(stage->life, c.life);
  // Flag 0 is cleared exactly when life was taken.
  EXPECT_EQ(stage->challengeFlags[0], c.life == 5 ? 1 : 0);
  // The frame update takes the life but leaves her active.
  EXPECT_EQ(p->active, 1);  // the miss itself is the combat pass's
}

// Vulnerable: 5 - 100 = -95; 200 frames of invulnerability keep all 5.
INSTANTIATE_TEST_SUITE_P(Invulnerability, FallTest,
                         ::testing::Values(FallCase{"vulnerable", 0, -95}, FallCase{"invulnerable", 200, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, InactiveHeroineIsNotMoved) {
  Place(300, 200);
  p->active = 0;
  UpdateAndDrawHeroine(&keys, stage);
  // With active at 0 neither her position nor her age moves.
  EXPECT_FLOAT_EQ(p->y, 200);
  EXPECT_EQ(p->age, 0);
}

struct LoseCase {
  const char* name;
  int world, stageNumber;
  int life, amount, invulnerable;
  int lifeAfter;
  unsigned char flags[3];  // challenge flags 0..2 after
};

class LoseLifeTest : public HeroineTest, public ::testing::WithParamInterface<LoseCase> {};

// The fixture's SetUp left her at default values, so only invulnerable is set here.
TEST_P(LoseLifeTest, TakesLifeAndTheStagesConditions) {
  const LoseCase& c = GetParam();
  SetWorld(c.world, c.stageNumber);
  stage->life = c.life;
  p->invulnerable = c.invulnerable;
  LoseLife(stage, c.amount);
  EXPECT_EQ(stage->life, c.lifeAfter);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stage->challengeFlags[i], c.flags[i]) << "flag " << i;
}

// Flag 0 clears whenever life is lost; flag 1 clears only when life reaches 0 or below in 1-3, 2-1
// or 6-3, and flag 2 only in 2-4. In "survives" 5 - 1 = 4 keeps flag 1, while "otherStage" reaches
// 0 in 1-1 and keeps both.
INSTANTIATE_TEST_SUITE_P(Stages, LoseLifeTest,
                         ::testing::Values(LoseCase{"survives", 1, 3, 5, 1, 0, 4, {0, 1, 1}},
                                           LoseCase{"invulnerable", 1, 3, 1, 100, 5, 1, {1, 1, 1}},
                                           LoseCase{"world1Stage3", 1, 3, 1, 1, 0, 0, {0, 0, 1}},
                                           LoseCase{"world2Stage1", 2, 1, 5, 100, 0, -95, {0, 0, 1}},
                                           LoseCase{"world6Stage3", 6, 3, 1, 1, 0, 0, {0, 0, 1}},
                                           LoseCase{"world2Stage4", 2, 4, 1, 1, 0, 0, {0, 1, 0}},
                                           LoseCase{"otherStage", 1, 1, 1, 1, 0, 0, {0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  float ex, ey;  // a solid enemy (box -16..16) or the boss there
  float mx, my;  // her motion from (100, 100)
  bool special;  // an enemy only the chain can hit: not solid
  // An image radius of 0 leaves the enemy passable, as noRadiusNotSolid checks.
  int radius;
  bool boss;
  float x, y;  // expected result
};

class PushTest : public HeroineTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, DashingBoxStopsAtSolidBodies) {
  const PushCase& c = GetParam();
  ImageInfo type{0, -1, 32, 32, c.radius, 0, -16, -16, 16, 16, 0};
  Place(100, 100);
  if (c.boss) {
    stage->boss.active = 1;
    stage->boss.x = c.ex;
    stage->boss.y = c.ey;
    stage->boss.image = &type;
  } else {
    Enemy& e = stage->enemies[7];
    e.active = 1;
    e.x = c.ex;
    e.y = c.ey;
    e.type = &type;
    e.special = c.special;
  }
  // Her box runs from -6 to 6 across and -20 to 20 down around (100, 100), moved by (mx, my).
  Vec2 r = PushOutOfSolids(Vec2{c.mx, c.my}, p, stage, -6, -20, 6, 20);
  EXPECT_FLOAT_EQ(r.x, c.x);
  EXPECT_FLOAT_EQ(r.y, c.y);
}

// fromLeft: the enemy's left edge is 130 - 16 = 114, so her right edge (x + 6) stops her at 108
// instead of 115. fromRight: 70 + 16 + 6 = 92. landsOnTop: 140 - 16 - 20 = 104. fromBelow: 60 + 16
// + 20 = 96. outOfReach: edge 144 lies beyond 115 + 6. passesBeside: rows 124..156 miss her
// 80..120. The boss is solid even with radius 0.
INSTANTIATE_TEST_SUITE_P(Sides, PushTest,
                         ::testing::Values(PushCase{"fromLeft", 130, 100, 15, 0, false, 10, false, 108, 100},
                                           PushCase{"fromRight", 70, 100, -15, 0, false, 10, false, 92, 100},
                                           PushCase{"landsOnTop", 100, 140, 0, 15, false, 10, false, 100, 104},
                                           PushCase{"fromBelow", 100, 60, 0, -15, false, 10, false, 100, 96},
                                           PushCase{"outOfReach", 160, 100, 15, 0, false, 10, false, 115, 100},
                                           PushCase{"passesBeside", 130, 140, 15, 0, false, 10, false, 115, 100},
                                           PushCase{"specialNotSolid", 130, 100, 15, 0, true, 10, false, 115, 100},
                                           PushCase{"noRadiusNotSolid", 130, 100, 15, 0, false, 0, false, 115, 100},
                                           PushCase{"bossBody", 130, 100, 15, 0, false, 0, true, 108, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, BossWithAnEmptyBoxIsNotSolid) {
  // A box whose corners coincide has no area, so nothing blocks her.
  ImageInfo empty{0, -1, 32, 32, 10, 0, 5, 5, 5, 5, 0};
  Place(100, 100);
  stage->boss.active = 1;
  stage->boss.x = 108;
  stage->boss.y = 100;
  stage->boss.image = &empty;
  Vec2 r = PushOutOfSolids(Vec2{15, 0}, p, stage, -6, -20, 6, 20);
  EXPECT_FLOAT_EQ(r.x, 115);
}

TEST_F(HeroineTest, DashStopsAtAnEnemyAWalkPassesIt) {
  ImageInfo type{0, -1, 32, 32, 10, 0, -16, -16, 16, 16, 0};
  Enemy& e = stage->enemies[0];
  e.active = 1;
  e.x = 400;
  e.y = 200;
  e.type = &type;
  Place(300, 200, {kAnimalDash});
  // One press of button 1 with the dash animal, then 15 frames with no keys.
  Step(0, {Button(1)});
  for (int n = 2; n <= 16; ++n) Step();
  // The enemy's left edge is 400 - 16 = 384, and her half width 6 stops her at 378.
  EXPECT_FLOAT_EQ(p->x, 384 - 6);
  FillRow(kFloorRow, kTileSolid);
  // A floor and a fresh place, so the walk runs on ground at the enemy's height.
  Place(370, kStandY);
  e.y = kStandY;
  for (int n = 0; n < 10; ++n) Step(kHeldRight);
  // Ten frames of 3 pixels take her from 370 to 400, straight into the enemy's box.
  EXPECT_FLOAT_EQ(p->x, 400);
}

TEST_F(HeroineTest, PlayFramesAllocateNothing) {
  // Ice on columns 0..19 and solid from 20 on, so she walks from one floor onto the other.
  FillRow(kFloorRow, kTileIce, 0, 20);
  FillRow(kFloorRow, kTileSolid, 20);
  Place(300, kStandY, {kAnimalBrush, kAnimalDash, kAnimalCharge, kAnimalCall, kAnimalAnyDash});
  // Held keys go through the stage here, since this update takes only menu keys and the stage.
  stage->keys.held = kHeldRight;
  StartCountingAllocations();
  for (int n = 0; n < 600; ++n) {
    std::memset(keys.pressed, 0, sizeof keys.pressed);
    // n / 7 % 5 steps through buttons 1..5, seven frames each, pressing on the first of the seven;
    // up is pressed on frames 25, 75, 125 and so on.
    keys.pressed[Button(1 + n / 7 % 5)] = (n % 7 == 0);
    keys.pressed[kKeyUp] = (n % 50 == 25);
    // The gauge is refilled every 120 frames so charge-type animals keep firing.
    if (n % 120 == 0) p->commandGauge = 10;
    UpdateAndDrawHeroine(&keys, stage);
  }
  EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
