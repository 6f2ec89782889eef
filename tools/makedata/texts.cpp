// The texts the game draws itself ("Text/game.txt") and the checks that every
// text of a language fits where the game draws it: speakers' names on their
// plate, the world map's panel, the staff roll, and every page of the story
// scripts and the prologue in the message window, broken into rows as the
// game breaks them.
#include <cstdlib>
#include <string>
#include <vector>

#include "event/text_wrap.h"
#include "stages.h"

namespace makedata {

namespace {

// The message window: text rows from x 60, no wider than this, and the rows
// that stay inside the box (the first is the empty line every page begins with).
constexpr int kWindowRoom = 540;
constexpr int kWindowRows = 6;
// The name plate spans x 60..230 with a 3-pixel outline.
constexpr int kPlateLeft = 64, kPlateRight = 226;
// The world map's panel: texts from x 428, inside the panel's face.
constexpr int kPanelRoom = 190;

// Where the staff rolls write a card's heading (its names 20 pixels further
// right) and where its texts must end: the screen's edge, or a picture
// standing beside them. Staff roll 1 writes every card at x 100.
struct CreditPlace {
  int x, right;
};
constexpr CreditPlace kCreditPlaces[8][2] = {
    {{100, 632}, {100, 632}}, {{100, 632}, {420, 632}}, {{100, 632}, {100, 312}}, {{100, 632}, {330, 632}},
    {{100, 632}, {50, 312}},  {{100, 632}, {400, 632}}, {{100, 632}, {100, 632}}, {{100, 632}, {100, 632}}};

}  // namespace

int WindowRows(const std::string& text) {
  std::vector<TextRow> rows(64);
  return WrapText(text.c_str(), kWindowRoom, GameTextFit, rows.data(), int(rows.size()));
}

bool PageFits(Output& out, const std::string& where, const std::string& page) {
  const int rows = WindowRows(page);
  if (rows <= kWindowRows) return true;
  std::string shown = page.substr(1);
  for (char& ch : shown)
    if (ch == '\n') ch = '/';
  out.Fail(where + ": \"" + shown + "\" needs " + std::to_string(rows - 1) + " rows of the message window, it has " +
           std::to_string(kWindowRows - 1));
  return false;
}

bool ScriptFits(Output& out, const std::string& from, const std::string& utf8, bool ascii) {
  bool ok = true;
  bool body = false;
  std::string page;
  int pageLine = 0, number = 0;
  auto finish = [&]() {
    if (pageLine > 0 && !PageFits(out, from + " page at line " + std::to_string(pageLine), page)) ok = false;
  };
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char ch : line) {
      if (ascii && (ch < 0x20 || ch > 0x7E)) {
        out.Fail(from + " line " + std::to_string(number) + ": not plain ASCII");
        ok = false;
        break;
      }
    }
    if (!body) {
      body = line == "-----";
      continue;
    }
    if (!line.empty() && line[0] == '-') {
      finish();
      page.clear();
      pageLine = number;
    } else {
      page += "\n" + line;
    }
  }
  finish();
  return ok;
}

void MakeGameTexts(Output& out) {
  std::string text;
  bool fits = true;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) {
      out.Fail(out.textsSource() + ": " + what);
      fits = false;
    }
  };
  for (const auto& [key, value] : out.texts()) {
    if (key.rfind("game.", 0) != 0) continue;
    const std::string name = key.substr(5);
    std::string escaped;
    for (char ch : value) escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    text += name + "=" + escaped + "\n";
  }
  // Names on the plate, each at its own x.
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99}) {
    const std::string key = "game.speaker." + std::to_string(id);
    const std::string name = out.Text(key);
    const int x = std::atoi(out.Text(key + ".x").c_str());
    const int w = GameTextWidth(name, kGameFontSize);
    check(x >= kPlateLeft && x + w <= kPlateRight, key + " \"" + name + "\" at x " + std::to_string(x) + " is " +
                                                       std::to_string(w) + " pixels wide, the plate holds x " +
                                                       std::to_string(kPlateLeft) + ".." + std::to_string(kPlateRight));
  }
  for (const char* key : {"game.map.mode.normal", "game.map.mode.timeattack", "game.map.difficulty.easy",
                          "game.map.difficulty.normal", "game.map.difficulty.hard"}) {
    const int w = GameTextWidth(out.Text(key), kGameFontSize);
    check(w <= kPanelRoom, std::string(key) + " is " + std::to_string(w) + " pixels wide, the map's panel holds " +
                               std::to_string(kPanelRoom));
  }
  {
    const int w = GameTextWidth(out.Text("game.achievement.hidden"), kGameFontSize);
    check(w <= kAchievementNameRoom, "game.achievement.hidden is " + std::to_string(w) +
                                         " pixels wide, the row plate leaves " + std::to_string(kAchievementNameRoom));
  }
  for (int card = 0; card < 8; ++card) {
    for (const CreditPlace& place : kCreditPlaces[card]) {
      const std::string key = "game.credits." + std::to_string(card);
      const int w = GameTextWidth(out.Text(key), kGameFontSize);
      check(place.x + w <= place.right,
            key + " ends at x " + std::to_string(place.x + w) + ", past " + std::to_string(place.right));
      for (int k = 1; k <= 5; ++k) {
        auto it = out.texts().find(key + "." + std::to_string(k));
        if (it == out.texts().end()) continue;
        const int nw = GameTextWidth(it->second, kGameFontSize);
        check(place.x + 20 + nw <= place.right,
              it->first + " ends at x " + std::to_string(place.x + 20 + nw) + ", past " + std::to_string(place.right));
      }
    }
  }
  for (int k = 0; k <= 10; ++k) {
    const std::string key = "game.prologue." + std::to_string(k);
    if (!PageFits(out, out.textsSource() + " " + key, out.Text(key))) fits = false;
  }
  std::string sjis;
  if (!fits) return;
  if (!ToDataText(text, &sjis)) {
    out.Fail(out.textsSource() + ": text that Shift-JIS cannot hold");
    return;
  }
  out.Bytes("Text/game.txt", sjis);
}

}  // namespace makedata
