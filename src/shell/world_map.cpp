/*
 * Draws the loaded world's map and runs scene 5 on it. The points come from TheProgress's world
 * table, and clear and secret flags come from the SaveData slot that stageSlot gives for each
 * point; the cursor is a 0-based point index. Each frame SceneWorldMap draws the map, fades it in
 * over its first 60 frames, and handles one arrow key through MoveOnWorldMap, which may call
 * LoadWorld and so replace the points. On decide it starts subTimer, and once that fade ends,
 * EnterChosenStage sets up the chosen stage. Escape opens the world-map menu.
 */
#include "shell/world_map.h"

#include <cmath>
#include <initializer_list>

#include "core/input.h"
#include "core/sound.h"
#include "event/event_script.h"
#include "platform/kit.h"
#include "play/stage_start.h"
#include "save/save_data.h"
#include "save/world_table.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

constexpr int kFadeFrames = 60;
constexpr int kDimmedPointAlpha = 160;
constexpr int kSecretWorld = 7;
constexpr int kFinalWorld = 8;
// Slot of world 7 stage 4, whose clear opens the way from world 7 to world 6.
constexpr int kSecretWorldLastSlot = 27;
// Slot of world 5 stage 4, where the route to world 7 starts.
constexpr int kWorld5LastSlot = 19;

// The index is not checked here; callers keep i below StageCount().
const WorldStage& Point(int i) { return TheProgress().world.stages[i]; }

int StageCount() {
  int n = TheProgress().world.worldStageCount;
  if (n < 0) return 0;
  // The stored count is clamped to 0..kWorldStageRoom, so loops over the points stay inside the
  // stages array.
  return n > kWorldStageRoom ? kWorldStageRoom : n;
}

bool StageCleared(const SaveData* save, int world, int index) {
  // Point indices are 0-based while stageSlot takes the stage number, hence index + 1. A slot
  // outside the save arrays counts as not cleared.
  int slot = stageSlot(world, index + 1);
  return slot >= 0 && slot < kSaveSlotCount && save->cleared[slot];
}

void DrawPoint(int world, int i, int selected, const SaveData& save, const SharedImages& images) {
  const WorldStage& p = Point(i);
  int slot = stageSlot(world, i + 1);
  bool slotValid = slot >= 0 && slot < kSaveSlotCount;
  kit::DrawImage(p.x - 64, p.y - 32, images.stagePoint, 1);
  if (slotValid && save.cleared[slot]) {
    // A cleared point gets the white overlay tinted yellow; brightness is reset afterwards so
    // later drawing is untinted.
    kit::SetDrawBrightness(255, 255, 50);
    kit::DrawImage(p.x - 64, p.y - 32, images.stagePointWhite, 1);
    kit::SetDrawBrightness(255, 255, 255);
  }
  int secrets = p.secretCount;
  if (secrets > kMaxSecretsPerStage) secrets = kMaxSecretsPerStage;
  for (int j = 0; j < secrets; ++j) {
    bool found = slotValid && (save.secrets[slot] >> j & 1) != 0;
    // Secret marks spread evenly over 90 pixels centred on the point. With 3 secrets, (j + 0.5) *
    // 90 / 3 gives 15, 45 and 75, so the first mark is drawn at p.x - 45 + 15 - 16 = p.x - 46.
    float x = static_cast<float>((p.x - 45) + (j + 0.5) * 90 / secrets - 16);
    kit::DrawImageF(x, static_cast<float>(p.y - 1), found ? images.secretFound : images.secretNotFound, 1);
  }
  // Points from index 3 on in worlds 1 to 6, and every point of world 8, are labelled BOSS.
  if ((world >= 1 && world <= 6 && i >= 3) || world == kFinalWorld) kit::DrawText(p.x - 26, p.y + 5, "BOSS", 0);
  if (i == selected) {
    kit::DrawImage(p.x - 64, p.y - 32, images.stagePointLight, 1);
    kit::DrawImage(p.x - 16, p.y - 68, images.playerMarker, 1);
  }
}

void DrawInfoPanel(const GameRecord& game) {
  kit::DrawImage(418, 10, game.images.playInfoPanel, 1);
  kit::DrawText(428, 20, game.settings.playMode == 1 ? "タイムアタック" : "ノーマルモード", 0);
  static const char* const kDifficultyNames[3] = {"難易度：かんたん", "難易度：ふつう", "難易度：むずかしい"};
  int d = game.settings.difficulty;
  if (d >= 0 && d <= 2) kit::DrawText(428, 45, kDifficultyNames[d], 0);
}

