// The chameleon of world 2: the tongue lash, the three special attacks, the
// overdrive, and what it does when its spawns fail.
#include <cstdint>

#include "boss/boss_framework.h"
#include "boss/boss_world2.h"
#include "core/random.h"
#include "world23_fixture.h"

namespace {

constexpr float kHeroX = 320;
constexpr float kHeroY = 352;
constexpr float kDeg = 3.141592653589793f / 180.0f;

// Bullet images of its shots.
constexpr int kTipLeft = 7;
constexpr int kTipRight = 8;
constexpr int kBaseLeft = 9;
constexpr int kBaseRight = 10;
constexpr int kTongue = 11;
constexpr int kFire = 12;
constexpr int kWater = 13;
constexpr int kSpark = 14;
constexpr int kColumn = 16;
constexpr int kBolt = 38;

class World2BossTest : public World23Arena {
 protected:
  // The chameleon on difficulty d, run for one frame, then put in state s
  // (its frame 0 is the next one).
  void StartIn(int s, int difficulty, int heroFacing = 0) {
    PutHeroine(kHeroX, kHeroY, heroFacing);
    Spawn(2, difficulty);
    Step(1);
    SetBossState(boss, s);
  }
};

TEST_F(World2BossTest, SpawnsOnItsStageAndNowhereElse) {
  const struct {
    int world, stage;
    bool boss;
  } cases[] = {{2, 4, true}, {2, 3, false}, {3, 2, false}};
  for (const auto& c : cases) {
    SetUp();
    PutHeroine(kHeroX, kHeroY, 0);
    stage->world = c.world;
    stage->stage = c.stage;
    SpawnStageBoss(stage);
    EXPECT_EQ(boss->active == 1, c.boss) << c.world << "-" << c.stage;
  }
  SetUp();
  StartInPlay(2);
  EXPECT_EQ(boss->active, 1);
  EXPECT_EQ(boss->hp, 3000);
  EXPECT_EQ(boss->maxHp, 3000);
  EXPECT_FLOAT_EQ(boss->x, 500);
  EXPECT_FLOAT_EQ(boss->y, 200);
  EXPECT_EQ(boss->facing, 1);
  EXPECT_EQ(boss->state, 0);
  EXPECT_EQ(boss->imageSet, &stage->bossImages[1][0]);
}

// One lash, with the heroine looking right (it appears on her left, looking
// right) and looking left.
TEST_F(World2BossTest, LashComesFromBehindTheHeroine) {
  const struct {
    int heroFacing;
    float x;
    int state, tip, base;
    float tipX, barAngle;
  } cases[] = {
      {0, kHeroX - 100, 1, kTipRight, kBaseRight, kHeroX - 100 + 49, 270},
      {1, kHeroX + 100, 0, kTipLeft, kBaseLeft, kHeroX + 100 - 49, 90},
  };
  for (const auto& c : cases) {
    SetUp();
    PutHeroine(kHeroX, kHeroY, c.heroFacing);
    Spawn(2, 1);
    Step(29);
    EXPECT_EQ(boss->hittable, 1);
    EXPECT_EQ(boss->alpha, 255);
    Step(1);  // c = 30: fades out, untouchable
    EXPECT_EQ(boss->hittable, 0);
    EXPECT_EQ(boss->hurtsOnContact, 0);
    Step(51);
    EXPECT_EQ(boss->alpha, 0);
    EXPECT_FLOAT_EQ(boss->x, 500);
    Step(1);  // c = 82: behind her
    EXPECT_FLOAT_EQ(boss->x, c.x);
    EXPECT_FLOAT_EQ(boss->y, kHeroY);
    EXPECT_EQ(boss->facing, c.heroFacing);
    EXPECT_EQ(boss->state, c.state);
    EXPECT_EQ(boss->counter, 82);  // the state was written directly
    Step(41);                      // c = 123: mouth open, tongue at rest
    EXPECT_EQ(boss->imageIndex, 4);
    EXPECT_EQ(CountShots(c.base), 1);
    ASSERT_EQ(CountShots(c.tip), 1);
    Step(9);
    EXPECT_EQ(boss->hittable, 0);
    Step(1);  // c = 133: visible again, the tongue shoots out
    EXPECT_EQ(boss->hittable, 1);
    EXPECT_EQ(boss->hurtsOnContact, 1);
    EXPECT_EQ(boss->alpha, 255);
    EXPECT_EQ(CountShots(c.tip), 1);
    const Beam* tongue = nullptr;
    ASSERT_EQ(CountBeams(kTongue, &tongue), 1);
    EXPECT_FLOAT_EQ(tongue->length, 10.0f);
    EXPECT_NEAR(tongue->angle, c.barAngle * kDeg, 1e-5);
    Step(17);  // c = 150
    EXPECT_NEAR(tongue->length, 134.1f, 1e-3);
    Step(50);  // c = 200: pulled back in
    EXPECT_EQ(CountBeams(kTongue), 0);
    EXPECT_EQ(CountShots(c.tip) + CountShots(c.base), 0);
    EXPECT_EQ(boss->imageIndex, 0);
    EXPECT_EQ(boss->work[kChameleonLashes].i, 1);
    EXPECT_EQ(boss->state, c.state);
  }
}

// Every third lash ends in a special attack, or in the overdrive once the
// rage has reached the hit points.
TEST_F(World2BossTest, ThirdLashStartsASpecialOrTheOverdrive) {
  for (bool enraged : {false, true}) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SetUp();
      SeedGameRandom(seed);
      int special = 2 * (GameRand() % 3) + 2;
      SeedGameRandom(seed);
      PutHeroine(kHeroX, kHeroY, 1);
      Spawn(2, 1);
      Step(410);
      EXPECT_EQ(boss->work[kChameleonLashes].i, 2);
      Step(209);
      EXPECT_EQ(boss->state, 0);
      if (enraged) boss->rage = static_cast<float>(boss->hp);
      Step(1);  // c = 620: end of the third lash
      EXPECT_EQ(boss->state, enraged ? kBossOverdrive : special) << "seed " << seed;
      EXPECT_EQ(boss->counter, -1);
      EXPECT_EQ(boss->work[kChameleonLashes].i, 0);
    }
  }
}

