// The first form of the final boss on the fixture arena.
#include <cmath>

#include "actors/direction.h"
#include "boss/boss_final.h"
#include "boss/boss_framework.h"
#include "final_fixture.h"
#include "player/combat_boss.h"
#include "stage/player_record.h"
#include "stage/projectile_record.h"

namespace {

constexpr float kNear = 1e-3f;

const Projectile* FindShot(const StageContext* stage, int bulletImage) {
  for (const Projectile& p : stage->projectiles) {
    if (p.kind != kProjectileFree && p.image == &stage->bulletImages[bulletImage]) return &p;
  }
  return nullptr;
}

class FirstFormTest : public FinalBossTest {
 protected:
  // Boss frames until `body` reads counter c in `state` (at most limit frames).
  bool BossUntil(const Boss* body, int state, int c, int limit = 2000) {
    for (int n = 0; n < limit && !(body->state == state && body->counter == c); ++n) BossFrames(1);
    return body->state == state && body->counter == c;
  }
};

}  // namespace

TEST_F(FirstFormTest, StageStartCreatesTheBodyAndFourParts) {
  StartFinal();
  const Boss* body = Body();
  EXPECT_EQ(body->active, 1);
  EXPECT_EQ(body->hp, 4000);
  EXPECT_EQ(body->maxHp, 4000);
  EXPECT_FLOAT_EQ(body->x, 504);
  EXPECT_FLOAT_EQ(body->y, 288);
  EXPECT_EQ(body->image, &stage->bossImages[6][0]);
  EXPECT_EQ(body->facing, 1);
  EXPECT_EQ(stage->finalBossPhase, 2);

  struct Row {
    int image;
    float x, y, damageFactor;
    int layer;
  };
  const Row rows[4] = {{10, 504, 288, 0, 1}, {7, 504, 288, 0, 0}, {3, 504, 288, 0, 2}, {18, 404, 198, 0.5f, 1}};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const BossPart& part = stage->bossParts[n];
    EXPECT_EQ(part.body.active, 1);
    EXPECT_EQ(part.body.image, &stage->bossImages[6][rows[n].image]);
    EXPECT_FLOAT_EQ(part.body.x, rows[n].x);
    EXPECT_FLOAT_EQ(part.body.y, rows[n].y);
    EXPECT_FLOAT_EQ(part.damageFactor, rows[n].damageFactor);
    EXPECT_EQ(part.layer, rows[n].layer);
    EXPECT_EQ(part.parent, nullptr);
    EXPECT_NE(part.body.routine, nullptr);
  }
  for (int n = 4; n < kBossPartCount; ++n) EXPECT_EQ(stage->bossParts[n].body.active, 0) << n;
}

// Only the body itself and the burning hand (at half strength) pass damage on.
TEST_F(FirstFormTest, OnlyTheBodyAndTheBurningHandTakeDamage) {
  struct Case {
    float x, y;
    int loss;
  };
  const Case cases[] = {
      {504, 288, 100},  // body, core, archer and great hand overlap here: only the body counts
      {404, 198, 50},   // the burning hand alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loss);
    StartFinal();
    stage->attacks[0] = AttackArea{kAttackBrush, c.y - 3, c.x - 3, c.x + 3, c.y + 3, 1, 100};
    EXPECT_FALSE(ResolveBossHits(stage));
    EXPECT_EQ(Body()->hp, 4000 - c.loss);
  }
}

