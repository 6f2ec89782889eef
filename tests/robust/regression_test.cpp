// Inputs the fuzzers found faults with, kept in tests/fixtures/robust/<target>/
// and loaded again the way their fuzz target loads them. A sanitizer build of
// this test catches the fault itself; the checks below pin down the sound
// behaviour that replaced it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "core/input.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
#include "stage/stage_frame.h"
#include "stage/stage_start.h"
#include "stage_play.h"

namespace {

std::string FixtureDir(const std::string& target) {
  const char* fixtures = std::getenv("TOVELA_FIXTURES");
  return std::string(fixtures != nullptr ? fixtures : TOVELA_FIXTURES_DIR) + "/robust/" + target;
}

std::vector<std::string> FixtureFiles(const std::string& target) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(FixtureDir(target).c_str())) {
    while (const dirent* e = readdir(dir)) {
      if (e->d_name[0] != '.') files.push_back(FixtureDir(target) + "/" + e->d_name);
    }
    closedir(dir);
  }
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data directory holding the sample data's type tables and one stage file
// as stage 1-1; removed afterwards.
class StageData {
 public:
  explicit StageData(const std::string& stageBytes) {
    char pattern[] = "/tmp/tovela-regression-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    mkdir((dir_ + "/Stage").c_str(), 0700);
    const char* data = std::getenv("TOVELA_DATA");
    const std::string sample = data != nullptr ? data : TOVELA_DATA_DIR;
    for (const char* table : {"enemy.txt", "object.txt", "boss.txt", "map.txt"}) {
      Write(table, ReadFile(sample + "/Stage/" + table));
    }
    Write("stage11.txt", stageBytes);
  }
  ~StageData() {
    for (const std::string& name : written_) unlink((dir_ + "/Stage/" + name).c_str());
    rmdir((dir_ + "/Stage").c_str());
    rmdir(dir_.c_str());
  }
  const std::string& dir() const { return dir_; }

 private:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/Stage/" + name, std::ios::binary) << bytes;
    written_.push_back(name);
  }
  std::string dir_;
  std::vector<std::string> written_;
};

// Starts stage 1-1 from the file with all seven animals in the slots.
bool Start(StageContext* stage) {
  SaveData save{};
  ResetSaveData(&save);
  for (int i = 0; i < kAnimalSlotCount; ++i) save.animalSlots[i] = i < 7 ? i + 1 : -1;
  Settings settings;
  SetDefaultSettings(&settings);
  LoadStageAssets(stage);
  return StartStage(stage, 1, 1, &settings, &save, 0);
}

TEST(FuzzRegression, StageFilesStartAndPlay) {
  const std::vector<std::string> files = FixtureFiles("fuzz_stage_file");
  ASSERT_FALSE(files.empty());
  kit::SetHeadless(true);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    StageData data(ReadFile(file));
    ASSERT_FALSE(data.dir().empty());
    kit::SetDataDirectory(data.dir());
    ASSERT_TRUE(Start(&TheStage()));
    PlayStageSecond(&TheStage());
  }
}

// Positions at the ends of the int range once overflowed the draw positions
// computed from them (block, secret and checkpoint draws, the clear gate, the
// background's parallax): the loader keeps them within twice the largest map.
TEST(FuzzRegression, FarPositionsAreKeptWithinTwiceTheLargestMap) {
  constexpr float kFar = 2.0f * kMaxMapSide * kTileSize;
  kit::SetHeadless(true);
  StageData data(ReadFile(FixtureDir("fuzz_stage_file") + "/far_positions.txt"));
  kit::SetDataDirectory(data.dir());
  StageContext* stage = &TheStage();
  ASSERT_TRUE(Start(stage));
  const StageMap& map = stage->map;
  EXPECT_EQ(map.goalTileX, 2 * kMaxMapSide);
  EXPECT_EQ(map.goalTileY, -2 * kMaxMapSide);
  EXPECT_EQ(map.bgWidth, 2 * kMaxMapSide * kTileSize);
  EXPECT_EQ(map.bgHeight, 2 * kMaxMapSide * kTileSize);
  ASSERT_EQ(stage->blockCount, 2);
  EXPECT_EQ(stage->blocks[0].x, kFar);
  EXPECT_EQ(stage->blocks[0].y, kFar);
  EXPECT_EQ(stage->blocks[1].x, -kFar);
  ASSERT_EQ(stage->secretCount, 2);
  EXPECT_EQ(stage->secrets[0].x, kFar);
  EXPECT_EQ(stage->secrets[0].y, -kFar);
  EXPECT_EQ(stage->secrets[1].x, 500.0f);  // ordinary values stay as written
  ASSERT_EQ(stage->checkpointCount, 1);
  EXPECT_EQ(stage->checkpoints[0].x, -kFar);
  EXPECT_EQ(stage->checkpoints[0].y, kFar);
  const PlacedObject& last = stage->placedObjects[stage->placedObjectCount - 1];
  EXPECT_EQ(last.x, kFar);
  EXPECT_EQ(last.y, -kFar);
  PlayStageSecond(stage);
}

}  // namespace
