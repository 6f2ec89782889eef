#include "save/work_dir.h"

#include <cstdio>
#include <cstring>

namespace {
char workDirectory[1024];  // empty: the current directory
}  // namespace

void SetWorkDirectory(const char* dir) {
  if (dir == nullptr || std::strlen(dir) >= sizeof workDirectory) {
    workDirectory[0] = '\0';
    return;
  }
  std::strcpy(workDirectory, dir);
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
