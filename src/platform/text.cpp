// Fonts and text. Each glyph of each font is rendered once, in white, into a
// texture kept in a fixed-size cache (with its outline when the font has an
// edge); drawing tints the cached textures, so a frame that draws texts seen
// before allocates nothing.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/text_fit.h"

namespace kit {
namespace detail {

namespace {

// ---- Font files ------------------------------------------------------------------------
// The fonts come with the data, cut down to the characters the data and the
// game draw. "Arial" is drawn with a metric-compatible sans font; every other
// name (the Japanese default included) with a Japanese gothic font. Empty
// when the data has no such file.
std::string FontFileFor(const char* name) {
  const bool sans = name != nullptr && SDL_strcasecmp(name, "Arial") == 0;
  return ResolveDataPath(sans ? "Font/sans-regular.ttf" : "Font/gothic.ttf");
}

// ---- Fonts -----------------------------------------------------------------------------
// Font type bits: 1 draws an edge around the glyphs, 2 anti-aliases them.
// -1 is the default type, anti-aliased without an edge.
constexpr int kTypeEdge = 1;
constexpr int kTypeAntialias = 2;
constexpr int kMaxFonts = 64;  // slot 0 is the default font

struct Font {
  TTF_Font* fill;
  TTF_Font* edge;  // the same face with an outline; null without an edge
  int edgeSize;
  bool antialias;
  bool used;
};
Font g_fonts[kMaxFonts];
bool g_ttfReady = false;

struct DefaultFontSettings {
  std::string name = "メイリオ";
  int type = -1;
  int size = 16;
  bool dirty = true;
};
DefaultFontSettings g_default;

// ---- Glyph cache -------------------------------------------------------------------------
constexpr int kCacheSize = 8192;   // a power of two
constexpr int kCacheLimit = 6144;  // emptied when this many glyphs are held
struct Glyph {
  std::uint64_t key;  // 0: empty
  SDL_Texture* fill;
  SDL_Texture* edge;
  int fillW, fillH, edgeW, edgeH;
  int advance;
};
Glyph g_glyphs[kCacheSize];
int g_glyphCount = 0;

void ClearGlyphs() {
  for (Glyph& g : g_glyphs) {
    if (g.fill != nullptr) SDL_DestroyTexture(g.fill);
    if (g.edge != nullptr) SDL_DestroyTexture(g.edge);
    g = Glyph{};
  }
  g_glyphCount = 0;
}

void CloseFont(Font& f) {
  if (f.fill != nullptr) TTF_CloseFont(f.fill);
  if (f.edge != nullptr) TTF_CloseFont(f.edge);
  f = Font{};
}

bool OpenFont(Font& f, const char* name, int size, int thickness, int type, int edgeSize, int italic) {
  const std::string file = FontFileFor(name);
  if (file.empty() || !g_ttfReady) return false;
  size = std::clamp(size, 1, 256);
  if (type < 0) type = kTypeAntialias;
  int style = TTF_STYLE_NORMAL;
  if (thickness >= 7) style |= TTF_STYLE_BOLD;
  if (italic != 0) style |= TTF_STYLE_ITALIC;
  f.fill = TTF_OpenFontRW(OpenReadingStream(file.c_str(), kMaxFontFileBytes), 1, size);
  if (f.fill == nullptr) return false;
  TTF_SetFontStyle(f.fill, style);
  f.antialias = (type & kTypeAntialias) != 0;
  if ((type & kTypeEdge) != 0) {
    f.edgeSize = std::clamp(edgeSize, 1, 16);
    f.edge = TTF_OpenFontRW(OpenReadingStream(file.c_str(), kMaxFontFileBytes), 1, size);
    if (f.edge == nullptr) {
      CloseFont(f);
      return false;
    }
    TTF_SetFontStyle(f.edge, style);
    TTF_SetFontOutline(f.edge, f.edgeSize);
  }
  f.used = true;
  return true;
}

Font* DefaultFont() {
  if (g_default.dirty && g_ttfReady) {
    CloseFont(g_fonts[0]);
    ClearGlyphs();
    OpenFont(g_fonts[0], g_default.name.c_str(), g_default.size, 5, g_default.type, 1, 0);
    g_default.dirty = false;
  }
  return g_fonts[0].used ? &g_fonts[0] : nullptr;
}

SDL_Texture* RenderGlyph(TTF_Font* font, bool antialias, Uint32 cp, int* w, int* h) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = antialias ? TTF_RenderGlyph32_Blended(font, cp, white) : TTF_RenderGlyph32_Solid(font, cp, white);
  *w = 0;
  *h = 0;
  if (s == nullptr) return nullptr;
  SDL_Texture* tex = nullptr;
  if (s->w > 0 && s->h > 0) tex = SDL_CreateTextureFromSurface(TheRenderer().renderer, s);
  if (tex != nullptr) {
    *w = s->w;
    *h = s->h;
  }
  SDL_FreeSurface(s);
  return tex;
}

const Glyph* GetGlyph(int slot, Font& font, Uint32 cp) {
  const std::uint64_t key = (static_cast<std::uint64_t>(slot + 1) << 32) | cp;
  std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
  std::size_t i = static_cast<std::size_t>(h >> 51) & (kCacheSize - 1);
  while (g_glyphs[i].key != 0) {
    if (g_glyphs[i].key == key) return &g_glyphs[i];
    i = (i + 1) & (kCacheSize - 1);
  }
  if (g_glyphCount >= kCacheLimit) {
    ClearGlyphs();
    return GetGlyph(slot, font, cp);
  }
  Glyph& g = g_glyphs[i];
  g.key = key;
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(font.fill, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
  g.advance = advance;
  g.fill = RenderGlyph(font.fill, font.antialias, cp, &g.fillW, &g.fillH);
  if (font.edge != nullptr) g.edge = RenderGlyph(font.edge, font.antialias, cp, &g.edgeW, &g.edgeH);
  ++g_glyphCount;
  return &g;
}

// Decodes one UTF-8 character; malformed bytes come out as U+FFFD one at a time.
Uint32 NextCodepoint(const unsigned char*& p) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = 0;
  Uint32 cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

bool Tint(SDL_Texture* tex, Colour colour) {
  const DrawState& s = TheDrawState();
  return ApplyDrawState(tex, 1) &&
         SDL_SetTextureColorMod(tex, static_cast<Uint8>(((colour >> 16) & 0xFF) * s.red / 255),
                                static_cast<Uint8>(((colour >> 8) & 0xFF) * s.green / 255),
                                static_cast<Uint8>((colour & 0xFF) * s.blue / 255)) == 0;
}

// Draws the text's edges first, then its glyphs over them, so no edge covers a
// neighbouring glyph. A newline starts a new line under the first.
void DrawTextIn(int slot, Font& font, int x, int y, const char* text, Colour colour, Colour edgeColour) {
  if (text == nullptr || !TheRenderer().ready) return;
  if (DeferringDraws()) {
    if (DeferText(slot, x, y, text, colour, edgeColour)) return;
    FlushDeferredDraws();  // too long to keep: draw it now, after what came before
  }
  BeforeDrawing();
  SDL_Renderer* r = TheRenderer().renderer;
  const int skip = TTF_FontLineSkip(font.fill);
  for (int pass = font.edge != nullptr ? 0 : 1; pass < 2; ++pass) {
    int penX = x;
    int penY = y;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
      const Uint32 cp = NextCodepoint(p);
      if (cp == '\n') {
        penX = x;
        penY += skip;
        continue;
      }
      const Glyph* g = GetGlyph(slot, font, cp);
      if (pass == 0 && g->edge != nullptr) {
        const SDL_Rect dst{penX - font.edgeSize, penY - font.edgeSize, g->edgeW, g->edgeH};
        if (Tint(g->edge, edgeColour)) SDL_RenderCopy(r, g->edge, nullptr, &dst);
      } else if (pass == 1 && g->fill != nullptr) {
        const SDL_Rect dst{penX, penY, g->fillW, g->fillH};
        if (Tint(g->fill, colour)) SDL_RenderCopy(r, g->fill, nullptr, &dst);
      }
      penX += g->advance;
    }
  }
}

}  // namespace

void DrawTextFromList(int slot, int x, int y, const char* text, Colour colour, Colour edgeColour) {
  if (slot == 0) {
    if (Font* f = DefaultFont()) DrawTextIn(0, *f, x, y, text, colour, edgeColour);
  } else if (slot > 0 && slot < kMaxFonts && g_fonts[slot].used) {
    DrawTextIn(slot, g_fonts[slot], x, y, text, colour, edgeColour);
  }
}

bool InitText() {
  if (!g_ttfReady && TTF_Init() != 0) return false;
  g_ttfReady = true;
  g_default.dirty = true;
  return true;
}

void EndText() {
  ClearGlyphs();
  for (Font& f : g_fonts) CloseFont(f);
  if (g_ttfReady) TTF_Quit();
  g_ttfReady = false;
}

}  // namespace detail

