// Writing "score.dat" and "config.cfg" must never lose the old file: each
// step of the write is made to fail in turn and the old bytes must survive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/files.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"

namespace {

using kit::DefaultFileWriter;
using kit::FileWriter;
using kit::SetFileWriter;

// A writer that passes every call to the real one but fails the call number
// `failAt` (counting open, each write, sync, close and rename in order), and
// can make writes short.
struct FailingWriter {
  static int calls;
  static int failAt;
  static bool shortWrites;

  static bool Fails() { return ++calls == failAt; }
  static int Open(const char* path) { return Fails() ? -1 : DefaultFileWriter()->open(path); }
  static long Write(int fd, const void* data, std::size_t size) {
    if (Fails()) return -1;
    return DefaultFileWriter()->write(fd, data, shortWrites && size > 7 ? 7 : size);
  }
  static int Sync(int fd) { return Fails() ? -1 : DefaultFileWriter()->sync(fd); }
  static int Close(int fd) {
    int rc = DefaultFileWriter()->close(fd);
    return Fails() ? -1 : rc;
  }
  static int Rename(const char* from, const char* to) { return Fails() ? -1 : DefaultFileWriter()->rename(from, to); }

  static const FileWriter* Install(int step, bool shortWrite = false) {
    calls = 0;
    failAt = step;
    shortWrites = shortWrite;
    static const FileWriter writer = {
        Open, Write, Sync, Close, Rename, DefaultFileWriter()->remove, DefaultFileWriter()->syncDirectory};
    SetFileWriter(&writer);
    return &writer;
  }
};
int FailingWriter::calls = 0;
int FailingWriter::failAt = 0;
bool FailingWriter::shortWrites = false;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkDirectory(dir.path().c_str()); }
  void TearDown() override {
    SetFileWriter(nullptr);
    SetWorkDirectory(nullptr);
  }
  TempDir dir;
};

SaveData Record(int lastSlot) {
  SaveData s;
  ResetSaveData(&s);
  for (bool& c : s.cleared) c = false;
  s.lastSlot = lastSlot;
  s.cleared[lastSlot] = true;
  s.bestTime[lastSlot][1] = 61234;
  s.bestRank[lastSlot][1] = 1;
  return s;
}

std::string Bytes(const SaveData& s) {
  unsigned char b[kSaveFileSize];
  EncodeSaveData(&s, b);
  return std::string(reinterpret_cast<char*>(b), sizeof b);
}

TEST_F(AtomicWrite, ScoreFileSurvivesAFailureAtEveryStep) {
  const SaveData oldRecord = Record(3);
  ASSERT_TRUE(WriteSaveData(&oldRecord));
  const std::string oldBytes = dir.Read("score.dat");
  const SaveData newRecord = Record(17);

  // Steps with full writes: open, write, sync, close, rename.
  for (int step = 1; step <= 5; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    FailingWriter::Install(step);
    EXPECT_FALSE(WriteSaveData(&newRecord));
    EXPECT_EQ(dir.Read("score.dat"), oldBytes);
    EXPECT_FALSE(dir.Exists("score.dat.tmp"));
  }
  // Short writes take many calls: fail each of them in turn.
  const int shortWriteCalls = (kSaveFileSize + 6) / 7;
  for (int step = 2; step <= 1 + shortWriteCalls; ++step) {
    FailingWriter::Install(step, true);
    EXPECT_FALSE(WriteSaveData(&newRecord)) << "write call " << step - 1;
    ASSERT_EQ(dir.Read("score.dat"), oldBytes) << "write call " << step - 1;
  }

  FailingWriter::Install(0, true);  // nothing fails, writes stay short
  ASSERT_TRUE(WriteSaveData(&newRecord));
  EXPECT_EQ(dir.Read("score.dat"), Bytes(newRecord));
  SaveData loaded;
  ASSERT_TRUE(LoadSaveData(&loaded));
  EXPECT_EQ(loaded.lastSlot, 17);
  EXPECT_EQ(loaded.bestTime[17][1], 61234);
}

TEST_F(AtomicWrite, SettingsFileSurvivesAFailureAtEveryStep) {
  Settings oldSettings;
  SetDefaultSettings(&oldSettings);
  ASSERT_TRUE(SaveSettings(&oldSettings));
  const std::string oldText = dir.Read("config.cfg");
  Settings changed = oldSettings;
  changed.bgmVolume = 2;
  changed.keyCode[3] = 44;

  // open, nine line writes, sync, close, rename
  for (int step = 1; step <= 13; ++step) {
    FailingWriter::Install(step);
    EXPECT_FALSE(SaveSettings(&changed)) << "failing step " << step;
    EXPECT_EQ(dir.Read("config.cfg"), oldText) << "failing step " << step;
    EXPECT_FALSE(dir.Exists("config.cfg.tmp")) << "failing step " << step;
  }
  FailingWriter::Install(0);
  ASSERT_TRUE(SaveSettings(&changed));
  EXPECT_EQ(dir.Read("config.cfg"), "30\n31\n32\n44\n8\n2\n1\n0\n0\n");
}

