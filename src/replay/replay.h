// Replays of stage attempts: recorded from the first frame of the READY
// banner until the stage is left (results, give-up, back to the map) or the
// program ends, and played back key change for key change.
#pragma once

#include <cstddef>

#include "replay/replay_file.h"

struct GameRecord;
struct StageContext;

// ---- Around each frame (SceneFrame) ------------------------------------------
// Before the frame reads its keys: starts a pending recording, takes the
// frame's key changes, or feeds a playback's keys.
void ReplayBeforeFrame(GameRecord* game);
// After the frame's scene body: ends the attempt once its scene has left the
// stage (and stores it), checks a playback against its recorded end.
void ReplayAfterFrame(GameRecord* game);

// ---- Recording ---------------------------------------------------------------
// Off until a program turns it on (the game always, the runner with --record).
void EnableAttemptRecording(bool on);
// nullptr (the default): the last attempt of each stage and the best clear of
// each stage and difficulty go to "replays/" in the work directory. A path:
// every attempt is written to that file instead.
void RecordAttemptsInto(const char* path);
// The READY banner of a new attempt is set up: its first frame starts a recording.
void MarkAttemptStart();
// The program ends: an attempt being recorded is stored as quit.
void EndRecordingOnQuit(const GameRecord* game);
bool RecordingAttempt();

// The outcome of the attempt as it stands: `end` is a ReplayEnd.
ReplayOutcome CurrentOutcome(const GameRecord* game, const StageContext* stage, int end, unsigned int frames);
// The name a replay of the last attempt or of the best clear is kept under in
// the work directory ("replays/last_1-2.rpl", "replays/best_1-2_normal.rpl").
void ReplayFileName(bool best, int world, int stage, int difficulty, char* out, std::size_t size);

// ---- Playback ----------------------------------------------------------------
enum PlaybackState { kPlaybackOff, kPlaybackRunning, kPlaybackMatched, kPlaybackDiverged };

// Reads and checks a replay file; false with a one-line reason.
bool LoadReplayFile(const char* path, char* error, std::size_t errorSize);
const ReplayHeader& LoadedReplay();
// Sets the game up as the loaded replay's attempt stood before its first
// frame (save record from "score.dat" as the title's start item reads it,
// with the replay's settings and animals) and plays its keys from the next
// frame on. Saves, settings and replays are not written until it stops.
// False when the stage cannot be loaded.
bool StartPlayback(GameRecord* game);
PlaybackState PlaybackStatus();
// The outcome seen at the attempt's end (or at the last recorded frame when
// it did not end).
const ReplayOutcome& PlaybackOutcome();
// Why a diverged playback diverged.
const char* PlaybackDivergence();
// In the window: any key of the keyboard stops the playback.
void StopPlaybackOnAnyKey(bool on);
// The game's --replay: loads the file and plays it in the window at normal
// speed until its end or any key, then the title. A file that cannot be
// played is named with its fault on the standard error, and the game starts
// at the title. A replay of another version or other data plays all the same,
// with a warning, as it may not follow its recorded course.
void PlayReplayInWindow(GameRecord* game, const char* path);
// Ends the playback and goes back to the title with the player's settings
// and save record as they were before it.
void LeavePlaybackToTitle(GameRecord* game);
