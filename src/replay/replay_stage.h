// What recording and playback share: which scenes belong to a running stage,
// and the start state of an attempt taken from the game.
#pragma once

#include "replay/replay_file.h"

struct GameRecord;
struct StageContext;

// READY banner, play, pause and the in-stage animal menu.
bool InStageScene(int sceneId);
// The end an attempt reached when its scene left the stage.
int EndOfScene(int sceneId);
// The game as it stands before the first frame of an attempt.
void CaptureStart(const GameRecord* game, const StageContext* stage, ReplayStart* start);
// A header with this game's version and data hash around start and outcome.
void FillHeader(const ReplayStart& start, const ReplayOutcome& outcome, std::uint32_t eventCount, ReplayHeader* header);

// The recorder's part of ReplayBeforeFrame and ReplayAfterFrame.
void RecordFrameKeys(GameRecord* game);
void RecordFrameEnd(const GameRecord* game);
// Forgets an attempt start marked for the next frame.
void DropPendingAttempt();
