/*
 * Runs a stage attempt through three scenes. The READY banner slides in and hands over to play.
 * The play frame runs and draws the stage, through an offscreen target while the screen shakes or
 * is mirrored. The pause menu resumes, opens the animal menu, retries or leaves. Time is kept as
 * clearFrames, summed by UpdateClearTime. lastStageFrame marks the stageFrames value already
 * counted, so every resume sets it to the current stageFrames and paused frames are left out.
 * Misses and clears go through RestartAfterMiss and FinishClear, which stop the music and choose
 * the next scene.
 */
#include "shell/play_scenes.h"

#include "core/input.h"
#include "core/random.h"
#include "core/sound.h"
#include "event/event_script.h"
#include "hud/hud.h"
#include "platform/kit.h"
#include "play/stage_frame.h"
#include "play/stage_start.h"
#include "replay/replay.h"
#include "save/achievement.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/animal_menus.h"
#include "shell/game_record.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"
#include "stage/tile_map.h"

namespace {

// READY banner: 512 x 128, two 512 x 64 halves.
constexpr int kBannerWidth = 512;
constexpr int kBannerHalf = 64;
// The halves slide for frames 0..30, the whole banner holds until frame 60, and play starts on
// frame 60.
constexpr int kReadyFrames = 60;

// Pressed on this frame, not merely held.
bool Pressed(const GameRecord* game, int key) { return game->menuKeys.pressed[key] != 0; }

// Back to the world map at the stage's point, the stage music stopped.
void LeaveToWorldMap(GameRecord* game, const StageContext* stage) {
  StopStageMusic(stage, kStopForClear);
  // This is the stage's place in its world's row of four: stages 1..4 give 0..3. A stage of 0 or
  // less would give a negative remainder, which is clamped to 0.
  game->cursor = (stage->stage - 1) % 4;
  if (game->cursor < 0) game->cursor = 0;
  ChangeScene(game, kSceneWorldMap);
}

// A miss (or the pause menu's retry): in normal mode a miss is counted and the
// stage resumes at its checkpoint; in time-attack mode the attempt starts over.
void RestartAfterMiss(GameRecord* game, StageContext* stage, int restartInTimeAttack) {
  // Time is brought up to date before ResetAttempt can zero it, so normal mode keeps the frames
  // played up to the miss.
  UpdateClearTime(game, stage);
  int restart = 1;
  // playMode 1 is time attack. Time and misses go back to zero, and restartInTimeAttack is passed
  // on: 0 from a miss, 1 from the pause menu's retry. Normal mode always passes 1.
  if (game->settings.playMode == 1) {
    ResetAttempt(game, stage);
    restart = restartInTimeAttack;
  } else {
    game->missCount += 1;
  }
  StopStageMusic(stage, kStopForMiss);
  // If the stage cannot be set up again, the player goes back to the world map instead of to the
  // banner.
  if (!RestartStage(stage, &game->saveData, &game->settings, restart)) {
    LeaveToWorldMap(game, stage);
    return;
  }
  ChangeScene(game, kSceneReady);
  // This replaces the -1 that ChangeScene leaves, so the banner's slide begins at t = 0.
  game->sceneTimer = 0;
}

void FinishClear(GameRecord* game, StageContext* stage) {
  StopStageMusic(stage, kStopForClear);
  bool finalStage = stage->world == 8;
  // World 8 skips the results screen when events are replayed or when it has never been cleared;
  // any other clear shows the results with their music.
  if (finalStage && (game->settings.replayEvents != 0 || !game->saveData.cleared[kFinalSlot])) {
    // The last stage skips the results: its record is stored at once and the
    // after-stage event leads on to the ending.
    SaveData& save = game->saveData;
    game->clearTimeMs = FramesToMs(game->clearFrames);
    game->stageRank = ComputeRank(game->clearTimeMs, ResultTargetTime(game), game->missCount);
    RecordStageClear(&save, kFinalSlot, game->settings.difficulty, game->clearTimeMs, game->stageRank,
                     MergeAchievements(save.achievements[kFinalSlot], stage),
                     MergeSecrets(save.secrets[kFinalSlot], stage));
    ChangeScene(game, kSceneEventAfter);
    game->eventPart = 0;
    game->cursor = 0;
    game->sceneTimer = 1;
    LoadWorld(8);
    return;
  }
  ChangeScene(game, kSceneResults);
  PlayBgm(kMusicStageClear);
}

}  // namespace

