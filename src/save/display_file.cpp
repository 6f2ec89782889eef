#include "save/display_file.h"

#include <string>

#include "platform/files.h"
#include "save/work_dir.h"

namespace {
constexpr const char* kFileName = "display.cfg";
}  // namespace

kit::DisplaySettings LoadDisplaySettings() {
  char path[kMaxWorkPath];
  std::string text;
  // A few short lines: what lies past the first 64 KiB is not read, and
  // anything but a regular file counts as missing.
  if (!WorkPath(kFileName, path, sizeof path) ||
      kit::ReadWholeFile(path, kit::kMaxDisplayFileBytes, kit::Oversize::kTruncate, &text) != kit::FileStatus::kOk) {
    return kit::DisplaySettings{};
  }
  return kit::ParseDisplaySettings(text);
}

bool SaveDisplaySettings(const kit::DisplaySettings& settings) {
  char path[kMaxWorkPath];
  const std::string text = kit::FormatDisplaySettings(settings);
  return WritableWorkPath(kFileName, path, sizeof path) && kit::ReplaceFile(path, text.data(), text.size());
}
