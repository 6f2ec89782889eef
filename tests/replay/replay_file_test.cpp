// The replay file format: what is written reads back unchanged, and every kind
// of damaged, truncated, future or absurd file is refused with its reason.
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A header the decoder accepts, with a distinct value in each field so a misplaced byte shows.
ReplayHeader SampleHeader() {
  ReplayHeader h{};
  std::strcpy(h.gameVersion, kReplayGameVersion);
  h.dataHash = 0x1122334455667788ull;
  ReplayStart& s = h.start;
  s.randomState = 0xDEADBEEF;
  s.world = 3;
  s.stage = 2;
  // Damage cases treat indexes 0 and 2 as key codes, 4 as reserved, 5 as volume, 7 as difficulty,
  // 8 as event replay and 9 as play mode.
  const int settings[10] = {30, 31, 32, 33, 0, 8, 7, 2, 1, 1};
  std::memcpy(s.settings, settings, sizeof settings);
  for (int i = 0; i < 11; ++i) {
    // Save animals run -1..9 and stage animals 12..2.
    s.saveAnimals[i] = i - 1;
    s.stageAnimals[i] = 12 - i;
  }
  s.finalCleared = 1;
  s.sceneTimer = 1;
  s.subTimer = -1;
  s.cursor = 1;
  s.mapStage = 2;
  s.heldMenuKeys = 0x805;
  // Cleared in 16650 ms at rank 1 with 3 misses over 1000 frames.
  h.outcome = ReplayOutcome{kReplayCleared, 16650, 1, 3, 1000, 0x0102030405060708ull};
  h.eventCount = 3;
  return h;
}

// Each entry is frame, key code and down: key 205 and key 30 pressed on frame 1, and 205 released
// on frame 999, so every entry is a change.
const ReplayKeyEvent kEvents[3] = {{1, 205, 1}, {1, 30, 1}, {999, 205, 0}};

std::vector<unsigned char> Encode(const ReplayHeader& h, const ReplayKeyEvent* events) {
  // The encoder must fill exactly ReplayFileSize bytes for the event count.
  std::vector<unsigned char> bytes(ReplayFileSize(h.eventCount));
  EXPECT_EQ(EncodeReplay(h, events, bytes.data()), bytes.size());
  return bytes;
}

// Sets the closing sum again after a change, so that only the field checks see it.
void Reseal(std::vector<unsigned char>* bytes) {
  std::size_t body = bytes->size() - kReplayChecksumSize;
  // The closing sum is FNV-1a over every byte before its last 8, stored low byte first.
  std::uint64_t sum = Fnv1a(kFnvBasis, bytes->data(), body);
  for (int i = 0; i < 8; ++i) (*bytes)[body + i] = static_cast<unsigned char>(sum >> (8 * i));
}

