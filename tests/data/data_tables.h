// Small readers for the sample data set's tables, written independently of the
// game's loaders so the tests can cross-check what the loaders make of them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace datatest {

inline std::string DataDir() {
  const char* d = std::getenv("TOVELA_DATA");
  return d != nullptr ? d : "data";
}

inline bool ReadAll(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

// Lines without their CR LF.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// The rows of a comma-separated table (skipping "//" comments and empty lines),
// keyed by their first number.
inline std::map<int, std::vector<int>> ReadTable(const std::string& name) {
  std::map<int, std::vector<int>> rows;
  std::string text;
  if (!ReadAll(DataDir() + "/Stage/" + name, &text)) return rows;
  for (const std::string& line : SplitLines(text)) {
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    std::vector<int> v;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) v.push_back(std::atoi(cell.c_str()));
    if (!v.empty()) rows[v[0]] = v;
  }
  return rows;
}

struct WorldRow {
  int x, y, secrets, easy, normal, hard;
};

// "Stage/worldNN.txt": a count line, then one row per stage.
inline bool ReadWorld(int world, std::vector<WorldRow>* rows) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/Stage/world%02d.txt", DataDir().c_str(), world);
  std::string text;
  if (!ReadAll(name, &text)) return false;
  std::vector<std::string> lines = SplitLines(text);
  if (lines.empty()) return false;
  int n = std::atoi(lines[0].c_str());
  rows->clear();
  for (int i = 1; i <= n && i < int(lines.size()); ++i) {
    WorldRow r{};
    if (std::sscanf(lines[i].c_str(), "%d,%d,%d,%d,%d,%d", &r.x, &r.y, &r.secrets, &r.easy, &r.normal, &r.hard) != 6)
      return false;
    rows->push_back(r);
  }
  return int(rows->size()) == n;
}

}  // namespace datatest
