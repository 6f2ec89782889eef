/*
 * Encodes and decodes the replay file image: an 8-byte magic, the format version, the header size,
 * then every header field in one fixed order as little-endian 32- or 64-bit words, the 6-byte key
 * changes, and a 64-bit FNV-1a sum of all bytes before it. The fields fill exactly
 * kReplayHeaderSize (256) bytes, so events start right after them. EncodeReplay and ReadHeader
 * must walk the fields in the same order. ReadHeader checks magic, version and header size before
 * copying fields, and CheckHeader then range-checks them. DecodeReplay adds the exact size, the
 * sum and the per-event checks, and hands out the header only when all pass.
 */
#include "replay/replay_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr unsigned char kMagic[8] = {'T', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr int kMenuKeyBits = 12;
constexpr int kMaxSceneValue = 1000;

// Low byte first, advancing p: 0x01020304 is written as 04 03 02 01.
void Put32(unsigned char*& p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}
// The cast keeps the bit pattern, so -1 (the "not cleared" value of clear time and rank) is
// written as FF FF FF FF.
void PutInt(unsigned char*& p, int v) { Put32(p, static_cast<std::uint32_t>(v)); }
void Put64(unsigned char*& p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}

// Reads four bytes low byte first; the caller must make sure they exist, which ReadHeader does
// with its size test before the first field.
std::uint32_t Get32(const unsigned char*& p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(*p++) << (8 * i);
  return v;
}
int GetInt(const unsigned char*& p) { return static_cast<int>(Get32(p)); }
std::uint64_t Get64(const unsigned char*& p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(*p++) << (8 * i);
  return v;
}

// Always returns false, so callers can write `return Fail(...)`; the message is cut to `size`
// bytes, and a null or empty buffer just gets nothing.
bool Fail(char* error, std::size_t size, const char* format, ...) {
  if (error != nullptr && size > 0) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, size, format, args);
    va_end(args);
  }
  return false;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Field checks of a decoded header; false with the first bad field named.
bool CheckHeader(const ReplayHeader& h, char* error, std::size_t size) {
  const ReplayStart& s = h.start;
  const ReplayOutcome& o = h.outcome;
  // The last byte must be NUL; then printable ASCII up to the first NUL and only zeros after it,
  // so "1.10c" followed by eleven zero bytes passes.
  if (h.gameVersion[sizeof h.gameVersion - 1] != '\0') return Fail(error, size, "game version is not text");
  bool ended = false;
  for (char c : h.gameVersion) {
    if (ended && c != '\0') return Fail(error, size, "padding after the game version is not zero");
    if (c == '\0') ended = true;
    if (c != '\0' && (c < 0x20 || c > 0x7e)) return Fail(error, size, "game version is not text");
  }
  if (s.randomState == 0) return Fail(error, size, "random state 0 never occurs");
  // World 8 has a single stage: 8-1 passes, 8-2 and 9-1 fail.
  if (!InRange(s.world, 1, 8) || !InRange(s.stage, 1, s.world == 8 ? 1 : 4)) {
    return Fail(error, size, "no stage %d-%d", s.world, s.stage);
  }
  if (!InRange(s.settings[5], 0, 10) || !InRange(s.settings[6], 0, 10)) return Fail(error, size, "volume out of range");
  // Setting indices as checked here: 0..3 key codes, 4 reserved zero, 5 and 6 volumes, 7
  // difficulty, 8 event replay, 9 play mode.
  if (!InRange(s.settings[7], 0, 2)) return Fail(error, size, "difficulty %d out of range", s.settings[7]);
  for (int i = 0; i < 4; ++i) {
    if (!InRange(s.settings[i], 0, 255)) return Fail(error, size, "key code %d out of range", s.settings[i]);
  }
  if (s.settings[4] != 0) return Fail(error, size, "reserved setting is not zero");
  if (!InRange(s.settings[8], 0, 2)) return Fail(error, size, "event replay setting out of range");
  if (!InRange(s.settings[9], 0, 1)) return Fail(error, size, "play mode %d out of range", s.settings[9]);
  for (int i = 0; i < 11; ++i) {
    if (!InRange(s.saveAnimals[i], -1, 13) || !InRange(s.stageAnimals[i], -1, 13)) {
      return Fail(error, size, "animal slot %d out of range", i);
    }
  }
  if (!InRange(s.finalCleared, 0, 1)) return Fail(error, size, "final-stage flag out of range");
  const int scene[] = {s.sceneTimer, s.subTimer,  s.cursor,    s.cursor2, s.column,
                       s.column2,    s.lineIndex, s.eventPart, s.mapStage};
  for (int v : scene) {
    if (!InRange(v, -1, kMaxSceneValue)) return Fail(error, size, "scene value %d out of range", v);
  }
  // Only the low kMenuKeyBits (12) bits may be set; any higher bit leaves the shifted value
  // nonzero.
  if (s.heldMenuKeys >> kMenuKeyBits) return Fail(error, size, "held-key mask out of range");
  if (o.frames < 1 || o.frames > kReplayMaxFrames) return Fail(error, size, "%u frames out of range", o.frames);
  if (!InRange(o.end, kReplayQuit, kReplayLeft)) return Fail(error, size, "ending %d unknown", o.end);
  if (o.misses < 0 || static_cast<std::uint32_t>(o.misses) > o.frames)
    return Fail(error, size, "miss count out of range");
  if (o.end == kReplayCleared) {
    // The bound is 17 ms per frame: 600 frames allow up to 10200 ms. With frames at most
    // kReplayMaxFrames the product fits in 32 bits.
    if (o.clearTimeMs < 0 || static_cast<std::uint32_t>(o.clearTimeMs) > o.frames * 17u) {
      return Fail(error, size, "clear time %d ms out of range", o.clearTimeMs);
    }
    if (!InRange(o.rank, 0, 3)) return Fail(error, size, "rank %d out of range", o.rank);
  } else if (o.clearTimeMs != -1 || o.rank != -1) {
    return Fail(error, size, "clear time or rank given for an attempt that was not cleared");
  }
  // Keeps the events within a buffer of kReplayMaxEvents, as DecodeReplay's caller provides.
  if (h.eventCount > static_cast<std::uint32_t>(kReplayMaxEvents)) {
    return Fail(error, size, "%u key changes, more than %d", h.eventCount, kReplayMaxEvents);
  }
  return true;
}

