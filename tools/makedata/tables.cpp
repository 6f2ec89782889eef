// Tables, world files, achievements, event scripts and stage files: the text
// half of the data set, converted to Shift-JIS with CR LF line ends.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stages.h"

namespace makedata {

namespace {

// Keeps names longer than the suffix that end with it, so a file named ".txt" alone is skipped. A
// missing directory gives an empty list without an error.
std::vector<std::string> ListDir(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());  // the same order on every machine
  return names;
}

// "achievements.txt": per stage a count line and that many names. The game
// writes each name on a row plate of the results and records screens; a name
// wider than the room it leaves fails the table.
bool AchievementNamesFit(Output& out, const std::string& from, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final newline adds no empty line, because start then equals the size.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  bool fits = true;
  for (size_t i = 0; i < lines.size();) {
    const int count = std::atoi(lines[i].c_str());
    for (size_t k = i + 1; k <= i + size_t(std::max(count, 0)) && k < lines.size(); ++k) {
      const int w = GameTextWidth(lines[k], kGameFontSize);
      if (w > kAchievementNameRoom) {
        out.Fail(from + " line " + std::to_string(k + 1) + ": \"" + lines[k] + "\" is " + std::to_string(w) +
                 " pixels wide, the row plate leaves " + std::to_string(kAchievementNameRoom));
        fits = false;
      }
    }
    i += 1 + size_t(std::max(count, 0));
  }
  return fits;
}

// Checks and conversion come before writing, so any failure leaves the target unwritten. Scripts
// are held to plain ASCII when a language folder is set.
void CopyText(Output& out, const std::string& from, const std::string& to) {
  std::string text, sjis;
  if (!out.Source(from, &text)) return;
  // 16 is the length of "achievements.txt".
  const bool achievements = from.size() >= 16 && from.compare(from.size() - 16, 16, "achievements.txt") == 0;
  if (from.rfind("tables/", 0) == 0 && achievements && !AchievementNamesFit(out, from, text)) return;
  if (from.rfind("scripts/", 0) == 0 && !ScriptFits(out, from, text, !out.languageFolder().empty())) return;
  if (!ToDataText(text, &sjis)) {
    out.Fail(from + ": text that Shift-JIS cannot hold");
    return;
  }
  out.Bytes(to, sjis);
}

}  // namespace

// The title, nine header numbers, height rows of width tile numbers, then counted lists of
// objects, secrets, blocks and checkpoints. In easy mode the object count covers only the rows
// kept.
std::string StageFileText(const StageBuild& b, bool easy) {
  std::string s = b.title + "\n";
  char buf[256];
  std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d %d\n", b.width, b.height, b.startX, b.startY, b.goalX,
                b.goalY, b.background, b.bgWidth, b.bgHeight);
  s += buf;
  for (int i = 0; i < b.height; ++i) {
    for (int j = 0; j < b.width; ++j) {
      s += std::to_string(b.grid[size_t(i) * b.width + j]);
      s += j + 1 < b.width ? " " : "\n";
    }
  }
  std::vector<const std::vector<int>*> objs;
  for (size_t k = 0; k < b.objects.size(); ++k)
    if (!(easy && b.objectNormalOnly[k])) objs.push_back(&b.objects[k]);
  s += std::to_string(objs.size()) + "\n";
  for (auto* o : objs) {
    for (size_t k = 0; k < o->size(); ++k) s += std::to_string((*o)[k]) + (k + 1 < o->size() ? " " : "\n");
  }
  s += std::to_string(b.secrets.size()) + "\n";
  for (auto& p : b.secrets) s += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  s += std::to_string(b.blocks.size()) + "\n";
  for (auto& k : b.blocks) s += std::to_string(k.type) + " " + std::to_string(k.x) + " " + std::to_string(k.y) + "\n";
  s += std::to_string(b.checkpoints.size()) + "\n";
  for (auto& p : b.checkpoints) s += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  return s;
}

// A legend failure stops every stage; a failing stage skips only itself. Only files starting with
// "stage" are built, and the 4 characters of ".txt" are cut off to form the base name.
void MakeStages(Output& out) {
  Legend lg;
  if (!ParseLegend(out, &lg)) return;
  for (const std::string& file : ListDir(out.content() + "/stages", ".txt")) {
    if (file.rfind("stage", 0) != 0) continue;
    std::string source;
    if (!out.Source("stages/" + file, &source)) continue;
    StageBuild b;
    if (!BuildStage(out, lg, source, file, &b)) continue;
    std::string base = file.substr(0, file.size() - 4);
    std::string sjis;
    for (int easy = 0; easy <= 1; ++easy) {
      if (!ToDataText(StageFileText(b, easy != 0), &sjis)) {
        out.Fail(file + ": title that Shift-JIS cannot hold");
        // The easy file is then skipped too.
        break;
      }
      out.Bytes("Stage/" + base + (easy ? "e" : "") + ".txt", sjis);
    }
  }
}

// Tables are listed from the language folder, but scripts are listed from the base folder and read
// from the language folder, so every base script needs a counterpart there.
void MakeTables(Output& out, const std::string& code) {
  const std::string sub = code.empty() ? "" : code + "/";
  // Another language translates only some tables, but every script.
  for (const std::string& file : ListDir(out.content() + "/tables/" + sub, ".txt"))
    CopyText(out, "tables/" + sub + file, "Stage/" + file);
  for (const std::string& file : ListDir(out.content() + "/scripts", ".txt"))
    CopyText(out, "scripts/" + sub + file, "Stage/" + file);
}

}  // namespace makedata
