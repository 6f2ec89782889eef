// The kinds of thing a game file's path can name, made on purpose, and a way
// to run code that might block on one of them with a bound on its time.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <vector>

enum class FileKind {
  kRegular,
  kFifo,
  kDevZeroLink,
  kFolder,
  kDeviceNode,
  kLinkToRegular,
  kLinkToFifo,
  kLinkToFolder,
  kLinkToDevice,
  kDanglingLink,
};

struct FileKindRow {
  FileKind kind;
  const char* name;
  bool readable;  // a reader takes it as the file it names; every other kind counts as missing
};

inline const std::vector<FileKindRow>& AllFileKinds() {
  static const std::vector<FileKindRow> rows = {
      {FileKind::kRegular, "regular file", true},
      {FileKind::kFifo, "FIFO", false},
      {FileKind::kDevZeroLink, "link to /dev/zero", false},
      {FileKind::kFolder, "folder", false},
      {FileKind::kDeviceNode, "device node", false},
      {FileKind::kLinkToRegular, "link to a regular file", true},
      {FileKind::kLinkToFifo, "link to a FIFO", false},
      {FileKind::kLinkToFolder, "link to a folder", false},
      {FileKind::kLinkToDevice, "link to a device node", false},
      {FileKind::kDanglingLink, "link to nothing", false},
  };
  return rows;
}

// Makes `path` of the kind; a regular file (or the one a link leads to, made
// beside it as path + ".target") gets `content`. False when it could not be made.
inline bool MakeFileKind(const std::string& path, FileKind kind, const std::string& content) {
  auto writeFile = [&](const std::string& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    return ::close(fd) == 0 && ok;
  };
  const std::string target = path + ".target";
  switch (kind) {
    case FileKind::kRegular: return writeFile(path);
    case FileKind::kFifo: return mkfifo(path.c_str(), 0644) == 0;
    case FileKind::kDevZeroLink: return symlink("/dev/zero", path.c_str()) == 0;
    case FileKind::kFolder: return mkdir(path.c_str(), 0755) == 0;
    case FileKind::kDeviceNode:
      // The null device; where nodes cannot be made, the system's own.
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 || symlink("/dev/null", path.c_str()) == 0;
    case FileKind::kLinkToRegular: return writeFile(target) && symlink(target.c_str(), path.c_str()) == 0;
    case FileKind::kLinkToFifo: return mkfifo(target.c_str(), 0644) == 0 && symlink(target.c_str(), path.c_str()) == 0;
    case FileKind::kLinkToFolder: return mkdir(target.c_str(), 0755) == 0 && symlink(target.c_str(), path.c_str()) == 0;
    case FileKind::kLinkToDevice: return symlink("/dev/null", path.c_str()) == 0;
    case FileKind::kDanglingLink: return symlink(target.c_str(), path.c_str()) == 0;
  }
  return false;
}

// Removes what MakeFileKind made at path (a folder only when empty).
inline void RemoveFileKind(const std::string& path) {
  for (const std::string& p : {path, path + ".target"}) {
    if (::unlink(p.c_str()) != 0) ::rmdir(p.c_str());
  }
}

struct BoundedRun {
  bool finished;  // ended by itself within the bound
  int code;       // its exit code when it did
};

// Runs body in a child process, which is killed when it has not ended within
// `seconds`: a reader that waits on a FIFO or reads a device without end
// shows as not finished instead of hanging the test. The body's result is
// the child's exit code (0..255).
inline BoundedRun RunBounded(const std::function<int()>& body, unsigned seconds = 10) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    _exit(body() & 0xFF);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return BoundedRun{false, -1};
  if (WIFEXITED(status)) return BoundedRun{true, WEXITSTATUS(status)};
  return BoundedRun{false, -1};
}
