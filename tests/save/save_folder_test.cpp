// The save folder: the system's (XDG_DATA_HOME/tovela here) or the one given,
// made when missing; a folder that cannot be made or written lets the game
// play on without touching what is there; nothing depends on the working
// directory; and score.dat keeps its exact bytes through a load and a save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "save/display_file.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "shell/app.h"
#include "shell/game_record.h"
#include "support/file_kinds.h"

namespace {

class SaveFolder : public ::testing::Test {
 protected:
  void TearDown() override { SetWorkDirectory(nullptr); }
  TempDir dir;
};

SaveData Record(int lastSlot) {
  SaveData s;
  ResetSaveData(&s);
  for (bool& c : s.cleared) c = false;
  s.lastSlot = lastSlot;
  return s;
}

// Drops to an ordinary user in a child run as root, so that permissions hold.
void BecomeOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
}

TEST_F(SaveFolder, GivenFolderIsMadeAndUsed) {
  const std::string folder = dir.File("saves/トヴェラ");
  std::string problem;
  ASSERT_TRUE(UseSaveFolder(folder.c_str(), &problem)) << problem;
  const SaveData s = Record(6);
  ASSERT_TRUE(WriteSaveData(&s));
  EXPECT_EQ(kit::KindOfPath((folder + "/score.dat").c_str()), kit::PathKind::kRegular);
  unlink((folder + "/score.dat").c_str());
  rmdir(folder.c_str());
  rmdir(dir.File("saves").c_str());
}

TEST_F(SaveFolder, SystemFolderComesFromTheDataHome) {
  const BoundedRun run = RunBounded([&] {
    setenv("XDG_DATA_HOME", dir.File("home").c_str(), 1);
    std::string problem;
    if (!UseSaveFolder("", &problem)) return 1;
    char path[kMaxWorkPath];
    if (!WorkPath("score.dat", path, sizeof path) || std::string(path) != dir.File("home/tovela/score.dat")) return 2;
    Settings s;
    SetDefaultSettings(&s);
    return SaveSettings(&s) ? 0 : 3;
  });
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(dir.Exists("home/tovela/config.cfg"));
  unlink(dir.File("home/tovela/config.cfg").c_str());
  rmdir(dir.File("home/tovela").c_str());
  rmdir(dir.File("home").c_str());
}

// A folder that cannot be made: the game plays on from memory, says why,
// and reads and writes nothing anywhere else (not the working directory).
TEST_F(SaveFolder, FolderThatCannotBeMadeSavesNothing) {
  dir.Write("file", "in the way");
  std::string problem;
  EXPECT_FALSE(UseSaveFolder(dir.File("file/saves").c_str(), &problem));
  EXPECT_NE(problem.find("cannot make the save folder"), std::string::npos) << problem;
  EXPECT_NE(problem.find("playing on"), std::string::npos) << problem;
  const SaveData s = Record(3);
  EXPECT_FALSE(WriteSaveData(&s));
  Settings settings;
  EXPECT_FALSE(SaveSettings(&settings));
  SaveData loaded = Record(9);
  EXPECT_FALSE(LoadSaveData(&loaded));
  EXPECT_EQ(kit::KindOfPath("score.dat"), kit::PathKind::kNone);
  EXPECT_EQ(dir.Read("file"), "in the way");
}

// A folder that cannot be written: its files are still read, never replaced
// or removed.
TEST_F(SaveFolder, FolderThatCannotBeWrittenKeepsItsFiles) {
  const std::string folder = dir.File("ro");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_TRUE(SetWorkDirectory(folder.c_str()));
  const SaveData old = Record(11);
  ASSERT_TRUE(WriteSaveData(&old));
  const std::string oldBytes = dir.Read("ro/score.dat");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const BoundedRun run = RunBounded([&] {
    BecomeOrdinaryUser();
    std::string problem;
    if (UseSaveFolder(folder.c_str(), &problem)) return 1;
    if (problem.find("cannot be written") == std::string::npos) return 2;
    SaveData loaded = Record(0);
    if (!LoadSaveData(&loaded) || loaded.lastSlot != 11) return 3;
    const SaveData next = Record(12);
    return WriteSaveData(&next) ? 4 : 0;
  });
  chmod(folder.c_str(), 0755);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(dir.Read("ro/score.dat"), oldBytes);
  unlink(dir.File("ro/score.dat").c_str());
  rmdir(folder.c_str());
}

// The game starts and saves with a working directory it cannot write and
// the save folder elsewhere.
TEST_F(SaveFolder, ReadOnlyWorkingDirectory) {
  const std::string cwd = dir.File("cwd"), home = dir.File("home");
  ASSERT_EQ(mkdir(cwd.c_str(), 0555), 0);
  ASSERT_EQ(mkdir(home.c_str(), 0777), 0);
  ASSERT_EQ(chmod(home.c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const char* data = std::getenv("TOVELA_DATA");
  const std::string dataDir = data != nullptr && *data != '\0' ? data : TOVELA_DATA_DIR;
  const BoundedRun run = RunBounded(
      [&] {
        BecomeOrdinaryUser();
        if (chdir(cwd.c_str()) != 0) return 1;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        std::string problem;
        if (!UseSaveFolder("", &problem)) return 2;
        kit::SetHeadless(true);
        kit::SetDataDirectory(dataDir);
        if (StartUp(&TheGame()) != 0) return 3;
        SaveData s = Record(4);
        if (!WriteSaveData(&s) || !SaveSettings(&TheGame().settings)) return 4;
        if (!SaveDisplaySettings(kit::DisplaySettings{})) return 5;
        kit::PlatformEnd();
        return 0;
      },
      60);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.code, 0);
  for (const char* name : {"score.dat", "config.cfg", "display.cfg"}) {
    EXPECT_EQ(kit::KindOfPath((home + "/tovela/" + name).c_str()), kit::PathKind::kRegular) << name;
    unlink((home + "/tovela/" + name).c_str());
  }
  std::vector<std::string> left;
  kit::ListFolder(cwd.c_str(), &left);
  EXPECT_TRUE(left.empty());
  rmdir((home + "/tovela").c_str());
  rmdir(home.c_str());
  rmdir(cwd.c_str());
}

// A 537-byte score.dat read and written again is the same file, byte for byte.
TEST_F(SaveFolder, ScoreFileKeepsItsBytes) {
  std::string fixture;
  ASSERT_EQ(kit::ReadWholeFile(TOVELA_FIXTURES_DIR "/save/score.dat", 4096, kit::Oversize::kRefuse, &fixture),
            kit::FileStatus::kOk);
  ASSERT_EQ(fixture.size(), 537u);
  dir.Write("score.dat", fixture);
  ASSERT_TRUE(SetWorkDirectory(dir.path().c_str()));
  SaveData save = Record(0);
  ASSERT_TRUE(LoadSaveData(&save));
  EXPECT_EQ(save.lastSlot, 17);
  EXPECT_EQ(save.endingsSeen, 3);
  EXPECT_EQ(save.bestTime[0][0], -1);
  EXPECT_EQ(save.bestTime[1][0], 16650 + 1000 + (1 << 20));
  ASSERT_TRUE(WriteSaveData(&save));
  EXPECT_EQ(dir.Read("score.dat"), fixture);
}

}  // namespace
