#include "save/work_dir.h"

#include <cstdio>
#include <cstring>

namespace {
char workDirectory[kMaxWorkPath];  // empty: the current directory
}  // namespace

bool SetWorkDirectory(const char* dir) {
  if (dir == nullptr) dir = "";
  // The directory, a separator, the longest name and the NUL must fit.
  if (std::strlen(dir) + 1 + kLongestWorkName + 1 > sizeof workDirectory) return false;
  std::strcpy(workDirectory, dir);
  return true;
}

bool WorkPath(const char* name, char* out, std::size_t size) {
  int n;
  if (workDirectory[0] == '\0') {
    n = std::snprintf(out, size, "%s", name);
  } else {
    std::size_t len = std::strlen(workDirectory);
    const char* sep = workDirectory[len - 1] == '/' ? "" : "/";
    n = std::snprintf(out, size, "%s%s%s", workDirectory, sep, name);
  }
  return n >= 0 && static_cast<std::size_t>(n) < size;
}
