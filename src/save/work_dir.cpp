/*
 * Holds one process-wide save directory and two flags that gate reading and writing there.
 * SetWorkDirectory stores the directory and turns both flags on. WorkPath builds paths in it, and
 * WritableWorkPath also needs the folder to be writable. UseSaveFolder chooses the folder, sets it
 * and turns off the flags whose checks fail.
 */
#include "save/work_dir.h"

#include <cstdio>
#include <cstring>

namespace {
char workDirectory[kMaxWorkPath];  // empty: the current directory
bool haveFolder = true;            // false: no save folder could be had
bool writable = true;              // false: the save folder cannot be written
}  // namespace

bool SetWorkDirectory(const char* dir) {
  if (dir == nullptr) dir = "";
  // The directory, a separator, the longest name and the NUL must fit.
  if (std::strlen(dir) + 1 + kLongestWorkName + 1 > sizeof workDirectory) return false;
  // The length test above guarantees the copy fits.
  std::strcpy(workDirectory, dir);
  haveFolder = writable = true;
  return true;
}

bool WorkPath(const char* name, char* out, std::size_t size) {
  if (!haveFolder) return false;
  int n;
  if (workDirectory[0] == '\0') {
    n = std::snprintf(out, size, "%s", name);
  } else {
    std::size_t len = std::strlen(workDirectory);
    // A trailing slash is not doubled: "saves" and "saves/" both give "saves/score.dat".
    const char* sep = workDirectory[len - 1] == '/' ? "" : "/";
    n = std::snprintf(out, size, "%s%s%s", workDirectory, sep, name);
  }
  // snprintf returns the length it would have written, so a value of size or more means the path
  // was cut short.
  return n >= 0 && static_cast<std::size_t>(n) < size;
}

bool WritableWorkPath(const char* name, char* out, std::size_t size) { return writable && WorkPath(name, out, size); }

bool UseSaveFolder(const char* given, std::string* problem) {
  std::string folder, why;
  bool found;
  if (given != nullptr && given[0] != '\0') {
    folder = given;
    found = kit::MakeFolder(given, &why);
    if (!found) why = "cannot make the save folder " + folder + ": " + why;
  } else {
    found = kit::SystemSaveFolder(&folder, &why);
    if (!found) why = "the system gives no save folder: " + why;
  }
  if (found && !SetWorkDirectory(folder.c_str())) {
    found = false;
    why = "the save folder's path is too long: " + folder;
  }
  if (!found) {
    // With haveFolder off even WorkPath fails, so no file is read from the current directory
    // instead.
    haveFolder = writable = false;
    *problem = why + "; playing on without saving";
    return false;
  }
  if (!kit::FolderWritable(folder.c_str(), &why)) {
    // Only writing stops here; files already in the folder are still read.
    writable = false;
    *problem = "the save folder " + folder + " cannot be written (" + why + "); playing on without saving";
    return false;
  }
  return true;
}
