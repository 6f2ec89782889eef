// Walking, jumping, ice, knock-backs and the map's edges.
#include <algorithm>
#include <cmath>

#include "heroine_fixture.h"

namespace {

struct JumpCase {
  const char* name;
  int world, stageNumber;
  // Rising frames end with the frame at the top, which makes no motion.
  int riseFrames;  // frames until the top of the jump
  int landFrame;   // first frame with ground contact again
};

class JumpTest : public HeroineTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, RisesOneHundredTwoPixelsAndLandsIdle) {
  const JumpCase& c = GetParam();
  SetWorld(c.world, c.stageNumber);
  FillRow(kFloorRow, kTileSolid);
  Place(200, kStandY);
  // A press of up on the ground starts the jump and counts it in actionCounters[7].
  Step(0, {kKeyUp});
  EXPECT_EQ(p->state, kStateJump);
  EXPECT_EQ(stage->actionCounters[7], 1);
  float top = p->y;
  // Frames 2 up to riseFrames - 1 must each move strictly higher.
  for (int n = 2; n < c.riseFrames; ++n) {
    Step();
    ASSERT_LT(p->y, top) << "frame " << n;
    top = p->y;
  }
  Step();  // the top: a frame without motion
  EXPECT_FLOAT_EQ(p->y, top);
  // The top is 102 pixels above standing at either gravity.
  EXPECT_NEAR(kStandY - top, 102.0f, 0.01f);
  int landed = 0;
  // On the way down she never goes above the top; landed records the first frame touching ground.
  for (int n = c.riseFrames + 1; n <= 200 && !landed; ++n) {
    Step();
    EXPECT_GE(p->y, top - 0.001f) << "frame " << n;
    if (p->contactBits & kContactTop) landed = n;
  }
  EXPECT_EQ(landed, c.landFrame);
  EXPECT_EQ(p->state, kStateIdle);
  EXPECT_FLOAT_EQ(p->y, kStandY);
  EXPECT_EQ(p->jumpUsed, 0);
}

