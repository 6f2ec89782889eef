// Stage sources (content/stages) to the game's stage files.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "output.h"

namespace makedata {

// Tile kinds a theme gives the map characters.
struct Theme {
  int top = 1, fill = 2, brick = 3, ledge = 4, harm = 5, iceTop = 6, iceFill = 7;
};

// How stage sources are read: themes, enemy templates, letters and segments
// (content/stages/legend.txt and segments.txt).
struct Legend {
  std::map<int, Theme> themes;
  std::map<std::string, std::vector<std::string>> templates;  // 19 value tokens each
  std::map<char, std::string> letters;
  std::map<std::string, std::vector<std::string>> segments;  // rows
};

struct StageBuild {
  std::string title;
  int width = 0, height = 0;
  int startX = 0, startY = 0, goalX = 0, goalY = 0;
  int background = 1, bgWidth = 960, bgHeight = 600;
  std::vector<int> grid;                  // width x height tile kinds
  std::vector<std::vector<int>> objects;  // 21 columns each
  std::vector<bool> objectNormalOnly;     // left out of the easy file
  struct Point {
    int x, y;
  };
  struct BlockAt {
    int type, x, y;
  };
  std::vector<Point> secrets, checkpoints;
  std::vector<BlockAt> blocks;
};

bool ParseLegend(Output& out, Legend* lg);
// Reads one stage source (the text of content/stages/stageWS.txt).
bool BuildStage(Output& out, const Legend& lg, const std::string& source, const std::string& name, StageBuild* build);
bool TemplateRow(const std::vector<std::string>& tokens, int x, int y, std::vector<int>* row);
// The stage file's text; easy leaves out the normal-only enemies.
std::string StageFileText(const StageBuild& b, bool easy);
// Every stage source of content/stages to "Stage/stageWS.txt" and "Stage/stageWSe.txt".
void MakeStages(Output& out);
// The tables and event scripts of content/tables and content/scripts to
// "Stage/"; for another language (Output::SetLanguageFolder) those of
// content/tables/<code> and content/scripts/<code>, one for every base script.
void MakeTables(Output& out, const std::string& code = "");
// The game's own texts of the loaded text table to "Text/game.txt", after
// checking that each fits where the game draws it.
void MakeGameTexts(Output& out);
// Checks a story script (UTF-8 source): every page fits the message window
// as the game breaks it; `ascii` also refuses anything but printable ASCII.
bool ScriptFits(Output& out, const std::string& from, const std::string& utf8, bool ascii);
// The rows of the message window a text takes (its first, empty line included).
int WindowRows(const std::string& text);

}  // namespace makedata
