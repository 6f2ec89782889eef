// Data files: the data directory, case-insensitive path look-up, and the
// line and scanf-style readers. A file is read whole into memory when opened;
// ReadDataLine and ScanDataFile share one read position in it.
#include <SDL.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/language.h"

namespace kit {

namespace {

// Where an installed program finds its data, relative to its own folder: the
// build sets it from the install folders (bin/ and share/ by default).
#ifndef TOVELA_DATA_FROM_PROGRAM
#define TOVELA_DATA_FROM_PROGRAM "../share/tovela/data"
#endif
constexpr const char* kInstalledDataFromProgram = TOVELA_DATA_FROM_PROGRAM;

std::string g_dataDir;
bool g_dataDirSet = false;    // g_dataDir is decided
bool g_dataDirGiven = false;  // by SetDataDirectory rather than looked for
// Directory listings already read, for case-insensitive look-ups.
std::unordered_map<std::string, std::vector<std::string>> g_listings;

bool Exists(const std::string& path) { return KindOfPath(path.c_str()) != PathKind::kNone; }

bool IsDir(const std::string& path) { return KindOfPath(path.c_str()) == PathKind::kFolder; }

// The program's own folder, with a trailing slash; "" when SDL cannot tell.
std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  std::string dir = base != nullptr ? std::string(base) : std::string();
  SDL_free(base);
  return dir;
}

const std::vector<std::string>& Listing(const std::string& dir) {
  auto it = g_listings.find(dir);
  if (it != g_listings.end()) return it->second;
  std::vector<std::string>& names = g_listings[dir];
  ListFolder(dir.c_str(), &names);
  return names;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// ---- Open files -----------------------------------------------------------------------
constexpr int kMaxFiles = 64;
constexpr std::size_t kScanWindow = 64;  // bytes of the file one scan looks at first

struct DataFile {
  bool open;
  std::vector<char> bytes;  // the file's bytes followed by one NUL
  std::size_t size;         // without the NUL
  std::size_t pos;
};
DataFile g_files[kMaxFiles];

DataFile* GetFile(int handle) {
  if (handle < 1 || handle > kMaxFiles || !g_files[handle - 1].open) return nullptr;
  return &g_files[handle - 1];
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

// ---- Data directory ---------------------------------------------------------------------
void SetDataDirectory(const std::string& dir) {
  g_dataDir = dir;
  g_dataDirSet = g_dataDirGiven = !dir.empty();
  g_listings.clear();
}

std::vector<std::string> DefaultDataDirectories(const std::string& programFolder) {
  std::string folder = programFolder.empty() ? std::string("./") : programFolder;
  if (folder.back() != '/') folder += '/';
  const std::filesystem::path installed = std::filesystem::path(folder + kInstalledDataFromProgram).lexically_normal();
  return {folder + "data", installed.string()};
}

std::string DataDirectoryCandidates() {
  if (g_dataDirGiven) return g_dataDir + "\n";
  std::string lines;
  for (const std::string& dir : DefaultDataDirectories(ProgramFolder())) lines += dir + "\n";
  return lines;
}

bool DataDirectoryHasGameData() {
  return IsDir(DataDirectory()) && (!ResolveDataPath("Stage").empty() || !ResolveDataPath("Image").empty());
}

std::string MissingDataMessage() {
  std::string paths = DataDirectoryCandidates();
  while (!paths.empty() && paths.back() == '\n') paths.pop_back();
  for (std::size_t at = paths.find('\n'); at != std::string::npos; at = paths.find('\n', at))
    paths.replace(at, 1, "; ");
  return "The game data was not found. Paths tried: " + paths;
}

const std::string& DataDirectory() {
  if (!g_dataDirSet) {
    // The first of the usual places that holds a directory; when none does,
    // the first, so that the start-up names what is missing.
    const std::vector<std::string> candidates = DefaultDataDirectories(ProgramFolder());
    g_dataDir = candidates.front();
    for (const std::string& dir : candidates) {
      if (IsDir(dir)) {
        g_dataDir = dir;
        break;
      }
    }
    g_dataDirSet = true;
  }
  return g_dataDir;
}

namespace {

// `rel` under `root`: the exact name first, else every component matched
// without regard to case; empty when nothing matches.
std::string FindUnder(const std::string& root, const std::string& rel) {
  std::string full = root + "/" + rel;
  if (Exists(full)) return full;
  std::string cur = root;
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    const std::string part = rel.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    std::string next = cur + "/" + part;
    if (!Exists(next)) {
      bool found = false;
      for (const std::string& name : Listing(cur)) {
        if (SameIgnoringCase(name, part)) {
          next = cur + "/" + name;
          found = true;
          break;
        }
      }
      if (!found) return std::string();
    }
    cur = next;
  }
  return cur;
}

bool IsRegularFile(const std::string& path) { return KindOfPath(path.c_str()) == PathKind::kRegular; }

}  // namespace

std::string ResolveDataPath(const char* path) {
  if (path == nullptr || path[0] == '\0') return std::string();
  std::string rel(path);
  for (char& c : rel) {
    if (c == '\\') c = '/';
  }
  if (rel[0] == '/' || rel.rfind("./", 0) == 0 || rel.rfind("../", 0) == 0) {
    return Exists(rel) ? rel : std::string();
  }
  const std::string& root = DataDirectory();
  // A file of the language's own folder stands in for the base one; folders
  // are always the base ones, so whatever walks a folder sees the base data.
  const char* folder = LanguageFolder(DataLanguage());
  if (folder[0] != '\0') {
    const std::string own = FindUnder(root + "/" + folder, rel);
    if (!own.empty() && IsRegularFile(own)) return own;
  }
  return FindUnder(root, rel);
}

// ---- Reading ---------------------------------------------------------------------------
int OpenDataFile(const char* path, int /*flags*/) {
  const std::string full = ResolveDataPath(path);
  if (full.empty() || IsDir(full)) return 0;
  int slot = -1;
  for (int i = 0; i < kMaxFiles; ++i) {
    if (!g_files[i].open) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return 0;
  // Regular files only, never waited on; one past the limit counts as missing.
  std::string bytes;
  if (ReadWholeFile(full.c_str(), kMaxDataFileBytes, Oversize::kRefuse, &bytes) != FileStatus::kOk) return 0;
  DataFile& df = g_files[slot];
  df.bytes.assign(bytes.begin(), bytes.end());
  df.size = df.bytes.size();
  df.bytes.push_back('\0');
  df.pos = 0;
  df.open = true;
  return slot + 1;
}

// A line longer than size - 1 bytes is returned in pieces: each call returns
// the next piece, and the line end is consumed with the last one. A buffer of
// fewer than two bytes can hold nothing, so it reads nothing and returns -1.
int ReadDataLine(char* buffer, int size, int file) {
  DataFile* df = GetFile(file);
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (df == nullptr || buffer == nullptr || size < 2 || df->pos >= df->size) return -1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(df->bytes.data());
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  std::size_t n = 0;
  std::size_t pos = df->pos;
  while (pos < df->size && p[pos] != '\r' && p[pos] != '\n') {
    // A double-byte character moves whole; its second byte is never a line end.
    const bool pair = IsLeadByte(p[pos]) && pos + 1 < df->size && p[pos + 1] != '\r' && p[pos + 1] != '\n';
    const std::size_t len = pair ? 2 : 1;
    if (n + len > room) break;
    std::memcpy(buffer + n, p + pos, len);
    n += len;
    pos += len;
  }
  // Consume the line end (CR LF, LF or a lone CR) once the line is complete.
  if (pos < df->size && p[pos] == '\r') {
    ++pos;
    if (pos < df->size && p[pos] == '\n') ++pos;
  } else if (pos < df->size && p[pos] == '\n') {
    ++pos;
  }
  buffer[n] = '\0';
  df->pos = pos;
  return static_cast<int>(n);
}

// Each conversion of the format is scanned on its own with "%n" appended, so
// the read position advances exactly as far as the C library's scanf would
// read, even when a conversion fails part-way. The file's bytes end in a NUL,
// so no scan reads past the end.
int ScanDataFile(int file, const char* format, ...) {
  DataFile* df = GetFile(file);
  if (df == nullptr || format == nullptr) return -1;
  va_list ap;
  va_start(ap, format);
  const std::size_t start = df->pos;
  int assigned = 0;
  int completed = 0;
  const char* f = format;
  while (*f != '\0') {
    char piece[256];
    std::size_t len = 0;
    auto put = [&](char c) {
      if (len < sizeof piece - 3) piece[len] = c;
      ++len;
    };
    char conversion = 0;
    bool suppressed = false;
    std::size_t prefixLen = 0;  // the directives before the conversion
    while (*f != '\0' && conversion == 0) {
      if (*f != '%') {
        put(*f++);
        continue;
      }
      if (f[1] == '%') {
        put(*f++);
        put(*f++);
        continue;
      }
      prefixLen = len;
      put(*f++);
      if (*f == '*') {
        suppressed = true;
        put(*f++);
      }
      while (*f != '\0' && std::strchr("0123456789hljztL", *f) != nullptr) put(*f++);
      if (*f == '[') {
        put(*f++);
        if (*f == '^') put(*f++);
        if (*f == ']') put(*f++);
        while (*f != '\0' && *f != ']') put(*f++);
      }
      if (*f == '\0') break;
      conversion = *f;
      put(*f++);
    }
    if (len > sizeof piece - 3) break;  // a directive too long to scan
    piece[len] = '%';
    piece[len + 1] = 'n';
    piece[len + 2] = '\0';
    const char* src = df->bytes.data() + df->pos;
    int n = -1;
    int r;
    void* target = nullptr;
    if (conversion != 0 && !suppressed) target = va_arg(ap, void*);
    auto scan = [&](const char* text) {
      n = -1;
      return target != nullptr ? std::sscanf(text, piece, target, &n) : std::sscanf(text, piece, &n);
    };
    // The C library's sscanf measures the whole string it is given, so a scan
    // of the rest of the file would cost time in proportion to the file for
    // every number. It scans a window of the rest instead, ended by a NUL put
    // in for the scan: scanf looks at most one character past what it reads,
    // so a scan that stopped inside the window gave what the whole rest would
    // give. One that read to the window's end is done again with a window
    // twice as long, and a failed one with the whole rest, so that what a
    // failure reads stays as well.
    std::size_t window = kScanWindow;
    for (;;) {
      const std::size_t rest = df->size - df->pos;
      if (window >= rest) {
        r = scan(src);
        break;
      }
      char& end = df->bytes[df->pos + window];
      const char saved = end;
      end = '\0';
      r = scan(src);
      end = saved;
      if (n >= 0 && static_cast<std::size_t>(n) < window) break;
      if (n < 0) {
        window = rest;
      } else {
        window *= 2;
      }
    }
    if (n < 0) {
      if (r == EOF && completed == 0) assigned = EOF;
      // As in scanf, the directives before the failed conversion stay read,
      // and so does the white space the conversion skipped.
      if (conversion != 0 && prefixLen + 3 <= sizeof piece) {
        piece[prefixLen] = '%';
        piece[prefixLen + 1] = 'n';
        piece[prefixLen + 2] = '\0';
        int m = -1;
        std::sscanf(src, piece, &m);
        if (m >= 0) {
          df->pos += static_cast<std::size_t>(m);
          if (conversion != 'c' && conversion != '[' && conversion != 'n') {
            while (std::isspace(static_cast<unsigned char>(df->bytes[df->pos]))) ++df->pos;
          }
        }
      }
      break;
    }
    if (conversion == 'n' && target != nullptr) {
      *static_cast<int*>(target) += static_cast<int>(df->pos - start);
    } else if (conversion != 0) {
      ++completed;
      if (target != nullptr) ++assigned;
    }
    df->pos += static_cast<std::size_t>(n);
  }
  va_end(ap);
  return assigned;
}

void CloseDataFile(int file) {
  DataFile* df = GetFile(file);
  if (df == nullptr) return;
  df->open = false;
  std::vector<char>().swap(df->bytes);
  df->size = 0;
  df->pos = 0;
}

}  // namespace kit
