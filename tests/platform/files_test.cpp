// The file module: reading takes regular files only and never waits on
// anything else, sizes are held to their limits, replacing a file never
// replaces what is not a regular file, and folders with non-ASCII names work.
#include "platform/files.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/temp_dir.h"
#include "support/file_kinds.h"

namespace {

// Each kind of path, read through every way the module reads, each in a
// child bounded in time: regular files (and links to them) give their
// bytes, everything else counts as not there, at once.
TEST(Files, ReadingTakesRegularFilesOnlyAndNeverBlocks) {
  TempDir dir;
  const std::string content = "nine\nlines\n";
  for (const FileKindRow& row : AllFileKinds()) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.File("config.cfg");
    ASSERT_TRUE(MakeFileKind(path, row.kind, content));
    const struct {
      const char* reader;
      std::function<bool()> read;  // true when the content came back
    } readers[] = {
        {"whole file",
         [&] {
           std::string bytes;
           return kit::ReadWholeFile(path.c_str(), 1024, kit::Oversize::kRefuse, &bytes) == kit::FileStatus::kOk &&
                  bytes == content;
         }},
        {"open and read",
         [&] {
           kit::ReadingFile file;
           if (kit::OpenForReading(path.c_str(), 1024, kit::Oversize::kRefuse, &file) != kit::FileStatus::kOk) {
             return false;
           }
           char buffer[64];
           const long n = kit::ReadFromFile(&file, buffer, sizeof buffer);
           kit::CloseReadingFile(&file);
           return n == static_cast<long>(content.size());
         }},
        {"SDL stream",
         [&] {
           SDL_RWops* rw = kit::OpenReadingStream(path.c_str(), 1024);
           if (rw == nullptr) return false;
           const bool sized = SDL_RWsize(rw) == static_cast<Sint64>(content.size());
           SDL_RWclose(rw);
           return sized;
         }},
    };
    for (const auto& r : readers) {
      const BoundedRun run = RunBounded([&] { return r.read() ? 1 : 0; }, 5);
      EXPECT_TRUE(run.finished) << r.reader << " blocked or crashed";
      EXPECT_EQ(run.code, row.readable ? 1 : 0) << r.reader;
    }
    const kit::PathKind kind = kit::KindOfPath(path.c_str());
    if (row.readable) {
      EXPECT_EQ(kind, kit::PathKind::kRegular);
    }
    if (row.kind == FileKind::kFolder || row.kind == FileKind::kLinkToFolder) {
      EXPECT_EQ(kind, kit::PathKind::kFolder);
    }
    RemoveFileKind(path);
  }
}

TEST(Files, SizeLimitsRefuseOrCut) {
  TempDir dir;
  dir.Write("f", std::string(100, 'a') + std::string(20, 'b'));
  const std::string path = dir.File("f");
  std::string bytes;
  bool truncated = false;
  EXPECT_EQ(kit::ReadWholeFile(path.c_str(), 100, kit::Oversize::kRefuse, &bytes), kit::FileStatus::kTooLarge);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(kit::ReadWholeFile(path.c_str(), 100, kit::Oversize::kTruncate, &bytes, &truncated), kit::FileStatus::kOk);
  EXPECT_EQ(bytes, std::string(100, 'a'));
  EXPECT_TRUE(truncated);
  ASSERT_EQ(kit::ReadWholeFile(path.c_str(), 120, kit::Oversize::kRefuse, &bytes, &truncated), kit::FileStatus::kOk);
  EXPECT_EQ(bytes.size(), 120u);
  EXPECT_FALSE(truncated);
  // Seeking stays within the bytes that may be read.
  kit::ReadingFile file;
  ASSERT_EQ(kit::OpenForReading(path.c_str(), 110, kit::Oversize::kTruncate, &file), kit::FileStatus::kOk);
  EXPECT_EQ(kit::SeekInFile(&file, 0, SEEK_END), 110);
  EXPECT_EQ(kit::SeekInFile(&file, 1, SEEK_CUR), -1);
  EXPECT_EQ(kit::SeekInFile(&file, -11, SEEK_END), 99);
  char two[4];
  EXPECT_EQ(kit::ReadFromFile(&file, two, sizeof two), 4);
  EXPECT_EQ(std::string(two, 4), "abbb");
  EXPECT_EQ(kit::ReadFromFile(&file, two, sizeof two), 4);
  EXPECT_EQ(kit::ReadFromFile(&file, two, sizeof two), 3);
  EXPECT_EQ(kit::ReadFromFile(&file, two, sizeof two), 0);
  kit::CloseReadingFile(&file);
  EXPECT_EQ(kit::ReadWholeFile(dir.File("none").c_str(), 100, kit::Oversize::kRefuse, &bytes),
            kit::FileStatus::kMissing);
}

