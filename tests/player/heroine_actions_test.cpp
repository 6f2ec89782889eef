// Action buttons: which animals act where, the chain window, dash and charge
// turns, attack areas, the ring timer and the solid-body push-out.
#include "heroine_fixture.h"

namespace {

// One button-1 press with a single animal on button 1, in a given world and stage, and what the
// first frame must leave behind. Rows whose expected state is the idle state check that nothing at
// all was started.
struct StartCase {
  const char* name;
  int world, stageNumber;
  // Placed on button 1; -1 and 9 exercise an empty slot and a kind no action is tied to.
  int animal;
  int facing;
  int held;     // arrows held on the press frame (free dash)
  int lastDir;  // last direction word before the press
  int state;    // expected after the first frame; 0 when nothing starts
  int frames;   // stateFrames after the first frame
  int counter;  // actionCounters entry
  int gauge;    // commandGauge after the first frame
};

class StartTest : public HeroineTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, ButtonStartsTheAnimalsAction) {
  const StartCase& c = GetParam();
  // The world must be set before placing her, since which animals may act depends on it.
  SetWorld(c.world, c.stageNumber);
  Place(300, 200, {c.animal});
  p->facing = c.facing;
  // Only read by the free dash when no arrow is held on the press frame, as the
  // freeDashByLastDirection row shows.
  lastDirection = c.lastDir;
  // The first argument is the arrows held on this frame; the list holds the keys pressed on it.
  Step(c.held, {Button(1)});
  EXPECT_EQ(p->state, c.state);
  // For rows where nothing starts, the gauge must read 2, one more than the started rows leave
  // after a one-point action. No sequence is counted, the ring timer stays idle and no per-animal
  // counter moves.
  if (c.state == kStateIdle) {
    EXPECT_EQ(p->commandGauge, 2);
    EXPECT_EQ(p->actionCount, 0);
    EXPECT_EQ(p->ringTimer, kRingIdle);
    for (int n : stage->actionCounters) EXPECT_EQ(n, 0);
    return;
  }
  EXPECT_EQ(p->stateFrames, c.frames);
  EXPECT_EQ(p->commandGauge, c.gauge);
  EXPECT_EQ(p->actionCount, 1);
  EXPECT_EQ(p->ringTimer, kRingHeld);
  // Counter slots by animal in these rows: brush 0, dash and free dash 1 (shared), charge 2, throw
  // 3, high leap 4, call 6.
  EXPECT_EQ(stage->actionCounters[c.counter], 1);
}