void Put32(std::vector<unsigned char>* bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Offsets of fields in the file.
constexpr std::size_t kAtVersion = 8, kAtHeaderSize = 12, kAtGameVersion = 16, kAtRandom = 40, kAtWorld = 44,
                      kAtStage = 48, kAtSettings = 52, kAtSaveAnimals = 92, kAtStageAnimals = 136, kAtSceneTimer = 184,
                      kAtHeldKeys = 220, kAtEnd = 224, kAtClearTime = 228, kAtRank = 232, kAtMisses = 236,
                      kAtFrames = 240, kAtEventCount = 252, kAtEvents = 256;

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackFieldByField) {
  const ReplayHeader h = SampleHeader();
  std::vector<unsigned char> bytes = Encode(h, kEvents);
  ASSERT_EQ(bytes.size(), kReplayHeaderSize + 3 * kReplayEventSize + kReplayChecksumSize);
  // Little-endian on disk whatever the machine.
  EXPECT_EQ(bytes[kAtWorld], 3);
  // 1000 is 0x03E8, so its first byte is 0xE8 and its second 0x03.
  EXPECT_EQ(bytes[kAtFrames], 1000 & 0xFF);
  EXPECT_EQ(bytes[kAtFrames + 1], 1000 >> 8);

  ReplayHeader back{};
  // The events buffer has room for the most a file may hold.
  std::vector<ReplayKeyEvent> events(kReplayMaxEvents);
  char error[160] = "";
  ASSERT_TRUE(DecodeReplay(bytes.data(), bytes.size(), &back, events.data(), error, sizeof error)) << error;
  EXPECT_STREQ(back.gameVersion, kReplayGameVersion);
  EXPECT_EQ(back.dataHash, h.dataHash);
  EXPECT_EQ(back.start.randomState, h.start.randomState);
  EXPECT_EQ(0, std::memcmp(back.start.settings, h.start.settings, sizeof h.start.settings));
  EXPECT_EQ(0, std::memcmp(back.start.saveAnimals, h.start.saveAnimals, sizeof h.start.saveAnimals));
  EXPECT_EQ(0, std::memcmp(back.start.stageAnimals, h.start.stageAnimals, sizeof h.start.stageAnimals));
  EXPECT_EQ(back.start.sceneTimer, 1);
  EXPECT_EQ(back.start.subTimer, -1);
  EXPECT_EQ(back.start.mapStage, 2);
  EXPECT_EQ(back.start.heldMenuKeys, 0x805u);
  EXPECT_EQ(back.outcome.end, kReplayCleared);
  EXPECT_EQ(back.outcome.clearTimeMs, 16650);
  EXPECT_EQ(back.outcome.rank, 1);
  EXPECT_EQ(back.outcome.misses, 3);
  EXPECT_EQ(back.outcome.frames, 1000u);
  EXPECT_EQ(back.outcome.endState, 0x0102030405060708ull);
  ASSERT_EQ(back.eventCount, 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].frame, kEvents[i].frame) << i;
    EXPECT_EQ(events[i].code, kEvents[i].code) << i;
    EXPECT_EQ(events[i].down, kEvents[i].down) << i;
  }
  // The header alone gives the same fields without the events.
  ReplayHeader headerOnly{};
  // Only the header's bytes are given here, with no events or sum.
  ASSERT_TRUE(DecodeReplayHeader(bytes.data(), kReplayHeaderSize, &headerOnly, error, sizeof error)) << error;
  EXPECT_EQ(headerOnly.outcome.clearTimeMs, 16650);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirReason) {
  const ReplayHeader sample = SampleHeader();
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>*)> damage;
    bool reseal;         // the sum made right again: a field check must catch it
    const char* reason;  // part of the message
  };
  // Cases without reseal are caught before the field checks, by signature, size or sum. "cut in
  // the events" drops the 8-byte sum and one event byte, and "event count beyond the file" claims
  // 4 events where 3 are stored.
  const std::vector<Case> cases = {
      {"empty", [](auto* b) { b->clear(); }, false, "not a replay"},
      {"other file", [](auto* b) { (*b)[0] = 'P'; }, false, "not a replay"},
      {"cut in the header", [](auto* b) { b->resize(100); }, false, "truncated"},
      {"cut in the events", [](auto* b) { b->resize(b->size() - 9); }, false, "truncated"},
      {"bytes after the end", [](auto* b) { b->push_back(0); }, false, "after the end"},
      {"newer format", [](auto* b) { Put32(b, kAtVersion, kReplayFormatVersion + 1); }, true, "newer"},
      {"format 0", [](auto* b) { Put32(b, kAtVersion, 0); }, true, "unknown"},
      {"other header size", [](auto* b) { Put32(b, kAtHeaderSize, 200); }, true, "header size"},
      {"a flipped bit", [](auto* b) { (*b)[kAtEvents + 4] ^= 0x10; }, false, "check sum"},
      {"version not text", [](auto* b) { (*b)[kAtGameVersion] = 7; }, true, "version"},
      {"version not ended", [](auto* b) { std::memset(b->data() + kAtGameVersion, 'x', 16); }, true, "version"},
      {"padding after the version", [](auto* b) { (*b)[kAtGameVersion + 14] = 1; }, true, "padding"},
      {"random state 0", [](auto* b) { Put32(b, kAtRandom, 0); }, true, "random state"},
      {"key code 256", [](auto* b) { Put32(b, kAtSettings + 2 * 4, 256); }, true, "key code"},
      {"key code -1", [](auto* b) { Put32(b, kAtSettings, 0xFFFFFFFF); }, true, "key code"},
      {"reserved setting", [](auto* b) { Put32(b, kAtSettings + 4 * 4, 1); }, true, "reserved"},
      {"event replay 3", [](auto* b) { Put32(b, kAtSettings + 8 * 4, 3); }, true, "event replay"},
      {"play mode 2", [](auto* b) { Put32(b, kAtSettings + 9 * 4, 2); }, true, "play mode"},
      {"world 9", [](auto* b) { Put32(b, kAtWorld, 9); }, true, "stage"},
      {"stage 0", [](auto* b) { Put32(b, kAtStage, 0); }, true, "stage"},
      {"world 8 stage 2", [](auto* b) { Put32(b, kAtWorld, 8); }, true, "stage"},
      {"difficulty 3", [](auto* b) { Put32(b, kAtSettings + 7 * 4, 3); }, true, "difficulty"},
      {"volume 11", [](auto* b) { Put32(b, kAtSettings + 5 * 4, 11); }, true, "volume"},
      {"animal kind 14", [](auto* b) { Put32(b, kAtSaveAnimals + 4, 14); }, true, "animal"},
      {"stage animal -2", [](auto* b) { Put32(b, kAtStageAnimals, 0xFFFFFFFE); }, true, "animal"},
      {"scene timer huge", [](auto* b) { Put32(b, kAtSceneTimer, 1u << 30); }, true, "scene value"},
      {"unknown held key", [](auto* b) { Put32(b, kAtHeldKeys, 1u << 12); }, true, "held-key"},
      {"unknown ending", [](auto* b) { Put32(b, kAtEnd, 3); }, true, "ending"},
      {"no frames", [](auto* b) { Put32(b, kAtFrames, 0); }, true, "frames"},
      {"a week of frames", [](auto* b) { Put32(b, kAtFrames, 60u * 60 * 60 * 24 * 7); }, true, "frames"},
      {"more misses than frames", [](auto* b) { Put32(b, kAtMisses, 1001); }, true, "miss"},
      {"clear time beyond the frames", [](auto* b) { Put32(b, kAtClearTime, 17001); }, true, "clear time"},
      {"rank 4", [](auto* b) { Put32(b, kAtRank, 4); }, true, "rank"},
      {"a give-up with a rank", [](auto* b) { Put32(b, kAtEnd, kReplayLeft); }, true, "not cleared"},
      {"too many key changes", [](auto* b) { Put32(b, kAtEventCount, kReplayMaxEvents + 1); }, true, "key changes"},
      {"event count beyond the file", [](auto* b) { Put32(b, kAtEventCount, 4); }, true, "truncated"},
      {"key change at frame 0", [](auto* b) { Put32(b, kAtEvents, 0); }, true, "out of order"},
      {"key change after the end", [](auto* b) { Put32(b, kAtEvents + 12, 1001); }, true, "out of order"},
      {"key changes out of order",
       [](auto* b) {
         // The second event's frame becomes 5 and the third's becomes 2, so frames go backwards.
         Put32(b, kAtEvents + 6, 5);
         Put32(b, kAtEvents + 12, 2);
       },
       true, "out of order"},
      {"key code 0", [](auto* b) { (*b)[kAtEvents + 4] = 0; }, true, "not a change"},
      {"key state 2", [](auto* b) { (*b)[kAtEvents + 5] = 2; }, true, "not a change"},
      {"a release of a key not held", [](auto* b) { (*b)[kAtEvents + 5] = 0; }, true, "not a change"},
      {"a press of a key held", [](auto* b) { (*b)[kAtEvents + 6 + 4] = 205; }, true, "not a change"},
  };
  std::vector<ReplayKeyEvent> events(kReplayMaxEvents);
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = Encode(sample, kEvents);
    c.damage(&bytes);
    // Resealed cases keep a correct sum, so only a field check can refuse them.
    if (c.reseal) Reseal(&bytes);
    ReplayHeader out{};
    // -7 marks the output, so a refused decode is shown to leave the header as it was.
    out.start.world = -7;
    char error[160] = "";
    EXPECT_FALSE(DecodeReplay(bytes.data(), bytes.size(), &out, events.data(), error, sizeof error)) << c.what;
    EXPECT_NE(std::string(error).find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(out.start.world, -7) << c.what << ": the header is left as it was";
  }
}

