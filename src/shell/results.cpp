/*
 * Runs the stage results over the frozen stage picture. A STAGE CLEAR banner fills the first 120
 * frames of sceneTimer; after that comes the score plate, on which the time, the miss count and
 * the rank appear at fixed frames. From frame 271, decide calls Confirm. Confirm writes the clear
 * through RecordStageClear and picks what follows: the secret event, the world-7 route event, an
 * after-stage event, or the world map through ReturnToMapAfterStage. NextStageSlot picks where the
 * map opens, and after stage 4 of worlds 1..5 it also moves the stage's world number on. The clear
 * time and the rank are kept in GameRecord from the tally until Confirm reads them.
 */
#include "shell/results.h"

#include <cstdio>

#include "core/input.h"
#include "core/sound.h"
#include "event/event_script.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "play/stage_frame.h"
#include "save/achievement.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/scene_machine.h"
#include "shell/story_scenes.h"
#include "stage/stage_context.h"

namespace {

// STAGE CLEAR banner: 512 x 128, two 512 x 64 halves.
constexpr int kBannerWidth = 512;
constexpr int kBannerHalf = 64;

// Frames of the tally.
constexpr int kBannerInFrames = 20;
constexpr int kBannerStandFrames = 60;
constexpr int kBannerOutFrames = 120;
// These are frames of sceneTimer. The time is computed and sounded on 150 and shown after it,
// misses are shown after 180, the rank after 240, and the next prompt and decide after 270.
constexpr int kTimeFrame = 150;
constexpr int kMissFrame = 180;
constexpr int kRankFrame = 240;
constexpr int kConfirmFrame = 270;

constexpr kit::Colour kBlack = 0;
constexpr kit::Colour kGrey = 0x888888;
constexpr const char* kHiddenName = "？？？？？？？？？？？？？？？？？？？";

constexpr int kFinalRouteSlot = 27;  // world 7 stage 4

void DrawBanner(int t, int banner) {
  if (t <= kBannerInFrames) {
    // Both halves end at x 64 on frame 20. The top half slides from -312 at t 0 to 20 * 376 / 20 -
    // 312 = 64, and the bottom half slides from 540 back to 64.
    float topX = static_cast<float>(t) * 376.0f / 20.0f - 312.0f;
    float bottomX = static_cast<float>(kBannerInFrames - t) * 476.0f / 20.0f + 64.0f;
    kit::DrawImagePartF(topX, 176.0f, 0, 0, kBannerWidth, kBannerHalf, banner, 1, 0);
    kit::DrawImagePartF(bottomX, 240.0f, 0, kBannerHalf, kBannerWidth, kBannerHalf, banner, 1, 0);
  } else if (t <= kBannerStandFrames) {
    kit::DrawImage(64, 176, banner, 1);
  } else {
    // The banner fades out over frames 61..120: alpha (120 - t) * 255 / 59 is 255 at frame 61 and
    // 0 at frame 120.
    kit::SetBlendMode(kit::kBlendAlpha, (kBannerOutFrames - t) * 255 / 59);
    kit::DrawImage(64, 176, banner, 1);
    kit::SetBlendMode(kit::kBlendNone, 0);
  }
}

// One row per achievement of the slot: earned in this run (a new star unless
// it was held before), held from an earlier run (a faint star), or never
// earned (its name hidden until an ending has been seen).
void DrawAchievementRows(const GameRecord* game, const StageContext* stage, int slot) {
  const SharedImages& im = game->images;
  const AchievementTable& table = TheProgress().achievements[slot];
  int count = table.count;
  if (count > kAchievementNameRoom) count = kAchievementNameRoom;
  const int held = game->saveData.achievements[slot];
  for (int m = 0; m < count; ++m) {
    const int y = 334 + 35 * m;
    const bool before = (held >> m & 1) != 0;
    kit::DrawImage(80, y - 6, im.scoreViewContent, 1);
    const char* name = table.namesUtf8[m];
    kit::Colour colour = kBlack;
    // challengeFlags[m] == 1 marks an achievement earned in this run: star 3 when it is new, star
    // 2 when it was already held.
    if (stage->challengeFlags[m] == 1) {
      kit::DrawImage(85, y - 6, im.scoreViewStar[before ? 2 : 3], 1);
    } else if (before) {
      kit::SetBlendMode(kit::kBlendAlpha, 96);
      kit::DrawImage(85, y - 6, im.scoreViewStar[2], 1);
      kit::SetBlendMode(kit::kBlendNone, 0);
    } else {
      kit::DrawImage(85, y - 6, im.scoreViewStar[1], 1);
      if (game->saveData.endingsSeen == 0) {
        name = kHiddenName;
        colour = kGrey;
      }
    }
    kit::DrawText(117, y, name, colour);
  }
}

void DrawSecretIcons(const StageContext* stage) {
  int count = stage->secretCount;
  if (count > kSecretCount) count = kSecretCount;
  for (int m = 0; m < count; ++m) {
    const ImageInfo& icon = stage->secretTaken[m] == 1 ? stage->hudImages.secretFound : stage->hudImages.secretNotFound;
    kit::DrawImage(315 + 24 * m, 257, icon.image, 1);
  }
}

// The records of the clear, then what follows it.
void Confirm(GameRecord* game, StageContext* stage, int slot) {
  SaveData* save = &game->saveData;
  // This is read before the records are written, so the choice of after-event below still sees
  // whether the slot had been cleared before this run.
  const bool clearedBefore = save->cleared[slot];
  RecordStageClear(save, slot, game->settings.difficulty, game->clearTimeMs, game->stageRank,
                   MergeAchievements(save->achievements[slot], stage), MergeSecrets(save->secrets[slot], stage));

  const bool worldSixBoss = stage->world == 6 && game->mapStage == 4;
  // The order matters: the secret event comes before everything else, then the world-7 route, then
  // an after-stage event, and the map last.
  if (SecretCheck(save)) {
    ChangeScene(game, kSceneSecretEvent);
  } else if (worldSixBoss && ((!save->finalRouteOpen && save->cleared[kFinalRouteSlot]) ||
                              (save->finalRouteOpen && game->settings.replayEvents == 1))) {
    // World 7 is done: the route to world 8 opens instead of the ending.
    LoadAfterScript("Stage/after64_2.txt");
    ChangeScene(game, kSceneEventAfter);
    game->eventPart = 1;
    // WriteSaveData stores the opened route. With replayEvents 1, this branch comes up again on
    // every later clear of world 6 stage 4.
    save->finalRouteOpen = true;
    WriteSaveData(save);
  } else if ((game->settings.replayEvents == 1 || !clearedBefore) && StageHasAfterEvent()) {
    if (worldSixBoss) LoadAfterScript("Stage/after64_1.txt");
    ChangeScene(game, kSceneEventAfter);
    game->eventPart = 0;
  } else {
    ReturnToMapAfterStage(game, stage, kSceneWorldMap);
  }
  StopBgm(kMusicStageClear);
}

}  // namespace

