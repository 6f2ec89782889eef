/*
 * Tests the 537-byte score file. EncodeSaveData writes a SaveData as a 14-byte header, one 18-byte
 * record for each stored slot and a last checksum byte, which is the low byte of the sum of the
 * first 536 bytes. DecodeSaveData and LoadSaveData reverse this. A short or damaged file makes the
 * load fail and reset the record, a longer file is read on its first 537 bytes, and stored values
 * out of range become -1 or 0. RecordStageClear updates one slot and writes the file, and
 * SecretCheck counts the secret bits found.
 */
#include "save/save_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "save/temp_dir.h"
#include "save/work_dir.h"

namespace {

// A record with a distinct value in every stored field.
SaveData FilledRecord() {
  // Gives each field its own value: cleared follows slot % 3, and secrets and achievements follow
  // slot * 37 and slot * 11 + 1 cut to a byte. In each slot the difficulty d with slot % 4 == d
  // stays at -1, so empty times and ranks are covered as well.
  SaveData s;
  ResetSaveData(&s);
  for (bool& c : s.cleared) c = false;
  s.lastSlot = 21;
  s.secretEventSeen = true;
  s.finalRouteOpen = false;
  s.endingsSeen = 3;
  const int animals[kAnimalSlotCount] = {3, -1, 0, 12, 7, 1, 2, -1, 4, 5, 13};
  std::memcpy(s.animalSlots, animals, sizeof animals);
  for (int slot = 0; slot < kStoredSlotCount; ++slot) {
    s.cleared[slot] = slot % 3 != 0;
    s.secrets[slot] = (slot * 37) & 0xFF;
    s.achievements[slot] = (slot * 11 + 1) & 0xFF;
    for (int d = 0; d < kDifficultyCount; ++d) {
      // Times grow quickly with the slot; slot 20 already gives 1000 + 2000060, which needs more
      // than 16 bits, so the upper time bytes are exercised.
      s.bestTime[slot][d] = slot % 4 == d ? -1 : 1000 + slot * 100003 + d * 7919;
      s.bestRank[slot][d] = slot % 4 == d ? -1 : (slot + d) % 4;
    }
  }
  return s;
}

void ExpectSameStoredFields(const SaveData& a, const SaveData& b) {
  EXPECT_EQ(a.lastSlot, b.lastSlot);
  EXPECT_EQ(a.secretEventSeen, b.secretEventSeen);
  EXPECT_EQ(a.finalRouteOpen, b.finalRouteOpen);
  EXPECT_EQ(a.endingsSeen, b.endingsSeen);
  for (int i = 0; i < kAnimalSlotCount; ++i) EXPECT_EQ(a.animalSlots[i], b.animalSlots[i]) << "animal " << i;
  for (int slot = 0; slot < kStoredSlotCount; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(a.cleared[slot], b.cleared[slot]);
    EXPECT_EQ(a.secrets[slot], b.secrets[slot]);
    EXPECT_EQ(a.achievements[slot], b.achievements[slot]);
    for (int d = 0; d < kDifficultyCount; ++d) {
      EXPECT_EQ(a.bestTime[slot][d], b.bestTime[slot][d]);
      EXPECT_EQ(a.bestRank[slot][d], b.bestRank[slot][d]);
    }
  }
}

std::string Bytes(const SaveData& s) {
  unsigned char bytes[kSaveFileSize];
  EncodeSaveData(&s, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// Sets the checksum byte of a file image to the sum of the others.
void FixChecksum(std::string& bytes) {
  // Called after bytes are edited by hand, so that the load gets past the checksum and reaches the
  // range checks.
  unsigned sum = 0;
  for (int i = 0; i < 536; ++i) sum += static_cast<unsigned char>(bytes[i]);
  bytes[536] = static_cast<char>(sum & 0xFF);
}

class ScoreFile : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkDirectory(dir.path().c_str()); }
  void TearDown() override { SetWorkDirectory(nullptr); }
  TempDir dir;
};

TEST(SaveFormat, StageSlotNumbering) {
  const struct {
    int world, stage, slot;
  } cases[] = {{1, 1, 0}, {1, 4, 3}, {2, 1, 4}, {6, 4, 23}, {7, 4, 27}, {8, 1, 28}};
  // The slot is (world - 1) * 4 + (stage - 1); world 6 stage 4 gives 20 + 3 = 23.
  for (const auto& c : cases) EXPECT_EQ(stageSlot(c.world, c.stage), c.slot) << c.world << "-" << c.stage;
}

TEST(SaveFormat, FieldsLandAtTheirOffsetsLittleEndian) {
  SaveData s = FilledRecord();
  s.bestTime[2][1] = 0x01020304;
  s.bestRank[2][1] = 2;
  s.bestTime[2][2] = -1;
  s.bestRank[2][2] = -1;
  std::string b = Bytes(s);
  ASSERT_EQ(b.size(), 537u);
  auto at = [&](int i) { return static_cast<unsigned char>(b[i]); };
  // In the header, byte 0 holds 5 and byte 1 packs endingsSeen from bit 2 up, finalRouteOpen in
  // bit 1 and secretEventSeen in bit 0. Byte 2 is lastSlot and bytes 3 to 13 are the animal slots,
  // with -1 stored as 255.
  EXPECT_EQ(at(0), 5);
  EXPECT_EQ(at(1), 3 * 4 + 0 + 1);  // endings 3, route closed, secret event seen
  EXPECT_EQ(at(2), 21);
  EXPECT_EQ(at(3), 3);
  EXPECT_EQ(at(4), 255);  // -1 animal slot
  EXPECT_EQ(at(13), 13);
  // Each slot record holds cleared, then a four-byte little-endian time and a rank byte for each
  // difficulty, then secrets and achievements. Slot 2 begins at 14 + 36 = 50.
  const int e = 14 + 18 * 2;
  EXPECT_EQ(at(e), 1);  // slot 2 cleared
  // Difficulty 1 begins five bytes after difficulty 0, so its time starts at e + 6, and 0x01020304
  // comes out lowest byte first.
  EXPECT_EQ(at(e + 6), 0x04);
  EXPECT_EQ(at(e + 7), 0x03);
  EXPECT_EQ(at(e + 8), 0x02);
  EXPECT_EQ(at(e + 9), 0x01);
  EXPECT_EQ(at(e + 10), 2);
  for (int i = 11; i <= 15; ++i) EXPECT_EQ(at(e + i), 255) << "hard time and rank none";
  EXPECT_EQ(at(e + 16), (2 * 37) & 0xFF);
  // Achievements of slot 2: 2 * 11 + 1 = 23.
  EXPECT_EQ(at(e + 17), 23);
  unsigned sum = 0;
  for (int i = 0; i < 536; ++i) sum += at(i);
  EXPECT_EQ(at(536), sum % 256);
}

TEST(SaveFormat, FilledRecordRoundTripsByteForByte) {
  SaveData original = FilledRecord();
  std::string bytes = Bytes(original);
  SaveData decoded;
  ResetSaveData(&decoded);
  ASSERT_TRUE(DecodeSaveData(&decoded, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  ExpectSameStoredFields(original, decoded);
  // Encoding the decoded record again must give the same bytes, so decoding loses nothing that
  // encoding wrote.
  EXPECT_EQ(Bytes(decoded), bytes);
}

TEST(SaveFormat, HighBitsOfWideFieldsAreDropped) {
  SaveData s = FilledRecord();
  s.endingsSeen = 64 + 2;  // only 6 bits are stored
  s.secrets[4] = 0x1FF;
  s.finalRouteOpen = true;
  s.secretEventSeen = false;
  std::string b = Bytes(s);
  // Of 66, only 2 fits in six bits, and an open route adds bit 1, so the byte is 2 * 4 + 2 = 10;
  // secrets of 0x1FF keep only 0xFF.
  EXPECT_EQ(static_cast<unsigned char>(b[1]), 2 * 4 + 2);
  SaveData back;
  ASSERT_TRUE(DecodeSaveData(&back, reinterpret_cast<const unsigned char*>(b.data()), b.size()));
  EXPECT_EQ(back.endingsSeen, 2);
  EXPECT_TRUE(back.finalRouteOpen);
  EXPECT_FALSE(back.secretEventSeen);
  EXPECT_EQ(back.secrets[4], 0xFF);
}

TEST_F(ScoreFile, WrittenFileLoadsBackAndKeepsSlotsBeyond28) {
  SaveData s = FilledRecord();
  ASSERT_TRUE(WriteSaveData(&s));
  EXPECT_EQ(dir.Read("score.dat"), Bytes(s));
  SaveData loaded;
  ResetSaveData(&loaded);
  // Slots 30 and 40 lie past the stored slots, and the load must leave the values set here.
  loaded.secrets[40] = 0x55;
  loaded.cleared[30] = true;
  ASSERT_TRUE(LoadSaveData(&loaded));
  ExpectSameStoredFields(s, loaded);
  EXPECT_EQ(loaded.secrets[40], 0x55);
  EXPECT_TRUE(loaded.cleared[30]);
}

TEST_F(ScoreFile, DamagedFilesResetTheRecord) {
  const std::string good = Bytes(FilledRecord());
  std::string flipped = good;
  // Flipping one bit moves the byte sum by 16, so the checksum no longer matches.
  flipped[100] = static_cast<char>(flipped[100] ^ 0x10);
  std::string offByOne = good;
  offByOne[536] = static_cast<char>(offByOne[536] + 1);
  std::string garbage(537, '\0');
  for (int i = 0; i < 537; ++i) garbage[i] = static_cast<char>(i * 7 + 3);
  const struct {
    const char* name;
    bool present;
    std::string bytes;
  } cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"536 bytes", true, good.substr(0, 536)},
      {"537 bytes of garbage", true, garbage},
      {"a flipped bit", true, flipped},
      {"checksum off by one", true, offByOne},
  };
  // Each case removes the file first, so bytes from an earlier case never carry over. The expected
  // record goes through ResetSaveData from the same starting values, so a failed load must act
  // exactly like ResetSaveData.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(dir.File("score.dat").c_str());
    if (c.present) dir.Write("score.dat", c.bytes);
    SaveData s = FilledRecord();
    s.cleared[5] = true;
    EXPECT_FALSE(LoadSaveData(&s));
    SaveData reset = FilledRecord();
    ResetSaveData(&reset);
    reset.cleared[5] = true;
    ExpectSameStoredFields(s, reset);  // reset, with `cleared` untouched
    EXPECT_EQ(s.animalSlots[0], -1);
    EXPECT_EQ(s.bestTime[0][1], -1);
  }
}

