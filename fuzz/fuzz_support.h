// Every loader reads a file, so each fuzz target writes its input to a file in
// a private temporary directory that serves as both the data directory and
// the work directory, then calls the loader on it.
#pragma once

#include <cstddef>
#include <cstdint>

// Creates the directory (with a "Stage" folder) on first use and points the
// data and work directories at it. The directory is removed at exit.
const char* FuzzDirectory();

// Writes the input as the file at relativePath under FuzzDirectory().
void WriteFuzzFile(const char* relativePath, const std::uint8_t* data, std::size_t size);

// Copies the four stage type tables of the sample data (the directory named
// by TOVELA_DATA) into FuzzDirectory(), so a fuzzed stage places real enemy
// and block types. False when TOVELA_DATA is not set or a table is missing.
bool CopySampleTables();
// Copies one file of the sample data to the same path under FuzzDirectory();
// false when TOVELA_DATA is not set or the file is missing.
bool CopySampleFile(const char* relativePath);

// Stops the run the way a sanitizer report does when a property of a loader
// does not hold, so libFuzzer keeps the input.
[[noreturn]] void FuzzCheckFailed(const char* what);
#define FUZZ_CHECK(condition)                      \
  do {                                             \
    if (!(condition)) FuzzCheckFailed(#condition); \
  } while (0)
