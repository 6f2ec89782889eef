// Start-up and the frame loop shared by the game and the headless runner.
#pragma once

#include "shell/launch_options.h"

struct GameRecord;

// Asks the screen mode (skipped headless: windowed; skipped when `screen`
// already says which), starts the kit, shows the
// loading picture and loads settings, sounds, pictures and the stage assets.
// 0 when everything is set up; -1 when the question was cancelled, the kit did
// not start, or the window was closed while loading.
int StartUp(GameRecord* game, ScreenChoice screen = ScreenChoice::Ask);

// One frame: present what the previous frame drew, clear, update the menu
// keys and run the body of the current scene. Non-zero ends the loop.
int SceneFrame(GameRecord* game);

// Processes window messages and runs frames until the window is closed or a
// scene asks to quit.
void RunFrameLoop(GameRecord* game);