TEST_F(ScoreFile, LongerFilesAreAcceptedOnTheirFirst537Bytes) {
  SaveData s = FilledRecord();
  dir.Write("score.dat", Bytes(s) + "trailing bytes");
  SaveData loaded;
  ASSERT_TRUE(LoadSaveData(&loaded));
  ExpectSameStoredFields(s, loaded);
}

// Bytes out of range decode as empty. lastSlot 255 becomes 0, animal kinds 14 and 200 become -1
// while 11 stays, and rank 4 becomes -1. A time whose top byte is 0x80 reads as negative and also
// becomes -1.
TEST_F(ScoreFile, ValuesThatWouldIndexPastTablesAreTakenAsEmpty) {
  std::string b = Bytes(FilledRecord());
  b[2] = static_cast<char>(255);  // lastSlot
  b[3] = static_cast<char>(14);   // animal kind beyond the pictures
  b[4] = static_cast<char>(200);
  b[5] = static_cast<char>(11);                                                           // equipment kind, valid
  b[14 + 5] = 4;                                                                          // slot 0 easy rank beyond C
  for (int i = 0; i < 4; ++i) b[14 + 18 + 1 + i] = static_cast<char>(i == 3 ? 0x80 : 0);  // negative time
  FixChecksum(b);
  dir.Write("score.dat", b);
  SaveData s;
  ASSERT_TRUE(LoadSaveData(&s));
  EXPECT_EQ(s.lastSlot, 0);
  EXPECT_EQ(s.animalSlots[0], -1);
  EXPECT_EQ(s.animalSlots[1], -1);
  EXPECT_EQ(s.animalSlots[2], 11);
  EXPECT_EQ(s.bestRank[0][0], -1);
  EXPECT_EQ(s.bestTime[1][0], -1);
}

