// The stage HUD (popups, command ring, equipment, gauges, time-attack clock,
// GO banner) and the two ends of a stage: the miss and the clear, with the
// boss-defeat sequence.
#pragma once

struct StageContext;
struct StageMap;
struct Popup;

// Return codes of DrawHudAndStageEnd.
enum StageEndCode {
  kStageGoOn = 0,
  kStageMissOver = -1,
  kStageCleared = -2,
  kStageBossFalling = -3,
};

// Frames of the miss sequence, and of the boss-defeat sequence.
constexpr int kMissFrames = 120;
constexpr int kBossDefeatFrames = 120;

// Hands out a popup from slots 0..8 (slot 9 is never used); a full pool drops
// the request. Returns the slot, or -1 when dropped.
int SpawnPopup(StageContext* stage, float x, float y, const char* text, int colour);
// Draws a popup and counts its life down.
void DrawPopup(Popup* popup);

// Everything drawn over the stage, and the stage-end sequences. Returns a
// StageEndCode; clearFrames is the attempt's time for the time-attack clock.
int DrawHudAndStageEnd(StageContext* stage, unsigned int clearFrames);
// The gauges of boss stages, drawn early so that the actors lie over them.
void DrawBossStageGauges(StageContext* stage, unsigned int clearFrames);

// Map edits made when a boss falls: code 5 turns tiles 19 and 20 into 28;
// code 819 lays tile 24 in rows 13 and 14 of the final arena. Cells outside
// the grid are left alone.
void EditTiles(StageMap* map, int code);

// Music volume (0..255) at a frame of the miss sequence, fading the music
// setting out over its 120 frames; any setting gives a volume in range.
int MissFadeMusicVolume(int missTimer, int bgmVolume);

// Milliseconds shown for a count of frames.
int FramesToMs(unsigned int frames);
