// The directory where "config.cfg" and "score.dat" are read and written: the
// working directory unless a host (the headless runner, a test) sets another.
#pragma once

#include <cstddef>

// "" or nullptr means the current directory.
void SetWorkDirectory(const char* dir);
// Path of a file in the work directory; false when it does not fit in size bytes.
bool WorkPath(const char* name, char* out, std::size_t size);
