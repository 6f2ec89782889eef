#include "save/display_file.h"

#include <cstdio>
#include <string>

#include "save/atomic_file.h"
#include "save/work_dir.h"

namespace {
constexpr const char* kFileName = "display.cfg";
constexpr long kMaxBytes = 4096;  // a few short lines; more is not a file of ours

// The file's text, "" when it cannot be read.
std::string ReadDisplayFile() {
  char path[1100];
  std::FILE* file = WorkPath(kFileName, path, sizeof path) ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) return std::string();
  std::string text(kMaxBytes, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

}  // namespace

kit::DisplaySettings LoadDisplaySettings() { return kit::ParseDisplaySettings(ReadDisplayFile()); }

bool LoadDisplayLanguage(kit::Language* language) { return kit::ParseLanguageLine(ReadDisplayFile(), language); }

bool SaveDisplaySettings(const kit::DisplaySettings& settings, const kit::Language* language) {
  char path[1100];
  AtomicFile file;
  if (!WorkPath(kFileName, path, sizeof path) || !BeginAtomicFile(&file, path)) return false;
  std::string text = kit::FormatDisplaySettings(settings);
  if (language != nullptr) text += std::string("language=") + kit::LanguageCode(*language) + "\n";
  WriteAtomicFile(&file, text.data(), text.size());
  return CommitAtomicFile(&file);
}
