// Inputs the fuzzers found faults with, kept in tests/fixtures/robust/<target>/
// and loaded again the way their fuzz target loads them. A sanitizer build of
// this test catches the fault itself; the checks below pin down the sound
// behaviour that replaced it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "core/input.h"
#include "drive_loaded.h"
#include "platform/host.h"
#include "play/stage_frame.h"
#include "play/stage_start.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/work_dir.h"
#include "stage/stage_context.h"
#include "stage/stage_files.h"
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

// A directory holding files at the given paths, serving as data and work
// directory; removed afterwards.
class FilesDir {
 public:
  FilesDir(std::initializer_list<std::pair<std::string, std::string>> files) {
    char pattern[] = "/tmp/tovela-regression-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    mkdir((dir_ + "/Stage").c_str(), 0700);
    for (const auto& [name, bytes] : files) {
      std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
      written_.push_back(name);
    }
    kit::SetDataDirectory(dir_);
    SetWorkDirectory(dir_.c_str());
  }
  ~FilesDir() {
    for (const std::string& name : written_) unlink((dir_ + "/" + name).c_str());
    for (const char* name : {"config.cfg", "config.cfg.tmp"}) unlink((dir_ + "/" + name).c_str());
    rmdir((dir_ + "/Stage").c_str());
    rmdir(dir_.c_str());
    SetWorkDirectory(nullptr);
  }
  bool ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
  std::vector<std::string> written_;
};

bool NearTheScreen(int v) { return v >= -(1 << 20) && v <= (1 << 20); }

// Header positions at the ends of the int range once overflowed the
// portrait's offset when the page was drawn: the loader keeps them near the screen.
TEST(FuzzRegression, EventScriptsDrawEveryPage) {
  const std::vector<std::string> files = FixtureFiles("fuzz_event_script");
  ASSERT_FALSE(files.empty());
  kit::SetHeadless(true);
  static EventScript script;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(LoadEventScriptFile(&script, file.c_str()));
    for (int i = 0; i < script.actorCount; ++i) {
      EXPECT_TRUE(NearTheScreen(script.actors[i].x) && NearTheScreen(script.actors[i].y)) << i;
    }
    DrawEveryScriptPage(&script);
  }
}

// Map points at the ends of the int range once overflowed the offsets the
// world map draws them with.
TEST(FuzzRegression, WorldTablesDrawTheMap) {
  const std::vector<std::string> files = FixtureFiles("fuzz_world_table");
  ASSERT_FALSE(files.empty());
  kit::SetHeadless(true);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = ReadFile(file);
    FilesDir dir({{"Stage/world01.txt", bytes}, {"Stage/world08.txt", bytes}});
    ASSERT_TRUE(dir.ok());
    DrawWorldMaps();
    const WorldTable& table = TheProgress().world;
    ASSERT_GT(table.worldStageCount, 0);
    for (int i = 0; i < table.worldStageCount; ++i) {
      EXPECT_TRUE(NearTheScreen(table.stages[i].x) && NearTheScreen(table.stages[i].y)) << i;
    }
  }
}

// Volumes and settings far out of range once overflowed the volume and
// marker arithmetic: they stay as read, and every volume made of them stays
// within 0..255.
TEST(FuzzRegression, SettingsAreUsedWithVolumesInRange) {
  const std::vector<std::string> files = FixtureFiles("fuzz_settings");
  ASSERT_FALSE(files.empty());
  kit::SetHeadless(true);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    FilesDir dir({{"config.cfg", ReadFile(file)}});
    ASSERT_TRUE(dir.ok());
    Settings settings;
    LoadSettings(&settings);
    EXPECT_TRUE(UseSettings(settings));
  }
}

}  // namespace
