#include "replay/data_hash.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host.h"
#include "replay/replay_file.h"

namespace {

bool known = false;
std::uint64_t cached = 0;

// PNG signature and IHDR chunk: the width, height, depth and colour type.
constexpr std::size_t kPngHeaderBytes = 33;

std::vector<std::string> SortedFiles(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool EndsWithPng(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".png";
}

// Adds the name and up to `limit` bytes of a file (all of it when limit is 0).
std::uint64_t HashFile(std::uint64_t hash, const std::string& dir, const std::string& name, std::size_t limit) {
  std::FILE* file = std::fopen((dir + "/" + name).c_str(), "rb");
  if (file == nullptr) return hash;  // a folder or an unreadable entry
  hash = Fnv1a(hash, name.c_str(), name.size() + 1);
  unsigned char buffer[65536];
  std::size_t total = 0;
  while (limit == 0 || total < limit) {
    std::size_t want = limit == 0 ? sizeof buffer : std::min(sizeof buffer, limit - total);
    std::size_t n = std::fread(buffer, 1, want, file);
    if (n == 0) break;
    hash = Fnv1a(hash, buffer, n);
    total += n;
  }
  std::fclose(file);
  return hash;
}

std::uint64_t Compute() {
  std::uint64_t hash = kFnvBasis;
  std::string stageDir = kit::ResolveDataPath("Stage");
  if (!stageDir.empty()) {
    for (const std::string& name : SortedFiles(stageDir)) hash = HashFile(hash, stageDir, name, 0);
  }
  std::string imageDir = kit::ResolveDataPath("Image");
  if (!imageDir.empty()) {
    for (const std::string& name : SortedFiles(imageDir)) {
      if (EndsWithPng(name)) hash = HashFile(hash, imageDir, name, kPngHeaderBytes);
    }
  }
  return hash;
}

}  // namespace

std::uint64_t PlayDataHash() {
  if (!known) {
    cached = Compute();
    known = true;
  }
  return cached;
}

void ForgetDataHash() { known = false; }
