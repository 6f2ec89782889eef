/*
 * Tests the stage HUD and stage-end pass: the popup pool, the miss and clear sequences, boss
 * defeats, the ring flash counter, the music fade over a miss, tile edits and frame-to-millisecond
 * conversion. Each HudTest case starts from the shared StageContext, which SetUp zeroes and seeds.
 * It then calls DrawHudAndStageEnd once per frame and checks the return code and the fields it
 * leaves behind. The plain TEST cases call free functions directly and never touch the shared
 * stage.
 */
#include "hud/hud.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "play/stage_start.h"
#include "stage/stage_context.h"

namespace {

StageContext hudStage;  // too large for the stack; cleared before every test

class HudTest : public ::testing::Test {
 protected:
  // Fields left at zero by the memset would read as valid, so the ones checked later get their
  // resting values here. A popupFont of -1 is what a new popup copies, and a ringTimer of -1 is
  // the value the flash counter holds. MarkUnloaded runs last so every picture handle is -1
  // instead of 0.
  void SetUp() override {
    std::memset(static_cast<void*>(&hudStage), 0, sizeof hudStage);
    stage = &hudStage;
    stage->world = 1;
    stage->stage = 1;
    stage->life = stage->maxLife = 5;
    stage->settings.difficulty = 1;
    stage->settings.bgmVolume = 10;
    stage->bgmSlot = 1;
    stage->popupFont = -1;
    stage->menuAllowed = 1;
    stage->player.ringTimer = -1;
    MarkUnloaded();
  }

  // Every picture handle invalid, as when the files are missing.
  void MarkUnloaded() {
    HudImages& hud = stage->hudImages;
    for (ImageInfo* info :
         {&hud.secretNotFound, &hud.secretFound, &hud.chainRing, &hud.lifeFrame, &hud.lifeBar, &hud.bossFrame,
          &hud.bossLife, &hud.bossRage, &hud.bossTemperCap, &hud.overdrive, &hud.timePanel, &hud.crossWide}) {
      info->image = -1;
    }
    for (ImageInfo& info : hud.commandGauge) info.image = -1;
    for (ImageInfo& info : hud.ringShine) info.image = -1;
    for (ImageInfo& info : hud.equip) info.image = -1;
    for (ImageInfo& info : hud.animal) info.image = -1;
    for (int& handle : stage->numberImages) handle = -1;
    for (ImageInfo& info : stage->effectImages) info.image = -1;
    stage->goImage = stage->missImage = stage->clearImage = -1;
    stage->blackImage.image = -1;
    stage->bossDefeatShot.image = -1;
  }