// Replacing each kind of path: a regular file or a missing one takes the new
// bytes (through a link, the file it leads to, the link kept); anything else
// is refused with the reason and stays exactly as it was.
TEST(Files, ReplacingRefusesWhatIsNotARegularFile) {
  TempDir dir;
  const std::string fresh = "new bytes";
  for (const FileKindRow& row : AllFileKinds()) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.File("score.dat");
    ASSERT_TRUE(MakeFileKind(path, row.kind, "old"));
    struct stat before;
    const bool existed = lstat(path.c_str(), &before) == 0;
    ::testing::internal::CaptureStderr();
    const BoundedRun run = RunBounded(
        [&] {
          std::string reason;
          return kit::ReplaceFile(path.c_str(), fresh.data(), fresh.size(), &reason) ? 1 : 0;
        },
        5);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.code, row.readable ? 1 : 0);
    struct stat after;
    ASSERT_EQ(existed, lstat(path.c_str(), &after) == 0);
    EXPECT_EQ(before.st_mode & S_IFMT, after.st_mode & S_IFMT) << "the path changed kind";
    if (row.readable) {
      std::string bytes;
      ASSERT_EQ(kit::ReadWholeFile(path.c_str(), 100, kit::Oversize::kRefuse, &bytes), kit::FileStatus::kOk);
      EXPECT_EQ(bytes, fresh);
    } else {
      EXPECT_NE(said.find("cannot save"), std::string::npos) << said;
      EXPECT_NE(said.find("score.dat"), std::string::npos) << said;
    }
    EXPECT_FALSE(dir.Exists("score.dat.tmp"));
    EXPECT_FALSE(dir.Exists("score.dat.target.tmp"));
    RemoveFileKind(path);
  }
  // A missing file is made.
  ASSERT_TRUE(kit::ReplaceFile(dir.File("made").c_str(), "x", 1));
  EXPECT_EQ(dir.Read("made"), "x");
}

TEST(Files, ReplacingAnExistingFileKeepsNoTemporaryFile) {
  TempDir dir;
  dir.Write("score.dat", std::string(537, 'o'));
  const std::string next(537, 'n');
  std::string reason;
  ASSERT_TRUE(kit::ReplaceFile(dir.File("score.dat").c_str(), next.data(), next.size(), &reason)) << reason;
  EXPECT_EQ(dir.Read("score.dat"), next);
  std::vector<std::string> names;
  ASSERT_TRUE(kit::ListFolder(dir.path().c_str(), &names));
  EXPECT_EQ(names, std::vector<std::string>{"score.dat"});
}

// A save folder named in Japanese, several levels deep, made, written,
// listed and read back under the same UTF-8 names.
TEST(Files, NonAsciiFolderPaths) {
  TempDir dir;
  const std::string folder = dir.File("セーブ/トヴェラ の データ");
  std::string error;
  ASSERT_TRUE(kit::MakeFolder(folder.c_str(), &error)) << error;
  EXPECT_TRUE(kit::MakeFolder(folder.c_str(), &error)) << "a folder already there";
  EXPECT_EQ(kit::KindOfPath(folder.c_str()), kit::PathKind::kFolder);
  const std::string file = folder + "/記録.dat";
  ASSERT_TRUE(kit::ReplaceFile(file.c_str(), "\x01\n\x02", 3));
  ASSERT_TRUE(kit::ReplaceFile(file.c_str(), "\x03\r\n\x04", 4)) << "over the existing file";
  std::string bytes;
  ASSERT_EQ(kit::ReadWholeFile(file.c_str(), 100, kit::Oversize::kRefuse, &bytes), kit::FileStatus::kOk);
  EXPECT_EQ(bytes, "\x03\r\n\x04");
  std::vector<std::string> names;
  ASSERT_TRUE(kit::ListFolder(folder.c_str(), &names));
  EXPECT_EQ(names, std::vector<std::string>{"記録.dat"});
  EXPECT_TRUE(kit::FolderWritable(folder.c_str(), &error)) << error;
  // A file in the way of a folder is said so.
  EXPECT_FALSE(kit::MakeFolder(file.c_str(), &error));
  EXPECT_FALSE(error.empty());
  unlink(file.c_str());
  rmdir(folder.c_str());
  rmdir(dir.File("セーブ").c_str());
}

}  // namespace
