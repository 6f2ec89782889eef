// Replacing a file without ever leaving it half written: the new content goes
// to "<path>.tmp" in the same directory, is synced, and is renamed over the
// old file only once it is complete; the directory is synced afterwards. On
// any failure the temporary file is removed and the old file stays as it was.
#pragma once

#include <climits>
#include <cstddef>

// The file-system steps, replaceable so that tests can make any of them fail.
struct FileWriter {
  int (*open)(const char* path);                              // create or truncate for writing: fd, or -1
  long (*write)(int fd, const void* data, std::size_t size);  // bytes written, or -1
  int (*sync)(int fd);                                        // 0, or -1
  int (*close)(int fd);                                       // 0, or -1
  int (*rename)(const char* from, const char* to);            // 0, or -1
  int (*remove)(const char* path);
  void (*syncDirectory)(const char* path);  // syncs the directory holding path
};

const FileWriter* DefaultFileWriter();
// nullptr restores the default writer.
void SetFileWriter(const FileWriter* writer);

// While blocked, every atomic write fails at its start and leaves the old file
// as it was: a replay playing back stores no saves, settings or replays.
void BlockAtomicWrites(bool blocked);

struct AtomicFile {
  char path[PATH_MAX];
  char tempPath[PATH_MAX + 4];
  int fd;
  bool failed;
  int error;  // errno of the step that failed
};

// Opens the temporary file beside path, removing a leftover one first (a
// file, or an empty directory of that name). False when path is too long or
// the temporary file cannot be made; the reason is written to stderr.
bool BeginAtomicFile(AtomicFile* file, const char* path);
// Appends data; a failed write marks the file failed and later writes do nothing.
void WriteAtomicFile(AtomicFile* file, const void* data, std::size_t size);
// Syncs, closes and renames over path; true when path now holds the new
// content. A failure is written to stderr, naming the file.
bool CommitAtomicFile(AtomicFile* file);
