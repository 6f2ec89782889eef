// Opening files for reading, kinds of paths, folders and the save folder.
// POSIX and Windows each have their branch; paths are UTF-8 on both.
#include "platform/files.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <sys/stat.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#endif

#include "platform/files_internal.h"

namespace kit {

#ifdef _WIN32
// Two passes: the first asks for the length, which includes the terminator because -1 is passed,
// and the second fills the string; resize then drops the terminator. Invalid UTF-8 yields an empty
// string, which callers treat as missing.
std::wstring WidePath(const char* path) {
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

std::string Utf8Path(const wchar_t* path) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path, -1, text.data(), n, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(n - 1));
  return text;
}
#endif

const char* FileStatusText(FileStatus status) {
  switch (status) {
    case FileStatus::kOk: return "readable";
    case FileStatus::kMissing: return "missing";
    case FileStatus::kNotRegular: return "not a regular file";
    case FileStatus::kTooLarge: return "too large";
    default: return "cannot be read";
  }
}

FileStatus OpenForReading(const char* path, std::int64_t limit, Oversize oversize, ReadingFile* file) {
  *file = ReadingFile{};
  // Null and empty paths are reported as missing, not as errors.
  if (path == nullptr || path[0] == '\0') return FileStatus::kMissing;
#ifdef _WIN32
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return FileStatus::kMissing;
  // Opening never waits on Windows; the handle's type tells files from
  // pipes and devices (NUL, CON).
  int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // A failure other than ENOENT is checked against the path's attributes, so a folder gives
  // kNotRegular instead of kError.
  if (fd < 0) {
    if (errno == ENOENT) return FileStatus::kMissing;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return FileStatus::kNotRegular;
    }
    return FileStatus::kError;
  }
  struct _stat64 st;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  // Only a handle to a disk file that stats as regular is kept; anything else is closed and
  // reported as not regular.
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || _fstat64(fd, &st) != 0 ||
      (st.st_mode & _S_IFMT) != _S_IFREG) {
    _close(fd);
    return FileStatus::kNotRegular;
  }
#else
  // O_NONBLOCK: opening a FIFO or a device returns at once instead of
  // waiting for a writer; fstat then tells what was opened.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // These errnos mean the path cannot name a file, so they count as missing; ENXIO counts as not
    // regular.
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP) return FileStatus::kMissing;
    return errno == ENXIO ? FileStatus::kNotRegular : FileStatus::kError;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileStatus::kNotRegular;
  }
  const int flags = fcntl(fd, F_GETFL);
  // Blocking is restored once the file is known to be regular; if F_GETFL fails, the flag stays
  // set.
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
  std::int64_t size = static_cast<std::int64_t>(st.st_size);
  // A 100 KiB file under a 64 KiB limit is either refused or gets size 65536 with truncated set,
  // so reads stop there.
  if (size > limit) {
    if (oversize == Oversize::kRefuse) {
#ifdef _WIN32
      _close(fd);
#else
      ::close(fd);
#endif
      return FileStatus::kTooLarge;
    }
    size = limit;
    file->truncated = true;
  }
  // The fd now belongs to *file and needs CloseReadingFile. On every failure path *file keeps its
  // defaults, with fd -1.
  file->fd = fd;
  file->size = size;
  file->pos = 0;
  return FileStatus::kOk;
}

long ReadFromFile(ReadingFile* file, void* data, std::size_t size) {
  if (file == nullptr || file->fd < 0) return -1;
  const std::int64_t left = file->size - file->pos;
  // A request is clipped to what remains before file->size, and to 1 GiB per call so the count
  // fits the unsigned and long results.
  if (left <= 0 || size == 0) return 0;
  std::size_t want = size;
  if (static_cast<std::int64_t>(want) > left) want = static_cast<std::size_t>(left);
  if (want > (1u << 30)) want = 1u << 30;
#ifdef _WIN32
  // Windows seeks to pos before every read. pread reads at pos without moving the descriptor, so
  // file->pos is the only position that matters.
  if (_lseeki64(file->fd, file->pos, SEEK_SET) < 0) return -1;
  const int n = _read(file->fd, data, static_cast<unsigned>(want));
#else
  ssize_t n;
  do {
    // The read is retried when a signal interrupts it.
    n = ::pread(file->fd, data, want, static_cast<off_t>(file->pos));
  } while (n < 0 && errno == EINTR);
#endif
  if (n < 0) return -1;
  file->pos += n;
  return static_cast<long>(n);
}

