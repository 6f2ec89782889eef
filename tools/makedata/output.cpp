/*
 * Reads sources from the content directory, writes data files under the output root or a language
 * folder, and counts each file written or failed. Language files identical to their base file are
 * deleted again, so the base must be written before any language pass. Text tables are loaded as
 * key=value pairs that Text looks up. Fonts open lazily into a cache shared by every text call;
 * FontsReady must come before any drawing and CloseFonts after the last. SetText records texts
 * that overrun their box in a shared list, which the next Png drains, so a picture's texts must be
 * drawn before it is saved.
 */
#include "output.h"

#include <SDL_ttf.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace makedata {

// Creates every prefix ending before a slash, then the whole path: "out/Image" makes "out", then
// "out/Image". Starting at index 1 skips the empty prefix of an absolute path. Existing
// directories count as success, and an empty path does nothing.
bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// *out is cleared only once the file opens, so a missing file leaves it untouched.
bool ReadFile(const std::string& path, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out->clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  std::fclose(f);
  return true;
}

// A name without a slash needs no directory made.
static bool EnsureParent(const std::string& full) {
  size_t slash = full.rfind('/');
  return slash == std::string::npos || MakeDirs(full.substr(0, slash));
}

bool Output::Source(const std::string& name, std::string* text) {
  if (ReadFile(content_ + "/" + name, text)) return true;
  Fail("cannot read " + content_ + "/" + name);
  return false;
}

void Output::Fail(const std::string& what) {
  ++failures_;
  std::fprintf(stderr, "tovela-makedata: %s\n", what.c_str());
}

// With folder "lang/en", "Image/title.png" lands at root/lang/en/Image/title.png.
std::string Output::PathOf(const std::string& name) const {
  return folder_.empty() ? root_ + "/" + name : root_ + "/" + folder_ + "/" + name;
}

// A language's file the same as the base one is removed again: the game
// falls back to the base file, so the language folder holds only what differs.
bool Output::Keep(const std::string& name, const std::string& full) {
  if (folder_.empty()) return true;
  std::string mine, base;
  // The language file stays when the base file at root/name is missing or unreadable.
  if (ReadFile(full, &mine) && ReadFile(root_ + "/" + name, &base) && mine == base) {
    std::remove(full.c_str());
    return false;
  }
  return true;
}

bool Output::Png(const std::string& name, const Canvas& c) {
  // Texts set since the last picture belong to this one.
  const std::vector<std::string> misfits = TakeTextMisfits();
  for (const std::string& m : misfits) Fail(name + ": text does not fit: " + m);
  std::string full = PathOf(name);
  bool ok = EnsureParent(full) && c.SavePng(full);
  ok ? ++written_ : ++failures_;
  if (!ok) std::fprintf(stderr, "tovela-makedata: cannot write %s\n", full.c_str());
  // Keep may delete the file just written, but it still counts as written.
  if (ok) Keep(name, full);
  return ok && misfits.empty();
}

bool Output::Bytes(const std::string& name, const std::string& data) {
  std::string full = PathOf(name);
  bool ok = EnsureParent(full);
  if (ok) {
    FILE* f = std::fopen(full.c_str(), "wb");
    ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // A failing fclose counts too, since buffered bytes may never have reached the file.
    if (f && std::fclose(f) != 0) ok = false;
  }
  ok ? ++written_ : ++failures_;
  if (!ok) std::fprintf(stderr, "tovela-makedata: cannot write %s\n", full.c_str());
  if (ok) Keep(name, full);
  return ok;
}

bool Output::LoadTexts(const std::string& source) {
  // The table is cleared and the source recorded before reading, so after a failed read every Text
  // call fails against this source.
  texts_.clear();
  textsSource_ = source;
  std::string text;
  if (!Source(source, &text)) return false;
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The first '=' splits the line, so values may contain '='; a duplicate key keeps its last
    // value.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      Fail(source + " line " + std::to_string(number) + ": no \"key=value\"");
      continue;
    }
    std::string value;
    for (size_t i = eq + 1; i < line.size(); ++i) {
      // Only backslash followed by 'n' becomes a line break; any other backslash is kept as it
      // stands.
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        value += '\n';
        ++i;
      } else {
        value += line[i];
      }
    }
    texts_[line.substr(0, eq)] = value;
  }
  return true;
}

std::string Output::Text(const std::string& key) {
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  Fail(textsSource_ + ": no text \"" + key + "\"");
  // The key itself is returned so the picture still shows something where the text belongs.
  return key;
}

