// Set-up shared by the tests that run stages in-process: the game and stage
// records cleared as a fresh start finds them, the kit headless and reading
// a folder of tests/fixtures.
#pragma once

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
// Beams in use.
int CountActiveBeams(const StageContext* stage);

// Runs frames of the current scene (menu keys left as they are) until the
// scene is `scene`: the number of frames run, or -1 after `limit` frames.
int FramesUntilScene(GameRecord* game, int scene, int limit);

// Runs n frames of the current scene, no menu key pressed on any of them;
// a failure (and the end of the run) on a scene with no body.
void RunSceneFrames(GameRecord* game, int n);