std::int64_t SeekInFile(ReadingFile* file, std::int64_t offset, int whence) {
  if (file == nullptr || file->fd < 0) return -1;
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = file->pos;
  if (whence == SEEK_END) base = file->size;
  // Positions past size or below zero are refused. The check avoids computing base + offset when
  // it could overflow upward: with size 10, SEEK_END and offset 1, 10 > 9 gives -1. Any whence
  // other than SEEK_CUR or SEEK_END acts as SEEK_SET.
  if ((offset > 0 && base > file->size - offset) || base + offset < 0) return -1;
  file->pos = base + offset;
  return file->pos;
}

void CloseReadingFile(ReadingFile* file) {
  if (file == nullptr || file->fd < 0) return;
#ifdef _WIN32
  _close(file->fd);
#else
  ::close(file->fd);
#endif
  // With fd at -1, a second close does nothing and later reads or seeks return -1.
  file->fd = -1;
}

FileStatus ReadWholeFile(const char* path, std::int64_t limit, Oversize oversize, std::string* bytes, bool* truncated) {
  bytes->clear();
  ReadingFile file;
  const FileStatus status = OpenForReading(path, limit, oversize, &file);
  if (status != FileStatus::kOk) return status;
  // The string is sized to file.size first, then shrunk to the bytes really read.
  bytes->resize(static_cast<std::size_t>(file.size));
  std::size_t got = 0;
  while (got < bytes->size()) {
    const long n = ReadFromFile(&file, bytes->data() + got, bytes->size() - got);
    if (n < 0) {
      CloseReadingFile(&file);
      bytes->clear();
      return FileStatus::kError;
    }
    if (n == 0) break;  // the file became shorter while it was read
    got += static_cast<std::size_t>(n);
  }
  bytes->resize(got);
  // truncated is set only when the read succeeds.
  if (truncated != nullptr) *truncated = file.truncated;
  CloseReadingFile(&file);
  return FileStatus::kOk;
}

namespace {

// The ReadingFile sits in SDL's user slot; OpenReadingStream sets it and StreamClose frees it.
ReadingFile* StreamFile(SDL_RWops* rw) { return static_cast<ReadingFile*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return StreamFile(rw)->size; }

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  const std::int64_t at = SeekInFile(StreamFile(rw), offset, whence);
  // SDL_SetError returns -1, the failure value SDL expects from a seek.
  return at < 0 ? SDL_SetError("seek outside the file") : at;
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* data, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  const long n = ReadFromFile(StreamFile(rw), data, size * count);
  // Only whole objects are counted. With size 4 and count 3, 10 bytes read return 2, yet all 10
  // bytes are consumed. A read error and the end of the file both return 0.
  return n <= 0 ? 0 : static_cast<size_t>(n) / size;
}

// Nothing is ever written; the stream is read-only.
size_t SDLCALL StreamWrite(SDL_RWops* /*rw*/, const void* /*data*/, size_t /*size*/, size_t /*count*/) { return 0; }

int SDLCALL StreamClose(SDL_RWops* rw) {
  ReadingFile* file = StreamFile(rw);
  CloseReadingFile(file);
  // Closing the stream is the only thing that releases the fd, the heap ReadingFile and the RWops.
  delete file;
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenReadingStream(const char* path, std::int64_t limit) {
  auto* file = new ReadingFile;
  // A file over the limit gives nullptr, never a truncated stream.
  if (OpenForReading(path, limit, Oversize::kRefuse, file) != FileStatus::kOk) {
    delete file;
    return nullptr;
  }
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    CloseReadingFile(file);
    delete file;
    return nullptr;
  }
  rw->size = StreamSize;
  rw->seek = StreamSeek;
  rw->read = StreamRead;
  rw->write = StreamWrite;
  rw->close = StreamClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = file;
  return rw;
}

