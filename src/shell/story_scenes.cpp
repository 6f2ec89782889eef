#include "shell/story_scenes.h"

#include "core/input.h"
#include "core/sound.h"
#include "event/event_script.h"
#include "event/message_window.h"
#include "player/animal_slots.h"
#include "replay/replay.h"
#include "save/save_data.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/results.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

constexpr int kFadeFrames = 60;
// The event after the last stage fades out three times slower.
constexpr int kFinalFadeFrames = 180;
static_assert(kAnimalSlotCount == kEquipCount + kEquipStockCount, "the stage keeps every saved animal slot");

// The animal that joins when the first page of a before-stage event is read.
int RescuedAnimal(int world, int stage) {
  if (world == 1 && stage == 3) return 1;
  if (world == 2 && stage == 1) return 2;
  if (world == 3 && stage == 1) return 4;
  if (world == 3 && stage == 2) return 5;
  if (world == 4 && stage == 1) return 7;
  if (world == 4 && stage == 2) return 6;
  return -1;
}

// The script of the next part of a multi-part after-stage event, or nullptr
// when the event ends with this part.
const char* NextAfterPart(int world, int mapStage, int eventPart) {
  if (world == 4 && mapStage == 4) {
    static constexpr const char* kParts[] = {"Stage/after44_2.txt", "Stage/after44_3.txt", "Stage/after44_4.txt"};
    if (eventPart >= 0 && eventPart < 3) return kParts[eventPart];
  }
  if (world == 2 && mapStage == 4 && eventPart == 0) return "Stage/after24_2.txt";
  return nullptr;
}

// Decide turns the page while there is one to turn. The scenes skip it on
// the frame that ends the event or one of its parts: a press that happened
// to fall on that frame would skip the first page of what follows.
void TurnPage(GameRecord* game, const EventScript& script) {
  if (DecidePressed(&game->menuKeys) && game->lineIndex <= script.lastPage) game->lineIndex += 1;
}

// An event opens with a fade from black (or white) over its first 60 frames
// while its page waits. True on those frames.
bool EventFadingIn(GameRecord* game, bool fromWhite) {
  if (game->sceneTimer > kFadeFrames) return false;
  if (fromWhite) {
    FadeFromWhite(game->sceneTimer);
  } else {
    FadeFromBlack(game->sceneTimer);
  }
  game->sceneTimer += 1;
  game->subTimer = 1;
  return true;
}

void LeaveAfterEvent(GameRecord* game, StageContext* stage) {
  ReturnToMapAfterStage(game, stage, SecretCheck(&game->saveData) ? kSceneSecretEvent : kSceneWorldMap);
  game->sceneTimer = 0;
}

}  // namespace

void GiveAnimal(int kind, StageContext* stage, SaveData* save) {
  int target = -1;
  for (int n = 0; n < kAnimalSlotCount; ++n) {
    const int held = *StageAnimalSlot(stage, n);
    if (held == kind || (kind == 1 && held == 7)) return;
    if (kind == 7 && held == 1 && target < 0) target = n;
  }
  for (int n = 0; n < kAnimalSlotCount && target < 0; ++n) {
    if (*StageAnimalSlot(stage, n) == -1) target = n;
  }
  if (target < 0) return;
  *StageAnimalSlot(stage, target) = kind;
  save->animalSlots[target] = kind;
}

void LoadAfterScript(const char* path) { LoadEventScriptFile(&TheScript(kScriptAfter), path); }

bool StageHasAfterEvent() { return TheScripts().afterLoaded; }

