/*
 * Keeps one private temporary directory per process for the fuzz targets. FuzzDirectory creates it
 * lazily, points the headless host's data directory and the work directory at it, and registers
 * its recursive removal at exit. WriteFuzzFile and the sample copiers all go through
 * FuzzDirectory, so any of them may be the first call. Sample files are read whole from the
 * TOVELA_DATA directory and rewritten under the same relative path, and setup failures abort
 * through FuzzCheckFailed.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/host.h"
#include "save/work_dir.h"

namespace {

// Empty until the directory exists; FuzzDirectory and RemoveFuzzDirectory both use that as their
// test.
std::string g_dir;

void RemoveTree(const std::string& path) {
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = path + "/" + name;
      struct stat st;
      // lstat does not follow links, so a link to a directory is unlinked rather than descended
      // into.
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        RemoveTree(child);
      } else {
        unlink(child.c_str());
      }
    }
    closedir(dir);
  }
  rmdir(path.c_str());
}

void RemoveFuzzDirectory() {
  if (!g_dir.empty()) RemoveTree(g_dir);
}

}  // namespace

const char* FuzzDirectory() {
  if (g_dir.empty()) {
    // Memory-backed when possible: the save writers sync every file they store.
    char shm[] = "/dev/shm/tovela-fuzz-XXXXXX";
    char tmp[] = "/tmp/tovela-fuzz-XXXXXX";
    char* pattern = mkdtemp(shm);
    // mkdtemp fills in the XXXXXX of the array and returns it; when /dev/shm is not usable, /tmp
    // is tried instead.
    if (pattern == nullptr) pattern = mkdtemp(tmp);
    if (pattern == nullptr) FuzzCheckFailed("mkdtemp");
    // Copied into g_dir before the local arrays go out of scope.
    g_dir = pattern;
    // fopen creates no folders, so "Stage/..." paths can only be written once this folder exists.
    mkdir((g_dir + "/Stage").c_str(), 0700);
    std::atexit(RemoveFuzzDirectory);
    kit::SetHeadless(true);
    kit::SetDataDirectory(g_dir);
    SetWorkDirectory(g_dir.c_str());
  }
  return g_dir.c_str();
}

void WriteFuzzFile(const char* relativePath, const std::uint8_t* data, std::size_t size) {
  const std::string path = std::string(FuzzDirectory()) + "/" + relativePath;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) FuzzCheckFailed("cannot write the input file");
  // An empty input skips fwrite and leaves an empty file, since "wb" has already truncated it.
  if (size > 0 && std::fwrite(data, 1, size, file) != size) FuzzCheckFailed("short write of the input file");
  std::fclose(file);
}

bool CopySampleFile(const char* relativePath) {
  const char* data = std::getenv("TOVELA_DATA");
  if (data == nullptr) return false;
  std::FILE* in = std::fopen((std::string(data) + "/" + relativePath).c_str(), "rb");
  if (in == nullptr) return false;
  std::string bytes;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  std::fclose(in);
  WriteFuzzFile(relativePath, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

bool CopySampleTables() {
  for (const char* table : {"Stage/enemy.txt", "Stage/object.txt", "Stage/boss.txt", "Stage/map.txt"}) {
    // Stops at the first missing table, and the tables before it stay copied.
    if (!CopySampleFile(table)) return false;
  }
  return true;
}

void FuzzCheckFailed(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