TEST_F(FirstFormTest, ArcherDrawsLoosesAndPullsBackItsArrowEachCycle) {
  StartFinal();
  PutHeroine(100, kFloorStandY);  // too far left for the great hand to reach
  Boss* archer = Part(1);

  ASSERT_TRUE(BossUntil(archer, 0, 300));  // the draw
  EXPECT_EQ(archer->imageIndex, 17);
  EXPECT_FLOAT_EQ(archer->x, 484);
  EXPECT_FLOAT_EQ(archer->y, 328);
  float aim = DirectionDegrees(100 - 484, kFloorStandY - 328);
  EXPECT_NEAR(archer->angle, (aim - 90) * 3.141592653589793 / 180, 1e-4);
  const Projectile* nocked = FindShot(stage, 27);
  ASSERT_NE(nocked, nullptr);
  EXPECT_FLOAT_EQ(nocked->vx, 0);
  EXPECT_FLOAT_EQ(nocked->vy, 0);

  BossFrames(10);  // the loose: towards her (down and to the left) at 30 a frame, the line behind it
  const Projectile* arrow = FindShot(stage, 27);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->kind, kProjectileArc);
  EXPECT_LT(arrow->vx, 0);
  EXPECT_GT(arrow->vy, 0);
  EXPECT_NEAR(std::hypot(arrow->vx, arrow->vy), 30, kNear);
  const Beam* line = FirstBeam(stage, 28);
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->lengthGrowth, 30);
  EXPECT_FLOAT_EQ(line->hitHalfWidth, 32);

  BossFrames(20);  // the pull
  EXPECT_FLOAT_EQ(line->lengthGrowth, -60);
  EXPECT_GT(arrow->vx, 0);
  EXPECT_NEAR(std::hypot(arrow->vx, arrow->vy), 60, kNear);

  BossFrames(10);  // back at rest
  EXPECT_EQ(FindShot(stage, 27), nullptr);
  EXPECT_EQ(FirstBeam(stage, 28), nullptr);
  EXPECT_FLOAT_EQ(archer->x, 504);
  EXPECT_FLOAT_EQ(archer->y, 288);
  EXPECT_FLOAT_EQ(archer->angle, 0);
  EXPECT_EQ(archer->imageIndex, 7);
  BossFrames(1);
  EXPECT_EQ(archer->counter, 0);  // the idle cycle starts again
}

// With every projectile and beam slot taken the arrow never exists, and the
// archer's removals must not free the slot-0 shot and beam it never made.
TEST_F(FirstFormTest, FullPoolsLeaveOtherShotsAlone) {
  StartFinal();
  PutHeroine(100, kFloorStandY);
  for (Projectile& p : stage->projectiles) p.kind = kProjectileSpeed;
  for (Beam& b : stage->beams) b.active = 1;
  BossFrames(345);  // past the shot of the first idle cycle
  EXPECT_EQ(stage->projectiles[0].kind, kProjectileSpeed);
  EXPECT_EQ(stage->beams[0].active, 1);
}

TEST_F(FirstFormTest, GreatHandSeizesHoldsAndThrowsHerLeftForTheArcher) {
  StartFinal();
  PutHeroine(460, kFloorStandY);
  Boss* hand = Part(2);
  Boss* archer = Part(1);
  BossPart* handPart = &stage->bossParts[2];

  int frames = 0;
  while (stage->player.grabbedBy == nullptr && frames < 300) {
    PlayFrames(1);
    ++frames;
  }
  ASSERT_EQ(stage->player.grabbedBy, handPart);
  EXPECT_EQ(hand->state, 1);
  EXPECT_EQ(hand->grabMode, 2);
  EXPECT_EQ(stage->player.invulnerable, 100);

  PlayFrames(1);
  EXPECT_EQ(hand->state, 2);
  EXPECT_EQ(hand->hurtsOnContact, 0);
  EXPECT_EQ(archer->signal, 1);
  PlayFrames(1);
  EXPECT_EQ(archer->state, 1);
  EXPECT_FLOAT_EQ(stage->player.x, hand->x - 100);  // held to the hand's left
  EXPECT_FLOAT_EQ(stage->player.y, hand->y + 45);

  while (hand->counter < 100 && frames < 600) {
    PlayFrames(1);
    ++frames;
  }
  ASSERT_EQ(hand->counter, 100);
  EXPECT_EQ(stage->player.grabbedBy, nullptr);
  EXPECT_EQ(stage->player.state, kStateKnockback + 1);  // thrown to the left
  EXPECT_EQ(hand->hurtsOnContact, 1);
  float heldX = stage->player.x;
  PlayFrames(1);
  EXPECT_EQ(archer->state, 2);  // shoots at the thrown heroine
  PlayFrames(5);
  EXPECT_LT(stage->player.x, heldX);
}