bool ToShiftJis(const std::string& utf8, std::string* out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == (iconv_t)-1) return false;
  // CP932 needs at most two bytes per character, and every character takes at least one UTF-8
  // byte, so twice the input length is enough.
  out->assign(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out->data();
  size_t outLeft = out->size();
  size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == (size_t)-1) return false;
  out->resize(out->size() - outLeft);
  return true;
}

bool ToDataText(const std::string& utf8, std::string* out) {
  std::string crlf;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Dropping CR and expanding LF makes CRLF and LF sources identical: "a\r\nb" gives
    // "a\r\nb\r\n".
    if (utf8[i] == '\r') continue;
    if (utf8[i] == '\n')
      crlf += "\r\n";
    else
      crlf += utf8[i];
  }
  // A final line gets its CR LF; empty input stays empty.
  if (!crlf.empty() && crlf.back() != '\n') crlf += "\r\n";
  return ToShiftJis(crlf, out);
}

namespace {
// The fonts of the data set (put there, cut down, before the generator runs),
// by Font value.
const char* const kFontFiles[] = {"Font/gothic.ttf", "Font/sans-regular.ttf", "Font/sans-bold.ttf"};
std::string gFontDir;
// Keyed by (Font value, size); a failed open is cached as null and not retried.
std::map<std::pair<int, int>, TTF_Font*> gFonts;
bool gLatin = false;

// The font a picture's text is set in.
Font PictureFont(Font f) { return gLatin && f == Font::kGothic ? Font::kSans : f; }

TTF_Font* GetFont(Font f, int size) {
  auto key = std::make_pair(int(f), size);
  auto it = gFonts.find(key);
  if (it != gFonts.end()) return it->second;
  // kFontFiles is indexed by the Font value, so its order must match the enum.
  TTF_Font* font = TTF_OpenFont((gFontDir + "/" + kFontFiles[int(f)]).c_str(), size);
  gFonts[key] = font;
  return font;
}

// Only the alpha of the white rendering is used, as coverage for blending `color`.
void Stamp(Canvas& c, SDL_Surface* s, int x, int y, Color color) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return;
  const uint8_t* p = static_cast<const uint8_t*>(conv->pixels);
  for (int j = 0; j < conv->h; ++j)
    for (int i = 0; i < conv->w; ++i) {
      uint8_t a = p[j * conv->pitch + i * 4 + 3];
      if (a) c.Blend(x + i, y + j, color, a / 255.0f);
    }
  SDL_FreeSurface(conv);
}
}  // namespace

// Opening all three fonts at size 20 checks the files and leaves them in the cache.
bool FontsReady(const std::string& dataDir) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  gFontDir = dataDir;
  for (int f = 0; f < 3; ++f)
    if (!GetFont(Font(f), 20)) {
      std::fprintf(stderr, "tovela-makedata: cannot open font %s/%s\n", dataDir.c_str(), kFontFiles[f]);
      return false;
    }
  return true;
}

void CloseFonts() {
  for (auto& kv : gFonts)
    if (kv.second) TTF_CloseFont(kv.second);
  gFonts.clear();
  if (TTF_WasInit()) TTF_Quit();
}

namespace {

std::vector<std::string> gMisfits;

// The rectangle of a rendered line's pixels that carry ink (alpha > 0), in
// the surface's own coordinates; empty (w = 0) for a blank surface.
Box InkOf(SDL_Surface* s) {
  Box ink{0, 0, 0, 0};
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return ink;
  const uint8_t* p = static_cast<const uint8_t*>(conv->pixels);
  // x1 stays -1 when no pixel has alpha; ink in columns 3..7 gives x 3, w 5.
  int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
  for (int j = 0; j < conv->h; ++j)
    for (int i = 0; i < conv->w; ++i)
      if (p[j * conv->pitch + i * 4 + 3]) {
        x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i), y1 = std::max(y1, j);
      }
  SDL_FreeSurface(conv);
  if (x1 >= 0) ink = Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return ink;
}

