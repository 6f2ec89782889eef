// The directory where "config.cfg" and "score.dat" are read and written: the
// working directory unless a host (the headless runner, a test) sets another.
#pragma once

#include <climits>
#include <cstddef>

// Longest path of a file the game reads or writes there, with its NUL: the
// system's own limit, so any work directory the system can reach works.
constexpr std::size_t kMaxWorkPath = PATH_MAX;
// The longest name written there ("config.cfg.tmp", a temporary file of a save).
constexpr std::size_t kLongestWorkName = 14;

// "" or nullptr means the current directory. False, changing nothing, when
// the directory is too long to hold a file of kLongestWorkName characters
// within kMaxWorkPath.
bool SetWorkDirectory(const char* dir);
// Path of a file in the work directory; false when it does not fit in size bytes.
bool WorkPath(const char* name, char* out, std::size_t size);