// The stage chosen on the map is set up once the fade to black has ended;
// its story event comes first when it has one and it is not yet cleared (or
// events are replayed), else the READY banner.
void EnterChosenStage(GameRecord* game) {
  int world = TheProgress().currentWorld;
  int stageNumber = game->cursor + 1;
  LoadStageScripts(world, stageNumber);
  int slot = stageSlot(world, stageNumber);
  bool cleared = slot >= 0 && slot < kSaveSlotCount && game->saveData.cleared[slot];
  // The story event plays when events are replayed or the stage is not yet cleared, and only if
  // its before-script was loaded.
  bool event = (game->settings.replayEvents == 1 || !cleared) && TheScripts().beforeLoaded;
  bool started;
  if (event) {
    started = StartStage(&TheStage(), world, stageNumber, &game->settings, &game->saveData, 0);
    if (started) {
      game->eventPart = 0;
      ChangeScene(game, kSceneEventBefore);
    }
  } else {
    started = EnterStageFromMap(world, stageNumber);
  }
  if (!started) {
    // The stage cannot be read: stay on the map and fade it in again.
    game->subTimer = -1;
    game->sceneTimer = -1;
  }
}

}  // namespace

void DrawRoute(float x1, float y1, float x2, float y2) {
  const SharedImages& images = TheGame().images;
  // A route no steeper than 45 degrees becomes a horizontal band. Its ends are swapped when needed
  // so that the left end comes first in the quad.
  if (std::fabs(y2 - y1) <= std::fabs(x2 - x1)) {
    float lx = x1, ly = y1, rx = x2, ry = y2;
    if (x2 < x1) {
      lx = x2, ly = y2, rx = x1, ry = y1;
    }
    kit::DrawImageQuadF(lx, ly - 15, rx, ry - 15, rx, ry - 7, lx, ly - 7, images.stageRoute, 0);
  } else {
    float ux = x1, uy = y1, dx = x2, dy = y2;
    if (y2 < y1) {
      ux = x2, uy = y2, dx = x1, dy = y1;
    }
    kit::DrawImageQuadF(ux - 4, uy - 11, ux + 4, uy - 11, dx + 4, dy - 11, dx - 4, dy - 11, images.stageRouteVertical,
                        0);
  }
}

void DrawWorldMap(int selected) {
  const GameRecord& game = TheGame();
  const SharedImages& images = game.images;
  const SaveData& save = game.saveData;
  int world = TheProgress().currentWorld;
  int count = StageCount();

  // Only worlds 1..8 have a background picture.
  if (world >= 1 && world <= 8) kit::DrawImage(0, 0, images.worldMapBg[world], 0);
  if (count > 0) {
    // Entry routes.
    float x0 = static_cast<float>(Point(0).x), y0 = static_cast<float>(Point(0).y);
    // Entry routes come from the left edge at (0, 240) for worlds 2 to 6 and 8, and from the
    // bottom-left corner for world 7. World 6 also gets one from the top once the secret event was
    // seen and world 7's last stage is cleared.
    if ((world >= 2 && world <= 6) || world == kFinalWorld) DrawRoute(0, 240, x0, y0);
    if (world == kSecretWorld) DrawRoute(0, 480, x0, y0);
    if (world == 6 && save.secretEventSeen && save.cleared[kSecretWorldLastSlot]) DrawRoute(x0, 0, x0, y0);

    // Routes between the points, up to the first stage not cleared.
    if (StageCleared(&save, world, 0)) {
      for (int i = 1; i < count; ++i) {
        DrawRoute(static_cast<float>(Point(i - 1).x), static_cast<float>(Point(i - 1).y),
                  static_cast<float>(Point(i).x), static_cast<float>(Point(i).y));
        if (!StageCleared(&save, world, i)) break;
      }
    }

    // Exit routes from the last point.
    int last = count - 1;
    float xl = static_cast<float>(Point(last).x), yl = static_cast<float>(Point(last).y);
    // The exit for worlds 1 to 5 runs to the right edge at (640, 240), once the last point is
    // cleared.
    if (world >= 1 && world <= 5 && StageCleared(&save, world, last)) DrawRoute(xl, yl, 640, 240);
    if (world == 5 && save.cleared[kWorld5LastSlot] && save.secretEventSeen) DrawRoute(xl, yl, 640, 0);
    if (world == kSecretWorld && save.cleared[kSecretWorldLastSlot]) DrawRoute(xl, yl, xl, 500);
    if (world == 6 && save.finalRouteOpen) DrawRoute(xl, yl, 640, yl);
  }

  // The points; those beyond the first stage not cleared are dimmed.
  bool beyondOpen = false;
  for (int i = 0; i < count; ++i) {
    // beyondOpen turns on only after the first uncleared point is drawn, so that point stays
    // bright. For example, if points 0 and 1 are cleared, points 0 to 2 are bright and point 3 is
    // dimmed.
    if (beyondOpen) kit::SetBlendMode(kit::kBlendAlpha, kDimmedPointAlpha);
    DrawPoint(world, i, selected, save, images);
    if (beyondOpen) kit::SetBlendMode(kit::kBlendNone, 0);
    if (!StageCleared(&save, world, i)) beyondOpen = true;
  }

  DrawInfoPanel(game);
}

