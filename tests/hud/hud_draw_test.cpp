// The HUD drawn by the kit's headless renderer, read back from the back
// buffer: white fixture pictures stand in for the gauge and the secret icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hud/hud.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "stage/stage_context.h"

namespace {

// One stage record for the whole suite; SetUp clears it before each test.
StageContext drawStage;

class HudDrawTest : public ::testing::Test {
 protected:
  // Runs once for the suite: headless start and loading the two white pictures, whose handles are
  // kept in the static members.
  static void SetUpTestSuite() {
    kit::SetHeadless(true);
    const char* fixtures = std::getenv("TOVELA_FIXTURES");
    kit::SetDataDirectory(std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/hud");
    ASSERT_EQ(kit::PlatformInit(), 0);
    bar = kit::LoadImage("bar.png", 0);
    icon = kit::LoadImage("icon.png", 0);
    ASSERT_GE(bar, 0);
    ASSERT_GE(icon, 0);
  }

  void SetUp() override {
    std::memset(static_cast<void*>(&drawStage), 0, sizeof drawStage);
    stage = &drawStage;
    stage->world = 1;
    stage->stage = 1;
    stage->settings.difficulty = 1;
    stage->popupFont = -1;
    stage->player.ringTimer = -1;
    HudImages& hud = stage->hudImages;
    for (ImageInfo* info : {&hud.secretFound, &hud.chainRing, &hud.lifeFrame, &hud.bossFrame, &hud.bossLife,
                            &hud.bossRage, &hud.bossTemperCap, &hud.overdrive, &hud.timePanel, &hud.crossWide}) {
      // The zeroing would make every image field name handle 0, which may be one of the loaded
      // pictures, so all are set to -1 and only the life bar and the not-found icon are given
      // pictures.
      info->image = -1;
    }
    for (ImageInfo& info : hud.commandGauge) info.image = -1;
    for (ImageInfo& info : hud.equip) info.image = -1;
    for (int& handle : stage->numberImages) handle = -1;
    stage->goImage = stage->missImage = -1;
    hud.lifeBar.image = bar;
    hud.secretNotFound.image = icon;
  }

  // Runs `draw` on a cleared screen and returns row y of the back buffer:
  // true where the pixel is white.
  template <typename Draw>
  std::vector<bool> WhiteRow(int y, Draw draw) {
    kit::SetDrawTarget(kit::kBackBuffer);
    // The back buffer is cleared before each draw, so only this draw's white pixels are read back.
    kit::ClearScreen();
    draw();
    std::vector<std::uint32_t> pixels(640, 0);
    EXPECT_TRUE(kit::ReadPixels(kit::kBackBuffer, 0, y, 640, 1, pixels.data()));
    std::vector<bool> row(640, false);
    // Only the low 24 bits are compared; the top byte is ignored.
    for (int x = 0; x < 640; ++x) row[x] = (pixels[x] & 0xFFFFFFu) == 0xFFFFFFu;
    return row;
  }

  // Left edges of the white runs of a row.
  static std::vector<int> RunStarts(const std::vector<bool>& row) {
    std::vector<int> starts;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (row[x] && (x == 0 || !row[x - 1])) starts.push_back(x);
    }
    return starts;
  }

  static inline int bar = -1;
  static inline int icon = -1;
  StageContext* stage = nullptr;
};

TEST_F(HudDrawTest, LifeBarWidthFollowsTheLifeLeft) {
  struct Case {
    int life, maxLife;
    int width;
  };
  // The widths fit 8 + 172 × life / maxLife rounded down, as in 3 of 5: 8 + 103 = 111. Life below
  // zero draws as zero does, 8 pixels.
  const Case cases[] = {{0, 5, 8}, {5, 5, 180}, {1, 10, 25}, {3, 5, 111}, {-98, 5, 8}};
  for (const Case& c : cases) {
    stage->life = c.life;
    stage->maxLife = c.maxLife;
    std::vector<bool> row = WhiteRow(30, [&] { DrawHudAndStageEnd(stage, 0); });
    int width = 0;
    while (20 + width < 640 && row[20 + width]) ++width;
    EXPECT_FALSE(row[19]);
    EXPECT_EQ(width, c.width) << "life " << c.life << " of " << c.maxLife;
  }
}

TEST_F(HudDrawTest, SecretIconsCloseUpForSixSecrets) {
  struct Case {
    int world, stageNumber;
    int count;
    int spacing;
  };
  // Icons are 24 pixels apart, except six secrets in stage 1-1, which close up to 20. Six in 2-4
  // keep 24.
  const Case cases[] = {{1, 1, 6, 20}, {1, 1, 5, 24}, {1, 1, 7, 24}, {2, 4, 6, 24}};
  for (const Case& c : cases) {
    stage->world = c.world;
    stage->stage = c.stageNumber;
    stage->secretCount = c.count;
    stage->life = stage->maxLife = 5;
    // No life bar picture, so every white run on row 50 is a secret icon.
    stage->hudImages.lifeBar.image = -1;
    std::vector<bool> row = WhiteRow(50, [&] {
      DrawBossStageGauges(stage, 0);
      DrawHudAndStageEnd(stage, 0);
    });
    std::vector<int> starts = RunStarts(row);
    ASSERT_FALSE(starts.empty()) << c.count << " secrets in " << c.world << "-" << c.stageNumber;
    EXPECT_EQ(starts[0], 80);
    EXPECT_EQ(static_cast<int>(starts.size()), c.count);
    // The last icon starts at 80 + spacing × (count − 1): six at 20 gives 180.
    EXPECT_EQ(starts.back(), 80 + c.spacing * (c.count - 1));
  }
}

}  // namespace