TEST_F(FirstFormTest, BurningHandSlamsUnderHerAndResumesItsPatrol) {
  StartFinal();
  PutHeroine(300, kFloorStandY);
  Boss* hand = Part(3);

  int frames = 0;
  while (hand->state != 1 && frames < 400) {
    BossFrames(1);
    ++frames;
  }
  ASSERT_EQ(hand->state, 1);
  EXPECT_LE(std::fabs(hand->x - 300), 32);
  EXPECT_FLOAT_EQ(hand->vx, 0);
  int resume = frames;  // its patrol frame when it stopped: it counted one a frame from the start

  // The flame glued to the hand looks the way it patrols (left: offset 8).
  const Particle* flame = nullptr;
  for (const Particle& p : stage->particles) {
    if (p.active != 0 && p.parent == hand) flame = &p;
  }
  ASSERT_NE(flame, nullptr);
  EXPECT_FLOAT_EQ(flame->offsetX, 8);

  BossFrames(31);
  EXPECT_FLOAT_EQ(hand->vy, 20);
  while (hand->state != 2 && frames < 800) {
    BossFrames(1);
    ++frames;
  }
  EXPECT_GE(hand->y, 392);
  EXPECT_FLOAT_EQ(hand->vy, -6);

  PutHeroine(600, kFloorStandY);
  while (hand->state != 0 && frames < 1200) {
    BossFrames(1);
    ++frames;
  }
  ASSERT_EQ(hand->state, 0);
  EXPECT_LE(hand->y, 198);
  EXPECT_EQ(hand->counter, resume);
  EXPECT_FLOAT_EQ(hand->vx, -3);  // it stopped while moving left and goes on that way
  EXPECT_NEAR(hand->vy, 0, 1e-6);
}

// Rage fills the hit points in a minute (two on easy); the great hand then
// hands the body its overdrive. Without the great hand it never comes.
TEST_F(FirstFormTest, RageDrivesTheOverdriveThroughTheGreatHand) {
  struct Case {
    int difficulty;
    bool handActive;
    int before, after;
    int expected;
  };
  const Case cases[] = {
      {1, true, 3595, 3605, kBossOverdrive},
      {0, true, 7195, 7205, kBossOverdrive},
      {1, false, 3595, 3605, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty * 10 + (c.handActive ? 1 : 0));
    game->settings.difficulty = c.difficulty;
    StartFinal();
    PutHeroine(100, kFloorStandY);
    Part(2)->active = c.handActive ? 1 : 0;
    BossFrames(c.before);
    EXPECT_EQ(Body()->state, 0);
    BossFrames(c.after - c.before);
    EXPECT_EQ(Body()->state, c.expected);
  }
}

TEST_F(FirstFormTest, OverdriveMirrorsTheScreenUnderThreeLaserSweeps) {
  StartFinal();
  PutHeroine(100, kFloorStandY);
  Boss* body = Body();
  Boss* hand = Part(2);
  body->rage = 4000;
  BossFrames(2);
  ASSERT_EQ(body->state, kBossOverdrive);
  EXPECT_EQ(hand->state, kBossOverdrive);
  EXPECT_EQ(hand->imageIndex, 6);

  ASSERT_TRUE(BossUntil(body, kBossOverdrive, 60));
  EXPECT_EQ(stage->mirrorScreen, 1);
  EXPECT_EQ(hand->imageIndex, 21);

  // Each sweep: beams opening from above the screen, harmful 20 frames later,
  // closing at +40 and gone at +50.
  struct Sweep {
    int start, count;
    float angle, firstHalfWidth;
  };
  const Sweep sweeps[] = {{180, 1, 135, 0}, {240, 2, 225, 0}, {300, 3, 135, 10}};
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(s.start);
    ASSERT_TRUE(BossUntil(body, kBossOverdrive, s.start));
    ASSERT_EQ(ActiveBeams(), s.count);
    const Beam* laser = FirstBeam(stage, 43);
    ASSERT_NE(laser, nullptr);
    EXPECT_NEAR(laser->angle, s.angle * 3.141592653589793 / 180, 1e-5);
    EXPECT_FLOAT_EQ(laser->y, -50);
    EXPECT_FLOAT_EQ(laser->hitHalfWidth, s.firstHalfWidth);
    EXPECT_FLOAT_EQ(laser->thicknessGrowth, 6.4f);
    BossFrames(20);
    EXPECT_FLOAT_EQ(laser->hitHalfWidth, 30);
    BossFrames(20);
    EXPECT_FLOAT_EQ(laser->thicknessGrowth, -25.6f);
    BossFrames(10);
    EXPECT_EQ(ActiveBeams(), 0);
  }

  ASSERT_TRUE(BossUntil(body, kBossOverdrive, 399));
  EXPECT_EQ(stage->mirrorScreen, 1);
  EXPECT_FLOAT_EQ(body->rage, 0);
  BossFrames(1);
  EXPECT_EQ(stage->mirrorScreen, 0);
  EXPECT_EQ(body->state, 0);
  EXPECT_EQ(hand->state, 0);
  EXPECT_EQ(hand->imageIndex, 3);
}