bool ReadHeader(const unsigned char* bytes, std::size_t size, ReplayHeader* h, char* error, std::size_t errorSize) {
  // The magic is tested first so any other file is named "not a replay file" rather than a
  // truncated one.
  if (size < sizeof kMagic || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    return Fail(error, errorSize, "not a replay file");
  }
  // 16 bytes cover the magic, version and header size read next.
  if (size < 16) return Fail(error, errorSize, "truncated header");
  const unsigned char* p = bytes + sizeof kMagic;
  std::uint32_t version = Get32(p);
  // A newer format is named as such before version 0 is rejected.
  if (version > kReplayFormatVersion) {
    return Fail(error, errorSize, "made by a newer game (format %u, this game reads up to %u)", version,
                kReplayFormatVersion);
  }
  if (version == 0) return Fail(error, errorSize, "format version 0 unknown");
  if (Get32(p) != kReplayHeaderSize) return Fail(error, errorSize, "header size does not match its format");
  // Only now is the whole 256-byte header known to be present for the field reads below.
  if (size < kReplayHeaderSize) return Fail(error, errorSize, "truncated header");
  std::memcpy(h->gameVersion, p, sizeof h->gameVersion);
  p += sizeof h->gameVersion;
  h->dataHash = Get64(p);
  ReplayStart& s = h->start;
  s.randomState = Get32(p);
  s.world = GetInt(p);
  s.stage = GetInt(p);
  for (int& v : s.settings) v = GetInt(p);
  for (int& v : s.saveAnimals) v = GetInt(p);
  for (int& v : s.stageAnimals) v = GetInt(p);
  s.finalCleared = GetInt(p);
  // Same order as the list in EncodeReplay.
  for (int* v : {&s.sceneTimer, &s.subTimer, &s.cursor, &s.cursor2, &s.column, &s.column2, &s.lineIndex, &s.eventPart,
                 &s.mapStage}) {
    *v = GetInt(p);
  }
  s.heldMenuKeys = Get32(p);
  ReplayOutcome& o = h->outcome;
  o.end = GetInt(p);
  o.clearTimeMs = GetInt(p);
  o.rank = GetInt(p);
  o.misses = GetInt(p);
  o.frames = Get32(p);
  o.endState = Get64(p);
  h->eventCount = Get32(p);
  // *h is already filled when the checks fail; DecodeReplay reads into a local copy for that
  // reason.
  return CheckHeader(*h, error, errorSize);
}

}  // namespace

