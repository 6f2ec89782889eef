// The save folder, where "config.cfg", "display.cfg", "score.dat" and the
// replays are read and written: the one the system gives the game or the one
// the player names (UseSaveFolder), or the folder a host (the headless runner,
// a test) sets; the working directory only when nothing set one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files.h"

// Longest path of a file the game reads or writes there, with its NUL.
constexpr std::size_t kMaxWorkPath = kit::kMaxFilePath;
// The longest name written there ("config.cfg.tmp", a temporary file of a save).
constexpr std::size_t kLongestWorkName = 14;

// "" or nullptr means the current directory. False, changing nothing, when
// the directory is too long to hold a file of kLongestWorkName characters
// within kMaxWorkPath. Saves are on again after it.
bool SetWorkDirectory(const char* dir);
// Path of a file in the work directory; false when it does not fit in size
// bytes, or when there is no save folder at all.
bool WorkPath(const char* name, char* out, std::size_t size);
// The same for a file about to be written: also false, without a word, while
// the save folder cannot be written (UseSaveFolder said why once).
bool WritableWorkPath(const char* name, char* out, std::size_t size);

// The game's save folder: `given` (--save-dir; made when missing) or, when
// it is empty, the system's. True when saves can be kept there; false with
// the reason in *problem when the folder cannot be made (nothing is read or
// written then) or cannot be written (the files there are read, never
// replaced). Either way the game plays on.
bool UseSaveFolder(const char* given, std::string* problem);
