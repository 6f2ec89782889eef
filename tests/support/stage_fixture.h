// Set-up shared by the tests that run stages in-process: the game and stage
// records cleared as a fresh start finds them, the kit headless and reading
// a folder of tests/fixtures.
#pragma once

#include <initializer_list>

#include "shell/game_record.h"
#include "stage/stage_context.h"

// Clears the stage record but keeps the tile grid, which the loader keeps
// (and reuses) between stages.
void ClearStageKeepingGrid(StageContext* stage);

// Headless, data from tests/fixtures/<folder> (or $TOVELA_FIXTURES/<folder>),
// no keys held; both records cleared; tile kind 0 solid on every side, the
// heroine's image heroineWidth x 64, no popup font, no offscreen copy, normal
// difficulty and a fresh save record.
void PrepareStageFixture(GameRecord* game, StageContext* stage, const char* folder, int heroineWidth);

// Lets go of every scripted key.
void ReleaseScriptedKeys();

// Projectiles in use drawn with bullet image n.
int CountShotsOfImage(const StageContext* stage, int n);

// Stands for any bullet image in the beam look-ups.
constexpr int kAnyImage = -1;
// Active beams drawn with bullet image n (or any, with kAnyImage); the first
// of them in slot order is kept in *first, which is left alone when there is
// none.
int CountBeams(const StageContext* stage, int n, const Beam** first = nullptr);
// The first active beam drawn with bullet image n (or any), or nullptr.
const Beam* FirstBeam(const StageContext* stage, int n);

// What the scene-frame loops below do with the menu keys' pressed flags
// before each frame.
enum class PressedKeys {
  // Cleared, as the game's frame loop leaves them when no key went down: no
  // menu key is pressed on any frame.
  kCleared,
  // Left as they are: a flag set before the run is seen on every frame.
  kKept,
};

// Runs one frame of the current scene with exactly the menu keys `pressed`
// pressed: the scene body's result, or a failure and 0 on a scene with no body.
int RunSceneFrame(GameRecord* game, std::initializer_list<int> pressed = {});

// Runs n frames of the current scene; a failure (and the end of the run) on a
// scene with no body.
void RunSceneFrames(GameRecord* game, int n, PressedKeys keys = PressedKeys::kCleared);

// Runs frames of the current scene until the scene is `scene`: the number of
// frames run, or -1 after `limit` frames (or on a scene with no body).
int FramesUntilScene(GameRecord* game, int scene, int limit, PressedKeys keys = PressedKeys::kCleared);