bool MoveOnWorldMap(int key, int* cursor, const SaveData* save) {
  int world = TheProgress().currentWorld;
  int count = StageCount();
  // Moving right needs the current point cleared; moving left never does.
  bool here = StageCleared(save, world, *cursor);
  switch (key) {
    case kKeyLeft:
      if (*cursor > 0) {
        *cursor -= 1;
      } else if (world != 1) {
        // Left from point 0 goes to the previous world (7 goes back to 5 and 8 to 6) with the
        // cursor on its last point. In world 1 nothing moves, but true is still returned.
        LoadWorld(world == kSecretWorld ? 5 : world == kFinalWorld ? 6 : world - 1);
        *cursor = StageCount() > 0 ? StageCount() - 1 : 0;
      }
      return true;
    case kKeyRight:
      if (*cursor < count - 1) {
        if (here) *cursor += 1;
      } else if (here && (world < 6 || world == kSecretWorld || (world == 6 && save->finalRouteOpen))) {
        LoadWorld(world < 6 ? world + 1 : world == kSecretWorld ? 6 : kFinalWorld);
        *cursor = 0;
      }
      return true;
    case kKeyUp:
      // Up from world 5 point 3 enters world 7 at point 0 once the secret event was seen. Up from
      // world 6 point 0 enters world 7 at point 3 once world 7's last stage is cleared.
      if (world == 5 && *cursor == 3 && save->secretEventSeen) {
        LoadWorld(kSecretWorld);
        *cursor = 0;
        return true;
      }
      if (world == 6 && *cursor == 0 && save->cleared[kSecretWorldLastSlot]) {
        LoadWorld(kSecretWorld);
        *cursor = 3;
        return true;
      }
      return false;
    case kKeyDown:
      // Down does something only in world 7: from point 0 back to world 5, or from point 3 on to
      // world 6.
      if (world != kSecretWorld) return false;
      if (*cursor == 0) {
        LoadWorld(5);
        *cursor = 3;
        return true;
      }
      if (*cursor == 3 && save->cleared[kSecretWorldLastSlot]) {
        LoadWorld(6);
        *cursor = 0;
        return true;
      }
      return false;
    default: return false;
  }
}

int SceneWorldMap(GameRecord* game) {
  DrawWorldMap(game->cursor);
  // BackToMap sets the timer to 70, which skips this fade-in.
  if (game->sceneTimer <= kFadeFrames) FadeFromBlack(game->sceneTimer);

  // While subTimer counts, arrow keys, Escape and decide are all ignored.
  if (game->subTimer > 0) {
    // A stage was chosen: fade out, then set it up.
    FadeToBlack(game->subTimer);
    // If EnterChosenStage fails it sets both timers to -1. The increments below then make them 0,
    // so the map fades in again next frame.
    if (game->subTimer == kFadeFrames) EnterChosenStage(game);
    game->subTimer += 1;
    game->sceneTimer += 1;
    return 0;
  }

  const MenuKeys& keys = game->menuKeys;
  // Only the first pressed arrow key is handled each frame, in the order left, right, up, down.
  for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) {
    if (!keys.pressed[key]) continue;
    if (MoveOnWorldMap(key, &game->cursor, &game->saveData)) PlaySe(kSeCursor);
    break;
  }

  if (keys.pressed[kKeyEscape]) {
    game->cursor2 = 0;
    ChangeScene(game, kSceneWorldMapMenu);
  } else if (DecidePressed(&keys)) {
    PlaySe(kSeDecide);
    // Setting subTimer to 1 sends the next frame into the fade-out branch above.
    game->subTimer = 1;
  }
  game->sceneTimer += 1;
  return 0;
}