PathKind KindOfPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return PathKind::kNone;
#ifdef _WIN32
  const std::wstring wide = WidePath(path);
  struct _stat64 st;
  if (wide.empty() || _wstat64(wide.c_str(), &st) != 0) return PathKind::kNone;
  if ((st.st_mode & _S_IFMT) == _S_IFDIR) return PathKind::kFolder;
  return (st.st_mode & _S_IFMT) == _S_IFREG ? PathKind::kRegular : PathKind::kOther;
#else
  struct stat st;
  if (stat(path, &st) != 0) return PathKind::kNone;
  if (S_ISDIR(st.st_mode)) return PathKind::kFolder;
  return S_ISREG(st.st_mode) ? PathKind::kRegular : PathKind::kOther;
#endif
}

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Makes one folder; true when it was made or is there already.
bool MakeOneFolder(const std::string& path, int* error) {
#ifdef _WIN32
  const std::wstring wide = WidePath(path.c_str());
  if (!wide.empty() && CreateDirectoryW(wide.c_str(), nullptr)) return true;
  *error = GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
#else
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  *error = errno;
#endif
  // A folder that is already there counts as made. On Windows, every other failure is reported as
  // EACCES.
  return *error == EEXIST;
}

}  // namespace

bool MakeFolder(const char* path, std::string* error) {
  const std::string full = path != nullptr ? path : "";
  if (full.empty()) {
    if (error != nullptr) *error = "no folder given";
    return false;
  }
  int code = 0;
  // Every folder above it first, then the folder itself.
  for (std::size_t i = 1; i <= full.size(); ++i) {
    // Prefixes end at each separator and at the end of the path. For "a/b//c" they are "a", "a/b"
    // and "a/b//c"; the second of a doubled separator is skipped because the character before it
    // is a separator.
    if (i < full.size() && !IsSeparator(full[i])) continue;
    if (IsSeparator(full[i - 1])) continue;
    const std::string part = full.substr(0, i);
#ifdef _WIN32
    if (part.size() == 2 && part[1] == ':') continue;  // a drive letter
#endif
    // Folders already present are skipped, so only missing ones are made.
    if (KindOfPath(part.c_str()) == PathKind::kFolder) continue;
    // The first failure stops the walk, and `code` keeps its errno for the message.
    if (!MakeOneFolder(part, &code)) break;
  }
  // Success is judged by the final state, so a folder made by someone else meanwhile also counts.
  if (KindOfPath(full.c_str()) == PathKind::kFolder) return true;
  if (error != nullptr) {
    *error = code != 0 && code != EEXIST ? std::strerror(code) : "something that is not a folder is in the way";
  }
  return false;
}

bool ListFolder(const char* path, std::vector<std::string>* names) {
  names->clear();
#ifdef _WIN32
  const std::wstring pattern = WidePath(path) + L"\\*";
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    // "." and ".." are left out on both systems.
    if (std::wcscmp(entry.cFileName, L".") != 0 && std::wcscmp(entry.cFileName, L"..") != 0) {
      names->push_back(Utf8Path(entry.cFileName));
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
#else
  DIR* dir = opendir(path);
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names->emplace_back(entry->d_name);
    }
  }
  closedir(dir);
#endif
  return true;
}

bool SystemSaveFolder(std::string* path, std::string* error) {
  // SDL returns the folder with a trailing separator, which the loop below strips while keeping a
  // lone root separator.
  char* pref = SDL_GetPrefPath("", "tovela");
  if (pref == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  std::string folder = pref;
  SDL_free(pref);
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  // Checked again, so a path SDL returned that is not a folder is refused with its name.
  if (KindOfPath(folder.c_str()) != PathKind::kFolder) {
    if (error != nullptr) *error = folder + " is not a folder";
    return false;
  }
  *path = folder;
  return true;
}

bool FolderWritable(const char* path, std::string* error) {
  if (KindOfPath(path) != PathKind::kFolder) {
    if (error != nullptr) *error = "not a folder";
    return false;
  }
#ifdef _WIN32
  const std::wstring wide = WidePath(path);
  // Mode 2 asks whether the folder can be written.
  if (_waccess(wide.c_str(), 2) == 0) return true;
#else
  // Creating files in a folder needs both write and search permission.
  if (access(path, W_OK | X_OK) == 0) return true;
#endif
  // The reason comes from errno as the failed access call left it.
  if (error != nullptr) *error = std::strerror(errno);
  return false;
}

}  // namespace kit