int ComputeRank(int timeMs, int target, int misses) {
  // Example with target 60000. A time of 70000 with 3 misses fails the first test, but 72000 >=
  // 70000 with at most 10 misses gives 1. A time of 80000 gives 2, since 90000 >= 80000. A time
  // within the target but with 7 misses gives 1; with 12 misses it gives 2.
  if (timeMs <= target && misses <= 5) return 0;
  if (target * 1.2 >= timeMs && misses <= 10) return 1;
  if (target * 1.5 >= timeMs) return 2;
  return 3;
}

void FormatClearTime(int ms, char (&out)[32]) {
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", ms / 60000, ms % 60000 / 1000, ms % 1000 / 10);
}

int ResultTargetTime(const GameRecord* game) {
  const WorldTable& table = TheProgress().world;
  const int index = game->mapStage - 1;
  const int difficulty = game->settings.difficulty;
  // mapStage is 1-based. An out-of-range stage or difficulty gives target 0, and then every
  // positive clear time ranks 3.
  if (index < 0 || index >= kWorldStageRoom || difficulty < 0 || difficulty >= kDifficultyCount) return 0;
  return table.stages[index].targetTime[difficulty];
}

int NextStageSlot(StageContext* stage) {
  const int world = stage->world;
  if (world == 8) return kFinalSlot;
  if (stage->stage < 4) return stageSlot(world, stage->stage + 1);
  if (world >= 1 && world <= 5) {
    stage->world = world + 1;
    // The world number is advanced on the stage record itself. World 2 returns 8, which
    // ReturnToMapAfterStage turns into world 3 with the cursor at 0.
    return 4 * world;
  }
  return stageSlot(world, stage->stage);
}

void ReturnToMapAfterStage(GameRecord* game, StageContext* stage, int scene) {
  ChangeScene(game, scene);
  int n = NextStageSlot(stage);
  // A slot outside the stored range (a stage that is no part of the map)
  // opens the map at world 1.
  if (n < 0 || n >= kStoredSlotCount) n = 0;
  // Slots run four to a world: slot 9 loads world 3 with the cursor on index 1 (9 % 4).
  LoadWorld(n / 4 + 1);
  game->cursor = n % 4;
}

bool ResultsWaitForDecide(const GameRecord* game) {
  return game->SceneId == kSceneResults && game->sceneTimer > kConfirmFrame;
}

int SceneResults(GameRecord* game) {
  StageContext* stage = &TheStage();
  DrawStageFrozen(stage, game->clearFrames);
  const SharedImages& im = game->images;
  const int t = game->sceneTimer;
  int slot = stageSlot(stage->world, stage->stage);
  if (slot < 0 || slot >= kStoredSlotCount) slot = 0;

  if (t <= kBannerOutFrames) {
    DrawBanner(t, im.fontStageClear);
  } else {
    kit::DrawImage(163, 135, im.scorePlate, 1);
    if (game->settings.difficulty > 0) DrawAchievementRows(game, stage, slot);
    DrawSecretIcons(stage);
    if (t == kTimeFrame) {
      // The time is converted once, on frame 150, from the frozen frame count.
      game->clearTimeMs = FramesToMs(game->clearFrames);
      PlaySe(kSeTally);
    }
    if (t > kTimeFrame) {
      char time[32];
      FormatClearTime(game->clearTimeMs, time);
      kit::DrawText(353, 148, time, kBlack);
    }
    if (t == kMissFrame) PlaySe(kSeTally);
    if (t > kMissFrame) kit::DrawFormattedText(383, 178, kBlack, "%d", game->missCount);
    if (t == kRankFrame) PlaySe(kSeRank);
    if (t > kRankFrame) {
      // The rank is recomputed every frame from 241 on, so stageRank holds the current value when
      // Confirm reads it.
      game->stageRank = ComputeRank(game->clearTimeMs, ResultTargetTime(game), game->missCount);
      kit::DrawImage(363, 215, im.rank[game->stageRank], 1);
    }
    if (t > kConfirmFrame) {
      kit::DrawImage(163, 135, im.scoreNext, 1);
      if (DecidePressed(&game->menuKeys)) {
        Confirm(game, stage, slot);
      }
    }
  }
  // This line also runs after Confirm. ChangeScene left sceneTimer at -1, so the next scene's
  // first frame sees 0.
  game->sceneTimer += 1;
  return 0;
}