TEST_F(ScoreFile, LastSlot28IsKept) {
  SaveData s = FilledRecord();
  s.lastSlot = 28;
  ASSERT_TRUE(WriteSaveData(&s));
  SaveData loaded;
  ASSERT_TRUE(LoadSaveData(&loaded));
  EXPECT_EQ(loaded.lastSlot, 28);
  // Slot 28 maps back to world 8, stage 1 through slot / 4 + 1 and slot % 4.
  EXPECT_EQ(loaded.lastSlot / 4 + 1, 8);
  EXPECT_EQ(loaded.lastSlot % 4, 0);
}

// Time and rank are each kept at the lower value, with -1 meaning nothing stored: in the last case
// the time drops to 79999 while the rank stays 0. The call also sets cleared, achievements,
// secrets and lastSlot, and writes a file that must equal the encoded record.
TEST_F(ScoreFile, RecordUpdateKeepsTheBetterTimeAndRank) {
  const struct {
    const char* name;
    int storedTime, storedRank, time, rank, expectedTime, expectedRank;
  } cases[] = {
      {"none stored", -1, -1, 90000, 3, 90000, 3},
      {"better", 80000, 2, 70000, 1, 70000, 1},
      {"equal keeps stored", 80000, 1, 80000, 1, 80000, 1},
      {"worse", 80000, 1, 85000, 2, 80000, 1},
      {"better time, worse rank", 80000, 0, 79999, 2, 79999, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData s;
    ResetSaveData(&s);
    for (bool& cl : s.cleared) cl = false;
    s.bestTime[6][2] = c.storedTime;
    s.bestRank[6][2] = c.storedRank;
    s.bestTime[6][1] = 5;
    RecordStageClear(&s, 6, 2, c.time, c.rank, 0x05, 0x03);
    EXPECT_EQ(s.bestTime[6][2], c.expectedTime);
    EXPECT_EQ(s.bestRank[6][2], c.expectedRank);
    EXPECT_EQ(s.bestTime[6][1], 5);  // other difficulties untouched
    EXPECT_TRUE(s.cleared[6]);
    EXPECT_EQ(s.achievements[6], 0x05);
    EXPECT_EQ(s.secrets[6], 0x03);
    EXPECT_EQ(s.lastSlot, 6);
    EXPECT_EQ(dir.Read("score.dat"), Bytes(s));
  }
}

TEST_F(ScoreFile, RecordUpdateIgnoresOutOfRangeSlotOrDifficulty) {
  SaveData s{};
  ResetSaveData(&s);
  const std::string before = Bytes(s);
  // Slot 50, slot -1 and difficulty 3 are each rejected before anything changes, so neither the
  // record nor the missing file changes.
  RecordStageClear(&s, 50, 1, 100, 0, 1, 1);
  RecordStageClear(&s, -1, 1, 100, 0, 1, 1);
  RecordStageClear(&s, 3, 3, 100, 0, 1, 1);
  EXPECT_EQ(Bytes(s), before);
  EXPECT_FALSE(dir.Exists("score.dat"));
}

// Seven slots of 0xFF give exactly 56 bits, which pass, and 55 fail. Once secretEventSeen is set,
// the check is false even with 56 bits.
TEST(SecretCheck, CountsFoundSecretBitsOfSlots0To28) {
  SaveData s;
  ResetSaveData(&s);
  for (int slot = 0; slot < 7; ++slot) s.secrets[slot] = 0xFF;  // 56 bits
  s.secrets[40] = 0xFF;                                         // slots beyond 28 do not count
  EXPECT_TRUE(SecretCheck(&s));
  s.secrets[3] = 0x7F;  // 55
  EXPECT_FALSE(SecretCheck(&s));
  s.secrets[28] = 0x100 | 0x01;  // bit 8 does not count, bit 0 does: 56 again
  EXPECT_TRUE(SecretCheck(&s));
  s.secretEventSeen = true;
  EXPECT_FALSE(SecretCheck(&s));
}

}  // namespace