using namespace detail;

Colour GetColor(int red, int green, int blue) {
  return (static_cast<Colour>(std::clamp(red, 0, 255)) << 16) | (static_cast<Colour>(std::clamp(green, 0, 255)) << 8) |
         static_cast<Colour>(std::clamp(blue, 0, 255));
}

void SetDefaultFontName(const char* name, int /*charset*/) {
  FlushDeferredDraws();  // listed text keeps the font it was drawn with
  g_default.name = name != nullptr ? name : "";
  g_default.dirty = true;
}
void SetDefaultFontType(int type) {
  FlushDeferredDraws();  // listed text keeps the font it was drawn with
  g_default.type = type;
  g_default.dirty = true;
}
void SetDefaultFontSize(int size) {
  FlushDeferredDraws();  // listed text keeps the font it was drawn with
  g_default.size = size;
  g_default.dirty = true;
}

int CreateFont(const char* name, int size, int thickness, int type, int /*charset*/, int edgeSize, int italic,
               int /*handle*/) {
  if (!g_ttfReady) return -1;
  for (int slot = 1; slot < kMaxFonts; ++slot) {
    if (g_fonts[slot].used) continue;
    return OpenFont(g_fonts[slot], name, size, thickness, type, edgeSize, italic) ? slot : -1;
  }
  return -1;
}

