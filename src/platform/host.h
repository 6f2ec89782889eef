// How a program hosts the kit: where the data lives, whether there is a real
// window and audio device, and (for the headless runner) scripted keys and
// pictures of presented frames.
#pragma once

#include <string>

namespace kit {

// Data directory that relative data paths are resolved against. Defaults to
// "data" beside the program (SDL_GetBasePath).
void SetDataDirectory(const std::string& dir);
const std::string& DataDirectory();
// Full path of a data file: exact name first, else a case-insensitive match of
// every path component; empty when nothing matches.
std::string ResolveDataPath(const char* path);

// Headless: no window, no audio device, no pacing; the software renderer draws
// onto a 640 x 480 surface. Must be set before PlatformInit.
void SetHeadless(bool headless);
bool IsHeadless();

// Headless keyboard: the DirectInput key bytes held from now on (256 entries).
void SetScriptedKeys(const unsigned char state[256]);

// Writes the picture most recently presented by FlipScreen as a PNG; false on failure.
bool SavePresentedFrame(const char* path);

}  // namespace kit