  StageContext* stage = nullptr;
};

TEST_F(HudTest, PopupPoolHoldsNineAndDropsTheTenth) {
  for (int n = 0; n < 9; ++n) {
    // Spawns go into slots 0 to 8 in turn. The tenth finds no free slot, returns -1 and leaves
    // popups[9] inactive.
    EXPECT_EQ(SpawnPopup(stage, 10.0f * n, 20, "+1", 0x00FFFF), n);
  }
  EXPECT_EQ(SpawnPopup(stage, 0, 0, "+3", 0xFF0000), -1);
  EXPECT_EQ(stage->popups[9].active, 0);
  EXPECT_STREQ(stage->popups[8].text, "+1");

  // Once one has lived its 30 frames, its slot is handed out again.
  stage->popups[4].active = 0;
  EXPECT_EQ(SpawnPopup(stage, 0, 0, "+2", 0xFF0000), 4);
}

TEST_F(HudTest, PopupLivesThirtyFramesWithoutMoving) {
  ASSERT_EQ(SpawnPopup(stage, 100, 200, "+2", 0xFF0000), 0);
  const Popup& popup = stage->popups[0];
  EXPECT_EQ(popup.life, 30);
  EXPECT_EQ(popup.font, -1);
  // life starts at 30 and falls by one per call. After 29 calls the popup is still active at y
  // 200; the 30th call retires it.
  for (int frame = 1; frame <= 29; ++frame) DrawHudAndStageEnd(stage, 0);
  EXPECT_EQ(popup.active, 1);
  EXPECT_FLOAT_EQ(popup.y, 200);
  DrawHudAndStageEnd(stage, 0);
  EXPECT_EQ(popup.active, 0);
}

TEST_F(HudTest, PopupTextIsCutTo255Bytes) {
  std::string longText(400, 'x');
  ASSERT_EQ(SpawnPopup(stage, 0, 0, longText.c_str(), 0), 0);
  EXPECT_EQ(std::strlen(stage->popups[0].text), 255u);
}

TEST_F(HudTest, MissSequenceEndsOnItsHundredTwentiethFrame) {
  stage->missTimer = 1;  // set by the combat pass in the frame of the miss
  int frames = 0;
  int rc = 0;
  while ((rc = DrawHudAndStageEnd(stage, 0)) == kStageGoOn && frames < 500) ++frames;
  EXPECT_EQ(rc, kStageMissOver);
  EXPECT_EQ(frames, 118);
  EXPECT_EQ(stage->missTimer, 120);
  EXPECT_EQ(stage->menuAllowed, 0);
}

// The music fades over the miss for any setting "config.cfg" holds: the
// product of timer, setting and 255 once overflowed the int range (from a
// setting of about 70,000), and the fade then went silent at once.
TEST(MissFadeMusicVolume, FollowsTheFadeAndStaysInRange) {
  // With setting 10 the volume falls from 252 at timer 1 to 0 at 120. Settings above the usual
  // range stay at 255 and negative ones give 0. A timer of 120 or more gives 0, and a negative
  // timer gives full volume, even at INT_MAX and INT_MIN.
  const struct {
    int missTimer, setting, volume;
  } cases[] = {
      {1, 10, 252},     {60, 8, 102},      {119, 10, 2},       {120, 10, 0},          {1, 0, 0},
      {1, 100000, 255}, {1, 70600, 255},   {1, INT_MAX, 255},  {119, INT_MAX, 255},   {1, -3, 0},
      {1, INT_MIN, 0},  {120, INT_MAX, 0}, {INT_MIN, 10, 255}, {INT_MAX, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MissFadeMusicVolume(c.missTimer, c.setting), c.volume) << c.missTimer << " " << c.setting;
  }
}

TEST_F(HudTest, ClearWithoutABossEndsAtOnce) {
  stage->world = 5;
  stage->stage = 1;
  // No bossDefeatShot is active, so a clearTimer of 1 returns kStageCleared on the first call and
  // locks the menu.
  stage->clearTimer = 1;
  for (Secret& secret : stage->secrets) secret.active = 0;
  EXPECT_EQ(DrawHudAndStageEnd(stage, 0), kStageCleared);
  EXPECT_EQ(stage->menuAllowed, 0);
  EXPECT_EQ(stage->challengeFlags[2], 1);  // every secret of world 5 stage 1 found
}

TEST_F(HudTest, RingFlashCountsUpFromMinusTen) {
  struct Case {
    int ringTimer, after;
  };
  // Values below -1 rise by one per call, -1 stays put, and zero or positive values are left
  // unchanged.
  const Case cases[] = {{-10, -9}, {-2, -1}, {-1, -1}, {0, 0}, {60, 60}};
  for (const Case& c : cases) {
    stage->player.ringTimer = c.ringTimer;
    DrawHudAndStageEnd(stage, 0);
    EXPECT_EQ(stage->player.ringTimer, c.after) << c.ringTimer;
  }
}

TEST_F(HudTest, BossDefeatRunsOneHundredNineteenFramesThenClears) {
  stage->world = 2;
  stage->stage = 4;
  stage->clearTimer = 1;
  // An active defeat shot turns the clear into 118 kStageBossFalling frames. The shake and mirror
  // flags are cleared, and clearTimer ends at 120, the same count as the miss sequence.
  stage->bossDefeatShot.active = 1;
  stage->shakeScreen = 1;
  stage->mirrorScreen = 1;
  int frames = 0;
  int rc = 0;
  while ((rc = DrawHudAndStageEnd(stage, 0)) == kStageBossFalling && frames < 500) ++frames;
  EXPECT_EQ(rc, kStageCleared);
  EXPECT_EQ(frames, 118);
  EXPECT_EQ(stage->clearTimer, 120);
  EXPECT_EQ(stage->shakeScreen, 0);
  EXPECT_EQ(stage->mirrorScreen, 0);
  EXPECT_EQ(stage->menuAllowed, 0);
  int sparks = 0;
  for (const Particle& p : stage->particles) sparks += p.active != 0;
  EXPECT_EQ(sparks, 21);  // twenty sparks and one flash at frame 60
}

TEST_F(HudTest, FirstFinalFormHandsOverAfterSixtyFrames) {
  stage->world = 8;
  stage->stage = 1;
  // Phase 2 falls back to phase 1 after 60 frames. clearTimer resets to 0, the menu stays allowed,
  // the shake stays on, and the shot moves from y 288 to 388.
  stage->finalBossPhase = 2;
  stage->clearTimer = 1;
  stage->bossDefeatShot.active = 1;
  stage->bossDefeatShot.y = 288;
  for (int frame = 1; frame <= 60; ++frame) {
    ASSERT_EQ(DrawHudAndStageEnd(stage, 0), kStageBossFalling) << frame;
  }
  EXPECT_EQ(stage->finalBossPhase, 1);
  EXPECT_EQ(stage->clearTimer, 0);
  EXPECT_EQ(stage->menuAllowed, 1);
  EXPECT_EQ(stage->shakeScreen, 1);
  EXPECT_FLOAT_EQ(stage->bossDefeatShot.y, 388);
  EXPECT_EQ(DrawHudAndStageEnd(stage, 0), kStageGoOn);  // the fight goes on
}

TEST_F(HudTest, WorldFiveBossTurnsItsTilesWhenItFalls) {
  int grid[4] = {19, 20, 21, 0};
  stage->map.grid = grid;
  stage->map.width = 2;
  stage->map.height = 2;
  stage->world = 5;
  stage->stage = 4;
  stage->bossDefeatShot.active = 1;
  // Starting at 59, the first call leaves the grid as it is. The second call turns tiles 19 and 20
  // into 28 and keeps 21.
  stage->clearTimer = 59;
  DrawHudAndStageEnd(stage, 0);
  EXPECT_EQ(grid[0], 19);
  DrawHudAndStageEnd(stage, 0);
  EXPECT_EQ(grid[0], 28);
  EXPECT_EQ(grid[1], 28);
  EXPECT_EQ(grid[2], 21);
}

TEST(EditTilesTest, FinalArenaFloorStaysInsideTheGrid) {
  int grid[20 * 15] = {};
  StageMap map{};
  map.grid = grid;
  map.width = 20;
  map.height = 15;
  // Code 819 lays 16 tiles of 24 into rows 13 and 14 of a 20 x 15 grid, for example row 13 column
  // 3 and row 14 column 16, but not row 13 column 5.
  EditTiles(&map, 819);
  int laid = 0;
  for (int tile : grid) laid += tile == 24;
  EXPECT_EQ(laid, 16);
  EXPECT_EQ(grid[13 * 20 + 3], 24);
  EXPECT_EQ(grid[14 * 20 + 16], 24);
  EXPECT_EQ(grid[13 * 20 + 5], 0);

  int small[10 * 14] = {};  // rows 13 and 14 do not exist
  map.grid = small;
  map.width = 10;
  map.height = 14;
  // This grid is only 10 columns wide. Columns 3, 4, 7 and 8 of row 13 must hold 24 and column 9
  // must stay 0, so the writes stay within its 140 ints.
  EditTiles(&map, 819);
  for (int column : {3, 4, 7, 8}) EXPECT_EQ(small[13 * 10 + column], 24);
  EXPECT_EQ(small[13 * 10 + 9], 0);
}

TEST(FramesToMsTest, TruncatesTheFrameTime) {
  // The expected values sit just under frames x 1000/60 (999 for 60 frames, not 1000), so the
  // result is cut down and never rounded up.
  EXPECT_EQ(FramesToMs(0), 0);
  EXPECT_EQ(FramesToMs(1), 16);
  EXPECT_EQ(FramesToMs(60), 999);
  EXPECT_EQ(FramesToMs(3600), 59999);
}

}  // namespace
