// The game's version (the build's project version) and the commit the
// programs were built from.
#pragma once

#include <string>

// "0.3.0": the same string in the programs, the package and the metadata.
extern const char kGameVersion[];
// The commit the program was built from, "" when the build did not know it.
// Defined by the build in each program (not in the game library), so that a
// new commit relinks the programs only.
extern const char kBuildCommit[];

// "PROGRAM VERSION", followed by " (commit C)" when the commit is known.
inline std::string VersionLine(const char* program) {
  std::string line = std::string(program) + " " + kGameVersion;
  if (kBuildCommit[0] != '\0') line += std::string(" (commit ") + kBuildCommit + ")";
  return line;
}
