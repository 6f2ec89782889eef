// The data hash a replay carries covers what its own stage reads in play:
// a change to another stage's file, or to a story script, leaves it alone,
// so a reference run breaks only when its own data change.
#include "replay/data_hash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "stage/stage_files.h"

namespace fs = std::filesystem;

namespace {

struct StageKey {
  int world, stage, difficulty;
};
// 1-1 normal, 1-1 easy, 1-2 normal, 2-1 normal.
constexpr StageKey kStages[] = {{1, 1, 1}, {1, 1, 0}, {1, 2, 1}, {2, 1, 1}};
// Must match the count of kStages, since the expected change arrays are indexed by it.
constexpr int kStageCount = 4;

class DataHashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name includes the process id, so concurrent test processes do not share it.
    dir_ = fs::temp_directory_path() / ("tovela_data_hash_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Stage");
    fs::create_directories(dir_ / "Image");
    for (const char* name : {"enemy.txt", "boss.txt", "object.txt", "map.txt", "stage11.txt", "stage11e.txt",
                             "stage12.txt", "stage21.txt", "world01.txt", "world02.txt", "before11.txt"}) {
      // Each listed file holds "0\n", so writing "1\n" is a real change.
      Write(std::string("Stage/") + name, "0\n");
    }
    // The data directory must be set before StageAssetImagePaths is called, so the picture path
    // and the hashes read this tree.
    kit::SetDataDirectory(dir_.string());
    // The first picture the stage set-up lists, given a 32 x 32 header.
    picture_ = StageAssetImagePaths().front();
    Write(picture_, Png(32, 32));
    Write("Image/title.png", Png(640, 480));
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path, std::ios::binary) << text; }

  // The signature and IHDR chunk of a PNG of that size.
  static std::string Png(int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // Width then height as 4 bytes each, high byte first, as PNG stores them.
    for (int v : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    }
    // Bit depth 8 and colour type 6 follow; no image data or CRC comes after them, so only the
    // size is written.
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
  }

  std::vector<std::uint64_t> Hashes() {
    // Each round starts with ForgetDataHash, so the second round reads the rewritten file.
    ForgetDataHash();
    std::vector<std::uint64_t> h;
    for (const StageKey& k : kStages) h.push_back(PlayDataHash(k.world, k.stage, k.difficulty));
    return h;
  }

  fs::path dir_;
  std::string picture_;
};

TEST_F(DataHashTest, AChangedFileChangesTheHashOfTheStagesThatReadIt) {
  struct Case {
    const char* what;
    std::string path;  // "" : the picture the stage set-up loads first
    std::string text;
    bool changes[kStageCount];  // 1-1, 1-1 easy, 1-2, 2-1
  };
  // World 1's table moves 1-1, 1-1 easy and 1-2 but not 2-1; the enemy table and the picture's
  // size move all four.
  const Case cases[] = {
      {"1-2's stage file", "Stage/stage12.txt", "1\n", {false, false, true, false}},
      {"1-1's easy stage file", "Stage/stage11e.txt", "1\n", {false, true, false, false}},
      {"1-1's stage file", "Stage/stage11.txt", "1\n", {true, false, false, false}},
      {"world 1's table", "Stage/world01.txt", "1\n", {true, true, true, false}},
      {"the enemy table", "Stage/enemy.txt", "1\n", {true, true, true, true}},
      {"a story script", "Stage/before11.txt", "1\n", {false, false, false, false}},
      {"the size of a stage picture", "", Png(32, 48), {true, true, true, true}},
      {"a picture play never loads", "Image/title.png", Png(320, 240), {false, false, false, false}},
      {"a new file of a stage not played", "Stage/stage31.txt", "1\n", {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // SetUp runs again for each case, so every case starts from the same files.
    SetUp();
    const std::vector<std::uint64_t> before = Hashes();
    Write(c.path.empty() ? picture_ : c.path, c.text);
    const std::vector<std::uint64_t> after = Hashes();
    for (int k = 0; k < kStageCount; ++k) {
      EXPECT_EQ(before[k] != after[k], c.changes[k]) << c.what << ": stage " << kStages[k].world << "-"
                                                     << kStages[k].stage << " difficulty " << kStages[k].difficulty;
    }
  }
}

TEST_F(DataHashTest, AMissingStageFileDiffersFromAnEmptyOne) {
  // The comma operator writes an empty stage12.txt first, then hashes; index 2 is 1-2 normal.
  const std::uint64_t empty = (Write("Stage/stage12.txt", ""), Hashes()[2]);
  fs::remove(dir_ / "Stage/stage12.txt");
  EXPECT_NE(Hashes()[2], empty);
}

}  // namespace