TEST(ReplayFile, LongestAttemptFitsItsLimits) {
  ReplayHeader h = SampleHeader();
  // A quit carries clear time and rank -1, with the most frames and the most events allowed.
  h.outcome = ReplayOutcome{kReplayQuit, -1, -1, 0, kReplayMaxFrames, 0};
  h.eventCount = kReplayMaxEvents;
  std::vector<ReplayKeyEvent> events(kReplayMaxEvents);
  for (int i = 0; i < kReplayMaxEvents; ++i) {
    // Key 57 is pressed and released in turn every 6 frames, so each event is a real change.
    events[i] = ReplayKeyEvent{static_cast<std::uint32_t>(1 + i * 6), 57, static_cast<std::uint8_t>(i % 2 == 0)};
  }
  std::vector<unsigned char> bytes = Encode(h, events.data());
  // Such an attempt is exactly the largest file size allowed.
  EXPECT_EQ(bytes.size(), kReplayMaxFileSize);
  std::vector<ReplayKeyEvent> back(kReplayMaxEvents);
  ReplayHeader out{};
  char error[160] = "";
  ASSERT_TRUE(DecodeReplay(bytes.data(), bytes.size(), &out, back.data(), error, sizeof error)) << error;
  EXPECT_EQ(back[kReplayMaxEvents - 1].frame, events[kReplayMaxEvents - 1].frame);
}

// Every bit of the header, flipped with the sum made right: the file is
// refused, or what it decodes to encodes back to exactly its bytes, so no
// byte of a header goes unread (padding, values play would not tell apart).
TEST(ReplayFile, NoHeaderBitIsIgnored) {
  const std::vector<unsigned char> original = Encode(SampleHeader(), kEvents);
  std::vector<ReplayKeyEvent> events(kReplayMaxEvents);
  int accepted = 0;
  // Every bit of the header is flipped one at a time, each on a fresh copy.
  for (std::size_t bit = 0; bit < kReplayHeaderSize * 8; ++bit) {
    std::vector<unsigned char> bytes = original;
    bytes[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    // Resealed, so the sum cannot be what refuses the flip.
    Reseal(&bytes);
    ReplayHeader h{};
    char error[160] = "";
    if (!DecodeReplay(bytes.data(), bytes.size(), &h, events.data(), error, sizeof error)) continue;
    ++accepted;
    // An accepted flip must encode back to the flipped bytes; a byte the decoder skipped would
    // come back at its old value and differ.
    EXPECT_EQ(Encode(h, events.data()), bytes) << "byte " << bit / 8 << " bit " << bit % 8 << " was not read";
  }
  // With no accepted flip the round-trip check above would never run.
  EXPECT_GT(accepted, 0) << "no flip was a valid replay: the check above saw nothing";
}