TEST_F(World2BossTest, OverdriveLashesWhileItCannotBeHurt) {
  const struct { int difficulty, lash, lashes, emerge; } cases[] = {{0, 112, 4, 81}, {1, 56, 8, 25}, {2, 56, 8, 25}};
  for (const auto& c : cases) {
    SetUp();
    StartIn(kBossOverdrive, c.difficulty, 0);
    int tongues = 0;
    bool out = false;
    for (int frame = 0; frame < 448; ++frame) {
      Step(1);
      ASSERT_EQ(boss->hittable, 0) << frame;
      ASSERT_EQ(boss->hurtsOnContact, 0) << frame;
      ASSERT_EQ(boss->rage, 0) << frame;
      const Beam* tongue = nullptr;
      bool now = CountBeams(kTongue, &tongue) == 1;
      if (now && !out) ++tongues;
      out = now;
      int k = frame % c.lash;
      if (k == c.emerge) {
        EXPECT_FLOAT_EQ(boss->x, kHeroX - 100) << frame;  // she looks right
        EXPECT_EQ(boss->state, kBossOverdriveMirrored) << frame;
        EXPECT_EQ(CountShots(kTipRight), 1) << frame;
      }
      if (k == c.emerge + 25) {
        EXPECT_EQ(boss->alpha, 255) << frame;
      }
      if (k == c.emerge + 22) {
        ASSERT_NE(tongue, nullptr) << frame;
        EXPECT_NEAR(tongue->length, 93.6f, 1e-3) << frame;  // nine frames out
      }
    }
    EXPECT_EQ(tongues, c.lashes) << "difficulty " << c.difficulty;
    EXPECT_EQ(CountBeams(kTongue), 0);
    Step(1);  // c = 448
    EXPECT_TRUE(boss->state == 2 || boss->state == 4 || boss->state == 6) << boss->state;
    EXPECT_EQ(boss->hittable, 1);
    EXPECT_EQ(boss->hurtsOnContact, 1);
  }
}

