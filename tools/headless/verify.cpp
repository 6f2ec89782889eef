/*
 * Checks whether a replay header fits this build and its data, and turns a playback's outcome into
 * one JSON line for --verify. ReplayMismatch is meant to run before playback and VerifyJson after
 * it. An empty divergence string is what marks the run as matched.
 */
#include "verify.h"

#include <cstdio>
#include <cstring>

std::string ReplayMismatch(const ReplayHeader& replay, std::uint64_t dataHash) {
  // The compare stops at the size of the gameVersion array. The version is checked before the data
  // hash, so a replay that differs in both reports only the version.
  if (std::strncmp(replay.gameVersion, kReplayGameVersion, sizeof replay.gameVersion) != 0) {
    return std::string("recorded by game version ") + replay.gameVersion + ", this is " + kReplayGameVersion;
  }
  // Any difference in the 64-bit hash counts as other data.
  if (replay.dataHash != dataHash) return "recorded over other data files (another data hash)";
  return "";
}

namespace {

// Writes the literal null instead of a number when the value has no meaning.
std::string NumberOrNull(bool present, int value) { return present ? std::to_string(value) : "null"; }

// The reasons are the program's own texts, but keep the line valid JSON.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Control bytes below 0x20, such as newlines, are dropped rather than escaped, so the output
    // stays on one line. The unsigned cast keeps bytes from 0x80 up, for example UTF-8 text.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

std::string VerifyJson(const ReplayHeader& replay, const ReplayOutcome& seen, const std::string& divergence) {
  // When the run did not clear, clearTimeMs and rank become null through NumberOrNull. Misses and
  // frames are always written.
  const bool cleared = seen.end == kReplayCleared;
  char stage[32];
  // A 32-byte buffer holds "W-S" for any two ints; for example, world 2 stage 5 gives "2-5".
  std::snprintf(stage, sizeof stage, "%d-%d", replay.start.world, replay.start.stage);
  return std::string("{\"stage\":\"") + stage + "\",\"difficulty\":" + std::to_string(replay.start.settings[7]) +
         ",\"cleared\":" + (cleared ? "true" : "false") +
         ",\"clearTimeMs\":" + NumberOrNull(cleared, seen.clearTimeMs) +
         ",\"rank\":" + NumberOrNull(cleared, seen.rank) + ",\"misses\":" + std::to_string(seen.misses) +
         ",\"frames\":" + std::to_string(seen.frames) + ",\"matched\":" + (divergence.empty() ? "true" : "false") +
         ",\"reason\":" + Quoted(divergence) + "}";
}
