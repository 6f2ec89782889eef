/*
 * Checks the boss framework: the per-frame step of a boss body, rage growth, parts that follow
 * parents, body reset defaults, velocity by angle, knock-backs of the heroine, particle
 * attachment, spawn tracking, the stage boss table and the rising hazard of world 6 stage 2. The
 * test routines append one Seen entry per call to the shared `seen` vector, and SetUp empties it.
 * Each test, and each loop case that calls SetUp again, therefore reads only its own calls. Bodies
 * get their routines through MakeBoss or CreatePart, and the BossStage fixture's Frames drives
 * them.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "actors/particle_ops.h"
#include "actors/projectile_ops.h"
#include "boss/boss_framework_hazard.h"
#include "boss_fixture.h"
#include "play/stage_frame.h"
#include "stage/player_record.h"

namespace {

// What a test routine saw: one entry per call.
struct Seen {
  // The counter as the routine reads it; the first test shows it is already 1 on the first call of
  // state 0.
  int counter;
  int state;
  float x;
  int partBodySlot;  // -1 for the boss
};
// Shared by every test; it is valid only because SetUp clears it before each run.
std::vector<Seen> seen;

void RecordingRoutine(BossCallContext* ctx) {
  // The slot comes from pointer distance into bossParts, so a part at bossParts[7] records 7. The
  // boss itself has no part and records -1.
  int slot = ctx->part != nullptr ? static_cast<int>(ctx->part - ctx->stage->bossParts) : -1;
  seen.push_back({ctx->self->counter, ctx->self->state, ctx->self->x, slot});
}

// Moves to state 5 on frame 3 of state 0, and to state 9 on frame 2 of state 5.
void SwitchingRoutine(BossCallContext* ctx) {
  // The call is recorded before any switch, so the entry shows the state this frame ran in.
  RecordingRoutine(ctx);
  Boss* self = ctx->self;
  if (self->state == 0 && self->counter == 3) SetBossState(self, 5);
  if (self->state == 5 && self->counter == 2) SetBossState(self, 9);
}

class BossFramework : public BossStage {
 protected:
  // The base SetUp runs first so the stage exists, then the record is emptied.
  void SetUp() override {
    BossStage::SetUp();
    seen.clear();
  }

  Boss* MakeBoss(BossRoutine routine, int hp = 1000) {
    // The boss is placed at (300, 200) with image set 1, which later assertions read as row 0 of
    // bossImages.
    InitBoss(&stage->boss, hp, BossImageSet(stage, 1), 300, 200, routine);
    return &stage->boss;
  }
};

TEST_F(BossFramework, NewStateIsReadAsFrameZeroOnTheNextFrame) {
  MakeBoss(SwitchingRoutine);
  Frames(8);
  struct Expected {
    int counter, state;
  };
  // Trace: the counter reads 1, 2, 3 in state 0, and the switch on 3 makes the next frame read 0
  // in state 5. There the switch on 2 gives 0 in state 9. That makes eight calls for eight frames,
  // and previousState keeps the last state left, 5.
  const Expected expected[] = {{1, 0}, {2, 0}, {3, 0}, {0, 5}, {1, 5}, {2, 5}, {0, 9}, {1, 9}};
  ASSERT_EQ(seen.size(), 8u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].counter, expected[i].counter) << "frame " << i + 1;
    EXPECT_EQ(seen[i].state, expected[i].state) << "frame " << i + 1;
  }
  EXPECT_EQ(stage->boss.previousState, 5);
}

// Each frame adds maxHp divided by a rate. For set 1 the rate is 7200 at difficulty 0 and 3600 at
// difficulty 1 or 2, so 3600 hit points add 1 (10 → 11). Set 4 uses 1800 at both difficulties
// tried. The cap is the current hit points: 79.9 + 1500/3600 ≈ 80.32 is cut to 80.
TEST_F(BossFramework, RageGrowsByDifficultyAndBossAndIsCappedByHitPoints) {
  struct Case {
    int set;  // image set of the boss: set 4 rages fastest
    int difficulty;
    int maxHp, hp;
    float rage;
    float rageAfter;
  };
  const Case cases[] = {
      {1, 0, 1500, 1500, 0, 1500.0f / 7200},
      {1, 1, 1500, 1500, 0, 1500.0f / 3600},
      {1, 2, 3600, 3600, 10, 11},
      {4, 0, 2500, 2500, 0, 2500.0f / 1800},
      {4, 2, 2500, 2500, 0, 2500.0f / 1800},
      {1, 1, 1500, 80, 79.9f, 80},  // the hit points cap it
      {1, 1, 1500, -20, 0, -20},    // a fallen boss's cap is its hit points too
  };
  for (const Case& c : cases) {
    // A zeroed body per case and a null routine, since only BeginBossFrame is called.
    Boss boss{};
    InitBoss(&boss, c.maxHp, BossImageSet(stage, c.set), 0, 0, nullptr);
    boss.hp = c.hp;
    boss.rage = c.rage;
    BeginBossFrame(&boss, c.difficulty);
    EXPECT_FLOAT_EQ(boss.rage, c.rageAfter) << "set " << c.set << " difficulty " << c.difficulty;
  }
}

// Each frame shifts the trail, moves by velocity, then adds acceleration. From x 0, v 1, a 1: the
// trail gets 0 and x becomes 1 (v 2), then 1 → 3 (v 3), 3 → 6 (v 4), 6 → 10 (v 5).
TEST_F(BossFramework, FrameStepShiftsTrailThenMovesThenAccelerates) {
  Boss* boss = MakeBoss(RecordingRoutine);
  boss->x = 0;
  boss->vx = 1;
  boss->ax = 1;
  boss->imageIndex = 3;
  boss->hitCooldown = 2;
  Frames(4);
  // x after frames 1..4: 1, 3, 6, 10; the routine sees the moved body.
  EXPECT_FLOAT_EQ(seen[0].x, 1);
  EXPECT_FLOAT_EQ(boss->x, 10);
  EXPECT_FLOAT_EQ(boss->vx, 5);
  const float trail[5] = {6, 3, 1, 0, 0};  // positions at the start of the last frames, newest first
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(boss->trailX[k], trail[k]) << k;
  EXPECT_FLOAT_EQ(boss->trailY[0], 200);
  EXPECT_EQ(boss->trailFacing[0], 1);
  // Image index 3 of set 1 resolves to bossImages[0][3] during the frame step.
  EXPECT_EQ(boss->image, &stage->bossImages[0][3]);
  // The cooldown of 2 counts down and stops at 0 over four frames.
  EXPECT_EQ(boss->hitCooldown, 0);
}

// With no parent, x goes 50 → 52 → 55 as vx grows 2 → 3, and y goes 20 → 23 → 26. An active parent
// puts the part on the parent's position, which is the boss at 300 + 5 + 5. An inactive parent
// freezes it, yet its routine and counter still run.
TEST_F(BossFramework, PartsFollowActiveParentsOrMoveOnTheirOwn) {
  struct Case {
    bool hasParent;
    bool parentActive;
    float x, y;  // after two frames
  };
  const Case cases[] = {
      {false, false, 55, 26},  // own motion: v (2, 3) with a (1, 0)
      {true, true, 310, 200},  // on the boss, which moved by (5, 0) twice
      {true, false, 50, 20},   // stays put: neither follows nor moves
  };
  for (const Case& c : cases) {
    // Restarts the stage and the record so the cases do not share bodies.
    SetUp();
    Boss* boss = MakeBoss(nullptr);
    boss->vx = 5;
    BossPart* holder = &stage->bossParts[1];
    CreatePart(holder, 0, BossImageSet(stage, 1), 0, 0, 1, 0);
    holder->body.active = c.parentActive ? 1 : 0;
    BossPart* part = CreatePart(&stage->bossParts[7], 2, BossImageSet(stage, 1), 50, 20, 0.5f, 90);
    part->body.vx = 2;
    part->body.vy = 3;
    part->body.ax = 1;
    part->body.routine = RecordingRoutine;
    // The active case follows the boss; the other case follows the holder's body, made inactive
    // above.
    if (c.hasParent) part->parent = c.parentActive ? boss : &holder->body;
    Frames(2);
    EXPECT_FLOAT_EQ(part->body.x, c.x) << c.hasParent << c.parentActive;
    EXPECT_FLOAT_EQ(part->body.y, c.y) << c.hasParent << c.parentActive;
    EXPECT_EQ(part->body.counter, 2);
  }
}

// Slot 30 is created before slot 2, yet slot 2 runs first, so the order comes from slot index and
// not from creation.
TEST_F(BossFramework, PartsRunAfterTheBossInSlotOrderAndOnlyWhileItIsActive) {
  Boss* boss = MakeBoss(RecordingRoutine);
  for (int slot : {30, 2}) {
    BossPart* part = CreatePart(&stage->bossParts[slot], 0, BossImageSet(stage, 1), 0, 0, 1, 0);
    part->body.routine = RecordingRoutine;
  }
  stage->bossParts[30].layer = 7;  // invisible, still updated
  Frames(1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].partBodySlot, -1);
  EXPECT_EQ(seen[1].partBodySlot, 2);
  EXPECT_EQ(seen[2].partBodySlot, 30);

  // An inactive boss stops its parts too: three more frames add no calls and leave slot 30's
  // counter at 1.
  boss->active = 0;
  Frames(3);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(stage->bossParts[30].body.counter, 1);
  // Frozen frames only draw.
  boss->active = 1;
  // Drawing alone must not call routines or advance counters.
  DrawActors(stage);
  DrawLateBossParts(stage);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(boss->counter, 1);
}

TEST_F(BossFramework, ResetBodySetsDefaultsAndKeepsTheRest) {
  Boss body;
  // Filling every byte with 0x5A makes any field ResetBody skips show up as non-zero.
  std::memset(static_cast<void*>(&body), 0x5A, sizeof body);
  body.x = 12;
  body.maxHp = 700;
  body.routine = RecordingRoutine;
  body.previousState = 4;
  ResetBody(&body);
  EXPECT_EQ(body.active, 1);
  EXPECT_EQ(body.angle, 0);
  EXPECT_EQ(body.counter, 0);
  EXPECT_EQ(body.vx + body.vy + body.ax + body.ay, 0);
  EXPECT_EQ(body.signal + body.hitCooldown + body.grabMode + body.state + body.imageIndex, 0);
  EXPECT_EQ(body.rage, 0);
  EXPECT_EQ(body.hittable + body.hurtsOnContact + body.setupPending, 3);
  EXPECT_EQ(body.hitByThrown + body.shotKind + body.trailOn, 0);
  EXPECT_EQ(body.alpha, 255);
  for (const BossWork& cell : body.work) EXPECT_EQ(cell.i, 0);
  // These fields were set before the reset and must survive it.
  EXPECT_EQ(body.x, 12);
  EXPECT_EQ(body.maxHp, 700);
  EXPECT_EQ(body.routine, RecordingRoutine);
  EXPECT_EQ(body.previousState, 4);

  BossPart part;
  std::memset(static_cast<void*>(&part), 0x5A, sizeof part);
  // Set 2 maps to row 1 and image 4 to column 4. The 90 given in degrees is stored as radians
  // (≈1.5708).
  CreatePart(&part, 4, BossImageSet(stage, 2), 10, 20, 0.5f, 90);
  EXPECT_EQ(part.body.image, &stage->bossImages[1][4]);
  EXPECT_EQ(part.body.routine, nullptr);
  EXPECT_EQ(part.body.hp + part.body.maxHp + part.body.signal, 0);
  EXPECT_EQ(part.body.facing, 1);
  EXPECT_EQ(part.layer, 1);
  EXPECT_EQ(part.parent, nullptr);
  EXPECT_FLOAT_EQ(part.damageFactor, 0.5f);
  EXPECT_FLOAT_EQ(part.body.angle, 1.5707964f);
}

// The table fits vx = -speed·sin(angle) and vy = -speed·cos(angle), so 0° points up. At 135° with
// speed 15.556, both components have size 11.
TEST_F(BossFramework, VelocityByAngleAndTurning) {
  struct Case {
    float speed, angle;
    float vx, vy;
  };
  const Case cases[] = {{10, 0, 0, -10},    {10, 90, -10, 0},           {10, 180, 0, 10}, {10, 270, 10, 0},
                        {-10, 270, -10, 0}, {15.556349f, 135, -11, 11}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Boss boss{};
    SetVelocityByAngle(&boss, c.speed, c.angle);
    EXPECT_NEAR(boss.vx, c.vx, 1e-4) << c.speed << " at " << c.angle;
    EXPECT_NEAR(boss.vy, c.vy, 1e-4) << c.speed << " at " << c.angle;
    EXPECT_EQ(boss.facing, 0);  // unlike an enemy's, a body's facing is left alone
  }
  Boss boss{};
  boss.vx = 3;
  boss.vy = -4;
  // The current speed √(3² + 4²) = 5 is re-aimed at the absolute angle 180°, pointing down, which
  // gives (0, 5). The turn is not a rotation by 180°.
  TurnVelocity(&boss, 180);
  EXPECT_NEAR(boss.vx, 0, 1e-5);
  EXPECT_NEAR(boss.vy, 5, 1e-5);
}

// KnockPlayerBack gives state 103 when fromX is right of her x, and 102 otherwise, including equal
// x. Invulnerability stays at 5 and the ring timer is lowered to at most 60. KnockPlayerRight sets
// state 102 for 24 frames with 40 invulnerable frames.
TEST_F(BossFramework, KnockBacksPushTheHeroineWithoutHurtingHer) {
  struct Case {
    bool right;  // KnockPlayerRight, else KnockPlayerBack from fromX
    float fromX;
    int ringBefore;
    int state, stateFrames, invulnerable, ringAfter;
  };
  const Case cases[] = {
      {false, 400, 9999, 103, 0, 5, 60},  // from her right: pushed left
      {false, 100, 30, 102, 0, 5, 30},
      {false, 320, -1, 102, 0, 5, -1},  // from exactly where she stands: pushed right
      {true, 0, 9999, 102, 24, 40, 60},
  };
  for (const Case& c : cases) {
    Player player{};
    player.x = 320;
    player.invulnerable = 5;
    player.knockLanded = 1;
    player.ringTimer = c.ringBefore;
    if (c.right) {
      KnockPlayerRight(&player, 7);
    } else {
      KnockPlayerBack(&player, c.fromX, 7);
    }
    EXPECT_EQ(player.state, c.state) << c.fromX;
    EXPECT_EQ(player.stateFrames, c.stateFrames);
    EXPECT_EQ(player.invulnerable, c.invulnerable);
    EXPECT_EQ(player.ringTimer, c.ringAfter);
    EXPECT_FLOAT_EQ(player.knockbackSpeed, 7);
    EXPECT_EQ(player.knockLanded, 0);
  }
}

// Particle slot 3 and part 5 attach only when both are active. A particle slot of -1 or 100, or a
// part index of 50, is refused without attaching.
TEST_F(BossFramework, ParticleIsAttachedOnlyWhenBothAreActive) {
  struct Case {
    int particleSlot, partIndex;
    bool particleActive, partActive;
    bool attached;
  };
  const Case cases[] = {
      {3, 5, true, true, true},   {3, 5, false, true, false},  {3, 5, true, false, false},
      {-1, 5, true, true, false}, {100, 5, true, true, false}, {3, 50, true, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Particle& particle = stage->particles[3];
    particle.active = c.particleActive ? 1 : 0;
    stage->bossParts[5].body.active = c.partActive ? 1 : 0;
    AttachParticleToPart(stage, c.particleSlot, c.partIndex, 4, -6);
    EXPECT_EQ(particle.parent != nullptr, c.attached) << c.particleSlot << " " << c.partIndex;
    if (c.attached) {
      EXPECT_EQ(particle.parent, &stage->bossParts[5]);
      EXPECT_EQ(particle.offsetX, 4);
      EXPECT_EQ(particle.offsetY, -6);
    }
  }
}

// Tracking returns the slot used or -1 on refusal, so a first spawn into slot 0 is told apart from
// a failed one.
TEST_F(BossFramework, SpawnTrackingTellsSlotZeroFromARefusal) {
  auto glow = [&] { return SpawnGlowProjectile(5, stage, 10, 10, 1, 0, 0, 1); };
  auto flash = [&] { return SpawnParticle(8, stage, 10, 10, 4, 0, 0, 0, 0, 10, kParticleWhite); };
  EXPECT_EQ(TrackProjectileSpawn(stage, glow), 0);
  EXPECT_EQ(TrackProjectileSpawn(stage, glow), 1);
  EXPECT_EQ(TrackParticleSpawn(stage, flash), 0);
  // Every projectile marked in use and every particle active leaves no room, so both trackers
  // return -1.
  for (Projectile& p : stage->projectiles) p.kind = kProjectileSpeed;
  for (Particle& p : stage->particles) p.active = 1;
  EXPECT_EQ(TrackProjectileSpawn(stage, glow), -1);
  EXPECT_EQ(TrackParticleSpawn(stage, flash), -1);
  // Freeing one slot shows the tracker reports whichever slot the spawn took.
  stage->projectiles[42].kind = kProjectileFree;
  EXPECT_EQ(TrackProjectileSpawn(stage, glow), 42);
}

// Of the pairs tried only world 1 stage 4 creates a boss, and no pair activates a part.
TEST_F(BossFramework, StageBossTable) {
  struct Case {
    int world, stage;
    bool boss;
  };
  const Case cases[] = {{1, 4, true},  {1, 1, false}, {1, 3, false},  {7, 4, false},
                        {6, 2, false}, {0, 0, false}, {99, -4, false}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(c.world, c.stage);
    EXPECT_EQ(stage->boss.active, c.boss ? 1 : 0) << c.world << "-" << c.stage;
    for (const BossPart& part : stage->bossParts) EXPECT_EQ(part.body.active, 0);
  }
  SetUp();
  Spawn(1, 4);
  const Boss& boss = stage->boss;
  EXPECT_EQ(boss.hp, 1500);
  EXPECT_EQ(boss.maxHp, 1500);
  EXPECT_EQ(boss.x, 540);
  EXPECT_EQ(boss.y, 352);
  EXPECT_EQ(boss.facing, 1);
  EXPECT_EQ(boss.state, 0);
  EXPECT_EQ(boss.imageSet, &stage->bossImages[0][0]);
  EXPECT_EQ(boss.image, &stage->bossImages[0][0]);
}

// A once-at-once placed object is spawned and spent during stage start, and the boss still
// appears.
TEST_F(BossFramework, StageStartRunsThePlacedObjectsOnceBeforeTheBoss) {
  PlacedObject& object = stage->placedObjects[0];
  object.x = 100;
  object.y = 100;
  object.state = kPlacedOnceAtOnce;
  object.hp = 5;
  object.type = 2;
  object.cullMode = 0;
  stage->placedObjectCount = 1;
  Spawn(1, 4);
  EXPECT_EQ(object.state, kPlacedSpent);
  EXPECT_EQ(stage->enemies[object.spawnedSlot].active, 1);
  EXPECT_EQ(stage->boss.active, 1);
}

TEST_F(BossFramework, ImageReferencesStayInsideTheSetWhateverTheIndex) {
  Boss* boss = MakeBoss(nullptr);
  const ImageInfo* first = &stage->bossImages[0][0];
  // Indices below 0 or past the set's room still resolve to an image inside the set.
  for (int index : {-5, 0, 29, 30, 1000}) {
    boss->imageIndex = index;
    Frames(1);
    EXPECT_GE(boss->image, first) << index;
    EXPECT_LT(boss->image, first + kBossSetMaxRoom) << index;
  }
  // Set numbers 0 and 8 fall outside the table and give null.
  EXPECT_EQ(BossImageSet(stage, 0), nullptr);
  EXPECT_EQ(BossImageSet(stage, 8), nullptr);
  // A boss without pictures runs and draws nothing.
  InitBoss(boss, 10, nullptr, 0, 0, nullptr);
  Frames(2);
  DrawActors(stage);
  EXPECT_EQ(boss->image, nullptr);
  EXPECT_EQ(boss->counter, 2);
}

// The rising hazard of world 6 stage 2.
TEST_F(BossFramework, RisingHazardStartsByTheCheckpointReached) {
  struct Case {
    int checkpoint, difficulty;
    bool created;
    float y, vy;
    int phase;
  };
  const Case cases[] = {{-1, 1, true, 6656, -0.9f, 0},
                        {-1, 0, true, 6656, -0.5f, 0},
                        {0, 1, true, 3712, 0, 2},
                        {1, 1, false, 0, 0, 0},
                        {4, 0, false, 0, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    stage->checkpointIndex = c.checkpoint;
    Spawn(6, 2, c.difficulty);
    // The hazard is expected in enemy slot 99.
    const Enemy& hazard = stage->enemies[99];
    EXPECT_EQ(stage->boss.active, 0);
    ASSERT_EQ(hazard.active, c.created ? 1 : 0) << "checkpoint " << c.checkpoint;
    if (!c.created) continue;
    EXPECT_EQ(hazard.x, 320);
    EXPECT_EQ(hazard.y, c.y);
    EXPECT_NEAR(hazard.vy, c.vy, 1e-6);
    EXPECT_NEAR(hazard.vx, 0, 1e-6);
    EXPECT_EQ(hazard.shot[0], c.phase);
    EXPECT_EQ(hazard.deadly, 1);
    EXPECT_EQ(hazard.cullMode, 3);
    EXPECT_EQ(hazard.type, &stage->enemyTypes[38]);
    EXPECT_EQ(hazard.behaviour, RisingHazardBehaviour);
  }
}

// In every case y changes only by a snap at a stop: 3700 → 3712 ending phase 1, 478 → 480 ending
// phase 4. Phase 0 waits for the heroine above 3424, phase 2 for her at 3200 or above, and phase 3
// for her at 160. The climb after phase 2 is 0.7, or 0.6 at difficulty 0.
TEST_F(BossFramework, RisingHazardPhases) {
  struct Case {
    int phase, difficulty;
    float y, vy, heroineY;
    int phaseAfter;
    float yAfter, vyAfter;
  };
  const Case cases[] = {
      {0, 1, 6000, -0.9f, 3424, 0, 6000, -0.9f},  // heroine not yet above 3424
      {0, 1, 6000, -0.9f, 3423, 1, 6000, -5},
      {1, 1, 3713, -5, 0, 1, 3713, -5},
      {1, 1, 3700, -5, 0, 2, 3712, 0},
      {2, 1, 3712, 0, 3201, 2, 3712, 0},
      {2, 1, 3712, 0, 3200, 3, 3712, -0.7f},
      {2, 0, 3712, 0, 3200, 3, 3712, -0.6f},
      {3, 1, 2000, -0.7f, 160, 4, 2000, -5},
      {4, 1, 478, -5, 0, 5, 480, 0},
      {5, 1, 480, 0, 0, 5, 480, 0},
  };
  for (const Case& c : cases) {
    Enemy hazard{};
    hazard.y = c.y;
    hazard.vy = c.vy;
    hazard.shot[0] = c.phase;
    // The context carries the stage, the enemy, the difficulty and the heroine's x and y.
    BehaviourContext ctx{stage, &hazard, c.difficulty, 320, c.heroineY};
    RisingHazardBehaviour(&ctx);
    EXPECT_EQ(hazard.shot[0], c.phaseAfter) << "phase " << c.phase << " heroine " << c.heroineY;
    EXPECT_FLOAT_EQ(hazard.y, c.yAfter);
    EXPECT_FLOAT_EQ(hazard.vy, c.vyAfter);
  }
}

}  // namespace
