// Replay files: one stage attempt as the key changes of each frame, with what
// is needed to start the attempt again exactly (generator state, stage,
// settings, animals, the scene and key latches at the READY banner) and the
// outcome it reached. Little-endian, read back field by field with every
// field checked; a 64-bit FNV-1a sum of all bytes before it closes the file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kReplayFormatVersion = 1;
// The game's version as replays name it.
constexpr char kReplayGameVersion[] = "1.10c";

// Limits of an attempt. 131,072 key changes fill the preallocated buffer
// (a 60-minute attempt may change a key on 60 % of its frames); 4 hours of
// frames are the most a file may claim. A longer attempt is not kept.
constexpr int kReplayMaxEvents = 131072;
constexpr std::uint32_t kReplayMaxFrames = 4u * 60u * 60u * 60u;

constexpr std::size_t kReplayHeaderSize = 256;
constexpr std::size_t kReplayEventSize = 6;
constexpr std::size_t kReplayChecksumSize = 8;
constexpr std::size_t kReplayMaxFileSize =
    kReplayHeaderSize + kReplayEventSize * kReplayMaxEvents + kReplayChecksumSize;

// How an attempt ended.
enum ReplayEnd { kReplayQuit = 0, kReplayCleared = 1, kReplayLeft = 2 };

struct ReplayKeyEvent {
  std::uint32_t frame;  // 1-based frame of the attempt from which the key is in this state
  std::uint8_t code;    // DirectInput scan code 1..255
  std::uint8_t down;    // 1 pressed, 0 released
};

// The state of the game at the first frame of the READY banner.
struct ReplayStart {
  std::uint32_t randomState;
  int world, stage;
  int settings[10];      // Settings in field order
  int saveAnimals[11];   // the save record's animal slots
  int stageAnimals[11];  // the heroine's equipped and stock slots
  int finalCleared;      // world 8's stage already cleared (its clear skips the results)
  int sceneTimer, subTimer, cursor, cursor2, column, column2, lineIndex, eventPart, mapStage;
  std::uint32_t heldMenuKeys;  // bit i: menu key i held at the last update
};

struct ReplayOutcome {
  int end;          // ReplayEnd
  int clearTimeMs;  // -1 unless cleared
  int rank;         // 0 S .. 3 C, -1 unless cleared
  int misses;
  std::uint32_t frames;    // frames of the attempt, the ending one included
  std::uint64_t endState;  // fingerprint of the game at the end (generator, life, heroine, clock)
};

struct ReplayHeader {
  char gameVersion[16];  // NUL-padded
  std::uint64_t dataHash;
  ReplayStart start;
  ReplayOutcome outcome;
  std::uint32_t eventCount;
};

// Bytes of a file with n events.
std::size_t ReplayFileSize(std::uint32_t eventCount);

// Writes the file image into out (room for ReplayFileSize bytes); its size.
std::size_t EncodeReplay(const ReplayHeader& header, const ReplayKeyEvent* events, unsigned char* out);

// Reads a file image into header and events (room for kReplayMaxEvents).
// False with a one-line reason in error when any field is out of range, the
// size or the sum does not match, or the format is newer than this game's.
bool DecodeReplay(const unsigned char* bytes, std::size_t size, ReplayHeader* header, ReplayKeyEvent* events,
                  char* error, std::size_t errorSize);
// Only the header, with the same checks on its fields; the events and the
// sum are not read. For deciding whether a stored best clear is beaten.
bool DecodeReplayHeader(const unsigned char* bytes, std::size_t size, ReplayHeader* header, char* error,
                        std::size_t errorSize);

// 64-bit FNV-1a, continued from `hash` (start with kFnvBasis).
constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ull;
std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t size);
