// Scenes 110 and 111, the two epilogues told from their event scripts, and
// scene 112, the final results of world 8.
#include "shell/ending_scenes.h"

#include "core/input.h"
#include "event/event_script.h"
#include "event/game_text.h"
#include "event/message_window.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "shell/story_scenes.h"
#include "stage/stage_context.h"

namespace {

constexpr int kFadeInFrames = 60;
constexpr int kEpilogue1FadeOut = 60;
constexpr int kEpilogue2FadeOut = 240;
constexpr int kBlackBackdrop = -9999;

constexpr int kTimeFrame = 30;
constexpr int kMissFrame = 60;
constexpr int kRankFrame = 120;
constexpr int kConfirmFrame = 151;

constexpr kit::Colour kBlack = 0;
constexpr kit::Colour kGrey = 0x888888;

// What an epilogue differs in: its script, the bit it sets once seen, how
// long its closing fade lasts, and where it hands over.
struct Epilogue {
  ScriptKind script;
  int seenBit;
  int fadeFrames;
  bool slowFade;  // three times slower, then held black for the last second
  int next;
};

constexpr Epilogue kEpilogue1 = {kScriptEpilogue1, 1, kEpilogue1FadeOut, false, kSceneTitle};
constexpr Epilogue kEpilogue2 = {kScriptEpilogue2, 2, kEpilogue2FadeOut, true, kSceneFinalResults};

void DrawClosingFade(const Epilogue& epilogue, int s) {
  if (epilogue.slowFade) {
    FadeToBlack(s > 180 ? 60 : s / 3);
  } else {
    FadeToBlack(s);
  }
}

// The pages turn on decide; after the last one the scene fades out, notes
// the epilogue as seen in the save file and hands over. Decide during the
// fade does nothing.
void RunEpilogue(GameRecord* game, const Epilogue& epilogue) {
  const int t = game->sceneTimer;
  if (t <= kFadeInFrames) {
    FadeFromBlack(t);
    game->sceneTimer = t + 1;
    game->subTimer = 1;
    return;
  }
  const EventScript& script = TheScript(epilogue.script);
  DrawScriptPage(game->lineIndex, &script);
  if (game->lineIndex > script.lastPage) {
    const int s = game->subTimer;
    DrawClosingFade(epilogue, s);
    game->subTimer = s + 1;
    if (game->subTimer >= epilogue.fadeFrames) {
      game->saveData.endingsSeen |= epilogue.seenBit;
      WriteSaveData(&game->saveData);
      ChangeScene(game, epilogue.next);
      game->sceneTimer = 0;  // ChangeScene left -1; this frame still counts
      return;
    }
  } else if (DecidePressed(&game->menuKeys)) {
    game->lineIndex += 1;
  }
  game->sceneTimer = t + 1;
}

// The row of world 8's first achievement: earned in this run (a new star
// unless it was held before), held from before (a faint star), or never
// earned (its name hidden until an ending has been seen).
void DrawFinalAchievement(const GameRecord* game) {
  const SharedImages& images = game->images;
  const AchievementTable& table = TheProgress().achievements[kFinalSlot];
  const bool held = (game->saveData.achievements[kFinalSlot] & 1) != 0;
  const char* name = table.count > 0 ? table.namesUtf8[0] : "";
  kit::Colour colour = kBlack;
  kit::DrawImage(80, 328, images.scoreViewContent, 1);
  if (game->finalAchievementFlag != 0) {
    kit::DrawImage(85, 328, images.scoreViewStar[held ? 2 : 3], 1);
  } else if (held) {
    kit::SetBlendMode(kit::kBlendAlpha, 96);
    kit::DrawImage(85, 328, images.scoreViewStar[2], 1);
    kit::SetBlendMode(kit::kBlendNone, 0);
  } else {
    kit::DrawImage(85, 328, images.scoreViewStar[1], 1);
    if (game->saveData.endingsSeen == 0) {
      name = GameText(kTextHiddenAchievement);
      colour = kGrey;
    }
  }
  kit::DrawText(117, 334, name, colour);
}

// World 8's records: cleared, its first achievement kept or earned, no
// secrets, the better time and rank of this difficulty, the map's cursor on it.
void RecordFinalClear(GameRecord* game) {
  SaveData* save = &game->saveData;
  const int achievements = save->achievements[kFinalSlot] | (game->finalAchievementFlag != 0 ? 1 : 0);
  RecordStageClear(save, kFinalSlot, game->settings.difficulty, game->clearTimeMs, game->stageRank, achievements, 0);
}

}  // namespace

int SceneEpilogue1(GameRecord* game) {
  EventBackdrop(kBlackBackdrop, &TheStage().map);
  RunEpilogue(game, kEpilogue1);
  return 0;
}

int SceneEpilogue2(GameRecord* game) {
  RunEpilogue(game, kEpilogue2);
  return 0;
}

int SceneFinalResults(GameRecord* game) {
  const SharedImages& images = game->images;
  const int t = game->sceneTimer;
  kit::DrawImage(163, 135, images.scorePlate, 1);
  if (game->settings.difficulty > 0) DrawFinalAchievement(game);

  if (t == kTimeFrame) game->clearTimeMs = FramesToMs(game->clearFrames);
  if (t > kTimeFrame) {
    const int ms = game->clearTimeMs;
    kit::DrawFormattedText(353, 148, kBlack, "%02d:%02d:%02d", ms / 60000, ms % 60000 / 1000, ms % 1000 / 10);
  }
  if (t > kMissFrame) kit::DrawFormattedText(383, 178, kBlack, "%d", game->missCount);
  if (t > kRankFrame) {
    game->stageRank = ComputeRank(game->clearTimeMs, ResultTargetTime(game), game->missCount);
    if (game->stageRank >= 0 && game->stageRank <= 3) kit::DrawImage(363, 215, images.rank[game->stageRank], 1);
  }
  if (t >= kConfirmFrame) {
    kit::DrawImage(163, 135, images.scoreNext, 1);
    if (DecidePressed(&game->menuKeys)) {
      RecordFinalClear(game);
      ChangeScene(game, kSceneTitle);
    }
  }
  game->sceneTimer += 1;
  return 0;
}
