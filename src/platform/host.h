// How a program hosts the kit: where the data lives, whether there is a real
// window and audio device, and (for the headless runner and tests) scripted
// keys, pictures of presented frames and direct access to the sound mixer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"

namespace kit {

// Data directory that relative data paths are resolved against. Defaults to
// "data" beside the program (SDL_GetBasePath), else "data" in the working
// directory when only that one exists; an empty dir goes back to that default.
void SetDataDirectory(const std::string& dir);
const std::string& DataDirectory();
// The directories the data directory was looked for in, one a line (for the
// message shown when the data is missing): the one given, else both defaults.
std::string DataDirectoryCandidates();
// Full path of a data file: exact name first, else a case-insensitive match of
// every path component; empty when nothing matches.
// Paths that are absolute or start with "./" or "../" name files relative to
// the working directory and are used as they stand (no data directory, no
// case folding): the game opens "./config.cfg" that way.
std::string ResolveDataPath(const char* path);

// Headless: no window, no audio device, no pacing; the software renderer draws
// onto a 640 x 480 surface. Must be set before PlatformInit.
void SetHeadless(bool headless);
bool IsHeadless();
// Headless only, for tests of the accelerated drawing paths: draw with this
// SDL render driver (e.g. "opengl") on a hidden window of SDL's offscreen
// video driver instead of the software renderer; PlatformInit fails when the
// driver cannot be had. Null or "" is the software renderer.
void SetHeadlessRenderer(const char* driver);

// The window's size, scaling and renderer (no effect headless); set before
// PlatformInit. CurrentDisplaySettings gives them back as they stand, with the
// window's last size outside full screen and the scaling the player chose, to
// be stored for the next run.
void SetDisplaySettings(const DisplaySettings& settings);
DisplaySettings CurrentDisplaySettings();
// The SDL render driver drawing the window or the headless surface ("" before
// PlatformInit), e.g. "software" or "opengl".
const char* RendererName();

// Headless: while skipping is on, draws and clears (of the back buffer and of
// offscreen images) are only listed, and drawn when something reads or
// changes the pixels they draw into or from (CaptureScreen, ReadPixels,
// DeleteImage) or when skipping is turned off; frames presented while the
// back buffer is behind are not copied to the presented picture. Game state
// never depends on it.
void SetDrawSkipping(bool skip);
// The list of skipped draws: the entries listed now, the most listed at once
// and how often a full list had to be drawn, since the last reset.
struct DrawListStats {
  int listed;
  int longest;
  int fullFlushes;
};
DrawListStats GetDrawListStats();
void ResetDrawListStats();

// Headless keyboard: the DirectInput key bytes held from now on (256 entries).
void SetScriptedKeys(const unsigned char state[256]);
// With a window: true makes the game read the scripted key bytes instead of
// the keyboard (a replay playing back), false reads the keyboard again.
void UseScriptedKeys(bool scripted);
// True while any key of the keyboard itself is down, scripted or not (always
// false headless).
bool AnyKeyboardKeyDown();

// Writes the picture most recently presented by FlipScreen as a PNG; false on
// failure. Headless only (the window's picture is not kept).
bool SavePresentedFrame(const char* path);

// Copies w x h pixels at (x, y) of an image, or of the back buffer (kBackBuffer),
// as 0xAARRGGBB into `out`; false when the handle or rectangle is invalid.
bool ReadPixels(int image, int x, int y, int w, int h, std::uint32_t* out);

// Frees an image made by MakeImage / MakeOffscreen / LoadImage; the handle
// becomes invalid. Frees nothing that is the current draw target.
void DeleteImage(int image);

// The sound mixer's output format: 44100 Hz, signed 16-bit, stereo interleaved.
constexpr int kMixRate = 44100;
// Runs the sound mixer exactly as the audio device would, writing `frames`
// stereo frames into `out`. Lets tests hear the mix without an audio device.
void MixAudioForTest(std::int16_t* out, int frames);
// The next sample frame a sound will play (its most recent voice), -1 when it
// is not playing.
std::int64_t GetSoundPosition(int sound);

}  // namespace kit
