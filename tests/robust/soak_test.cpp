// The soak: the random player plays every sample stage through the real frame
// function, pausing, resuming, retrying and giving up as it goes; then each
// stage is cleared once by script, so the results screen and the save written
// after it run too. Any crash or
// sanitizer report fails the run; each frame also checks that positions stay
// finite and life stays within its bounds. TOVELA_SOAK_FRAMES sets the frames
// per stage (scripts/soak runs it long) and TOVELA_SOAK_SEED the player's seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/input.h"
#include "platform/host.h"
#include "robust/game_session.h"
#include "robust/random_player.h"
#include "shell/game_record.h"
#include "shell/play_scenes.h"
#include "shell/scene_machine.h"
#include "stage/stage_context.h"

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : fallback;
}

bool InStage(int scene) {
  return scene == kSceneReady || scene == kScenePlay || scene == kScenePause || scene == kSceneStageAnimalSlot ||
         scene == kSceneStageAnimalPick;
}

// How the run went: what the random player reached.
struct Tally {
  long frames = 0, playFrames = 0;
  int pauses = 0, resumes = 0, retries = 0, giveUps = 0, misses = 0, clears = 0, animalMenus = 0;
};

void Count(Tally* t, int from, int to) {
  if (from == kScenePlay && to == kScenePause) ++t->pauses;
  if (from == kScenePause && to == kScenePlay) ++t->resumes;
  if (from == kScenePause && to == kSceneReady) ++t->retries;
  if (from == kScenePause && !InStage(to)) ++t->giveUps;
  if (from == kScenePause && to == kSceneStageAnimalSlot) ++t->animalMenus;
  if (from == kScenePlay && to == kSceneReady) ++t->misses;
  if (from == kScenePlay && to == kSceneResults) ++t->clears;
}

// What must hold after every frame, whatever was pressed.
void CheckState(const StageContext& s, const StageId& id, long frame) {
  const Player& p = s.player;
  ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y))
      << "stage " << id.world << "-" << id.stage << " frame " << frame << ": heroine at " << p.x << ", " << p.y;
  ASSERT_TRUE(std::isfinite(s.map.cameraX) && std::isfinite(s.map.cameraY))
      << "stage " << id.world << "-" << id.stage << " frame " << frame;
  ASSERT_LE(s.life, s.maxLife) << "stage " << id.world << "-" << id.stage << " frame " << frame;
  for (const Enemy& e : s.enemies) {
    if (e.active == 0) continue;
    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y))
        << "stage " << id.world << "-" << id.stage << " frame " << frame << ": enemy at " << e.x << ", " << e.y;
  }
}

// A scripted clear of the stage just entered: the READY banner runs out, the
// heroine is put on the goal, and once the clear leads out of play, Enter is
// tapped through the results and whatever follows them (a story event, the
// world map) for at most `frames` frames. A stage whose clear has not begun a
// second after (a boss stage, cleared only by its boss) is left. Returns the
// frames it ran.
long ScriptedClear(GameSession* session, Tally* tally, const StageId& id, long frames) {
  GameRecord* game = session->game();
  StageContext* stage = session->stage();
  unsigned char keys[256] = {};
  bool placed = false;
  long placedAt = 0;
  long f = 0;
  for (; f < frames; ++f) {
    const int from = game->SceneId;
    if (from == kScenePlay && !placed && stage->clearTimer == 0) {
      stage->player.x = static_cast<float>(kTileSize * stage->map.goalTileX + 64);
      stage->player.y = static_cast<float>(kTileSize * stage->map.goalTileY + 96);
      placed = true;
      placedAt = f;
    }
    if (placed && from == kScenePlay && stage->clearTimer == 0 && f - placedAt > 60) break;
    keys[kCodeEnter] = !InStage(from) && f % 2 == 0 ? 1 : 0;
    const int rc = session->Frame(keys);
    const int to = game->SceneId;
    Count(tally, from, to);
    ++tally->frames;
    CheckState(*stage, id, f);
    if (::testing::Test::HasFatalFailure() || rc != 0) break;
    if (placed && to == kSceneWorldMap) break;
  }
  return f;
}

TEST(Soak, RandomPlayOfEverySampleStage) {
  GameSession session;
  ASSERT_TRUE(session.ok());
  session.GiveAllAnimals();
  const std::vector<StageId> stages = GameSession::SampleStages();
  ASSERT_FALSE(stages.empty());
  const long perStage = EnvNumber("TOVELA_SOAK_FRAMES", 150);
  const long seed = EnvNumber("TOVELA_SOAK_SEED", 20261213);
  // Frames a stage may spend outside its own scenes (results, story, world
  // map) before the player is put back into it.
  constexpr int kOutsideLimit = 300;
  // Frames a scripted clear may take: the banner, the clear sequence, the
  // results and a story event tapped through.
  constexpr long kClearFrames = 3000;

  RandomPlayer player(static_cast<std::uint32_t>(seed));
  GameRecord* game = session.game();
  Tally tally;
  unsigned char keys[256];
  for (const StageId& id : stages) {
    ASSERT_TRUE(EnterStageFromMap(id.world, id.stage)) << id.world << "-" << id.stage;
    // Frames only list their draws (the game code that makes them still runs);
    // the last frame of each stage is drawn, through every draw path it uses.
    kit::SetDrawSkipping(true);
    int outside = 0;
    for (long f = 0; f < perStage; ++f) {
      const int from = game->SceneId;
      player.NextKeys(from, keys);
      const int rc = session.Frame(keys);
      const int to = game->SceneId;
      Count(&tally, from, to);
      ++tally.frames;
      if (to == kScenePlay) ++tally.playFrames;
      CheckState(*session.stage(), id, f);
      if (::testing::Test::HasFatalFailure()) return;
      outside = InStage(to) ? 0 : outside + 1;
      if (rc != 0 || outside > kOutsideLimit) {
        ASSERT_TRUE(EnterStageFromMap(id.world, id.stage));
        outside = 0;
      }
    }
    kit::SetDrawSkipping(false);  // draws the last frame of random play
    ASSERT_TRUE(EnterStageFromMap(id.world, id.stage)) << id.world << "-" << id.stage;
    kit::SetDrawSkipping(true);
    ScriptedClear(&session, &tally, id, kClearFrames);
    kit::SetDrawSkipping(false);  // and the last frame of the clear
    if (::testing::Test::HasFatalFailure()) return;
  }
  std::printf(
      "soak: seed %ld, %zu stages, %ld frames (%ld in play): %d pauses, %d resumes, %d retries, %d give-ups, "
      "%d animal menus, %d misses, %d clears\n",
      seed, stages.size(), tally.frames, tally.playFrames, tally.pauses, tally.resumes, tally.retries, tally.giveUps,
      tally.animalMenus, tally.misses, tally.clears);
  // The run is only worth something if the player got into the menus.
  EXPECT_GT(tally.pauses, 0);
  EXPECT_GT(tally.retries, 0);
  EXPECT_GT(tally.giveUps, 0);
  // Every stage with a goal is cleared once by script (boss stages end when
  // their boss falls, so the goal alone may not clear them).
  EXPECT_GT(tally.clears, 0);
}

}  // namespace
