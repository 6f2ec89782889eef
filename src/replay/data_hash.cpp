#include "replay/data_hash.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "replay/replay_file.h"

namespace {

bool known = false;
std::uint64_t cached = 0;

// PNG signature and IHDR chunk: the width, height, depth and colour type.
constexpr std::size_t kPngHeaderBytes = 33;

std::vector<std::string> SortedFiles(const std::string& dir) {
  std::vector<std::string> names;
  kit::ListFolder(dir.c_str(), &names);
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
// What the game would not read (a folder, a FIFO, a device, a file past the
// data files' limit) adds its name and what it is, never waiting on it.
std::uint64_t HashFile(std::uint64_t hash, const std::string& dir, const std::string& name, std::size_t limit) {
  kit::ReadingFile file;
  const std::int64_t cap = limit == 0 ? kit::kMaxDataFileBytes : static_cast<std::int64_t>(limit);
  const kit::FileStatus status = kit::OpenForReading(
      (dir + "/" + name).c_str(), cap, limit == 0 ? kit::Oversize::kRefuse : kit::Oversize::kTruncate, &file);
  hash = Fnv1a(hash, name.c_str(), name.size() + 1);
  if (status != kit::FileStatus::kOk) {
    const char* what = kit::FileStatusText(status);
    return Fnv1a(hash, what, std::strlen(what) + 1);
  }
  unsigned char buffer[65536];
  for (;;) {
    const long n = kit::ReadFromFile(&file, buffer, sizeof buffer);
    if (n <= 0) break;
    hash = Fnv1a(hash, buffer, static_cast<std::size_t>(n));
  }
  kit::CloseReadingFile(&file);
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