TEST_F(World2BossTest, RainOfFireFromTheCornerBehindTheHeroine) {
  const struct {
    int difficulty, heroFacing, shots, state;
    float cornerX;
    bool rightward;
  } cases[] = {
      {0, 0, 7, 2, 100, true},
      {1, 1, 21, 3, 540, false},
      {2, 0, 21, 2, 100, true},
  };
  for (const auto& c : cases) {
    SetUp();
    StartIn(2, c.difficulty, c.heroFacing);
    Step(51);  // e = 50
    EXPECT_EQ(boss->hittable, 0);
    Step(33);  // e = 83
    EXPECT_EQ(boss->state, c.state);
    EXPECT_FLOAT_EQ(boss->x, c.cornerX);
    EXPECT_FLOAT_EQ(boss->y, 150);
    EXPECT_EQ(boss->hittable, 1);
    Step(336);  // e = 419
    EXPECT_EQ(CountShots(kFire), c.shots) << "difficulty " << c.difficulty;
    for (const Projectile& p : stage->projectiles) {
      if (p.kind == kProjectileFree) continue;
      EXPECT_GT(p.vy, 0);
      EXPECT_EQ(p.vx > 0, c.rightward);
      EXPECT_GE(p.vx * p.vx + p.vy * p.vy, 25 - 1e-3);
    }
    EXPECT_EQ(boss->imageIndex, 2);
    EXPECT_EQ(boss->state, 0);
    EXPECT_EQ(boss->counter, -1);
  }
}

TEST_F(World2BossTest, WaterShotsAndColumns) {
  const struct { int difficulty, lobbed, columns; } cases[] = {{0, 4, 8}, {1, 6, 18}};
  for (const auto& c : cases) {
    SetUp();
    StartIn(4, c.difficulty, 1);
    Step(420);
    EXPECT_EQ(CountShots(kWater), c.lobbed) << "difficulty " << c.difficulty;
    EXPECT_EQ(CountShots(kColumn), c.columns) << "difficulty " << c.difficulty;
    for (const Projectile& p : stage->projectiles) {
      if (p.kind == kProjectileFree || p.image != &stage->bulletImages[kColumn]) continue;
      EXPECT_FLOAT_EQ(p.y, 480);
      EXPECT_TRUE(p.x == 140 || p.x == 542 || (c.difficulty > 0 && p.x == 341)) << p.x;
    }
    EXPECT_FLOAT_EQ(boss->x, 100);
    EXPECT_EQ(boss->facing, 0);
    EXPECT_EQ(boss->imageIndex, 1);
    EXPECT_EQ(boss->state, 0);
    // The next lash comes at frame 123 of the new cycle.
    Step(124);
    EXPECT_EQ(boss->imageIndex, 4);
  }
}

