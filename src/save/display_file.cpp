#include "save/display_file.h"

#include <cstdio>
#include <string>

#include "save/atomic_file.h"
#include "save/work_dir.h"

namespace {
constexpr const char* kFileName = "display.cfg";
constexpr long kMaxBytes = 4096;  // a few short lines; more is not a file of ours
}  // namespace

kit::DisplaySettings LoadDisplaySettings() {
  char path[1100];
  std::FILE* file = WorkPath(kFileName, path, sizeof path) ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) return kit::DisplaySettings{};
  std::string text(kMaxBytes, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return kit::ParseDisplaySettings(text);
}

bool SaveDisplaySettings(const kit::DisplaySettings& settings) {
  char path[1100];
  AtomicFile file;
  if (!WorkPath(kFileName, path, sizeof path) || !BeginAtomicFile(&file, path)) return false;
  const std::string text = kit::FormatDisplaySettings(settings);
  WriteAtomicFile(&file, text.data(), text.size());
  return CommitAtomicFile(&file);
}
