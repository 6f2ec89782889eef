#include "save/display_file.h"

#include <string>

#include "platform/files.h"
#include "save/work_dir.h"

namespace {
constexpr const char* kFileName = "display.cfg";

// The file's text, "" when it cannot be read. A few short lines: what lies
// past the first 64 KiB is not read, and anything but a regular file counts
// as missing.
std::string ReadDisplayFile() {
  char path[kMaxWorkPath];
  std::string text;
  if (!WorkPath(kFileName, path, sizeof path) ||
      kit::ReadWholeFile(path, kit::kMaxDisplayFileBytes, kit::Oversize::kTruncate, &text) != kit::FileStatus::kOk) {
    return std::string();
  }
  return text;
}

}  // namespace

kit::DisplaySettings LoadDisplaySettings() { return kit::ParseDisplaySettings(ReadDisplayFile()); }

bool LoadDisplayLanguage(kit::Language* language) { return kit::ParseLanguageLine(ReadDisplayFile(), language); }

bool SaveDisplaySettings(const kit::DisplaySettings& settings, const kit::Language* language) {
  char path[kMaxWorkPath];
  std::string text = kit::FormatDisplaySettings(settings);
  if (language != nullptr) text += std::string("language=") + kit::LanguageCode(*language) + "\n";
  return WritableWorkPath(kFileName, path, sizeof path) && kit::ReplaceFile(path, text.data(), text.size());
}