TEST_F(AtomicWrite, LeftoverTemporaryFileIsReplacedAndRemoved) {
  dir.Write("score.dat.tmp", std::string(900, 'x'));
  const SaveData s = Record(9);
  ASSERT_TRUE(WriteSaveData(&s));
  EXPECT_FALSE(dir.Exists("score.dat.tmp"));
  EXPECT_EQ(dir.Read("score.dat"), Bytes(s));
}

TEST_F(AtomicWrite, FailedFirstWriteLeavesNoFileBehind) {
  FailingWriter::Install(2);
  const SaveData s = Record(1);
  EXPECT_FALSE(WriteSaveData(&s));
  EXPECT_FALSE(dir.Exists("score.dat"));
  EXPECT_FALSE(dir.Exists("score.dat.tmp"));
  SaveData loaded = Record(5);
  EXPECT_FALSE(LoadSaveData(&loaded));
}

// A directory made of nested components, as long as wanted; removed afterwards.
class LongDir {
 public:
  LongDir(const std::string& root, std::size_t length) : root_(root) {
    path_ = root;
    while (path_.size() < length) {
      // A separator and up to 200 characters, never leaving a single one over.
      const std::size_t remaining = length - path_.size();
      std::size_t n = remaining - 1 < 200 ? remaining - 1 : 200;
      if (remaining - 1 - n == 1) --n;
      path_ += "/" + std::string(n, 'd');
      made_.push_back(path_);
      mkdir(path_.c_str(), 0700);
    }
  }
  ~LongDir() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      for (const char* name : {"/score.dat", "/config.cfg"}) unlink((*it + name).c_str());
      rmdir(it->c_str());
    }
  }
  const std::string& path() const { return path_; }

 private:
  std::string root_, path_;
  std::vector<std::string> made_;
};

// Every work directory the system can reach saves and loads there, however
// long; one too long to hold "config.cfg.tmp" is refused rather than replaced
// by the current directory.
TEST(WorkDirectory, LongPathsSaveWhereTheyPointOrAreRefused) {
  TempDir root;
  const std::size_t lengths[] = {1018, 1050, 3000, kMaxWorkPath - kLongestWorkName - 2};
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    LongDir dir(root.path(), length);
    ASSERT_EQ(dir.path().size(), length);
    ASSERT_TRUE(SetWorkDirectory(dir.path().c_str()));
    const SaveData s = Record(7);
    EXPECT_TRUE(WriteSaveData(&s));
    Settings settings;
    SetDefaultSettings(&settings);
    settings.bgmVolume = 3;
    EXPECT_TRUE(SaveSettings(&settings));
    SaveData loaded;
    EXPECT_TRUE(LoadSaveData(&loaded));
    EXPECT_EQ(loaded.lastSlot, 7);
    Settings back;
    LoadSettings(&back);
    EXPECT_EQ(back.bgmVolume, 3);
    struct stat st;
    EXPECT_EQ(stat((dir.path() + "/score.dat").c_str(), &st), 0);
    EXPECT_NE(stat("score.dat", &st), 0) << "saved into the current directory";
  }
  EXPECT_TRUE(SetWorkDirectory(root.path().c_str()));
  const std::string tooLong(kMaxWorkPath - kLongestWorkName - 1, 'x');
  EXPECT_FALSE(SetWorkDirectory(tooLong.c_str()));
  char path[kMaxWorkPath];
  ASSERT_TRUE(WorkPath("score.dat", path, sizeof path));
  EXPECT_EQ(std::string(path), root.File("score.dat"));  // the refused directory changed nothing
  SetWorkDirectory(nullptr);
}

// A directory named like the temporary file, left by whatever: an empty one
// is removed and the save goes through; one with files in it makes the save
// fail (the old file kept), and says so.
TEST_F(AtomicWrite, DirectoryInTheWayOfTheTemporaryFile) {
  const SaveData old = Record(3);
  ASSERT_TRUE(WriteSaveData(&old));
  ASSERT_EQ(mkdir(dir.File("score.dat.tmp").c_str(), 0700), 0);
  const SaveData next = Record(5);
  EXPECT_TRUE(WriteSaveData(&next));
  EXPECT_EQ(dir.Read("score.dat"), Bytes(next));

  ASSERT_EQ(mkdir(dir.File("score.dat.tmp").c_str(), 0700), 0);
  const std::string inside = dir.File("score.dat.tmp") + "/keep";
  std::FILE* f = std::fopen(inside.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveData(&old));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("score.dat.tmp"), std::string::npos) << said;
  EXPECT_EQ(dir.Read("score.dat"), Bytes(next));
  unlink(inside.c_str());
  rmdir(dir.File("score.dat.tmp").c_str());
}

}  // namespace
