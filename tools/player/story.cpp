/*
 * Plays through menus and story scenes by choosing each frame's keys from the current scene, so
 * the run reaches the next stage and gives up there through the pause menu. A key is held only on
 * every other frame, and the run stops on the world map after giving up, on a staff roll, or at
 * the frame limit.
 */
#include "story.h"

#include "shell/game_record.h"
#include "shell/scene_machine.h"

namespace {

constexpr int kStoryFrameLimit = 30000;

// For example, with the cursor at 0 and difficulty 2, the difficulty scene gives RIGHT, RIGHT,
// then ENTER. The pause menu gives DOWN until the cursor reaches 3, then ENTER, and that sets
// gaveUp.
Pad KeysFor(const GameRecord& g, int difficulty, bool* gaveUp) {
  switch (g.SceneId) {
    case kSceneDifficulty:
      if (g.cursor < difficulty) return kPadRight;
      if (g.cursor > difficulty) return kPadLeft;
      return kPadEnter;
    case kScenePlay: return kPadEscape;
    case kScenePause:
      if (g.cursor < 3) return kPadDown;
      *gaveUp = true;
      return kPadEnter;
    case kSceneReady: return 0;
    default: return kPadEnter;
  }
}

}  // namespace

bool PlayToNextStageAndGiveUp(int difficulty, std::vector<Pad>* keys) {
  bool gaveUp = false;
  Pad last = 0;
  for (int n = 0; n < kStoryFrameLimit; ++n) {
    const GameRecord& g = Game();
    // The world map ends the run only after the give-up, so maps passed on the way do not stop it.
    if (gaveUp && g.SceneId == kSceneWorldMap) return true;
    if (g.SceneId == kSceneStaffRoll1 || g.SceneId == kSceneStaffRoll2) return false;
    // Menus act on a key going down: every other frame lets go.
    Pad k = last != 0 ? 0 : KeysFor(g, difficulty, &gaveUp);
    RunFrame(k);
    keys->push_back(k);
    last = k;
  }
  return false;
}
