// Stage compiler: turns the readable stage sources of content/stages (ASCII
// maps with a legend, segments and enemy templates) into the game's stage files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "stages.h"

namespace makedata {

namespace {

// Strips spaces, tabs and CR from both ends; an empty or all-blank string gives "" because a is
// npos. For example " ab \r" becomes "ab".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Splits on any whitespace, so no token is ever empty, and a blank line gives an empty vector that
// callers must check.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string t;
  while (in >> t) w.push_back(t);
  return w;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    // Drops the CR of a CR LF line end so sources read the same either way; getline keeps a last
    // line without a newline but adds no empty line after a final one.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

}  // namespace

// Reads legend.txt first: each line is a theme, a template or a letter, and any other line fails
// the whole legend. Then segments.txt is read. A later line with the same key overwrites an
// earlier one.
bool ParseLegend(Output& out, Legend* lg) {
  std::string text;
  if (!out.Source("stages/legend.txt", &text)) return false;
  for (const std::string& line : Lines(text)) {
    auto w = Words(line);
    // w[0][0] is always readable because Words yields no empty tokens; a first word starting with
    // '#' marks a comment.
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "theme" && w.size() == 9) {
      // Words 2..8 fill the Theme in field order (top, fill, brick, ledge, harm, iceTop, iceFill);
      // atoi gives 0 for non-numbers, so bad digits are not caught here.
      Theme t{std::atoi(w[2].c_str()), std::atoi(w[3].c_str()), std::atoi(w[4].c_str()), std::atoi(w[5].c_str()),
              std::atoi(w[6].c_str()), std::atoi(w[7].c_str()), std::atoi(w[8].c_str())};
      lg->themes[std::atoi(w[1].c_str())] = t;
    } else if (w[0] == "template" && w.size() == 21) {
      // 21 words are the keyword, the name and the 19 tokens TemplateRow requires.
      lg->templates[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
    } else if (w[0] == "letter" && w.size() == 3 && w[1].size() == 1) {
      lg->letters[w[1][0]] = w[2];
    } else {
      out.Fail("legend.txt: cannot read: " + line);
      return false;
    }
  }
  std::string seg;
  if (!out.Source("stages/segments.txt", &seg)) return false;
  std::string name;
  for (const std::string& line : Lines(seg)) {
    // A "segment NAME" header starts a segment; the bare map access creates its entry, so a
    // segment with no rows still exists for "use".
    if (line.rfind("segment ", 0) == 0) {
      name = Trim(line.substr(8));
      lg->segments[name];
    } else if (!line.empty() && line.rfind("//", 0) != 0 && !name.empty()) {
      lg->segments[name].push_back(line);
    }
  }
  return true;
}

namespace {

// A value of a template: a number, or x/y plus or minus a number.
bool Value(const std::string& tok, int x, int y, int* v) {
  char* end = nullptr;
  if (tok[0] == 'x' || tok[0] == 'y') {
    int base = tok[0] == 'x' ? x : y;
    // "x+16" with x 100 gives 116, "y-32" subtracts from y, and a bare "x" or "y" gives the
    // coordinate itself; any character left after the number fails.
    long d = tok.size() > 1 ? std::strtol(tok.c_str() + 1, &end, 10) : 0;
    if (tok.size() > 1 && *end) return false;
    *v = base + int(d);
    return true;
  }
  long n = std::strtol(tok.c_str(), &end, 10);
  if (*end) return false;
  *v = int(n);
  return true;
}

// Pastes chunks left to right (bottom-aligned) or top to bottom (left-aligned).
std::vector<std::string> Compose(const std::vector<std::vector<std::string>>& chunks, bool vertical) {
  std::vector<std::string> rows;
  if (vertical) {
    size_t w = 0;
    for (auto& c : chunks)
      for (auto& r : c) w = std::max(w, r.size());
    for (auto& c : chunks)
      for (auto r : c) rows.push_back(r + std::string(w - r.size(), '.'));
    return rows;
  }
  size_t h = 0;
  for (auto& c : chunks) h = std::max(h, c.size());
  rows.assign(h, "");
  for (auto& c : chunks) {
    size_t w = 0;
    for (auto& r : c) w = std::max(w, r.size());
    size_t pad = h - c.size();
    for (size_t i = 0; i < h; ++i) {
      std::string r = i < pad ? "" : c[i - pad];
      rows[i] += r + std::string(w - r.size(), '.');
    }
  }
  return rows;
}

// A resolved enemy row, with whether the easy file leaves it out.
struct Placed {
  bool normalOnly;
  std::vector<int> values;  // the 21 columns
};

// Ground or ice above a cell makes it a fill tile instead of a surface tile.
bool IsGround(char ch) { return ch == '#' || ch == '~'; }

}  // namespace

// The whole source is read before the map is built. Header keys may come in any order, and "use"
// and "rows:" chunks are composed in source order. Each failure is reported with the stage name
// and returns false.
bool BuildStage(Output& out, const Legend& lg, const std::string& source, const std::string& name, StageBuild* build) {
  auto fail = [&](const std::string& why) {
    out.Fail(name + ": " + why);
    return false;
  };
  std::string title = name;
  int themeNo = 1, bg = 1, bgw = 960, bgh = 600;
  bool vertical = false, boss = false;
  int sky = 0;  // empty rows added above the composed map
  // A stage's own letters override copies of the legend's letters, so they never reach other
  // stages.
  std::map<char, std::string> letters = lg.letters;
  std::set<char> normalOnly;
  std::vector<std::vector<std::string>> chunks;
  std::vector<std::vector<int>> extra;  // "at" objects: template with absolute x, y
  std::vector<bool> extraNormalOnly;
  bool inRows = false;
  for (const std::string& raw : Lines(source)) {
    std::string line = Trim(raw);
    // Until "end", every line is a map row, including blank lines and '#' lines; only surrounding
    // whitespace is trimmed.
    if (inRows) {
      if (line == "end")
        inRows = false;
      else
        chunks.back().push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    auto w = Words(line);
    if (w[0] == "title:") {
      // "title:" is six characters, so the rest of the trimmed line is the title.
      title = Trim(line.substr(6));
    } else if (w[0] == "theme:" && w.size() == 2) {
      themeNo = std::atoi(w[1].c_str());
    } else if (w[0] == "background:" && w.size() == 4) {
      bg = std::atoi(w[1].c_str());
      bgw = std::atoi(w[2].c_str());
      bgh = std::atoi(w[3].c_str());
    } else if (w[0] == "sky:" && w.size() == 2) {
      sky = std::max(0, std::atoi(w[1].c_str()));
    } else if (w[0] == "vertical:") {
      vertical = true;
    } else if (w[0] == "boss:" || w[0] == "demo:") {  // no clear gate to reach
      boss = true;
    } else if (w[0] == "letter" && w.size() >= 3 && w[1].size() == 1) {
      letters[w[1][0]] = w[2];
      // Only a fourth word "normal" marks the letter normal-only; a fifth word or more is ignored.
      if (w.size() == 4 && w[3] == "normal") normalOnly.insert(w[1][0]);
    } else if (w[0] == "normal-only:" && w.size() == 2) {
      for (char ch : w[1]) normalOnly.insert(ch);
    } else if (w[0] == "at" && (w.size() == 4 || w.size() == 5)) {
      auto t = lg.templates.find(w[3]);
      if (t == lg.templates.end()) return fail("unknown template " + w[3]);
      int x = std::atoi(w[1].c_str()), y = std::atoi(w[2].c_str());
      std::vector<int> v;
      if (!TemplateRow(t->second, x, y, &v)) return fail("bad template " + w[3]);
      extra.push_back(v);
      extraNormalOnly.push_back(w.size() == 5 && w[4] == "normal");
    } else if (w[0] == "use") {
      for (size_t i = 1; i < w.size(); ++i) {
        auto s = lg.segments.find(w[i]);
        if (s == lg.segments.end()) return fail("unknown segment " + w[i]);
        chunks.push_back(s->second);
      }
    } else if (w[0] == "rows:") {
      chunks.emplace_back();
      inRows = true;
    } else {
      return fail("cannot read: " + line);
    }
  }
  auto th = lg.themes.find(themeNo);
  if (th == lg.themes.end()) return fail("unknown theme");
  const Theme& t = th->second;
  std::vector<std::string> rows = Compose(chunks, vertical);
  // Sky rows are full-width '.' rows added on top, so they push every map row down. With no chunks
  // the map stays empty and fails the size check.
  if (!rows.empty()) rows.insert(rows.begin(), size_t(sky), std::string(rows[0].size(), '.'));
  int H = int(rows.size()), W = H ? int(rows[0].size()) : 0;
  // At least 20 by 15 cells.
  if (W < 20 || H < 15) return fail("map smaller than one screen");
  StageBuild& b = *build;
  // Resets the build so nothing from an earlier stage survives.
  b = StageBuild{};
  b.width = W;
  b.height = H;
  b.grid.assign(size_t(W) * H, 0);
  b.goalX = 0;
  // Stays below the map unless a 'G' sets it.
  b.goalY = H + 8;  // boss arenas: a gate nobody can reach
  bool haveStart = false, haveGoal = false;
  std::vector<Placed> objects;
  for (int i = 0; i < H; ++i) {
    for (int j = 0; j < W; ++j) {
      char ch = rows[i][j];
      int& cell = b.grid[size_t(i) * W + j];
      char above = i > 0 ? rows[i - 1][j] : '.';
      // The cell centre with 32-pixel tiles: j 3 gives cx 112.
      int cx = 32 * j + 16, cy = 32 * i + 16;
      switch (ch) {
        case '.':
        case ' ': break;
        // In a column of two '#', the upper one becomes top and the lower one fill.
        case '#': cell = IsGround(above) ? t.fill : t.top; break;
        case '~': cell = IsGround(above) ? t.iceFill : t.iceTop; break;
        case '=': cell = t.brick; break;
        case '-': cell = t.ledge; break;
        case '^': cell = t.harm; break;
        case 'L': cell = 31; break;
        case 'P': cell = 24; break;
        case 'f': cell = 27; break;
        case 'F': cell = 26; break;
        case 'u': cell = 33; break;
        case '@':
          if (haveStart) return fail("two starts");
          haveStart = true;
          b.startX = j;
          // In tiles, one row above the '@': row 10 gives startY 9.
          b.startY = i - 1;
          break;
        case 'G':
          if (haveGoal) return fail("two goals");
          haveGoal = true;
          b.goalX = j;
          b.goalY = i - 3;
          break;
        // x is the cell centre and y is the top of the cell above: i 5 gives y 128.
        case 'K': b.checkpoints.push_back({cx, 32 * i - 32}); break;
        case '$': b.secrets.push_back({cx, cy}); break;
        case 'B': b.blocks.push_back({0, cx, cy}); break;
        case 'C': b.blocks.push_back({1, cx, cy}); break;
        case 'D': b.blocks.push_back({2, cx, cy}); break;
        case 'E': b.blocks.push_back({3, cx, cy}); break;
        // 'H' is placed at the cell's lower right corner, not its centre.
        case 'H': b.blocks.push_back({4, 32 * j + 32, 32 * i + 32}); break;
        default: {
          auto l = letters.find(ch);
          // Only lowercase letters with a stage or legend letter are accepted; any other character
          // fails.
          if (ch < 'a' || ch > 'z' || l == letters.end()) return fail(std::string("unknown map character ") + ch);
          auto tp = lg.templates.find(l->second);
          if (tp == lg.templates.end()) return fail("unknown template " + l->second);
          Placed p{normalOnly.count(ch) > 0, {}};
          if (!TemplateRow(tp->second, cx, cy, &p.values)) return fail("bad template " + l->second);
          objects.push_back(p);
        }
      }
    }
  }
  // "at" objects follow every map object, and map objects are in top-to-bottom, left-to-right
  // order.
  for (size_t k = 0; k < extra.size(); ++k) objects.push_back({extraNormalOnly[k], extra[k]});
  if (!haveStart) return fail("no start");
  // Boss and demo stages may lack a 'G'; their goal stays at the default below the map.
  if (!haveGoal && !boss) return fail("no goal");
  // A climb is played from the bottom up: its first checkpoint is the lowest.
  if (vertical) std::reverse(b.checkpoints.begin(), b.checkpoints.end());
  b.title = title;
  b.background = bg;
  b.bgWidth = bgw;
  b.bgHeight = bgh;
  for (const Placed& p : objects) {
    b.objects.push_back(p.values);
    b.objectNormalOnly.push_back(p.normalOnly);
  }
  return true;
}

// Template tokens (state cull hp type mode p1..p5 shot0..6 angle spin) to the
// 21 stage-file columns (state cull hp x y angle type mode p1..p5 shot0..6 spin).
bool TemplateRow(const std::vector<std::string>& tokens, int x, int y, std::vector<int>* row) {
  if (tokens.size() != 19) return false;
  int v[19];
  for (int i = 0; i < 19; ++i)
    if (!Value(tokens[i], x, y, &v[i])) return false;
  *row = {v[0], v[1], v[2], x, y, v[17], v[3], v[4]};
  for (int i = 5; i <= 16; ++i) row->push_back(v[i]);
  row->push_back(v[18]);
  return true;
}

}  // namespace makedata