void DrawPauseMenu(const GameRecord* game, StageContext* stage, int highlighted) {
  DrawStageFrozen(stage, game->clearFrames);
  kit::SetBlendMode(kit::kBlendAlpha, 128);
  kit::DrawImage(0, 0, game->images.black, 1);
  kit::SetBlendMode(kit::kBlendNone, 0);
  // The four items; `highlighted` gets the bright plate.
  const SharedImages& images = game->images;
  for (int m = 0; m < 4; ++m) {
    // Items step right and down: item 2 sits at (53, 222). The bright plate menu[2] marks the
    // highlighted item, and the label menu[3 + m] is drawn over the plate.
    int x = 23 + 15 * m;
    int y = 144 + 39 * m;
    kit::DrawImage(x, y, images.menu[m == highlighted ? 2 : 1], 1);
    kit::DrawImage(x, y, images.menu[3 + m], 1);
  }
}

void UpdateClearTime(GameRecord* game, const StageContext* stage) {
  int n = stage->stageFrames;
  // This adds the frames played since the mark. For example, stageFrames 500 with a mark of 380
  // adds 120 and moves the mark to 500, so a second call adds 0.
  game->clearFrames += static_cast<unsigned int>(n - game->lastStageFrame);
  game->lastStageFrame = n;
}

void ResetAttempt(GameRecord* game, const StageContext* stage) {
  game->lastStageFrame = stage->stageFrames;
  game->clearFrames = 0;
  game->missCount = 0;
}

void StopStageMusic(const StageContext* stage, int reason) {
  // In these two stages a miss leaves the music playing. Any reason other than the two
  // StageMusicStop values stops nothing.
  if (reason == kStopForMiss &&
      ((stage->world == 8 && stage->stage == 1) || (stage->world == 6 && stage->stage == 4))) {
    return;
  }
  if (reason == kStopForMiss || reason == kStopForClear) StopBgm(stage->bgmSlot);
}

bool EnterStageFromMap(int world, int stage) {
  GameRecord* game = &TheGame();
  StageContext* ctx = &TheStage();
  // The world is reloaded only when a different one is loaded.
  if (TheProgress().currentWorld != world) LoadWorld(world);
  if (!StartStage(ctx, world, stage, &game->settings, &game->saveData, 0)) return false;
  LoadStageScripts(world, stage);
  game->cursor = stage - 1;
  game->mapStage = stage;
  game->eventPart = 0;
  ResetAttempt(game, ctx);
  ChangeScene(game, kSceneReady);
  MarkAttemptStart();
  return true;
}

int SceneReady(GameRecord* game) {
  StageContext* stage = &TheStage();
  DrawStageFrozen(stage, game->clearFrames);
  int t = game->sceneTimer;
  int banner = game->images.fontReady;
  if (t <= 30) {
    // At t = 0 the top half starts at x = -312 and the bottom half at x = 540. Both reach x = 64
    // at t = 30, which is where the whole banner is then drawn.
    float topX = static_cast<float>(t) * 376.0f / 30.0f - 312.0f;
    float bottomX = static_cast<float>(30 - t) * 476.0f / 30.0f + 64.0f;
    kit::DrawImagePartF(topX, 176.0f, 0, 0, kBannerWidth, kBannerHalf, banner, 1, 0);
    kit::DrawImagePartF(bottomX, 240.0f, 0, kBannerHalf, kBannerWidth, kBannerHalf, banner, 1, 0);
  } else if (t <= kReadyFrames) {
    kit::DrawImage(64, 176, banner, 1);
    if (t == kReadyFrames) {
      // The scene is switched directly, so the timers are not reset. The mark moves to now, so the
      // banner's frames are not counted as play time.
      game->SceneId = kScenePlay;
      game->lastStageFrame = stage->stageFrames;
    }
  }
  UpdateCamera(&stage->map, stage->player.x, stage->player.y);
  game->sceneTimer += 1;
  return 0;
}

