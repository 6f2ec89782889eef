/*
 * Puts into practice the replacement declared in the header. BeginAtomicFile opens "<path>.tmp",
 * WriteAtomicFile appends to it, and CommitAtomicFile syncs, closes and renames it over path, then
 * syncs the directory. Every file-system step goes through the current FileWriter table: the POSIX
 * calls here by default, or one set with SetFileWriter. A global flag set by BlockAtomicWrites
 * makes BeginAtomicFile fail before touching any file. Failures are reported on stderr, and a
 * failed commit removes the temporary file.
 */
#include "save/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int OpenForWriting(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }

// May write fewer bytes than asked; WriteAtomicFile loops until everything is written.
long WriteSome(int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

int SyncFile(int fd) { return ::fsync(fd); }

int CloseFile(int fd) { return ::close(fd); }

int RenameFile(const char* from, const char* to) { return std::rename(from, to); }

// A leftover temporary file, or a directory of its name left empty.
int RemoveFile(const char* path) {
  if (::unlink(path) == 0) return 0;
  // unlink on a directory fails with EISDIR or EPERM; rmdir then succeeds only if the directory is
  // empty.
  return (errno == EISDIR || errno == EPERM) ? ::rmdir(path) : -1;
}

// A save that does not happen must not go unnoticed.
void ReportFailure(const char* path, const char* step, int error) {
  std::fprintf(stderr, "tovela: cannot save %s (%s: %s)\n", path, step, std::strerror(error));
}

void SyncDirectoryOf(const char* path) {
  char dir[PATH_MAX];
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(dir, ".");
  } else {
    std::size_t len = static_cast<std::size_t>(slash - path);
    // A path such as "/save.dat" gives len 0, which becomes "/".
    if (len == 0) len = 1;  // the root directory
    // When the directory part does not fit, the directory sync is skipped without a report.
    if (len >= sizeof dir) return;
    std::memcpy(dir, path, len);
    dir[len] = '\0';
  }
  int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

const FileWriter kDefaultWriter = {OpenForWriting, WriteSome,  SyncFile,       CloseFile,
                                   RenameFile,     RemoveFile, SyncDirectoryOf};
const FileWriter* writer = &kDefaultWriter;
bool writesBlocked = false;

}  // namespace

const FileWriter* DefaultFileWriter() { return &kDefaultWriter; }

void SetFileWriter(const FileWriter* replacement) { writer = replacement != nullptr ? replacement : &kDefaultWriter; }

void BlockAtomicWrites(bool blocked) { writesBlocked = blocked; }

bool BeginAtomicFile(AtomicFile* file, const char* path) {
  file->fd = -1;
  file->failed = true;
  file->error = 0;
  if (writesBlocked) return false;  // a replay playing back writes nothing
  // The 4 bytes are for ".tmp". Because the check uses path's size, the temporary name always fits
  // tempPath, which is 4 bytes larger.
  if (std::strlen(path) + 4 >= sizeof file->path) {
    ReportFailure(path, "path", ENAMETOOLONG);
    return false;
  }
  std::strcpy(file->path, path);
  std::snprintf(file->tempPath, sizeof file->tempPath, "%s.tmp", path);
  writer->remove(file->tempPath);  // a leftover of an interrupted write
  errno = 0;
  file->fd = writer->open(file->tempPath);
  if (file->fd < 0) {
    ReportFailure(file->tempPath, "create", errno);
    return false;
  }
  file->failed = false;
  return true;
}

void WriteAtomicFile(AtomicFile* file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (!file->failed && size > 0) {
    long n = writer->write(file->fd, bytes, size);
    if (n <= 0) {
      file->failed = true;
      // A write returning 0 sets no errno, so it is recorded as ENOSPC.
      file->error = n < 0 ? errno : ENOSPC;
      break;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

bool CommitAtomicFile(AtomicFile* file) {
  if (file->fd < 0) return false;
  bool ok = !file->failed;
  const char* step = "write";
  auto fails = [&](const char* what) {
    // Only the first failing step's errno and name are kept for the report.
    if (ok) file->error = errno;
    ok = false;
    step = what;
  };
  if (ok && writer->sync(file->fd) != 0) fails("sync");
  // close runs even after a failed sync, so the descriptor is always released.
  if (writer->close(file->fd) != 0 && ok) fails("close");
  // With fd at -1, a second commit of the same AtomicFile returns false at once.
  file->fd = -1;
  if (ok && writer->rename(file->tempPath, file->path) != 0) fails("rename");
  if (!ok) {
    ReportFailure(file->path, step, file->error);
    writer->remove(file->tempPath);
    file->failed = true;
    return false;
  }
  writer->syncDirectory(file->path);
  return true;
}