int SceneEventBefore(GameRecord* game) {
  StageContext* stage = &TheStage();
  EventScript& script = TheScript(kScriptBefore);
  // World 6's first stage tells its story in two parts, its backdrop
  // following the page.
  const bool twoParts = stage->world == 6 && game->mapStage == 1;
  EventBackdrop(twoParts ? -1 - 100 * game->eventPart - game->lineIndex : -1, &stage->map);
  if (EventFadingIn(game, false)) return 0;
  DrawScriptPage(game->lineIndex, &script);
  bool moved = false;  // this frame ended the event or its part
  if (game->lineIndex > script.lastPage) {
    FadeToBlack(game->subTimer);
    game->subTimer += 1;
    if (game->subTimer == kFadeFrames) {
      moved = true;
      if (twoParts && game->eventPart == 0) {
        LoadEventScriptFile(&script, "Stage/before61_2.txt");
        game->eventPart += 1;
        game->lineIndex = 0;
        game->sceneTimer = 0;
        ChangeScene(game, kSceneEventBefore);
      } else {
        ResetAttempt(game, stage);
        game->SceneId = kSceneReady;
        game->sceneTimer = 0;
        MarkAttemptStart();
      }
    }
  }
  if (!moved && DecidePressed(&game->menuKeys) && game->lineIndex <= script.lastPage) {
    game->lineIndex += 1;
    const int kind = RescuedAnimal(stage->world, game->mapStage);
    if (game->lineIndex == 1 && kind > 0) GiveAnimal(kind, stage, &game->saveData);
  }
  game->sceneTimer += 1;
  return 0;
}

int SceneEventAfter(GameRecord* game) {
  StageContext* stage = &TheStage();
  const EventScript& script = TheScript(kScriptAfter);
  const bool finalWorld = stage->world == 8;
  EventBackdrop(game->eventPart, &stage->map);
  if (EventFadingIn(game, finalWorld)) return 0;
  DrawScriptPage(game->lineIndex, &script);
  bool moved = false;
  if (game->lineIndex > script.lastPage) {
    FadeToBlack(finalWorld ? game->subTimer / 3 : game->subTimer);
    game->subTimer += 1;
    const int s = game->subTimer;
    moved = finalWorld ? s == kFinalFadeFrames : s == kFadeFrames;
    if (finalWorld && s == kFinalFadeFrames) {
      if (game->mapStage == 1) {
        game->finalAchievementFlag = stage->challengeFlags[0];
        ChangeScene(game, kSceneStaffRoll2);
        game->cursor = 0;
        game->sceneTimer = 0;
        PlayBgm(kMusicStaffRoll);
      } else {
        LeaveAfterEvent(game, stage);
      }
    } else if (!finalWorld && s == kFadeFrames) {
      const char* nextPart = NextAfterPart(stage->world, game->mapStage, game->eventPart);
      if (stage->world == 6 && game->mapStage == 4 && game->eventPart == 0) {
        // World 6's last stage cleared before world 7: the first ending.
        ChangeScene(game, kSceneStaffRoll1);
        game->cursor = 0;
        game->sceneTimer = 0;
      } else if (nextPart != nullptr) {
        LoadAfterScript(nextPart);
        game->eventPart += 1;
        game->lineIndex = 0;
        ChangeScene(game, kSceneEventAfter);
      } else {
        LeaveAfterEvent(game, stage);
      }
    }
  }
  if (!moved) TurnPage(game, script);
  game->sceneTimer += 1;
  return 0;
}

int SceneSecretEvent(GameRecord* game) {
  StageContext* stage = &TheStage();
  const EventScript& script = TheScript(kScriptSecretEvent);
  EventBackdrop(-1, &stage->map);
  if (EventFadingIn(game, false)) return 0;
  DrawScriptPage(game->lineIndex, &script);
  bool moved = false;
  if (game->lineIndex > script.lastPage) {
    FadeToBlack(game->subTimer);
    game->subTimer += 1;
    if (game->subTimer == kFadeFrames) {
      moved = true;
      game->saveData.secretEventSeen = true;
      WriteSaveData(&game->saveData);
      ChangeScene(game, kSceneWorldMap);
      game->sceneTimer = 0;
    }
  }
  if (!moved) TurnPage(game, script);
  game->sceneTimer += 1;
  return 0;
}