// Sets the text with its top-left at (x, y), after checking that every pixel
// it inks, outline included, lies inside the box and the picture.
void SetText(Canvas& c, Box box, int x, int y, const std::string& text, int size, Color color, Font font, Color edge,
             int edgeWidth) {
  TTF_Font* f = GetFont(PictureFont(font), size);
  if (!f || text.empty()) return;
  // An edge with alpha 0 draws no outline, whatever edgeWidth is.
  const int ew = edge.a > 0 ? edgeWidth : 0;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* outline = nullptr;
  if (ew > 0) {
    // The font is cached and shared, so its outline is reset right after this one rendering.
    TTF_SetFontOutline(f, ew);
    outline = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    TTF_SetFontOutline(f, 0);
  }
  SDL_Surface* fill = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  // The outline surrounds the fill, so its ink is the extent of both.
  SDL_Surface* widest = outline ? outline : fill;
  // The outline surface is ew pixels larger on each side, so it sits at (x - ew, y - ew).
  const int ox = outline ? x - ew : x, oy = outline ? y - ew : y;
  if (widest) {
    const Box ink = InkOf(widest);
    const int left = ox + ink.x, top = oy + ink.y;
    // The box is clipped to the picture: box {-5, 0, 100, 20} on a 64-wide canvas allows columns 0
    // to 64.
    const int bx = std::max(box.x, 0), by = std::max(box.y, 0);
    const int br = std::min(box.x + box.w, c.w()), bb = std::min(box.y + box.h, c.h());
    // A text that inks nothing never counts as a misfit.
    if (ink.w > 0 && (left < bx || top < by || left + ink.w > br || top + ink.h > bb)) {
      char what[512];
      std::snprintf(what, sizeof what,
                    "\"%s\" (size %d) inks %d x %d pixels at (%d, %d), its box is %d x %d at (%d, %d)", text.c_str(),
                    size, ink.w, ink.h, left, top, br - bx, bb - by, bx, by);
      gMisfits.push_back(what);
    }
  }
  // The outline goes down first so the fill covers its inner part.
  if (outline) {
    Stamp(c, outline, x - ew, y - ew, edge);
    SDL_FreeSurface(outline);
  }
  if (fill) {
    Stamp(c, fill, x, y, color);
    SDL_FreeSurface(fill);
  }
}

}  // namespace

void UseLatinPictureFont(bool latin) { gLatin = latin; }

bool MeasureText(const std::string& text, int size, Font font, int edgeWidth, int* w, int* h) {
  TTF_Font* f = GetFont(PictureFont(font), size);
  if (!f || TTF_SizeUTF8(f, text.c_str(), w, h) != 0) return false;
  *w += 2 * edgeWidth;
  *h += 2 * edgeWidth;
  return true;
}

int GameTextWidth(const std::string& utf8, int size) {
  TTF_Font* f = GetFont(Font::kGothic, size);
  if (!f) return 0;
  int width = 0;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length: E3 81 82 has n 3 and decodes to 0x3042.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += size_t(n);
    int minx, maxx, miny, maxy, advance = 0;
    // Glyphs the font lacks add nothing to the width.
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) width += advance;
  }
  return width;
}

int GameTextFit(const char* text, int length, int room) {
  int used = 0;
  // Each character is measured alone and summed: with 20-pixel characters and room 50, the third
  // would reach 60, so its byte index is returned.
  for (int i = 0; i < length;) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // A character cut off by length is measured only up to length.
    const int w = GameTextWidth(std::string(text + i, size_t(std::min(n, length - i))), kGameFontSize);
    if (used + w > room) return i;
    used += w;
    i += n;
  }
  return length;
}

std::vector<std::string> TakeTextMisfits() {
  std::vector<std::string> m;
  m.swap(gMisfits);
  return m;
}

void DrawText(Canvas& c, int x, int y, const std::string& text, int size, Color color, Font font, Color edge,
              int edgeWidth) {
  SetText(c, Box{0, 0, c.w(), c.h()}, x, y, text, size, color, font, edge, edgeWidth);
}

void DrawTextCentred(Canvas& c, int cx, int cy, const std::string& text, int size, Color color, Font font, Color edge,
                     int edgeWidth) {
  int w = 0, h = 0;
  // Centring uses the size without the outline, which spreads evenly around the fill.
  if (!MeasureText(text, size, font, 0, &w, &h)) return;
  DrawText(c, cx - w / 2, cy - h / 2, text, size, color, font, edge, edgeWidth);
}

void DrawTextInBox(Canvas& c, Box box, const std::string& text, int size, Color color, Font font, Color edge,
                   int edgeWidth) {
  int w = 0, h = 0;
  if (!MeasureText(text, size, font, 0, &w, &h)) return;
  // With box width 200 and text width 120, the text starts at box.x + 40.
  SetText(c, box, box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, text, size, color, font, edge, edgeWidth);
}

void DrawTextWithin(Canvas& c, Box box, int x, int y, const std::string& text, int size, Color color, Font font) {
  SetText(c, box, x, y, text, size, color, font, Rgb(0, 0, 0, 0), 0);
}

void DrawTextCentredWithin(Canvas& c, Box box, int cx, int cy, const std::string& text, int size, Color color,
                           Font font) {
  int w = 0, h = 0;
  if (!MeasureText(text, size, font, 0, &w, &h)) return;
  SetText(c, box, cx - w / 2, cy - h / 2, text, size, color, font, Rgb(0, 0, 0, 0), 0);
}

}  // namespace makedata