// Column order: name, world, stage, animal, facing, held, lastDir, state, frames, counter, gauge.
// Facing left shifts the state by one (brush 10 to 11, dash 1 to 2). The dash is refused in world
// 3 and world 6 stage 1 but allowed in world 6 stage 2. A free dash picks 20 for up and 25 for
// down facing left. With up and right both held it picks plain 1, so the sideways arrow wins. With
// nothing held it follows lastDirection, else falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Animals, StartTest,
    ::testing::Values(StartCase{"brush", 1, 1, kAnimalBrush, 0, 0, 0, 10, 13, 0, 1},
                      StartCase{"brushLeft", 1, 1, kAnimalBrush, 1, 0, 0, 11, 13, 0, 1},
                      StartCase{"dash", 1, 1, kAnimalDash, 0, 0, 0, 1, 15, 1, 1},
                      StartCase{"dashLeft", 1, 1, kAnimalDash, 1, 0, 0, 2, 15, 1, 1},
                      StartCase{"noDashInWorld3", 3, 2, kAnimalDash, 0, 0, 0, 0, 0, 0, 0},
                      StartCase{"noDashInWorld6Stage1", 6, 1, kAnimalDash, 0, 0, 0, 0, 0, 0, 0},
                      StartCase{"dashInWorld6Stage2", 6, 2, kAnimalDash, 0, 0, 0, 1, 15, 1, 1},
                      StartCase{"charge", 1, 1, kAnimalCharge, 1, 0, 0, 5, 15, 2, 1},
                      StartCase{"throwSpendsAll", 1, 1, kAnimalThrow, 0, 0, 0, 12, 13, 3, 0},
                      StartCase{"noHighLeapInWorld1", 1, 1, kAnimalHighLeap, 0, 0, 0, 0, 0, 0, 0},
                      StartCase{"highLeapInWorld3", 3, 1, kAnimalHighLeap, 0, 0, 0, 14, 31, 4, 1},
                      StartCase{"call", 1, 1, kAnimalCall, 1, 0, 0, 19, 13, 6, 1},
                      StartCase{"freeDashUp", 1, 1, kAnimalAnyDash, 0, kHeldUp, 0, 20, 15, 1, 1},
                      StartCase{"freeDashDownLeft", 1, 1, kAnimalAnyDash, 1, kHeldDown, 0, 25, 15, 1, 1},
                      StartCase{"freeDashSidewaysFirst", 1, 1, kAnimalAnyDash, 0, kHeldUp | kHeldRight, 0, 1, 15, 1, 1},
                      StartCase{"freeDashByLastDirection", 1, 1, kAnimalAnyDash, 0, 0, kHeldUp, 20, 15, 1, 1},
                      StartCase{"freeDashDefault", 1, 1, kAnimalAnyDash, 0, 0, 0, 1, 15, 1, 1},
                      StartCase{"noFreeDashInWorld3", 3, 3, kAnimalAnyDash, 0, kHeldUp, 0, 0, 0, 0, 0},
                      StartCase{"emptySlot", 1, 1, -1, 0, 0, 0, 0, 0, 0, 0},
                      StartCase{"unknownKind", 1, 1, 9, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, EmptyGaugeStartsNothingButTheJumpStillWorks) {
  FillRow(kFloorRow, kTileSolid);
  Place(300, kStandY, {kAnimalBrush});
  // One plain frame first so she settles onto the floor row before the gauge is emptied.
  Step();
  p->commandGauge = 0;
  Step(0, {Button(1)});
  EXPECT_EQ(p->state, kStateIdle);
  // The same button together with Up still produces a jump, so an empty gauge only blocks the
  // animal action.
  Step(0, {Button(1), kKeyUp});
  EXPECT_EQ(p->state, kStateJump);
}

// Buttons 2 and 3 pressed together: slot 2 holds the brush, so state 10 shows button 3's charge
// was ignored.
TEST_F(HeroineTest, OnlyTheLowestPressedButtonCounts) {
  Place(300, 200, {kAnimalHighLeap, kAnimalBrush, kAnimalCharge});
  Step(0, {Button(2), Button(3)});
  EXPECT_EQ(p->state, 10);
  Place(300, 200, {kAnimalHighLeap, kAnimalBrush});
  Step(0, {Button(1), Button(2)});  // the leap cannot act in world 1, and the brush is not tried
  EXPECT_EQ(p->state, kStateIdle);
  // The refused leap spends nothing, and the brush on the higher button is not tried as a
  // fallback.
  EXPECT_EQ(p->commandGauge, 2);
}

// A throw is refused while the thrown companion is still returning. Once it is absent, the throw
// spends the whole gauge and records the amount in gaugeSpent.
TEST_F(HeroineTest, ThrowNeedsTheThrownCompanionHome) {
  Place(300, 200, {kAnimalThrow});
  stage->thrownCompanion.state = kThrownReturning;
  Step(0, {Button(1)});
  EXPECT_EQ(p->state, kStateIdle);
  stage->thrownCompanion.state = kThrownAbsent;
  // Seven points so that spending all of them is distinguishable from spending one: gaugeSpent 7,
  // gauge 0.
  p->commandGauge = 7;
  Step(0, {Button(1)});
  EXPECT_EQ(p->state, 12);
  EXPECT_EQ(p->gaugeSpent, 7);
  EXPECT_EQ(p->commandGauge, 0);
  EXPECT_EQ(stage->thrownCompanion.state, kThrownFlyingOut);
  EXPECT_EQ(stage->thrownCompanion.damage, 1050);
}

// Where each companion appears on the press frame, relative to her feet position.
struct CompanionCase {
  const char* name;
  int animal;
  int facing;
  float dx, dy;  // companion position relative to her
};

class CompanionTest : public HeroineTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionTest, ActionSendsItsCompanionOnItsFirstFrame) {
  const CompanionCase& c = GetParam();
  FillRow(kFloorRow, kTileSolid);
  Place(600, kStandY, {c.animal});
  p->facing = c.facing;
  Step(0, {Button(1)});
  float x = 0, y = 0;
  // Starts at -1 so that a branch leaving it untouched cannot match either facing value.
  int leftward = -1;
  if (c.animal == kAnimalThrow) {
    const ThrownCompanion& t = stage->thrownCompanion;
    x = t.x, y = t.y, leftward = t.leftward;
    // The thrown companion is drawn with the second enemy type's image.
    EXPECT_EQ(t.image, &stage->enemyTypes[1]);
  } else if (c.animal == kAnimalPull) {
    const PullingCompanion& t = stage->pullingCompanion;
    x = t.x, y = t.y, leftward = t.leftward;
    EXPECT_EQ(t.state, kPullingSliding);
  } else {
    const CalledCompanion& t = stage->calledCompanion;
    x = t.x, y = t.y, leftward = t.leftward;
    EXPECT_EQ(t.state, kCalledArriving);
  }
  // Throw and pull start at her own x, one pixel up. The called companion starts 50 pixels ahead
  // on her facing side (600 + 50 or 600 - 50) at her height.
  EXPECT_FLOAT_EQ(x, 600 + c.dx);
  EXPECT_FLOAT_EQ(y, kStandY + c.dy);
  EXPECT_EQ(leftward, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Companions, CompanionTest,
                         ::testing::Values(CompanionCase{"throwRight", kAnimalThrow, 0, 0, -1},
                                           CompanionCase{"throwLeft", kAnimalThrow, 1, 0, -1},
                                           CompanionCase{"pullRight", kAnimalPull, 0, 0, -1},
                                           CompanionCase{"pullLeft", kAnimalPull, 1, 0, -1},
                                           CompanionCase{"callRight", kAnimalCall, 0, 50, 0},
                                           CompanionCase{"callLeft", kAnimalCall, 1, -50, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// She holds the pulling pose while the companion is out and recovers once it is back.
TEST_F(HeroineTest, PullHoldsHerUntilTheCompanionReturns) {
  FillRow(kFloorRow, kTileSolid);
  Place(600, kStandY, {kAnimalPull});
  Step(0, {Button(1)});
  // Fifty plain frames with the companion still out: she stays in state 16 with stateFrames pinned
  // at 9 rather than counting down.
  for (int n = 0; n < 50; ++n) Step();
  EXPECT_EQ(p->state, 16);
  EXPECT_EQ(p->stateFrames, 9);
  stage->pullingCompanion.state = kPullingAbsent;  // caught
  // One frame after the companion is gone she is already in recovery.
  Step();
  EXPECT_EQ(p->state, kStateRecovery);
}

// Starting an action while the companion drags a block stops the block; a
// chained action sends the companion away and lets the block slide on.
TEST_F(HeroineTest, OtherActionsEndThePull) {
  FillRow(kFloorRow, kTileSolid);
  // A 32 by 32 block type whose extent runs from -16 to 16 around its position.
  ImageInfo blockType{0, -1, 32, 32, 0, 0, -16, -16, 16, 16, 0};
  Block& block = stage->blocks[3];
  // Block slot 3 sits on the floor at x 800 and slides toward her at vx -3.
  block = Block{800, kFloorTop - 16, 1, &blockType, -3, 0};
  Place(600, kStandY, {kAnimalPull, kAnimalBrush, kAnimalDash});
  // Five points so the pull, the brush and a later chained dash can all be paid for.
  p->commandGauge = 5;
  Step(0, {Button(1)});
  // The companion is hooked to block slot 3 directly, as if the pull had caught it.
  stage->pullingCompanion.state = kPullingBlock;
  stage->pullingCompanion.block = 3;
  // Starting the brush from button 2 both ends the companion and zeroes the block's speed.
  Step(0, {Button(2)});
  EXPECT_EQ(p->state, 10);
  EXPECT_EQ(stage->pullingCompanion.state, kPullingAbsent);
  EXPECT_EQ(block.vx, 0.0f);

  // A companion still out during another action (a hurt cut the pull short)
  // goes away when an action other than the pull is chained.
  block.vx = -3;
  stage->pullingCompanion.state = kPullingBlock;
  for (int n = 0; n < 4; ++n) Step();
  Step(0, {Button(1)});  // the pull cannot be queued while its companion is out
  EXPECT_EQ(p->queuedAction, -1);
  EXPECT_EQ(stage->pullingCompanion.state, kPullingBlock);
  // The dash on button 3 is queued as action 1; only this non-pull chain sends the companion away,
  // and vx stays -3.
  Step(0, {Button(3)});
  EXPECT_EQ(p->queuedAction, 1);
  EXPECT_EQ(stage->pullingCompanion.state, kPullingAbsent);
  EXPECT_EQ(block.vx, -3.0f);
}

// World 3 because the high leap is refused in world 1.
TEST_F(HeroineTest, HighLeapRisesAbout152PixelsThenFloatsFourFrames) {
  SetWorld(3, 1);
  Place(300, 300, {kAnimalHighLeap});
  Step(0, {Button(1)});
  EXPECT_EQ(p->jumpUsed, 1);
  for (int n = 2; n <= 28; ++n) Step();
  const float top = p->y;
  // Over frames 2 to 28 she rises 65 * 378 / 162, about 151.67 pixels.
  EXPECT_NEAR(300 - top, 65.0f * 378 / 162, 0.01f);
  // Frames 29 to 32 keep her at the top with no motion. By then she is in recovery, and the
  // following frame drops her 4 pixels.
  for (int n = 29; n <= 32; ++n) Step();
  EXPECT_FLOAT_EQ(p->y, top);
  EXPECT_EQ(p->state, kStateRecovery);
  Step();
  EXPECT_FLOAT_EQ(p->y, top + 4);
}

TEST_F(HeroineTest, ChargeTrailsRedSparksWhileItRushes) {
  Place(300, 200, {kAnimalCharge});
  // Frame 0 presses button 1; the other 15 frames hold only kKeyEnter, so no further button press
  // occurs.
  for (int n = 0; n < 16; ++n) Step(0, {n == 0 ? Button(1) : kKeyEnter});
  int sparks = 0;
  for (const Particle& q : stage->particles) {
    if (!q.active) continue;
    ++sparks;
    // Each spark is red on the fourth effect image, drifting at vx -3 with vy drawn from [-3, 3).
    EXPECT_EQ(q.colour, 0xFFFF4444u);
    EXPECT_EQ(q.image, &stage->effectImages[3]);
    EXPECT_EQ(q.vx, -3.0f);
    EXPECT_GE(q.vy, -3.0f);
    EXPECT_LT(q.vy, 3.0f);
  }
  EXPECT_EQ(sparks, 9);
}

TEST_F(HeroineTest, CallStrikeFlashesTheView) {
  // A non-zero camera shows the flash is placed in world coordinates at the view's top-left, not
  // at 0,0.
  stage->map.cameraX = 100;
  stage->map.cameraY = 50;
  Place(400, 200, {kAnimalCall});
  // Eleven frames reach the call's strike frame, the same frame 11 on which the call's attack area
  // appears.
  for (int n = 0; n < 11; ++n) Step(0, {n == 0 ? Button(1) : kKeyEnter});
  int count = 0;
  for (const Particle& q : stage->particles) count += q.active != 0;
  EXPECT_EQ(count, 5);
  // The first particle slot holds the flash rectangle; its angle and turn fields are expected to
  // carry 640 and 480.
  const Particle& flash = stage->particles[0];
  EXPECT_EQ(flash.shape, kParticleRect);
  EXPECT_FLOAT_EQ(flash.x, 100);
  EXPECT_FLOAT_EQ(flash.y, 50);
  EXPECT_FLOAT_EQ(flash.angle, 640);
  EXPECT_FLOAT_EQ(flash.turn, 480);
}

// Button 2 pressed on a given frame of button 1's action; queued is the state the second action
// should run, or -1.
struct ChainCase {
  const char* name;
  int first, second;  // animals on buttons 1 and 2
  int pressFrame;     // frame on which button 2 is pressed
  int queued;         // expected queuedAction, -1 none
  int firstFrames;    // frames of the first action
};

class ChainTest : public HeroineTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, SecondButtonQueuesOnlyInTheWindow) {
  const ChainCase& c = GetParam();
  Place(300, 200, {c.first, c.second});
  // Five points so the gauge never limits a chain here; only the window decides.
  p->commandGauge = 5;
  Step(0, {Button(1)});
  for (int n = 2; n < c.pressFrame; ++n) Step();
  if (c.first == kAnimalThrow) p->commandGauge = 3;  // as after a parry
  // Taken just before the second press, so a chain must cost exactly one point and a refused one
  // none.
  int gauge = p->commandGauge;
  Step(0, {Button(2)});
  // Pressed on the last frame, the queued action starts at once.
  if (c.pressFrame < c.firstFrames) {
    EXPECT_EQ(p->queuedAction, c.queued);
  }
  // A queued action counts toward actionCount at once, before it runs.
  EXPECT_EQ(p->actionCount, c.queued < 0 ? 1 : 2);
  // Step to the end of the first action, where either recovery or the queued state must follow.
  for (int n = c.pressFrame + 1; n <= c.firstFrames; ++n) Step();
  if (c.queued < 0) {
    EXPECT_EQ(p->state, kStateRecovery);
    EXPECT_EQ(p->ringTimer, kRingCountdown);
    EXPECT_EQ(p->commandGauge, gauge);
  } else {
    EXPECT_EQ(p->state, c.queued);
    EXPECT_EQ(p->queuedAction, -1);
    EXPECT_EQ(p->ringTimer, kRingHeld);
    EXPECT_EQ(p->commandGauge, gauge - 1);
  }
}

// The brush lasts 14 frames and accepts a chain from frame 5. The dash and charge last 16 and
// accept from frame 3, and the call lasts 14 and accepts from frame 5. Queued states are the
// facing-right ones: dash 1, brush 10, charge 4, call 18. A throw never chains, and an animal that
// cannot act in this world is not queued.
INSTANTIATE_TEST_SUITE_P(Windows, ChainTest,
                         ::testing::Values(ChainCase{"brushTooEarly", kAnimalBrush, kAnimalDash, 4, -1, 14},
                                           ChainCase{"brushInWindow", kAnimalBrush, kAnimalDash, 5, 1, 14},
                                           ChainCase{"brushLastFrame", kAnimalBrush, kAnimalCharge, 14, 4, 14},
                                           ChainCase{"dashTooEarly", kAnimalDash, kAnimalBrush, 2, -1, 16},
                                           ChainCase{"dashInWindow", kAnimalDash, kAnimalBrush, 3, 10, 16},
                                           ChainCase{"chargeInWindow", kAnimalCharge, kAnimalCall, 3, 18, 16},
                                           ChainCase{"callTooEarly", kAnimalCall, kAnimalBrush, 4, -1, 14},
                                           ChainCase{"callInWindow", kAnimalCall, kAnimalBrush, 5, 10, 14},
                                           ChainCase{"throwNeverChains", kAnimalThrow, kAnimalBrush, 10, -1, 14},
                                           ChainCase{"unavailableNotQueued", kAnimalBrush, kAnimalHighLeap, 8, -1, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three points and button 1 held for 3 * 14 = 42 frames make three back-to-back brushes. Their
// damage climbs 50, 100, 150, and the brush counter reaches 3.
TEST_F(HeroineTest, ThirdBrushOfAChainDeals150) {
  Place(300, 200, {kAnimalBrush});
  p->commandGauge = 3;
  Step(0, {Button(1)});
  for (int n = 2; n <= 3 * 14; ++n) Step(0, {Button(1)});
  ASSERT_EQ(AttackCount(), 3);
  EXPECT_EQ(Attack(0)->damage, 50);
  EXPECT_EQ(Attack(1)->damage, 100);
  EXPECT_EQ(Attack(2)->damage, 150);
  EXPECT_EQ(p->commandGauge, 0);
  EXPECT_EQ(stage->actionCounters[0], 3);
}

// A queued action belongs to the sequence it was queued in: after a hurt cuts
// that sequence short, a new one ends in recovery, not in the stale action.
TEST_F(HeroineTest, ChainCutShortByAHurtDoesNotFireLater) {
  FillRow(kFloorRow, kTileSolid);
  Place(300, kStandY, {kAnimalBrush, kAnimalCharge});
  Step(0, {Button(1)});
  for (int n = 2; n < 6; ++n) Step();
  // Pressed on frame 6, inside the brush window, so the charge (state 4) is queued.
  Step(0, {Button(2)});
  ASSERT_EQ(p->queuedAction, 4);
  // Forcing state 102 with fresh frames, knockLanded 0 and 40 invulnerable frames cuts the brush
  // sequence off mid-swing.
  p->state = 102;
  p->stateFrames = 0;
  p->knockLanded = 0;
  p->invulnerable = 40;
  StepUntil(0, [&] { return p->state == kStateIdle; });
  // The gauge went 2 to 1 for the brush; the queued charge was never paid.
  ASSERT_EQ(p->commandGauge, 1);
  Step(0, {Button(1)});
  // The new brush runs to its end, and the stale queued charge must not follow it.
  StepUntil(0, [&] { return p->state != 10; });
  EXPECT_EQ(p->state, kStateRecovery);
  EXPECT_EQ(p->commandGauge, 0);
}

// The single attack area an action makes, with its box relative to her position.
struct AreaCase {
  const char* name;
  int animal;
  int facing;
  int frame;  // the only frame that makes the area
  int kind;
  float left, top, right, bottom;  // relative to her position
  int damage;
};

class AttackAreaTest : public HeroineTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AttackAreaTest, ActionMakesItsAreaOnItsFrame) {
  const AreaCase& c = GetParam();
  FillRow(kFloorRow, kTileSolid);
  Place(600, kStandY, {c.animal});
  p->facing = c.facing;
  Step(0, {Button(1)});
  // Frame 1 is the press step itself. No area may exist before the action's frame, and exactly one
  // from that frame on through frame 14.
  for (int n = 1; n <= 14; ++n) {
    if (n > 1) Step();
    ASSERT_EQ(AttackCount(), n < c.frame ? 0 : 1) << "frame " << n;
  }
  const AttackArea* a = Attack(0);
  EXPECT_EQ(a->active, c.kind);
  EXPECT_EQ(a->life, 1);
  EXPECT_FLOAT_EQ(a->left, 600 + c.left);
  EXPECT_FLOAT_EQ(a->right, 600 + c.right);
  EXPECT_FLOAT_EQ(a->top, kStandY + c.top);
  EXPECT_FLOAT_EQ(a->bottom, kStandY + c.bottom);
  EXPECT_EQ(a->damage, c.damage);
}

// The brush box is 48 by 64 on frame 2, mirrored to the left side. The call box is 300 by 300,
// starting 50 pixels ahead and reaching 170 above her, on frame 11 with damage 100.
INSTANTIATE_TEST_SUITE_P(
    Areas, AttackAreaTest,
    ::testing::Values(AreaCase{"brushRight", kAnimalBrush, 0, 2, kAttackBrush, 0, -32, 48, 32, 50},
                      AreaCase{"brushLeft", kAnimalBrush, 1, 2, kAttackBrush, -48, -32, 0, 32, 50},
                      AreaCase{"callRight", kAnimalCall, 0, 11, kAttackChain, 50, -170, 350, 130, 100},
                      AreaCase{"callLeft", kAnimalCall, 1, 11, kAttackChain, -350, -170, -50, 130, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// A dash, free dash or charge started on button 1, with an arrow pressed on a later frame to try a
// turn.
struct TurnCase {
  const char* name;
  int animals[2];
  int facing;
  int startHeld;  // arrows held on the start frame
  int turnKey;    // MenuKeys index pressed on `turnFrame`
  int turnFrame;
  int state;     // state after that frame
  float dx, dy;  // her motion on that frame
};

class TurnTest : public HeroineTest, public ::testing::WithParamInterface<TurnCase> {};

// On the dash's second frame (15 frames left) an arrow turns it, and the
// motion it would have made that frame is taken back.
TEST_P(TurnTest, ArrowOnTheSecondFrameTurnsTheDash) {
  const TurnCase& c = GetParam();
  Place(600, 200, {c.animals[0], c.animals[1]});
  p->facing = c.facing;
  Step(c.startHeld, {Button(1)});
  for (int n = 2; n < c.turnFrame; ++n) Step();
  // Her position before the turn frame, so the deltas measure only that frame's motion.
  float x = p->x, y = p->y;
  Step(0, {c.turnKey});
  EXPECT_EQ(p->state, c.state);
  EXPECT_FLOAT_EQ(p->x - x, c.dx);
  EXPECT_FLOAT_EQ(p->y - y, c.dy);
}

// A plain dash moves 15 per frame. Reversing on frame 2 switches the state and moves 30 the other
// way, and the same arrow gives a frame of no motion. On frame 3 the arrow is ignored. Up or down
// turns need a free dash on button 2 or on button 1. A charge turns horizontally but not up.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    ::testing::Values(TurnCase{"rightToLeft", {kAnimalDash, -1}, 0, 0, kKeyLeft, 2, 2, -30, 0},
                      TurnCase{"leftToRight", {kAnimalDash, -1}, 1, 0, kKeyRight, 2, 1, 30, 0},
                      TurnCase{"sameWayPauses", {kAnimalDash, -1}, 0, 0, kKeyRight, 2, 1, 0, 0},
                      TurnCase{"tooLate", {kAnimalDash, -1}, 0, 0, kKeyLeft, 3, 1, 15, 0},
                      TurnCase{"upNeedsFreeDash", {kAnimalDash, -1}, 0, 0, kKeyUp, 2, 1, 15, 0},
                      TurnCase{"up", {kAnimalDash, kAnimalAnyDash}, 0, 0, kKeyUp, 2, 21, -15, -15},
                      TurnCase{"downFacingLeft", {kAnimalDash, kAnimalAnyDash}, 1, 0, kKeyDown, 2, 24, 15, 15},
                      TurnCase{"upToLeft", {kAnimalAnyDash, -1}, 0, kHeldUp, kKeyLeft, 2, 2, -15, 15},
                      TurnCase{"downToUp", {kAnimalAnyDash, -1}, 0, kHeldDown, kKeyUp, 2, 20, 0, -30},
                      TurnCase{"chargeLeftToRight", {kAnimalCharge, -1}, 1, 0, kKeyRight, 2, 4, 30, 0},
                      TurnCase{"chargeNotUp", {kAnimalCharge, kAnimalAnyDash}, 0, 0, kKeyUp, 2, 4, 15, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether Step runs as scripted play, and the challengeMark value expected once the gauge refills.
struct RefillCase {
  const char* name;
  bool scripted;
  int mark;
};

class RefillTest : public HeroineTest, public ::testing::WithParamInterface<RefillCase> {};

// The action sequence ends into 15 frames of recovery; 60 frames after its end
// the gauge is set back to two.
TEST_P(RefillTest, GaugeRefillsSixtyFramesAfterTheSequence) {
  const RefillCase& c = GetParam();
  FillRow(kFloorRow, kTileSolid);
  Place(300, kStandY, {kAnimalBrush});
  // The brush fills frames 1 to 14; recovery then starts with the ring timer at 60.
  Step(0, {Button(1)}, c.scripted);
  for (int n = 2; n <= 14; ++n) Step(0, {}, c.scripted);
  EXPECT_EQ(p->state, kStateRecovery);
  EXPECT_EQ(p->ringTimer, 60);
  // Frames 15 to 29 are the 15 recovery frames, after which she is idle and the sequence count
  // resets.
  for (int n = 15; n <= 29; ++n) Step(0, {}, c.scripted);
  EXPECT_EQ(p->state, kStateIdle);
  EXPECT_EQ(p->actionCount, 0);
  // From 60 at frame 14 the timer reaches 1 at frame 73. The refill happens on the next frame,
  // which shows the ring flash.
  for (int n = 30; n <= 73; ++n) Step(0, {}, c.scripted);
  EXPECT_EQ(p->ringTimer, 1);
  EXPECT_EQ(p->commandGauge, 1);
  Step(0, {}, c.scripted);
  EXPECT_EQ(p->ringTimer, kRingFlash);
  EXPECT_EQ(p->commandGauge, 2);
  EXPECT_EQ(stage->challengeMark, c.mark);
  // The flash state persists on the following frame instead of counting on.
  Step(0, {}, c.scripted);
  EXPECT_EQ(p->ringTimer, kRingFlash);
}

INSTANTIATE_TEST_SUITE_P(Variants, RefillTest,
                         ::testing::Values(RefillCase{"play", false, 1}, RefillCase{"scripted", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, RefillWaitsUntilSheStandsOnGround) {
  FillRow(kFloorRow, kTileSolid);
  Place(300, kStandY, {kAnimalBrush});
  Step(0, {Button(1)});
  for (int n = 2; n <= 70; ++n) Step();
  // Moved to y 60 on frame 70, so she is still falling when the timer reaches 0 on frame 74.
  p->y = 60;  // lifted high just before the timer runs out
  for (int n = 71; n <= 74; ++n) Step();
  EXPECT_EQ(p->ringTimer, 0);
  // While airborne the gauge stays at 1 even with the timer at 0; it refills one frame after she
  // lands.
  StepUntil(0, [&] { return p->airborne == 0; });
  EXPECT_EQ(p->commandGauge, 1);
  Step();
  EXPECT_EQ(p->commandGauge, 2);
  EXPECT_EQ(p->ringTimer, kRingFlash);
}

TEST_F(HeroineTest, NoRefillAtStageStart) {
  FillRow(kFloorRow, kTileSolid);
  Place(300, kStandY);
  // A low gauge with no action sequence behind it never starts the timer, so 200 frames leave it
  // at 1 with the ring idle.
  p->commandGauge = 1;
  for (int n = 0; n < 200; ++n) Step();
  EXPECT_EQ(p->commandGauge, 1);
  EXPECT_EQ(p->ringTimer, kRingIdle);
}

}  // namespace