// Normal gravity rises for 18 frames and lands on frame 39; low gravity takes 34 and 70, in world
// 3 and in world 6 stage 1 alike.
INSTANTIATE_TEST_SUITE_P(Gravity, JumpTest,
                         ::testing::Values(JumpCase{"normal", 1, 1, 18, 39}, JumpCase{"low", 3, 2, 34, 70},
                                           JumpCase{"lowWorld6", 6, 1, 34, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, JumpEndsOnTheFrameSheLandsOnALedge) {
  FillRow(kFloorRow, kTileSolid);
  // Row 8 over columns 8..39 has its top at 256, so standing on it puts her at 256 - 32 = 224.
  FillRow(kFloorRow - 2, kTileSolid, 8);  // a ledge 64 pixels up from x = 256
  Place(200, kStandY);
  Step(kHeldRight, {kKeyUp});
  int n = StepUntil(kHeldRight, [&] { return (p->contactBits & kContactTop) != 0; });
  ASSERT_GT(n, 0);
  EXPECT_EQ(p->state, kStateIdle);
  EXPECT_FLOAT_EQ(p->y, kFloorTop - 64 - 32);
}

TEST_F(HeroineTest, NoSecondJumpUntilSheTouchesGround) {
  FillRow(kFloorRow, kTileSolid);
  Place(200, kStandY);
  Step(0, {kKeyUp});
  // She turns idle on landing while airborne is still 1.
  StepUntil(0, [&] { return p->state == kStateIdle; });
  ASSERT_EQ(p->airborne, 1);
  // A jump press in that frame is refused, so the state stays idle.
  Step(0, {kKeyUp});
  EXPECT_EQ(p->state, kStateIdle);
}

struct WalkCase {
  const char* name;
  int world, stageNumber;
  int held;
  float perFrame;
  int facing;
};

class WalkTest : public HeroineTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, ArrowsWalkThreePixelsAFrame) {
  const WalkCase& c = GetParam();
  SetWorld(c.world, c.stageNumber);
  FillRow(kFloorRow, kTileSolid);
  Place(600, kStandY);
  for (int n = 0; n < 10; ++n) Step(c.held);
  // Ten frames at 3 pixels: 600 + 30 to the right, or 600 - 30 to the left.
  EXPECT_FLOAT_EQ(p->x, 600 + 10 * c.perFrame);
  EXPECT_EQ(p->facing, c.facing);
  EXPECT_EQ(p->walking, 1);
  Step(0);
  EXPECT_EQ(p->walking, 0);
}

// Facing 0 is right and 1 left. Both arrows take right, world 6 stage 1 swaps the arrows, and
// world 6 stage 2 does not.
INSTANTIATE_TEST_SUITE_P(Keys, WalkTest,
                         ::testing::Values(WalkCase{"right", 1, 1, kHeldRight, 3, 0},
                                           WalkCase{"left", 1, 1, kHeldLeft, -3, 1},
                                           WalkCase{"bothTakesRight", 1, 1, kHeldLeft | kHeldRight, 3, 0},
                                           WalkCase{"mirroredLeftWalksRight", 6, 1, kHeldLeft, 3, 0},
                                           WalkCase{"mirroredRightWalksLeft", 6, 1, kHeldRight, -3, 1},
                                           WalkCase{"world6Stage2NotMirrored", 6, 2, kHeldLeft, -3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, MapEdgesHoldHerIn) {
  FillRow(kFloorRow, kTileSolid);
  Place(10, kStandY);
  for (int n = 0; n < 5; ++n) Step(kHeldLeft);
  // Her half width 6 stops her at x = 6 on the left.
  EXPECT_FLOAT_EQ(p->x, 6);
  Place(kMapW * 32 - 10, kStandY);
  for (int n = 0; n < 5; ++n) Step(kHeldRight);
  // The right edge is 40 * 32 = 1280, so she stops at 1274.
  EXPECT_FLOAT_EQ(p->x, kMapW * 32 - 6);
  // The top of her box never rises above y = -32.
  Place(200, 10);
  Step(0, {kKeyUp});
  Step();
  // y = -4 puts the top of her box, 28 above y, at -32.
  EXPECT_FLOAT_EQ(p->y, -4.0f);
}

struct IceCase {
  const char* name;
  int tile;
  int glideFrames;
};

class IceTest : public HeroineTest, public ::testing::WithParamInterface<IceCase> {};

// Right held builds the counter from 30 up; at 90, letting go glides 90 frames
// from 3 pixels a frame evenly down to nothing.
TEST_P(IceTest, LettingGoAfterTheCounterReaches90Glides) {
  const IceCase& c = GetParam();
  FillRow(kFloorRow, c.tile);
  Place(100, kStandY);
  // The first frame sets the counter to 30 and each later one adds 1, so 61 frames reach 30 + 60 =
  // 90 on ice.
  for (int n = 0; n < 61; ++n) Step(kHeldRight);
  EXPECT_EQ(p->slideCounter, c.glideFrames);
  float dx[100];
  for (float& d : dx) {
    float before = p->x;
    Step(0);
    d = p->x - before;
  }
  for (int k = 0; k < c.glideFrames; ++k) {
    // Glide frame k moves 3 * (90 - k) / 90: 3 at k = 0, 1.5 at k = 45, 1/30 at k = 89.
    EXPECT_NEAR(dx[k], 3.0f * (c.glideFrames - k) / c.glideFrames, 1e-4f) << "glide frame " << k;
  }
  // Plain floor has glideFrames 0, so she stops on the first frame without keys.
  for (int k = c.glideFrames; k < 100; ++k) EXPECT_EQ(dx[k], 0.0f) << "frame " << k;
  EXPECT_EQ(p->slideCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Floors, IceTest,
                         ::testing::Values(IceCase{"ice", kTileIce, 90}, IceCase{"plain", kTileSolid, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, IceCounterStopsAt120AndGlidesLeftToo) {
  FillRow(kFloorRow, kTileIce);
  Place(1200, kStandY);
  // 150 frames would pass 120 in size, but the counter is capped at -120.
  for (int n = 0; n < 150; ++n) Step(kHeldLeft);
  EXPECT_EQ(p->slideCounter, -120);
  float before = p->x;
  Step(0);
  // The first glide frame is the full 3 pixels, leftward.
  EXPECT_FLOAT_EQ(p->x - before, -3.0f);
  // StepUntil counts the frames after that first one, so the glide is 120 frames, one for each
  // count.
  int frames = 1 + StepUntil(0, [&] { return p->slideCounter == 0; });
  EXPECT_EQ(frames, 120);
}

// What the combat pass writes on a hurt.
void Hurt(Player* p, int state, float speed) {
  p->state = state;
  p->knockbackSpeed = speed;
  p->stateFrames = 0;
  p->knockLanded = 0;
  // Forty frames of invulnerability set how long she waits after the hop.
  p->invulnerable = 40;
}

struct KnockCase {
  const char* name;
  int state;
  float perFrame;
};

class KnockbackTest : public HeroineTest, public ::testing::WithParamInterface<KnockCase> {};

// A hop of 25 frames back onto the floor, one more frame pushed, then she waits
// on the spot until the invulnerability runs out.
TEST_P(KnockbackTest, HopLandsThenStandsWhenInvulnerabilityEnds) {
  const KnockCase& c = GetParam();
  FillRow(kFloorRow, kTileSolid);
  Place(600, kStandY);
  Hurt(p, c.state, 3);
  float minY = p->y;
  // For 25 frames she stays in the hurt state while the hop rises and falls back.
  for (int n = 1; n <= 25; ++n) {
    Step();
    minY = std::min(minY, p->y);
    EXPECT_EQ(p->state, c.state) << "frame " << n;
  }
  EXPECT_EQ(p->knockLanded, 1.0f);
  // The hop rises 39 pixels above standing.
  EXPECT_FLOAT_EQ(kStandY - minY, 39.0f);
  Step();
  // The waiting state is the hurt state plus 2: 102 becomes 104 and 103 becomes 105.
  EXPECT_EQ(p->state, c.state + 2);
  EXPECT_EQ(p->knockEnd, 2.0f);
  // Pushed on all 26 frames: 600 + 78 for the right case, 600 - 78 for the left.
  EXPECT_FLOAT_EQ(p->x, 600 + 26 * c.perFrame);
  // Frames 27..40 keep her in place in the waiting state.
  for (int n = 27; n <= 40; ++n) Step();
  EXPECT_EQ(p->state, c.state + 2);
  EXPECT_FLOAT_EQ(p->x, 600 + 26 * c.perFrame);
  // On frame 41 she stands idle again.
  Step();
  EXPECT_EQ(p->state, kStateIdle);
}

// State 102 pushes her right at +3, and 103 pushes her left at -3.
INSTANTIATE_TEST_SUITE_P(Sides, KnockbackTest,
                         ::testing::Values(KnockCase{"right", 102, 3}, KnockCase{"left", 103, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroineTest, KnockbackInTheAirEndsByTimeAndKeepsDriftingUntilLanding) {
  FillRow(kFloorRow, kTileSolid);
  Place(300, 100);
  Hurt(p, 102, 2);
  // Placed at y = 100, she is still in the air when the 40 frames end.
  for (int n = 1; n < 40; ++n) Step();
  EXPECT_EQ(p->state, 102);
  Step();
  EXPECT_EQ(p->state, 104);
  // knockEnd is 1 when the time runs out in the air, against 2 for an end on the ground.
  EXPECT_EQ(p->knockEnd, 1.0f);
  int landed = StepUntil(0, [&] { return p->knockLanded == 1.0f; });
  ASSERT_GT(landed, 0);
  EXPECT_EQ(p->state, 104);
  float before = p->x;
  Step();
  EXPECT_EQ(p->state, kStateIdle);
  // She keeps the knock-back speed of 2 on the frame after landing, then turns idle.
  EXPECT_FLOAT_EQ(p->x - before, 2.0f);
}

}  // namespace
