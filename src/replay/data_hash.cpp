#include "replay/data_hash.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "platform/files.h"
#include "platform/host.h"
#include "replay/replay_file.h"
#include "stage/stage_files.h"

namespace {

bool known = false;
std::uint64_t shared = 0;  // the tables and the pictures' headers

// PNG signature and IHDR chunk: the width, height, depth and colour type.
constexpr std::size_t kPngHeaderBytes = 33;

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

// A data path (as the game asks for it): its name, then its bytes when the
// file is there, so a missing file and an empty one differ.
std::uint64_t HashDataFile(std::uint64_t hash, const std::string& path, std::size_t limit) {
  hash = Fnv1a(hash, path.c_str(), path.size() + 1);
  std::string resolved = kit::ResolveDataPath(path.c_str());
  if (resolved.empty()) return hash;
  std::size_t slash = resolved.find_last_of('/');
  if (slash == std::string::npos) return HashFile(hash, ".", resolved, limit);
  return HashFile(hash, resolved.substr(0, slash), resolved.substr(slash + 1), limit);
}

std::uint64_t ComputeShared() {
  std::uint64_t hash = kFnvBasis;
  for (const std::string& path : StageTablePaths()) hash = HashDataFile(hash, path, 0);
  std::vector<std::string> pictures = StageAssetImagePaths();
  std::sort(pictures.begin(), pictures.end());
  pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
  for (const std::string& path : pictures) hash = HashDataFile(hash, path, kPngHeaderBytes);
  return hash;
}

}  // namespace

std::uint64_t PlayDataHash(int world, int stage, int difficulty) {
  if (!known) {
    shared = ComputeShared();
    known = true;
  }
  char path[kTextBufferSize];
  StageFilePath(path, world, stage, difficulty);
  std::uint64_t hash = HashDataFile(shared, path, 0);
  FormatText(path, "Stage/world%02d.txt", world);  // its target times set the rank
  return HashDataFile(hash, path, 0);
}

void ForgetDataHash() { known = false; }
