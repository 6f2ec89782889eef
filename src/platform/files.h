// Everything the game does with files: opening a file for reading (regular
// files only, without ever blocking, at most a stated size), replacing a file
// atomically, making and listing folders, and the save folder the system
// gives the game. Paths are UTF-8 on every system.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace kit {

// ---- Limits of each kind of file the game reads ------------------------------------
// Beyond these a file is either read only in part or counts as missing, as
// each reader says.
constexpr std::int64_t kMaxSettingsFileBytes = 16LL * 1024 * 1024;  // config.cfg: nine lines, however long
constexpr std::int64_t kMaxDisplayFileBytes = 64LL * 1024;          // display.cfg: a few short lines
constexpr std::int64_t kMaxDataFileBytes = 64LL * 1024 * 1024;      // tables, stage files and scripts under Stage/
constexpr std::int64_t kMaxPictureFileBytes = 272LL << 20;          // an 8192 x 8192 picture stored raw, and headers
constexpr std::int64_t kMaxSoundFileBytes = 256LL * 1024 * 1024;    // effects and music
constexpr std::int64_t kMaxFontFileBytes = 64LL * 1024 * 1024;
constexpr std::int64_t kMaxControllerFileBytes = 2LL * 1024 * 1024;  // the community file is about 0.5 MB
constexpr std::int64_t kMaxKeyScriptBytes = 64LL * 1024 * 1024;      // 10^6 lines are about 20 MB

// ---- Reading ----------------------------------------------------------------------------
enum class FileStatus : std::uint8_t {
  kOk,
  kMissing,     // nothing at that path (or a path that cannot be used)
  kNotRegular,  // a folder, FIFO, device, socket, or a link to one of them
  kTooLarge,    // larger than the limit, when a larger file is refused
  kError,       // there, but it cannot be opened or read
};
// A few words for messages ("not a regular file").
const char* FileStatusText(FileStatus status);

// What to do with a file larger than the limit: refuse it, or read its
// first `limit` bytes as if the file ended there.
enum class Oversize : std::uint8_t { kRefuse, kTruncate };

struct ReadingFile {
  int fd = -1;
  std::int64_t size = 0;  // the bytes that may be read: the file's size, at most the limit
  std::int64_t pos = 0;
  bool truncated = false;  // the file is longer than `size`
};

// Opens a regular file for reading without blocking on it (a FIFO or a
// device is never waited for). Symbolic links are followed.
FileStatus OpenForReading(const char* path, std::int64_t limit, Oversize oversize, ReadingFile* file);
// Up to `size` bytes from the current position, never past file->size;
// -1 on a read error, 0 at the end.
long ReadFromFile(ReadingFile* file, void* data, std::size_t size);
// Moves the position within 0..size (SEEK_SET, SEEK_CUR or SEEK_END); the new
// position, or -1 when it would fall outside.
std::int64_t SeekInFile(ReadingFile* file, std::int64_t offset, int whence);
void CloseReadingFile(ReadingFile* file);
// The whole file (at most the limit) into `bytes`.
FileStatus ReadWholeFile(const char* path, std::int64_t limit, Oversize oversize, std::string* bytes,
                         bool* truncated = nullptr);
// An SDL stream over a file opened as OpenForReading does (the stream closes
// it); nullptr when the file cannot be had.
SDL_RWops* OpenReadingStream(const char* path, std::int64_t limit);

// ---- Kinds of paths and folders -------------------------------------------------------
enum class PathKind : std::uint8_t { kNone, kRegular, kFolder, kOther };
// What a path names, following symbolic links.
PathKind KindOfPath(const char* path);
// Makes a folder and any missing folder above it; true when it is there as a
// folder afterwards, else false with the reason.
bool MakeFolder(const char* path, std::string* error);
// The names in a folder (without "." and ".."), in no particular order;
// false when it cannot be read.
bool ListFolder(const char* path, std::vector<std::string>* names);
// The folder the system keeps the game's saves in (Linux: $XDG_DATA_HOME/tovela,
// Windows: %APPDATA%\tovela), made when missing, without a trailing
// separator; false with the reason when there is none.
bool SystemSaveFolder(std::string* path, std::string* error);
// True when files can be made in the folder; else false with the reason.
bool FolderWritable(const char* path, std::string* error);

// ---- Replacing a file atomically -------------------------------------------------------
// The new content goes to "<path>.tmp" in the same folder, is flushed to the
// disk, and is renamed over the old file only once it is complete; the folder
// is synced afterwards. Only a regular file (or a link to one: the file it
// points to is replaced) or a missing one is replaced: anything else is
// refused, and said so. On any failure the temporary file is removed and the
// old file stays as it was. Failures are written to stderr, naming the file.

// The file-system steps, replaceable so that tests can make any of them fail.
struct FileWriter {
  int (*open)(const char* path);                              // create or truncate for writing: fd, or -1
  long (*write)(int fd, const void* data, std::size_t size);  // bytes written, or -1
  int (*sync)(int fd);                                        // 0, or -1
  int (*close)(int fd);                                       // 0, or -1
  int (*rename)(const char* from, const char* to);            // replaces `to`: 0, or -1
  int (*remove)(const char* path);
  void (*syncDirectory)(const char* path);  // syncs the folder holding path
};

const FileWriter* DefaultFileWriter();
// nullptr restores the default writer.
void SetFileWriter(const FileWriter* writer);

// While blocked, every atomic write fails at its start and leaves the old file
// as it was: a replay playing back stores no saves, settings or replays.
void BlockAtomicWrites(bool blocked);

constexpr std::size_t kMaxFilePath = 4096;

struct AtomicFile {
  char path[kMaxFilePath];          // the file replaced (a link's target when path was a link)
  char tempPath[kMaxFilePath + 4];  // path + ".tmp"
  int fd;
  bool failed;
  int error;        // errno of the step that failed
  char reason[96];  // why the write failed, for messages
};

// Opens the temporary file beside path, removing a leftover one first (a
// file, or an empty folder of that name). False when path is too long, is
// not a regular file, or the temporary file cannot be made; the reason is
// in file->reason and on stderr.
bool BeginAtomicFile(AtomicFile* file, const char* path);
// Appends data; a failed write marks the file failed and later writes do nothing.
void WriteAtomicFile(AtomicFile* file, const void* data, std::size_t size);
// Syncs, closes and renames over path; true when path now holds the new
// content. A failure is written to stderr, naming the file.
bool CommitAtomicFile(AtomicFile* file);
// The three steps at once; false with the reason in `reason` (when given).
bool ReplaceFile(const char* path, const void* data, std::size_t size, std::string* reason = nullptr);

}  // namespace kit
