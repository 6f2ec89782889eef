// Where the generator writes, the fonts it draws labels with, and the
// conversion of our UTF-8 sources into the Shift-JIS text the game reads.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace makedata {

class Output {
 public:
  Output(std::string content, std::string root) : content_(std::move(content)), root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  const std::string& content() const { return content_; }
  // Reads a source file of content/, counting a missing one as a failure.
  bool Source(const std::string& name, std::string* text);
  void Fail(const std::string& what);
  // name is relative to the data directory, e.g. "Image/title.png".
  bool Png(const std::string& name, const Canvas& c);
  bool Bytes(const std::string& name, const std::string& data);
  int failures() const { return failures_; }
  int written() const { return written_; }

  // Files of another language go to `folder` of the data directory (e.g.
  // "lang/en"), and only where they differ from the base file of the same
  // name, which must be written first; "" writes the base data.
  void SetLanguageFolder(const std::string& folder) { folder_ = folder; }
  const std::string& languageFolder() const { return folder_; }
  // The text table of a language (content/text/<code>.txt: "key=value" lines
  // of UTF-8, "#" comments, "\n" for a line break); false when unreadable.
  bool LoadTexts(const std::string& source);
  // A text of the loaded table; a missing key fails the run.
  std::string Text(const std::string& key);
  const std::map<std::string, std::string>& texts() const { return texts_; }
  const std::string& textsSource() const { return textsSource_; }

 private:
  // Where a file of the current language lands; true when it was kept.
  bool Keep(const std::string& name, const std::string& full);
  std::string PathOf(const std::string& name) const;
  std::string content_;
  std::string root_;
  std::string folder_;
  std::map<std::string, std::string> texts_;
  std::string textsSource_;
  int failures_ = 0;
  int written_ = 0;
};

bool MakeDirs(const std::string& path);
bool ReadFile(const std::string& path, std::string* out);

// UTF-8 to CP932; false when a character has no Shift-JIS form.
bool ToShiftJis(const std::string& utf8, std::string* out);
// Text for a data file: UTF-8 source lines become CP932 lines ending in CR LF.
bool ToDataText(const std::string& utf8, std::string* out);

enum class Font { kGothic, kSans, kSansBold };

// A rectangle of a picture that a text must stay inside.
struct Box {
  int x, y, w, h;
};

// Every text is measured against the box it must fit before it is set: the
// picture itself for DrawText and DrawTextCentred, the given box for
// DrawTextInBox. A text that does not fit is still drawn (so the picture can
// be looked at) and recorded; Output::Png then fails the picture it lands in.

// Draws one line of UTF-8 text with its top-left at (x, y); an edge colour with
// alpha > 0 draws an outline of edge pixels first.
void DrawText(Canvas& c, int x, int y, const std::string& text, int size, Color color, Font font = Font::kGothic,
              Color edge = Rgb(0, 0, 0, 0), int edgeWidth = 2);
// Text centred on (cx, cy).
void DrawTextCentred(Canvas& c, int cx, int cy, const std::string& text, int size, Color color,
                     Font font = Font::kGothic, Color edge = Rgb(0, 0, 0, 0), int edgeWidth = 2);
// Text centred in the box, which it must fit.
void DrawTextInBox(Canvas& c, Box box, const std::string& text, int size, Color color, Font font = Font::kGothic,
                   Color edge = Rgb(0, 0, 0, 0), int edgeWidth = 2);
// DrawText and DrawTextCentred with a box the text must fit (besides the picture).
void DrawTextWithin(Canvas& c, Box box, int x, int y, const std::string& text, int size, Color color,
                    Font font = Font::kGothic);
void DrawTextCentredWithin(Canvas& c, Box box, int cx, int cy, const std::string& text, int size, Color color,
                           Font font = Font::kGothic);
// The size of one line as DrawText sets it, the outline included; false
// without the font.
bool MeasureText(const std::string& text, int size, Font font, int edgeWidth, int* w, int* h);
// The width of a line as the game sets it in its default font: the advances
// of its glyphs added up, as the game's text drawing steps its pen.
int GameTextWidth(const std::string& utf8, int size);
// How many bytes of text[0..length) the game's default font sets within
// `room` pixels (whole characters), as the game measures them.
int GameTextFit(const char* text, int length, int room);
// The texts that did not fit since the last call, one description each.
std::vector<std::string> TakeTextMisfits();

// Texts the game sets itself from the data, and the room it gives them.
// Achievement names: written at x 117 in the default font (20 pixels) over the
// row plate "scoreview_content.png" of kRowPlateWidth drawn at x 80, and kept
// clear of the plate's 2-pixel outline by 2 more pixels.
constexpr int kGameFontSize = 20;
constexpr int kRowPlateWidth = 480;
constexpr int kAchievementNameRoom = 80 + kRowPlateWidth - 4 - 117;

// Pictures set in a Latin alphabet draw their gothic texts in the sans font.
void UseLatinPictureFont(bool latin);

// Opens the fonts of the data set in dataDir (its Font/ folder).
bool FontsReady(const std::string& dataDir);
void CloseFonts();

}  // namespace makedata
