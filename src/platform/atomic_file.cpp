// Replacing a file without ever leaving it half written, and never replacing
// what is not a regular file (a device, a FIFO, a folder).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#endif

#include "platform/files.h"
#include "platform/files_internal.h"

namespace kit {

namespace {

#ifdef _WIN32
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

// Binary mode: a text-mode write would turn each line feed into two bytes.
int OpenForWriting(const char* path) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) {
    errno = EINVAL;
    return -1;
  }
  return _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

long WriteSome(int fd, const void* data, std::size_t size) {
  const unsigned n = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
  return _write(fd, data, n);
}

int SyncFile(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle)) return 0;
  errno = ErrnoOf(GetLastError());
  return -1;
}

int CloseFile(int fd) { return _close(fd); }

// std::rename fails on Windows when the target exists.
int RenameFile(const char* from, const char* to) {
  const std::wstring wideFrom = WidePath(from), wideTo = WidePath(to);
  if (!wideFrom.empty() && !wideTo.empty() &&
      MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  errno = ErrnoOf(GetLastError());
  return -1;
}

// A leftover temporary file, or a folder of its name left empty.
int RemoveFile(const char* path) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return -1;
  if (_wunlink(wide.c_str()) == 0) return 0;
  return _wrmdir(wide.c_str());
}

// MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
void SyncDirectoryOf(const char* /*path*/) {}

// The file to replace, or false with the reason: folders, devices (NUL, CON),
// pipes and links are refused.
bool TargetOf(const char* path, char* target, std::size_t size, char* reason, std::size_t reasonSize) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) {
    std::snprintf(reason, reasonSize, "not a UTF-8 path");
    return false;
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      std::snprintf(reason, reasonSize, "a folder, not a regular file");
      return false;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      std::snprintf(reason, reasonSize, "a link, not a regular file");
      return false;
    }
    const HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      const DWORD type = GetFileType(handle);
      CloseHandle(handle);
      if (type != FILE_TYPE_DISK) {
        std::snprintf(reason, reasonSize, "not a regular file");
        return false;
      }
    }
  }
  if (std::strlen(path) >= size) {
    std::snprintf(reason, reasonSize, "path too long");
    return false;
  }
  std::strcpy(target, path);
  return true;
}
#else
// Exclusive: the temporary file is always a new regular file, never one a
// link or a FIFO of that name leads to.
int OpenForWriting(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
}

long WriteSome(int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

int SyncFile(int fd) { return ::fsync(fd); }

int CloseFile(int fd) { return ::close(fd); }

int RenameFile(const char* from, const char* to) { return std::rename(from, to); }

// A leftover temporary file, or a folder of its name left empty.
int RemoveFile(const char* path) {
  if (::unlink(path) == 0) return 0;
  return (errno == EISDIR || errno == EPERM) ? ::rmdir(path) : -1;
}

void SyncDirectoryOf(const char* path) {
  char dir[kMaxFilePath];
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(dir, ".");
  } else {
    std::size_t len = static_cast<std::size_t>(slash - path);
    if (len == 0) len = 1;  // the root folder
    if (len >= sizeof dir) return;
    std::memcpy(dir, path, len);
    dir[len] = '\0';
  }
  const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a regular file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  return "not a regular file";
}

// The file to replace: the path itself, or the file a link leads to (so the
// link stays); false with the reason for anything else.
bool TargetOf(const char* path, char* target, std::size_t size, char* reason, std::size_t reasonSize) {
  struct stat st;
  const char* chosen = path;
  char resolved[PATH_MAX];
  if (lstat(path, &st) != 0) {
    if (errno != ENOENT) {
      std::snprintf(reason, reasonSize, "%s", std::strerror(errno));
      return false;
    }
  } else if (S_ISLNK(st.st_mode)) {
    if (realpath(path, resolved) == nullptr) {
      std::snprintf(reason, reasonSize, "a link to nothing (%s)", std::strerror(errno));
      return false;
    }
    if (stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
      std::snprintf(reason, reasonSize, "a link to %s", KindName(st.st_mode));
      return false;
    }
    chosen = resolved;
  } else if (!S_ISREG(st.st_mode)) {
    std::snprintf(reason, reasonSize, "%s", KindName(st.st_mode));
    return false;
  }
  if (std::strlen(chosen) >= size) {
    std::snprintf(reason, reasonSize, "%s", std::strerror(ENAMETOOLONG));
    return false;
  }
  std::strcpy(target, chosen);
  return true;
}
#endif

// A save that does not happen must not go unnoticed.
void Report(const char* path, const char* reason) {
  std::fprintf(stderr, "tovela: cannot save %s (%s)\n", path, reason);
}

void NoteFailure(AtomicFile* file, const char* step, int error) {
  std::snprintf(file->reason, sizeof file->reason, "%s: %s", step, std::strerror(error));
  Report(file->path, file->reason);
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
  file->path[0] = '\0';
  std::snprintf(file->reason, sizeof file->reason, "writing is off");
  if (writesBlocked) return false;  // a replay playing back writes nothing
  if (std::strlen(path) + 4 >= sizeof file->path) {
    std::snprintf(file->reason, sizeof file->reason, "path: %s", std::strerror(ENAMETOOLONG));
    Report(path, file->reason);
    return false;
  }
  if (!TargetOf(path, file->path, sizeof file->path - 4, file->reason, sizeof file->reason)) {
    Report(path, file->reason);
    return false;
  }
  std::snprintf(file->tempPath, sizeof file->tempPath, "%s.tmp", file->path);
  writer->remove(file->tempPath);  // a leftover of an interrupted write
  errno = 0;
  file->fd = writer->open(file->tempPath);
  if (file->fd < 0) {
    file->error = errno;
    std::snprintf(file->reason, sizeof file->reason, "create: %s", std::strerror(errno));
    Report(file->tempPath, file->reason);
    return false;
  }
  file->failed = false;
  return true;
}

void WriteAtomicFile(AtomicFile* file, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (!file->failed && size > 0) {
    const long n = writer->write(file->fd, bytes, size);
    if (n <= 0) {
      file->failed = true;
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
    if (ok) file->error = errno;
    ok = false;
    step = what;
  };
  if (ok && writer->sync(file->fd) != 0) fails("sync");
  if (writer->close(file->fd) != 0 && ok) fails("close");
  file->fd = -1;
  if (ok && writer->rename(file->tempPath, file->path) != 0) fails("rename");
  if (!ok) {
    NoteFailure(file, step, file->error);
    writer->remove(file->tempPath);
    file->failed = true;
    return false;
  }
  writer->syncDirectory(file->path);
  return true;
}

bool ReplaceFile(const char* path, const void* data, std::size_t size, std::string* reason) {
  AtomicFile file;
  bool ok = BeginAtomicFile(&file, path);
  if (ok) {
    WriteAtomicFile(&file, data, size);
    ok = CommitAtomicFile(&file);
  }
  if (!ok && reason != nullptr) *reason = file.reason;
  return ok;
}

}  // namespace kit