void DrawText(int x, int y, const char* text, Colour colour, Colour edgeColour) {
  if (Font* f = DefaultFont()) DrawTextIn(0, *f, x, y, text, colour, edgeColour);
}

void DrawTextWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
  if (font < 1 || font >= kMaxFonts || !g_fonts[font].used) return;
  DrawTextIn(font, g_fonts[font], x, y, text, colour, edgeColour);
}

void DrawFormattedText(int x, int y, Colour colour, const char* format, ...) {
  if (format == nullptr) return;
  static char text[2048];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  DrawText(x, y, text, colour);
}

int GetTextWidth(const char* text) {
  Font* f = DefaultFont();
  if (f == nullptr || text == nullptr) return 0;
  int width = 0;
  int line = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    const Uint32 cp = NextCodepoint(p);
    if (cp == '\n') {
      width = std::max(width, line);
      line = 0;
      continue;
    }
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(f->fill, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) line += advance;
  }
  return std::max(width, line);
}

int FitTextBytes(const char* text, int length, int width) {
  Font* f = DefaultFont();
  if (f == nullptr || text == nullptr || length <= 0) return length > 0 ? length : 0;
  const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* p = start;
  int used = 0;
  while (p - start < length && *p != 0) {
    const unsigned char* before = p;
    const Uint32 cp = NextCodepoint(p);
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(f->fill, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    if (used + advance > width || p - start > length) return static_cast<int>(before - start);
    used += advance;
  }
  return static_cast<int>(p - start);
}

}  // namespace kit