TEST_F(World2BossTest, TongueReelUnderLightning) {
  // Frame e of the special: bolts hanging from the boss on easy and on normal.
  const struct {
    int e, boltsEasy, boltsNormal;
  } timeline[] = {{250, 0, 1}, {269, 0, 1}, {270, 0, 0}, {285, 1, 1}, {305, 0, 0}, {319, 0, 1}, {339, 0, 0}};
  for (int difficulty : {0, 1}) {
    SetUp();
    StartIn(6, difficulty);
    Step(238);  // e = 237: the tongue at full reach, the tip resting at its end
    const Beam* tongue = nullptr;
    ASSERT_EQ(CountBeams(kTongue, &tongue), 1);
    EXPECT_NEAR(tongue->length, 414.2f, 1e-3);
    for (const Projectile& p : stage->projectiles) {
      if (p.kind != kProjectileFree && p.image == &stage->bulletImages[kTipRight]) {
        EXPECT_NEAR(p.x, 563.2f, 1e-3);
      }
    }
    int e = 237;
    for (const auto& t : timeline) {
      Step(t.e - e);
      e = t.e;
      const Beam* bolt = nullptr;
      EXPECT_EQ(CountBeams(kBolt, &bolt), difficulty == 0 ? t.boltsEasy : t.boltsNormal) << "e " << e;
      if (bolt != nullptr) {
        EXPECT_FLOAT_EQ(bolt->vx, e == 319 ? 0 : 6) << "e " << e;
      }
      if (e == 250) {
        EXPECT_FLOAT_EQ(boss->vx, 6);
        ASSERT_EQ(CountBeams(kTongue, &tongue), 1);
        EXPECT_NEAR(tongue->x, 555.2f, 1e-3);
        EXPECT_FLOAT_EQ(tongue->lengthGrowth, -6);
        // The steady barrier goes along with the boss.
        int moving = 0;
        for (const Particle& p : stage->particles) {
          if (p.active == 0 || p.image != &stage->effectImages[36] || p.vx == 0) continue;
          ++moving;
          EXPECT_FLOAT_EQ(p.size, 100);
          EXPECT_NEAR(p.vx, 6, 1e-4);
          EXPECT_NEAR(p.vy, 0, 1e-4);
        }
        EXPECT_EQ(moving, 1);
      }
      if (e == 319) {
        EXPECT_FLOAT_EQ(boss->x, 100 + 69 * 6);
        EXPECT_FLOAT_EQ(boss->vx, 0);
        EXPECT_EQ(CountBeams(kTongue), 0);
        EXPECT_EQ(CountShots(kTipRight) + CountShots(kBaseRight), 0);
      }
    }
    EXPECT_EQ(CountShots(kSpark), difficulty == 0 ? 4 : 18);
    Step(418 - e);
    EXPECT_EQ(boss->imageIndex, 3);
    EXPECT_EQ(boss->state, 6);
    Step(1);
    EXPECT_EQ(boss->state, 0);
  }
}

// With every pool full no spawn succeeds; the removals later in the move must
// then leave the pools alone (slot 0 above all).
TEST_F(World2BossTest, FullPoolsAreLeftAlone) {
  for (int s : {0, 6, kBossOverdrive}) {
    SetUp();
    for (Projectile& p : stage->projectiles) {
      p.kind = kProjectileSpeed;
      p.image = &stage->bulletImages[0];
    }
    for (Beam& beam : stage->beams) beam.active = 1;
    for (Particle& p : stage->particles) p.active = 1;
    StartIn(s, 1);
    Step(450);
    for (const Projectile& p : stage->projectiles) ASSERT_EQ(p.kind, kProjectileSpeed) << "state " << s;
    for (const Beam& beam : stage->beams) ASSERT_EQ(beam.active, 1) << "state " << s;
    for (const Particle& p : stage->particles) ASSERT_EQ(p.active, 1) << "state " << s;
  }
}

// Without boss images (no "Stage/boss.txt", or a set shorter than the boss
// needs) every move still runs and the image stays inside the set's row.
TEST_F(World2BossTest, MissingImagesNeverLeaveTheSet) {
  for (int s : {0, 2, 4, 6, kBossOverdrive}) {
    for (int difficulty : {0, 2}) {
      SetUp();
      for (ImageInfo& image : stage->bossImages[1]) image = ImageInfo{};
      StartIn(s, difficulty, 1);
      for (int frame = 0; frame < 900; ++frame) {
        Step(1);
        ASSERT_GE(boss->image, &stage->bossImages[1][0]);
        ASSERT_LE(boss->image, &stage->bossImages[1][kBossSetMaxRoom - 1]);
      }
    }
  }
}

}  // namespace