int ScenePlay(GameRecord* game) {
  StageContext* stage = &TheStage();
  game->screenShake = stage->shakeScreen;
  game->screenMirror = stage->mirrorScreen;
  // While shaking or mirrored, the stage is drawn into offscreenImage and copied to the back
  // buffer afterwards.
  bool offscreen = game->screenShake == 1 || game->screenMirror == 1;
  if (offscreen) {
    kit::SetDrawTarget(game->offscreenImage);
    kit::ClearScreen();
  }

  bool paused = false;
  // Time is brought up to date before the pause opens. ScenePause moves the mark again on resume,
  // so the paused frames are never counted.
  if (Pressed(game, kKeyEscape) && stage->menuAllowed == 1) {
    UpdateClearTime(game, stage);
    game->SceneId = kScenePause;
    PlaySe(kSePauseOpen);
    game->sceneTimer = 0;
    game->cursor = 0;
    paused = true;
  }

  RunStageFrame(stage, &game->menuKeys, game->clearFrames);

  if (game->screenShake == 1) {
    kit::SetDrawTarget(kit::kBackBuffer);
    // A new jitter of GameRand() % 10 - 5 is chosen on each axis every frame.
    int y = GameRand() % 10 - 5;
    int x = GameRand() % 10 - 5;
    kit::DrawImage(x, y, game->offscreenImage, 0);
  } else if (game->screenMirror == 1) {
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(kit::kBlendInvert, 255);
    kit::DrawImageMirrored(0, 0, game->offscreenImage, 0);
    kit::SetBlendMode(kit::kBlendNone, 255);
  }

  // The HUD goes straight to the back buffer after the copy, so it is neither shaken nor mirrored.
  int rc = DrawHudAndStageEnd(stage, game->clearFrames);
  // On the frame the pause opens, the stage's result is ignored and stageFrames does not advance.
  if (paused) return 0;

  if (rc == kStageMissOver) {
    RestartAfterMiss(game, stage, 0);
  } else if (rc == kStageCleared) {
    FinishClear(game, stage);
  } else {
    // During a boss fall the mark advances together with stageFrames. For example, stageFrames
    // 1000→1001 and mark 990→991 keep the difference at 10, so the next UpdateClearTime skips this
    // frame.
    if (rc != kStageBossFalling) UpdateClearTime(game, stage);
    UpdateCamera(&stage->map, stage->player.x, stage->player.y);
    stage->stageFrames += 1;
    // A frame of the boss-defeat sequence is never counted, also when the
    // fight goes on after it (the final boss's second form).
    if (rc == kStageBossFalling) game->lastStageFrame += 1;
  }
  return 0;
}

int ScenePause(GameRecord* game) {
  StageContext* stage = &TheStage();
  if (Pressed(game, kKeyEscape)) {
    PlaySe(kSePauseClose);
    game->SceneId = kScenePlay;
    // Resuming moves the mark to now, so nothing from the pause is counted.
    game->lastStageFrame = stage->stageFrames;
  }

  DrawPauseMenu(game, stage, game->cursor);

  if (DecidePressed(&game->menuKeys)) {
    switch (game->cursor) {
      case 0:
        game->SceneId = kScenePlay;
        game->lastStageFrame = stage->stageFrames;
        break;
      case 1:
        game->cursor = 0;
        ChangeScene(game, kSceneStageAnimalSlot);
        break;
      case 2: RestartAfterMiss(game, stage, 1); break;
      case 3: {
        // The save slot is (world - 1) * 4 + stage - 1: world 3 stage 2 gives 9, and the map
        // cursor becomes 9 % 4 = 1.
        int slot = (stage->world - 1) * 4 + stage->stage - 1;
        game->saveData.lastSlot = slot;
        WriteSaveData(&game->saveData);
        StopStageMusic(stage, kStopForClear);
        ChangeScene(game, kSceneWorldMap);
        game->cursor = slot % 4;
        break;
      }
      default: break;
    }
    // The decide sound plays for every item, including those that change the scene.
    PlaySe(kSeDecide);
  } else if (Pressed(game, kKeyUp) && game->cursor > 0) {
    game->cursor -= 1;
    PlaySe(kSeCursor);
  } else if (Pressed(game, kKeyDown) && game->cursor < 3) {
    game->cursor += 1;
    PlaySe(kSeCursor);
  }
  return 0;
}
