/*
 * Tests the beam pool on the ShotStage fixture's stage. They check which slots the spawners hand
 * out and how beamCursor follows, which fields a spawn sets, and which arguments are refused. They
 * also trace per-frame motion through MoveBeam and UpdateShots and check that SetBeamValue writes
 * only known codes on live beams.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numbers>

#include "actors/beam_ops.h"
#include "actors/direction.h"
#include "actors/projectile_ops.h"
#include "shots_fixture.h"

namespace {

using Beams = ShotStage;

// Arguments: position (100, 100), pivot 0.5, length 200, thickness 16, hit half-width 8, image 38.
int SpawnDefault(StageContext* stage) { return SpawnBeam(stage, 100, 100, 0.5f, 200, 0, 16, 0, 0, 0, 0, 0, 8, 38); }

TEST_F(Beams, NineSlotsAreHandedOutAndSlotNineNever) {
  // Slots 0..8 are handed out in order, and the cursor rests on the slot just used.
  for (int i = 0; i < kBeamCount - 1; ++i) {
    ASSERT_EQ(SpawnDefault(stage), i);
    EXPECT_EQ(stage->beamCursor, i);
  }
  Beam before[kBeamCount];
  std::memcpy(before, stage->beams, sizeof before);
  // With the pool full, both spawners return 0 and change nothing, so 0 is both a real slot and
  // the refusal result.
  EXPECT_EQ(SpawnDefault(stage), 0);
  EXPECT_EQ(SpawnBeamWithVelocity(stage, 1, 2, 0, 10, 0, 4, 0, 0, 0, 2, 1, 1, 0, 0), 0);
  EXPECT_EQ(std::memcmp(before, stage->beams, sizeof before), 0);
  EXPECT_EQ(stage->beams[9].active, 0);

  // With slot 3 freed and the cursor on 8, the search wraps from 8 to 0.
  stage->beams[3].active = 0;
  EXPECT_EQ(SpawnDefault(stage), 3);
  EXPECT_EQ(stage->beamCursor, 3);
}

TEST_F(Beams, SpawnersSetMotionBarAndDefaults) {
  // The angle argument 180 gives angle pi, and spin 3 is converted from degrees to radians.
  int slot = SpawnBeam(stage, 50, 60, 0.25f, 300, 2, 20, -1, 4, 90, 180, 3, 10, 7);
  const Beam& a = stage->beams[slot];
  EXPECT_EQ(a.active, 1);
  EXPECT_EQ(a.image, &stage->bulletImages[7]);
  EXPECT_FLOAT_EQ(a.vx, -4);  // moving left
  EXPECT_NEAR(a.vy, 0, 1e-5);
  EXPECT_FLOAT_EQ(a.angle, static_cast<float>(std::numbers::pi));
  EXPECT_FLOAT_EQ(a.spin, static_cast<float>(3 * std::numbers::pi / 180));
  EXPECT_EQ(a.pivot, 0.25f);
  EXPECT_EQ(a.length, 300);
  EXPECT_EQ(a.lengthGrowth, 2);
  EXPECT_EQ(a.thickness, 20);
  EXPECT_EQ(a.thicknessGrowth, -1);
  EXPECT_EQ(a.hitHalfWidth, 10);
  EXPECT_EQ(a.blend, kShotOpaque);
  EXPECT_EQ(a.hitsLeft, 1);
  EXPECT_EQ(a.age, 0);

  slot = SpawnBeamWithVelocity(stage, 1, 2, 0, 10, 0, 4, 0, 45, 0, 2, 1.5f, -2, 0.1f, 0.2f);
  const Beam& b = stage->beams[slot];
  EXPECT_EQ(b.image, &stage->bulletImages[38]);
  EXPECT_EQ(b.vx, 1.5f);
  EXPECT_EQ(b.vy, -2);
  EXPECT_EQ(b.ax, 0.1f);
  EXPECT_EQ(b.ay, 0.2f);
}

TEST_F(Beams, BadImageIndexOrNonFiniteValuesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Image indices -1 and 100 are refused, as are a NaN length and a NaN velocity; each call
  // returns 0 and activates nothing.
  EXPECT_EQ(SpawnBeam(stage, 0, 0, 0, 10, 0, 4, 0, 0, 0, 0, 0, 2, -1), 0);
  EXPECT_EQ(SpawnBeam(stage, 0, 0, 0, 10, 0, 4, 0, 0, 0, 0, 0, 2, 100), 0);
  EXPECT_EQ(SpawnBeam(stage, 0, 0, 0, nan, 0, 4, 0, 0, 0, 0, 0, 2, 1), 0);
  EXPECT_EQ(SpawnBeamWithVelocity(stage, 0, 0, 0, 10, 0, 4, 0, 0, 0, 2, nan, 0, 0, 0), 0);
  for (const Beam& b : stage->beams) EXPECT_EQ(b.active, 0);
}

TEST_F(Beams, EachFrameMovesTurnsAndGrows) {
  // Two moves traced: x gains vx before ax is added, giving 10+1+1.5; vy 2 with ay -1 gives 20+2+1
  // and ends at 0. Spin 90 twice turns angle 0 to pi, length 100+5+5 = 110 and thickness 8+2+2 =
  // 12.
  const int slot = SpawnBeamWithVelocity(stage, 10, 20, 0, 100, 5, 8, 2, 0, 90, 4, 1, 2, 0.5f, -1);
  Beam* b = &stage->beams[slot];
  MoveBeam(b);
  MoveBeam(b);
  EXPECT_FLOAT_EQ(b->x, 10 + 1 + 1.5f);
  EXPECT_FLOAT_EQ(b->y, 20 + 2 + 1);
  EXPECT_FLOAT_EQ(b->vx, 2);
  EXPECT_FLOAT_EQ(b->vy, 0);
  EXPECT_FLOAT_EQ(b->angle, static_cast<float>(std::numbers::pi));
  EXPECT_FLOAT_EQ(b->length, 110);
  EXPECT_FLOAT_EQ(b->thickness, 12);
  EXPECT_EQ(b->age, 0);
  // The frame's pass moves it the same way and never frees it, even far
  // out of view.
  stage->map.cameraX = 1e6f;
  // A third move by the frame pass: x 12.5 plus vx 2 gives 14.5.
  UpdateShots(stage);
  EXPECT_FLOAT_EQ(b->x, 14.5f);
  EXPECT_EQ(b->active, 1);
}

TEST_F(Beams, SetBeamValueCodes) {
  struct Case {
    int code;
    float Beam::*field;
  } cases[] = {{kBeamLength, &Beam::length},
               {kBeamThickness, &Beam::thickness},
               {kBeamThicknessGrowth, &Beam::thicknessGrowth},
               {kBeamHitHalfWidth, &Beam::hitHalfWidth},
               {kBeamLengthGrowth, &Beam::lengthGrowth}};
  const int slot = SpawnDefault(stage);
  for (const Case& c : cases) {
    // Each known code writes its own field.
    SetBeamValue(slot, stage, c.code, 77);
    EXPECT_EQ(stage->beams[slot].*c.field, 77) << c.code;
  }
  const Beam before = stage->beams[slot];
  // Unknown codes 15 and 9 and an infinite value leave every byte of the beam unchanged.
  SetBeamValue(slot, stage, 15, 5);
  SetBeamValue(slot, stage, 9, 5);
  SetBeamValue(slot, stage, kBeamLength, std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::memcmp(&before, &stage->beams[slot], sizeof before), 0);
  // Inactive beams and slots outside the pool are left alone.
  stage->beams[slot].active = 0;
  SetBeamValue(slot, stage, kBeamLength, 1);
  // length is still 77 from the loop, so the inactive beam was not written.
  EXPECT_EQ(stage->beams[slot].length, 77);
  // Slot -1 and slot kBeamCount must be ignored without touching memory.
  SetBeamValue(-1, stage, kBeamLength, 1);
  SetBeamValue(kBeamCount, stage, kBeamLength, 1);
}

}  // namespace