// Each byte is XORed in, then the hash is multiplied by the FNV prime; passing a result back in
// continues over more data.
std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Ten events give 256 + 60 + 8 = 324 bytes.
std::size_t ReplayFileSize(std::uint32_t eventCount) {
  return kReplayHeaderSize + kReplayEventSize * eventCount + kReplayChecksumSize;
}

// out must hold ReplayFileSize(h.eventCount) bytes; nothing here checks the header or the events.
std::size_t EncodeReplay(const ReplayHeader& h, const ReplayKeyEvent* events, unsigned char* out) {
  unsigned char* p = out;
  std::memcpy(p, kMagic, sizeof kMagic);
  p += sizeof kMagic;
  Put32(p, kReplayFormatVersion);
  Put32(p, kReplayHeaderSize);
  std::memcpy(p, h.gameVersion, sizeof h.gameVersion);
  p += sizeof h.gameVersion;
  Put64(p, h.dataHash);
  const ReplayStart& s = h.start;
  Put32(p, s.randomState);
  PutInt(p, s.world);
  PutInt(p, s.stage);
  for (int v : s.settings) PutInt(p, v);
  for (int v : s.saveAnimals) PutInt(p, v);
  for (int v : s.stageAnimals) PutInt(p, v);
  PutInt(p, s.finalCleared);
  for (int v :
       {s.sceneTimer, s.subTimer, s.cursor, s.cursor2, s.column, s.column2, s.lineIndex, s.eventPart, s.mapStage}) {
    PutInt(p, v);
  }
  Put32(p, s.heldMenuKeys);
  const ReplayOutcome& o = h.outcome;
  PutInt(p, o.end);
  PutInt(p, o.clearTimeMs);
  PutInt(p, o.rank);
  PutInt(p, o.misses);
  Put32(p, o.frames);
  Put64(p, o.endState);
  Put32(p, h.eventCount);
  for (std::uint32_t i = 0; i < h.eventCount; ++i) {
    Put32(p, events[i].frame);
    *p++ = events[i].code;
    *p++ = events[i].down;
  }
  // The sum covers everything from the magic to the last event.
  std::size_t body = static_cast<std::size_t>(p - out);
  Put64(p, Fnv1a(kFnvBasis, out, body));
  return static_cast<std::size_t>(p - out);
}

bool DecodeReplayHeader(const unsigned char* bytes, std::size_t size, ReplayHeader* header, char* error,
                        std::size_t errorSize) {
  return ReadHeader(bytes, size, header, error, errorSize);
}

bool DecodeReplay(const unsigned char* bytes, std::size_t size, ReplayHeader* header, ReplayKeyEvent* events,
                  char* error, std::size_t errorSize) {
  ReplayHeader h;
  if (!ReadHeader(bytes, size, &h, error, errorSize)) return false;
  std::size_t expected = ReplayFileSize(h.eventCount);
  // The size must match exactly, so a trailing byte is rejected as firmly as a missing one.
  if (size < expected) return Fail(error, errorSize, "truncated: %zu of %zu bytes", size, expected);
  if (size > expected) return Fail(error, errorSize, "%zu bytes after the end of the replay", size - expected);
  // The sum sits in the last kReplayChecksumSize bytes.
  const unsigned char* p = bytes + expected - kReplayChecksumSize;
  if (Get64(p) != Fnv1a(kFnvBasis, bytes, expected - kReplayChecksumSize)) {
    return Fail(error, errorSize, "damaged: the check sum does not match");
  }
  // held follows each scan code's state, all released at the start; last starts at 1 since frames
  // are 1-based. Frames may repeat but never go back or pass outcome.frames.
  unsigned char held[256] = {};
  std::uint32_t last = 1;
  p = bytes + kReplayHeaderSize;
  for (std::uint32_t i = 0; i < h.eventCount; ++i) {
    ReplayKeyEvent e;
    e.frame = Get32(p);
    e.code = *p++;
    e.down = *p++;
    if (e.frame < last || e.frame > h.outcome.frames) {
      return Fail(error, errorSize, "key change %u at frame %u out of order", i, e.frame);
    }
    // Each event must flip its key: pressing code 30 at frame 5 and releasing it at frame 5 pass,
    // a second release fails.
    if (e.code == 0 || e.down > 1 || held[e.code] == e.down) {
      return Fail(error, errorSize, "key change %u is not a change of a key", i);
    }
    held[e.code] = e.down;
    last = e.frame;
    events[i] = e;
  }
  *header = h;
  return true;
}
