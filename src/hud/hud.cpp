/*
 * Draws the stage's heads-up display each frame and decides how the frame ends. DrawHudAndStageEnd
 * draws the popups, the command ring and the equipment, then runs the miss fade or the clear. A
 * clear with an active defeat shot goes to RunBossDefeatSequence. Only when neither a miss nor a
 * clear is running does it draw the gauges and the GO banner. Boss stages draw their gauges
 * earlier through DrawBossStageGauges, so both calls rely on IsBossStage giving the same answer.
 * Drawing also advances the ring's flash and the miss timer.
 */
#include "hud/hud.h"

#include "core/sound.h"
#include "hud/boss_defeat.h"
#include "platform/kit.h"
#include "save/achievement.h"
#include "stage/stage_context.h"

// Full volume 255 while (120 - missTimer) * bgmVolume is at least 1200, then falling linearly. For
// example, missTimer 110 with bgmVolume 100 gives 1000, and 1000 * 255 / 1200 = 212. The result is
// 0 from missTimer 120 on, and for a volume of 0 or less.
int MissFadeMusicVolume(int missTimer, int bgmVolume) {
  const long long fade = 120LL - missTimer;
  if (fade <= 0 || bgmVolume <= 0) return 0;
  const long long product = fade * bgmVolume;  // below 2^63 for any two ints
  return product >= 1200 ? 255 : static_cast<int>(product * 255 / 1200);
}

