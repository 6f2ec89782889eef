// Replay files: any bytes are refused or read without harm, and a replay that
// is read is written back byte for byte.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::vector<ReplayKeyEvent> events(kReplayMaxEvents);
  static std::vector<unsigned char> again(kReplayMaxFileSize);
  ReplayHeader header;
  char error[160];
  if (!DecodeReplay(data, size, &header, events.data(), error, sizeof error)) {
    FUZZ_CHECK(error[0] != '\0');
    return 0;
  }
  FUZZ_CHECK(header.eventCount <= static_cast<std::uint32_t>(kReplayMaxEvents));
  FUZZ_CHECK(header.outcome.frames >= 1 && header.outcome.frames <= kReplayMaxFrames);
  FUZZ_CHECK(EncodeReplay(header, events.data(), again.data()) == size);
  FUZZ_CHECK(std::memcmp(again.data(), data, size) == 0);
  return 0;
}
