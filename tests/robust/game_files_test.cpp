// Every file the game reads and writes, put there as each kind of thing a
// path can name (regular file, FIFO, link to /dev/zero, folder, device node,
// links to each): a regular file, or a link to one, is read or replaced; any
// other kind counts as missing (or, for the data hash, as "not a regular
// file"), and nothing ever waits on it. Each case runs in a child process
// bounded in time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/gamepad.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "replay/data_hash.h"
#include "replay/replay.h"
#include "save/display_file.h"
#include "save/save_data.h"
#include "save/settings.h"
#include "save/temp_dir.h"
#include "save/work_dir.h"
#include "stage/stage_files.h"
#include "support/file_kinds.h"

namespace {

std::string DataDir() {
  const char* v = std::getenv("TOVELA_DATA");
  return v != nullptr && *v != '\0' ? v : TOVELA_DATA_DIR;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  kit::ReadWholeFile(path.c_str(), 64 << 20, kit::Oversize::kRefuse, &bytes);
  return bytes;
}

std::string SaveBytes(int lastSlot) {
  SaveData save;
  ResetSaveData(&save);
  for (bool& c : save.cleared) c = false;
  save.lastSlot = lastSlot;
  unsigned char bytes[kSaveFileSize];
  EncodeSaveData(&save, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

std::string ReplayBytes() {
  ReplayHeader h{};
  std::strcpy(h.gameVersion, kReplayGameVersion);
  h.start.randomState = 7;
  h.start.world = 1;
  h.start.stage = 1;
  const int settings[10] = {30, 31, 32, 33, 0, 8, 8, 1, 0, 0};
  std::memcpy(h.start.settings, settings, sizeof settings);
  for (int i = 0; i < 11; ++i) h.start.saveAnimals[i] = h.start.stageAnimals[i] = -1;
  h.outcome = ReplayOutcome{kReplayQuit, -1, -1, 0, 10, 0};
  const ReplayKeyEvent events[1] = {{1, 205, 1}};
  h.eventCount = 1;
  std::string bytes(ReplayFileSize(1), '\0');
  EncodeReplay(h, events, reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

// A headless kit over `data`, for the readers of data files.
bool StartKit(const std::string& data) {
  kit::SetHeadless(true);
  kit::SetDataDirectory(data);
  return kit::PlatformInit() == 0;
}

struct Reader {
  const char* file;
  std::string where;                         // the path under the scratch folder: "save/..." or "data/..."
  std::string content;                       // what a regular file there holds
  std::function<bool(const TempDir&)> read;  // true when the content was taken
};

TEST(GameFiles, EveryFileTheGameReadsTakesRegularFilesOnly) {
  const std::string sample = DataDir();
  const std::string guid = "03000000aaaa0000bbbb000011110000";
  const std::vector<Reader> readers = {
      {"config.cfg", "save/config.cfg", "44\n45\n46\n47\n3\n4\n0\n1\n0\n",
       [](const TempDir&) {
         Settings s;
         LoadSettings(&s);
         return s.keyCode[0] == 44;
       }},
      {"display.cfg", "save/display.cfg", "width=800\nheight=600\n",
       [](const TempDir&) { return LoadDisplaySettings().width == 800; }},
      {"score.dat", "save/score.dat", SaveBytes(5),
       [](const TempDir&) {
         SaveData s;
         return LoadSaveData(&s) && s.lastSlot == 5;
       }},
      {"a replay", "save/r.rpl", ReplayBytes(),
       [](const TempDir& dir) {
         char error[256];
         return LoadReplayFile(dir.File("save/r.rpl").c_str(), error, sizeof error);
       }},
      {"a stage table", "data/Stage/map.txt", "1 2 3\n",
       [](const TempDir& dir) {
         kit::SetDataDirectory(dir.File("data"));
         const int file = kit::OpenDataFile("Stage/map.txt", 0);
         int a = 0;
         return file != 0 && kit::ScanDataFile(file, "%d", &a) == 1 && a == 1;
       }},
      {"a picture", "data/Image/p.png", FileBytes(sample + "/Image/dummy.png"),
       [](const TempDir& dir) { return StartKit(dir.File("data")) && kit::LoadImage("Image/p.png", 0) != -1; }},
      {"a sound effect", "data/Sound/se/s.wav", FileBytes(sample + "/Sound/se/arrow.wav"),
       [](const TempDir& dir) { return StartKit(dir.File("data")) && kit::LoadSound("Sound/se/s.wav", 3, -1) != -1; }},
      {"music", "data/Sound/m.ogg", FileBytes(sample + "/Sound/boss.ogg"),
       [](const TempDir& dir) { return StartKit(dir.File("data")) && kit::LoadSound("Sound/m.ogg", 3, -1) != -1; }},
      {"the controller file beside the saves", "save/gamecontrollerdb.txt",
       guid + ",Test Pad,a:b0,b:b1,platform:Linux,\n",
       [guid](const TempDir& dir) {
         kit::SetHeadlessGamepads(true);
         kit::SetSaveFolderControllerFile(dir.File("save/gamecontrollerdb.txt"));
         if (!StartKit(dir.File("data"))) return false;
         char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
         SDL_free(mapping);
         return mapping != nullptr;
       }},
  };
  for (const Reader& reader : readers) {
    ASSERT_FALSE(reader.content.empty()) << reader.file << ": no sample content";
    for (const FileKindRow& row : AllFileKinds()) {
      SCOPED_TRACE(std::string(reader.file) + " as a " + row.name);
      TempDir dir;
      const std::string path = dir.File(reader.where);
      ASSERT_TRUE(kit::MakeFolder(path.substr(0, path.rfind('/')).c_str(), nullptr));
      kit::MakeFolder(dir.File("data/Stage").c_str(), nullptr);
      ASSERT_TRUE(MakeFileKind(path, row.kind, reader.content));
      const BoundedRun run = RunBounded(
          [&] {
            SetWorkDirectory(dir.File("save").c_str());
            return reader.read(dir) ? 1 : 0;
          },
          10);
      EXPECT_TRUE(run.finished) << "blocked or crashed";
      EXPECT_EQ(run.code, row.readable ? 1 : 0);
      RemoveFileKind(path);
      // Leave the folders TempDir cannot remove empty for it.
      for (const char* sub :
           {"save/replays", "data/Sound/se", "data/Sound", "data/Image", "data/Stage", "data", "save"}) {
        rmdir(dir.File(sub).c_str());
      }
    }
  }
}

// The data hash reads the stage's own file: what is not a regular file is
// named in it as such, at once, and changes it as any change there does.
TEST(GameFiles, DataHashNamesWhatIsNotARegularFile) {
  TempDir dir;
  ASSERT_TRUE(kit::MakeFolder(dir.File("data/Stage").c_str(), nullptr));
  dir.Write("data/Stage/map.txt", "1 2 3\n");
  char stageFile[kTextBufferSize];
  StageFilePath(stageFile, 1, 1, 1);
  const std::string path = dir.File(std::string("data/") + stageFile);
  auto hash = [&] {
    kit::SetDataDirectory(dir.File("data"));
    ForgetDataHash();
    return PlayDataHash(1, 1, 1);
  };
  const std::uint64_t without = hash();
  std::uint64_t regular = 0;
  for (const FileKindRow& row : AllFileKinds()) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(MakeFileKind(path, row.kind, "odd\n"));
    // The child reports whether the hash differs from the one without the file.
    const BoundedRun run = RunBounded([&] { return hash() != without ? 1 : 0; }, 10);
    EXPECT_TRUE(run.finished) << "blocked";
    EXPECT_EQ(run.code, 1);
    if (run.finished && row.kind == FileKind::kRegular) regular = hash();
    if (run.finished && !row.readable) {
      EXPECT_NE(hash(), regular) << "taken for the regular file's content";
    }
    RemoveFileKind(path);
  }
  kit::SetDataDirectory("");
  ForgetDataHash();
  unlink(dir.File("data/Stage/map.txt").c_str());
  rmdir(dir.File("data/Stage").c_str());
  rmdir(dir.File("data").c_str());
}

struct Writer {
  const char* file;
  std::function<bool()> write;
};

// The files the game writes, each target of each kind: a regular file (or
// the file a link leads to) or a missing one takes the new content; anything
// else is refused and stays as it was.
TEST(GameFiles, EveryFileTheGameWritesReplacesRegularFilesOnly) {
  const std::vector<Writer> writers = {
      {"config.cfg",
       [] {
         Settings s;
         SetDefaultSettings(&s);
         return SaveSettings(&s);
       }},
      {"display.cfg", [] { return SaveDisplaySettings(kit::DisplaySettings{}); }},
      {"score.dat",
       [] {
         SaveData s;
         ResetSaveData(&s);
         for (bool& c : s.cleared) c = false;
         return WriteSaveData(&s);
       }},
  };
  for (const Writer& writer : writers) {
    for (const FileKindRow& row : AllFileKinds()) {
      SCOPED_TRACE(std::string(writer.file) + " as a " + row.name);
      TempDir dir;
      const std::string path = dir.File(writer.file);
      ASSERT_TRUE(MakeFileKind(path, row.kind, "old"));
      struct stat before;
      lstat(path.c_str(), &before);
      ::testing::internal::CaptureStderr();
      const BoundedRun run = RunBounded(
          [&] {
            SetWorkDirectory(dir.path().c_str());
            return writer.write() ? 1 : 0;
          },
          10);
      ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(run.finished);
      EXPECT_EQ(run.code, row.readable ? 1 : 0);
      struct stat after;
      ASSERT_EQ(lstat(path.c_str(), &after), 0);
      EXPECT_EQ(before.st_mode & S_IFMT, after.st_mode & S_IFMT);
      if (row.readable) {
        EXPECT_NE(FileBytes(path), "old");
      }
      RemoveFileKind(path);
    }
  }
}

}  // namespace