namespace {

// Length of a frame in milliseconds.
constexpr double kFrameMs = 16.66666603088379;

// The ring and its gauge sit in the bottom-right corner.
constexpr int kRingX = 512;
constexpr int kRingY = 416;

// Tints the ring's number by band: 0 or less grey, 1..2 blue, 3..5 green, 6..8 yellow, 9 and up
// red.
void SetBrightnessForGauge(int gauge) {
  if (gauge <= 0) {
    kit::SetDrawBrightness(120, 120, 120);
  } else if (gauge <= 2) {
    kit::SetDrawBrightness(160, 160, 255);
  } else if (gauge <= 5) {
    kit::SetDrawBrightness(160, 255, 160);
  } else if (gauge <= 8) {
    kit::SetDrawBrightness(255, 255, 160);
  } else {
    kit::SetDrawBrightness(255, 50, 50);
  }
}

// The ring, its fill, its number and its flash.
void DrawCommandRing(StageContext* stage) {
  const HudImages& hud = stage->hudImages;
  Player& player = stage->player;
  kit::DrawImage(kRingX, kRingY, hud.chainRing.image, 1);
  int gauge = player.commandGauge;
  if (gauge >= 1) {
    // Fill pictures 1..10 exist; any gauge above 10 shows the full ring.
    int level = gauge > 10 ? 10 : gauge;
    kit::DrawImage(kRingX, kRingY, hud.commandGauge[level - 1].image, 1);
  }

  SetBrightnessForGauge(gauge);
  // A negative gauge shows 0. One to three digits are placed by their count, and from 1000 on only
  // the last three digits show.
  int value = gauge < 0 ? 0 : gauge;
  if (value < 10) {
    kit::DrawImage(557, 431, stage->numberImages[value], 1);
  } else if (value < 100) {
    kit::DrawImage(549, 431, stage->numberImages[value / 10], 1);
    kit::DrawImage(565, 431, stage->numberImages[value % 10], 1);
  } else {
    kit::DrawImage(541, 431, stage->numberImages[value / 100 % 10], 1);
    kit::DrawImage(557, 431, stage->numberImages[value / 10 % 10], 1);
    kit::DrawImage(573, 431, stage->numberImages[value % 10], 1);
  }
  kit::SetDrawBrightness(255, 255, 255);

  // The flash runs while ringTimer is -2 or less, and each drawn frame raises it by one until it
  // reaches -1. Picture 0 shows for -8 and below, 1 for -7..-5 and 2 for -4..-2. It is drawn twice
  // additively to brighten it.
  if (player.ringTimer <= -2) {
    int shine = player.ringTimer <= -8 ? 0 : (player.ringTimer <= -5 ? 1 : 2);
    kit::SetBlendMode(kit::kBlendAdd, 255);
    kit::SetDrawBrightness(100, 100, 255);
    kit::DrawImage(kRingX, kRingY, hud.ringShine[shine].image, 1);
    kit::DrawImage(kRingX, kRingY, hud.ringShine[shine].image, 1);
    kit::SetDrawBrightness(255, 255, 255);
    kit::SetBlendMode(kit::kBlendNone, 0);
    player.ringTimer += 1;
  }
}

// The four shown action slots, crossed where their animal cannot act.
void DrawEquipment(const StageContext* stage) {
  // Equipment slot 2 is not shown.
  static constexpr int kSlots[4] = {0, 1, 3, 4};
  const HudImages& hud = stage->hudImages;
  bool lowGravityPlace = stage->world == 3 || (stage->world == 6 && stage->stage == 1);
  for (int n = 0; n < 4; ++n) {
    int x = 20 + 64 * n;
    int kind = stage->player.equip[kSlots[n]];
    if (kind >= 1) {
      kit::DrawImage(x, 420, hud.equip[0].image, 1);
      // A kind above 7 gets only the frame and no animal picture.
      if (kind <= 7) kit::DrawImage(x, 420, hud.animal[kind - 1].image, 1);
      // In world 3 and in world 6 stage 1, kinds 1 and 7 are crossed out; elsewhere only kind 4
      // is.
      bool unusable = lowGravityPlace ? (kind == 1 || kind == 7) : kind == 4;
      if (unusable) kit::DrawImage(x, 420, hud.equip[2].image, 1);
    } else {
      kit::DrawImage(x, 420, hud.equip[1].image, 1);
      kit::DrawImage(x, 420, hud.equip[0].image, 1);
    }
  }
}

void DrawTimeAttackClock(const StageContext* stage, unsigned int clearFrames, bool besideBossGauge) {
  // For example, 3600 frames give 59999 ms and show "00:59:99".
  int ms = FramesToMs(clearFrames);
  // Moves left when the boss gauge takes the top-right corner.
  int panelX = besideBossGauge ? 256 : 502;
  kit::DrawImage(panelX, 10, stage->hudImages.timePanel.image, 1);
  kit::DrawFormattedText(panelX + 16, 17, kit::GetColor(0, 0, 0), "%02d:%02d:%02d", ms / 60000, ms % 60000 / 1000,
                         ms % 1000 / 10);
}

// Life, secrets, the easy mark, the boss gauge and the clock. Boss stages
// always space the secret icons 24 pixels apart.
void DrawGauges(StageContext* stage, unsigned int clearFrames, bool bossStage) {
  const HudImages& hud = stage->hudImages;
  kit::DrawImage(20, 20, hud.lifeFrame.image, 1);
  if (stage->maxLife > 0) {
    int life = stage->life;
    if (life < 0) life = 0;
    if (life > stage->maxLife) life = stage->maxLife;
    // The bar is life * 172 / maxLife + 8 pixels wide; half of 100 life gives 94.
    kit::DrawImagePart(20, 20, 0, 0, life * 172 / stage->maxLife + 8, 64, hud.lifeBar.image, 1, 0);
  }

  int count = stage->secretCount;
  if (count > kSecretCount) count = kSecretCount;
  // Six icons on a non-boss stage are squeezed to 20 pixels apart.
  int spacing = (!bossStage && count == 6) ? 20 : 24;
  for (int i = 0; i < count; ++i) {
    const ImageInfo& icon = stage->secretTaken[i] == 1 ? hud.secretFound : hud.secretNotFound;
    kit::DrawImage(80 + spacing * i, 46, icon.image, 1);
  }

  if (stage->settings.difficulty == 0) kit::DrawImage(84, 48, hud.crossWide.image, 1);

  const Boss& boss = stage->boss;
  bool bossGauge = boss.active != 0;
  if (bossGauge) {
    kit::DrawImage(428, 20, hud.bossFrame.image, 1);
    if (boss.maxHp > 0) {
      // p and q are the emptied share of the 172-pixel bar. Each part is drawn from that offset
      // rightward, so the bar shrinks from the left.
      float p = (1.0f - static_cast<float>(boss.hp) / static_cast<float>(boss.maxHp)) * 172.0f;
      float q = (1.0f - boss.rage / static_cast<float>(boss.maxHp)) * 172.0f;
      kit::DrawImagePart(static_cast<int>(436 + p), 20, static_cast<int>(8 + p), 0, 180, 64, hud.bossLife.image, 1, 0);
      kit::DrawImagePart(static_cast<int>(436 + q), 20, static_cast<int>(8 + q), 0, 180, 64, hud.bossRage.image, 1, 0);
      if (boss.state < kBossOverdrive) {
        kit::DrawImage(static_cast<int>(436 + p), 27, hud.bossTemperCap.image, 1);
      } else {
        kit::DrawImage(428, 20, hud.overdrive.image, 1);
      }
    }
  }

  if (stage->settings.playMode == 1) DrawTimeAttackClock(stage, clearFrames, bossGauge);
}

// The miss: the screen darkens under MISS while the music fades out.
int RunMissSequence(StageContext* stage) {
  stage->menuAllowed = 0;
  // Darkens at alpha missTimer * 4 over the first 64 frames, then draws plain black.
  if (stage->missTimer <= 64) {
    kit::SetBlendMode(kit::kBlendAlpha, stage->missTimer * 4);
    kit::DrawImage(0, 0, stage->blackImage.image, 1);
    kit::SetBlendMode(kit::kBlendNone, 0);
  } else {
    kit::DrawImage(0, 0, stage->blackImage.image, 1);
  }
  stage->missTimer += 1;
  kit::DrawImage(64, 176, stage->missImage, 1);
  // These two stages keep their music at full volume through the miss.
  bool musicKeepsPlaying = (stage->world == 8 && stage->stage == 1) || (stage->world == 6 && stage->stage == 4);
  if (!musicKeepsPlaying && stage->bgmSlot >= 0 && stage->bgmSlot < kMusicSlotCount) {
    SetBgmVolume(stage->bgmSlot, MissFadeMusicVolume(stage->missTimer, stage->settings.bgmVolume));
  }
  return stage->missTimer >= kMissFrames ? kStageMissOver : kStageGoOn;
}

void DrawGoBanner(const StageContext* stage) {
  int t = stage->stageFrames;
  if (t < 1 || t > 60) return;
  // Over frames 1..60 the alpha falls from 255 to 0. Meanwhile the rectangle grows around (320,
  // 240) from about 256x128 to 512x256.
  kit::SetBlendMode(kit::kBlendAlpha, (60 - t) * 255 / 59);
  kit::DrawImageStretched(192 - t * 128 / 60, 176 - t * 64 / 60, 448 + t * 128 / 60, 304 + t * 64 / 60, stage->goImage,
                          1);
  kit::SetBlendMode(kit::kBlendNone, 0);
}

// True for stage 4 and later of every world but 3, and for every stage of world 8.
bool IsBossStage(const StageContext* stage) { return (stage->stage >= 4 && stage->world != 3) || stage->world == 8; }

}  // namespace

// The product is truncated toward zero.
int FramesToMs(unsigned int frames) { return static_cast<int>(frames * kFrameMs); }

void DrawBossStageGauges(StageContext* stage, unsigned int clearFrames) {
  if (IsBossStage(stage)) DrawGauges(stage, clearFrames, true);
}

int DrawHudAndStageEnd(StageContext* stage, unsigned int clearFrames) {
  for (Popup& popup : stage->popups) {
    if (popup.active != 0) DrawPopup(&popup);
  }
  DrawCommandRing(stage);
  DrawEquipment(stage);

  // A miss takes priority over a clear running at the same time.
  if (stage->missTimer > 0) {
    if (RunMissSequence(stage) == kStageMissOver) return kStageMissOver;
  } else if (stage->clearTimer > 0) {
    // A clear without an active defeat shot ends on this frame.
    if (stage->bossDefeatShot.active == 0) {
      stage->menuAllowed = 0;
      EvaluateSecretChallenges(stage);
      return kStageCleared;
    }
    return RunBossDefeatSequence(stage);
  }

  // Boss stages drew their gauges early, under the actors.
  if (!IsBossStage(stage)) DrawGauges(stage, clearFrames, false);
  DrawGoBanner(stage);
  return kStageGoOn;
}
