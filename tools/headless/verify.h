// The runner's --verify: what makes a replay not this game's, and the one
// JSON line of the outcome.
#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_file.h"

// Why a replay cannot follow the same course here (another game version or
// other data), or "".
std::string ReplayMismatch(const ReplayHeader& replay, std::uint64_t dataHash);

// {"stage":"W-S","difficulty":D,"cleared":B,"clearTimeMs":N|null,"rank":N|null,
//  "misses":N,"frames":N,"matched":B,"reason":"..."}: the outcome the playback
// reached; matched is false with the reason when it diverged.
std::string VerifyJson(const ReplayHeader& replay, const ReplayOutcome& seen, const std::string& divergence);
