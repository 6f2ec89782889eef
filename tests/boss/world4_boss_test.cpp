/*
 * Tests the world-4 boss, a skeleton of thirteen parts plus a backdrop particle: its spawn layout,
 * the jaw animation and the volleys of the attack loop, the hand slams and sweeps, the collapse
 * that full rage brings and the reassembly after it, damage by part, and a full particle pool.
 * Start respawns the boss through Spawn, Part reads a part's body by slot, and StartCollapse
 * drives the loop to its decision frame with the rage filled. Tests that loop over cases call
 * SetUp before each one to reset the stage.
 */
#include <cmath>

#include "actors/direction.h"
#include "actors/projectile_ops.h"
#include "boss/boss_world4.h"
#include "player/combat.h"
#include "world45_fixture.h"

namespace {

// Converts degrees to radians: the cases give angles in degrees and the bodies store radians.
constexpr float kRad = 3.141592653589793f / 180.0f;

class World4BossTest : public World45Stage {
 protected:
  Boss* Start(int difficulty = 1) {
    Spawn(4, 4, difficulty);
    return &stage->boss;
  }
  // Slots follow the layout the spawn test checks: 1 and 13 are the hands, 2 to 4 the spine bones,
  // 5 and 6 the jaws, and 14 the skull that the collapse makes.
  Boss* Part(int n) { return &stage->bossParts[n].body; }
  // Runs the attack loop up to frame 299 and fills the rage to the hit points,
  // so the decision on the next frame throws it into its collapse.
  Boss* StartCollapse(int difficulty = 1) {
    Boss* boss = Start(difficulty);
    Frames(299);
    // The rage is a float, and setting it equal to the hit points is what the decision reads as
    // full.
    boss->rage = static_cast<float>(boss->hp);
    Frames(1);
    return boss;
  }
};

TEST_F(World4BossTest, SpawnsThirteenPartsAndTheBackdrop) {
  Boss* boss = Start();
  EXPECT_EQ(boss->active, 1);
  EXPECT_EQ(boss->x, 495);
  EXPECT_EQ(boss->y, 336);
  EXPECT_EQ(boss->hp, 2500);
  EXPECT_EQ(boss->image, &stage->bossImages[3][1]);
  EXPECT_EQ(boss->routine, World4BossRoutine);

  struct Case {
    int slot, image;
    float x, y, factor, angleDegrees;
    bool hand;
  };
  // The hands (slots 1 and 13) take half damage, and among the listed parts only they have a
  // routine of their own. Slots 8 to 10 are not listed, but the count below expects 13 active
  // parts.
  const Case cases[] = {
      {1, 3, 395, 246, 0.5f, 0, true}, {13, 3, 425, 266, 0.5f, 0, true}, {2, 2, 531, 223, 0, 30, false},
      {3, 2, 513, 199, 0, 32, false},  {4, 2, 495, 175, 0, 34, false},   {5, 4, 464, 133, 1, 10, false},
      {6, 5, 464, 129, 1, -4, false},  {7, 7, 495, 336, 0, 0, false},    {11, 11, 495, 336, 0, 0, false},
      {12, 12, 495, 336, 0, 0, false},
  };
  for (const Case& c : cases) {
    const BossPart& part = stage->bossParts[c.slot];
    EXPECT_EQ(part.body.active, 1) << c.slot;
    EXPECT_EQ(part.body.image, &stage->bossImages[3][c.image]) << c.slot;
    EXPECT_EQ(part.body.x, c.x) << c.slot;
    EXPECT_EQ(part.body.y, c.y) << c.slot;
    EXPECT_EQ(part.damageFactor, c.factor) << c.slot;
    EXPECT_NEAR(part.body.angle, c.angleDegrees * kRad, 1e-6) << c.slot;
    EXPECT_EQ(part.layer, 1) << c.slot;
    EXPECT_EQ(part.body.routine != nullptr, c.hand) << c.slot;
  }
  int parts = 0;
  for (const BossPart& part : stage->bossParts) parts += part.body.active;
  EXPECT_EQ(parts, 13);
  EXPECT_EQ(stage->bossParts[0].body.active, 0);
  EXPECT_EQ(stage->bossParts[14].body.active, 0);

  // The backdrop is particle 99, the slot that the full-pool test leaves out of its check.
  const Particle& backdrop = stage->particles[99];
  EXPECT_EQ(backdrop.active, 1);
  EXPECT_EQ(backdrop.shape, kParticleRect);
  EXPECT_EQ(backdrop.image, &stage->bossImages[3][6]);
  EXPECT_EQ(backdrop.x, 367);
  EXPECT_EQ(backdrop.y, 208);
  EXPECT_EQ(backdrop.angle, 256);
  EXPECT_EQ(backdrop.turn, 256);
  EXPECT_EQ(backdrop.life, -1);
}

TEST_F(World4BossTest, JawOpensAndClosesAroundItsVolleys) {
  Boss* boss = Start();
  struct Case {
    int frame;
    float upper, lower;  // degrees
  };
  // The jaws move 1.5 degrees a frame. From frame 60 the upper jaw goes from 10 to -20 by frame 80
  // and holds there until 280. On the way back, 19 frames after 280 give -20 + 28.5 = 8.5, and the
  // lower jaw reaches 26 - 28.5 = -2.5.
  const Case cases[] = {{59, 10, -4},   {60, 10, -4},  {70, -5, 11},      {80, -20, 26},
                        {280, -20, 26}, {290, -5, 11}, {299, 8.5f, -2.5f}};
  int at = 0;
  for (const Case& c : cases) {
    // counter equals the number of frames run since the spawn, so stepping by the difference lands
    // on each listed frame.
    Frames(c.frame - at);
    at = c.frame;
    ASSERT_EQ(boss->counter, c.frame);
    EXPECT_NEAR(Part(5)->angle, c.upper * kRad, 1e-5) << c.frame;
    EXPECT_NEAR(Part(6)->angle, c.lower * kRad, 1e-5) << c.frame;
  }
}

TEST_F(World4BossTest, VolleysFromTheJawDependOnDifficulty) {
  struct Case {
    int difficulty, shots, creatures;
  };
  // Difficulty 0 throws half the jaw shots and fewer creatures; difficulties 1 and 2 behave alike.
  const Case cases[] = {{0, 5, 5}, {1, 10, 9}, {2, 10, 9}};
  for (const Case& c : cases) {
    SetUp();
    Start(c.difficulty);
    // No image-4 shot appears before frame 80, the frame the jaw is fully open.
    Frames(79);
    EXPECT_EQ(ShotsOfImage(4), 0);
    int creatures = FramesCountingEnemies(220);  // up to frame 299, the decision still ahead
    EXPECT_EQ(ShotsOfImage(4), c.shots) << c.difficulty;
    EXPECT_EQ(creatures, c.creatures) << c.difficulty;
    for (const Projectile& p : stage->projectiles) {
      if (p.kind == kProjectileFree) continue;
      // Every shot spins pi/10 (18 degrees) and leaves from the jaw point, 55 left of and 185
      // above the body at (495, 336).
      EXPECT_FLOAT_EQ(p.spin, 0.31415927f);
      EXPECT_EQ(p.x, 495 - 55);
      EXPECT_EQ(p.y, 336 - 185);
      float direction = DirectionDegrees(p.vx, p.vy);
      // Directions fall between 105 and 164 degrees, with a hundredth of a degree of slack for
      // rounding.
      EXPECT_GE(direction, 104.99f);
      EXPECT_LE(direction, 164.01f);
    }
    EXPECT_EQ(stage->boss.state, 0);
  }
}

TEST_F(World4BossTest, HandSweepEndsWhenTheRightHandReports) {
  Boss* boss = Start();
  Boss* right = Part(1);
  Boss* left = Part(13);
  // The heroine is put far off so that neither hand slams during the first 290 frames.
  stage->player.x = 2000;
  Frames(290);
  // The heroine under the right hand only: it slams and is still busy when
  // the skeleton signals, so its sweep starts later than the left hand's.
  stage->player.x = 370;
  Frames(10);
  EXPECT_EQ(right->state, 1);
  EXPECT_EQ(left->state, 0);
  stage->player.x = 2000;
  Frames(2);  // 301: the skeleton signals both hands; 302: the left one sweeps
  ASSERT_EQ(boss->state, 1);
  EXPECT_EQ(left->state, 3);
  EXPECT_EQ(left->counter, 0);
  EXPECT_NE(right->state, 3);
  EXPECT_EQ(right->signal, 1);  // kept until it rests again

  // 32 frames into its sweep, the left hand has reached (107, 102).
  Frames(32);
  EXPECT_EQ(left->x, 107);
  EXPECT_EQ(left->y, 102);
  Frames(88);  // frame 120 of the sweep
  // At frame 120 of the sweep the hand moves at speed 20 along 45 degrees, its drawn angle is pi/4
  // to match, and one image-5 shot has been thrown so far.
  EXPECT_NEAR(left->vx, 20 * std::sin(45 * kRad), 1e-4);
  EXPECT_NEAR(left->vy, 20 * std::cos(45 * kRad), 1e-4);
  EXPECT_FLOAT_EQ(left->angle, 0.7853982f);
  EXPECT_EQ(ShotsOfImage(5), 1);

  // The caps on waited turn a hand that never comes back into a failure instead of a hang.
  int waited = 0;
  while (left->state == 3 && waited < 300) {
    Frames(1);
    ++waited;
  }
  ASSERT_EQ(left->state, 0);
  EXPECT_NEAR(left->x, 425, 1e-3);
  EXPECT_NEAR(left->y, 266, 1e-3);
  EXPECT_EQ(boss->state, 1);  // the left hand does not report
  ASSERT_EQ(right->state, 3);

  while (right->state == 3 && waited < 600) {
    Frames(1);
    ++waited;
    if (right->state == 3) {
      // While the right hand is still sweeping, the skeleton stays in state 1.
      EXPECT_EQ(boss->state, 1);
    }
  }
  // The right hand coming back to rest raises the skeleton's signal. The next frame moves the
  // skeleton to state 2 and clears the signal.
  EXPECT_EQ(boss->signal, 1);
  EXPECT_NEAR(right->x, 395, 1e-3);
  EXPECT_NEAR(right->y, 246, 1e-3);
  Frames(1);
  EXPECT_EQ(boss->state, 2);
  EXPECT_EQ(boss->signal, 0);
}

TEST_F(World4BossTest, HandSlamsOnTheHeroineBelowAndReturnsToRest) {
  Start();
  Boss* right = Part(1);
  // 32 pixels right of the hand's rest x is still within its reach; 32.5, further down, is not.
  stage->player.x = 395 + 32;
  Frames(1);
  // The slam starts at vy 10 on the first frame.
  EXPECT_EQ(right->vy, 10);
  int down = 0;
  while (right->state != 2 && down < 100) {
    Frames(1);
    ++down;
  }
  // At the bottom (state 2) the hand is at y 372 or lower, and it climbs back at vy -3.
  EXPECT_GE(right->y, 372);
  EXPECT_EQ(right->vy, -3);
  stage->player.x = 2000;
  while (right->state != 0 && down < 200) {
    Frames(1);
    ++down;
  }
  EXPECT_EQ(right->x, 395);
  EXPECT_EQ(right->y, 246);
  EXPECT_EQ(right->vy, 0);
  // Just outside its reach it stays at rest.
  stage->player.x = 395 + 32.5f;
  Frames(5);
  EXPECT_EQ(right->state, 0);
}

TEST_F(World4BossTest, FullRageCollapsesItAndOnlyTheChainReachesTheSkull) {
  Boss* boss = StartCollapse();
  ASSERT_EQ(boss->state, kBossOverdrive);
  int spineFlames[4];
  for (int i = 0; i < 4; ++i) {
    // work[0] to work[3] hold the particle indices of the four spine flames; work[4] holds the
    // skull's flame once the collapse makes it.
    spineFlames[i] = boss->work[i].i;
    ASSERT_GE(spineFlames[i], 0);
    ASSERT_EQ(stage->particles[spineFlames[i]].active, 1);
  }
  Frames(1);  // frame 0 of the collapse
  EXPECT_EQ(boss->rage, 0);
  EXPECT_EQ(boss->hittable, 0);
  EXPECT_EQ(boss->hurtsOnContact, 0);
  for (int flame : spineFlames) EXPECT_EQ(stage->particles[flame].active, 0);
  // Bones 2 to 12 fall under ay 0.5 and cannot be hit.
  for (int p = 2; p <= 12; ++p) {
    EXPECT_EQ(Part(p)->ay, 0.5f) << p;
    EXPECT_EQ(Part(p)->hittable, 0) << p;
  }
  const BossPart& skull = stage->bossParts[14];
  ASSERT_EQ(skull.body.active, 1);
  EXPECT_EQ(skull.body.image, &stage->bossImages[3][13]);
  EXPECT_EQ(skull.body.shotKind, 1);
  EXPECT_EQ(skull.body.hurtsOnContact, 0);
  EXPECT_EQ(skull.damageFactor, 1);
  // The skull rises 2 a frame, so 80 more frames put it 160 higher, at 316 - 160 = 156.
  EXPECT_NEAR(skull.body.vy, -2, 1e-6);
  ASSERT_GE(boss->work[4].i, 0);
  const Particle& skullFlame = stage->particles[boss->work[4].i];
  EXPECT_EQ(skullFlame.parent, &skull.body);

  // Only the skull floats free; the brush over the fallen body does nothing,
  // the chain on the skull lands on the skeleton and rage is cleared again.
  Frames(80);
  EXPECT_NEAR(skull.body.y, 316 - 160, 1e-3);
  const int hp = boss->hp;
  // Area fields read kind, top, left, right, bottom, then a value and the damage, as the chain box
  // around the skull shows. Here a brush covers y 300..310, x 520..530, over the fallen body.
  stage->attacks[0] = AttackArea{kAttackBrush, 300, 520, 530, 310, 1, 100};
  ResolveCombat(stage);
  EXPECT_EQ(boss->hp, hp);
  stage->attacks[0] =
      AttackArea{kAttackChain, skull.body.y - 5, skull.body.x - 5, skull.body.x + 5, skull.body.y + 5, 1, 100};
  ResolveCombat(stage);
  // Chain damage counts in full and rage rises twice as fast: 100 hit points lost gives rage 200,
  // and the next frame clears it.
  EXPECT_EQ(boss->hp, hp - 100);
  EXPECT_EQ(boss->rage, 200);
  Frames(1);
  EXPECT_EQ(boss->rage, 0);
}

TEST_F(World4BossTest, CollapseShakesRainsBonesAndReassemblesWhereItFell) {
  struct Case {
    int difficulty, shots, creatures;
  };
  // In frames 141..399, difficulty 0 throws 17 shots and 8 creatures; difficulty 1 throws 12 shots
  // and 13 creatures.
  const Case cases[] = {{0, 17, 8}, {1, 12, 13}};
  for (const Case& c : cases) {
    SetUp();
    Boss* boss = StartCollapse(c.difficulty);
    float startX[13], startY[13];
    for (int p = 2; p <= 12; ++p) {
      startX[p] = Part(p)->x;
      startY[p] = Part(p)->y;
    }
    // After frames 0..109 the screen is still, part 5 rests at -10 degrees and part 12 at -30.
    Frames(110);  // frames 0..109
    EXPECT_EQ(stage->shakeScreen, 0);
    EXPECT_EQ(Part(5)->vx, 0);
    EXPECT_NEAR(Part(5)->angle, -10 * kRad, 1e-6);
    EXPECT_NEAR(Part(12)->angle, -30 * kRad, 1e-6);
    // Frame 110 starts the shaking, which lasts through frame 399.
    Frames(1);
    EXPECT_EQ(stage->shakeScreen, 1);
    Frames(30);                                  // frame 140
    ClearProjectiles(stage);                     // the volleys of the attack loop before it
    int creatures = FramesCountingEnemies(259);  // 141..399
    EXPECT_EQ(ShotsOfImage(4), c.shots) << c.difficulty;
    EXPECT_EQ(creatures, c.creatures) << c.difficulty;
    EXPECT_EQ(stage->shakeScreen, 1);
    Frames(1);  // 400
    EXPECT_EQ(stage->shakeScreen, 0);
    // Particles run too here, so the skull's flame burns out together with the skull by frame 457.
    FramesWithParticles(57);  // 457: the skull's flame goes out with it
    EXPECT_EQ(stage->bossParts[14].body.active, 0);
    EXPECT_EQ(boss->hittable, 1);
    EXPECT_EQ(boss->hurtsOnContact, 1);
    // Every bone lands back within half a pixel of where it fell from, at
    // its spawn angle.
    const float spawnAngle[13] = {0, 0, 30, 32, 34, 10, -4, 0, 0, 0, 0, 0, 0};
    for (int p = 2; p <= 12; ++p) {
      EXPECT_NEAR(Part(p)->x, startX[p], 0.01f) << p;
      // x must match within 0.01, but y only within half a pixel.
      EXPECT_NEAR(Part(p)->y, startY[p], 0.501f) << p;
      EXPECT_NEAR(Part(p)->angle, spawnAngle[p] * kRad, 1e-6) << p;
      EXPECT_EQ(Part(p)->vy, 0) << p;
      EXPECT_EQ(Part(p)->hittable, 1) << p;
    }
    // Kept so the test can check that the old skull flame is cut loose from its parent once the
    // loop resumes.
    const int oldSkullFlame = boss->work[4].i;
    FramesWithParticles(2);  // the attack loop lights its flames again on frame 1
    EXPECT_EQ(boss->state, 0);
    EXPECT_EQ(stage->particles[oldSkullFlame].parent, nullptr);
    for (int i = 0; i <= 4; ++i) {
      ASSERT_GE(boss->work[i].i, 0);
      EXPECT_EQ(stage->particles[boss->work[i].i].active, 1);
    }
  }
}

TEST_F(World4BossTest, HitsLandByPartAndRaiseRageTwiceAsFast) {
  // Small boxes so that each area reaches a single body.
  for (ImageInfo& info : stage->bossImages[3]) {
    info.boxLeft = info.boxTop = -1;
    info.boxRight = info.boxBottom = 1;
  }
  struct Case {
    const char* what;
    float x, y;
    int loss;
  };
  // Loss follows damageFactor: the jaw and body take it in full, the hands half, the spine bones
  // none. Rage gains twice the loss, e.g. 2 x 50 = 100 for a hand.
  const Case cases[] = {
      {"upper jaw", 464, 133, 100}, {"right hand", 395, 246, 50}, {"left hand", 425, 266, 50},
      {"spine bone", 513, 199, 0},  {"body", 495, 336, 100},
  };
  for (const Case& c : cases) {
    // Start respawns the boss without SetUp, and every case checks hp against 2500, so the spawn
    // resets the hit points.
    Boss* boss = Start();
    boss->rage = 0;
    stage->attacks[0] = AttackArea{kAttackBrush, c.y - 2, c.x - 2, c.x + 2, c.y + 2, 1, 100};
    ResolveCombat(stage);
    EXPECT_EQ(boss->hp, 2500 - c.loss) << c.what;
    EXPECT_EQ(boss->rage, 2 * c.loss) << c.what;
  }
}

TEST_F(World4BossTest, FullParticlePoolLeavesOtherParticlesAlone) {
  // Someone else's particles fill the pool: no flame is made, and the collapse
  // must not put out particles it never lit.
  for (int i = 0; i < kParticleCount; ++i) {
    stage->particles[i] = Particle{};
    stage->particles[i].active = 1;
    stage->particles[i].life = -1;
    stage->particles[i].colour = 0xFFFFFFFFu;
    stage->particles[i].image = &stage->effectImages[0];
  }
  Boss* boss = StartCollapse();
  // 460 frames carry the collapse through and back into the attack loop (state 0).
  Frames(460);
  EXPECT_EQ(boss->state, 0);
  // Slot 99 is left out because the spawn puts the backdrop there.
  for (int i = 0; i < 99; ++i) {
    EXPECT_EQ(stage->particles[i].active, 1) << i;
    EXPECT_EQ(stage->particles[i].parent, nullptr) << i;
  }
}

}  // namespace
