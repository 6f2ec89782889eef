#include "output.h"

#include <SDL_ttf.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

namespace makedata {

bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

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

bool Output::Png(const std::string& name, const Canvas& c) {
  std::string full = root_ + "/" + name;
  bool ok = EnsureParent(full) && c.SavePng(full);
  ok ? ++written_ : ++failures_;
  if (!ok) std::fprintf(stderr, "tovela-makedata: cannot write %s\n", full.c_str());
  return ok;
}

bool Output::Bytes(const std::string& name, const std::string& data) {
  std::string full = root_ + "/" + name;
  bool ok = EnsureParent(full);
  if (ok) {
    FILE* f = std::fopen(full.c_str(), "wb");
    ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (f && std::fclose(f) != 0) ok = false;
  }
  ok ? ++written_ : ++failures_;
  if (!ok) std::fprintf(stderr, "tovela-makedata: cannot write %s\n", full.c_str());
  return ok;
}

bool ToShiftJis(const std::string& utf8, std::string* out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == (iconv_t)-1) return false;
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
    if (utf8[i] == '\r') continue;
    if (utf8[i] == '\n') crlf += "\r\n";
    else crlf += utf8[i];
  }
  if (!crlf.empty() && crlf.back() != '\n') crlf += "\r\n";
  return ToShiftJis(crlf, out);
}

namespace {
const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};
std::map<std::pair<int, int>, TTF_Font*> gFonts;

TTF_Font* GetFont(Font f, int size) {
  auto key = std::make_pair(int(f), size);
  auto it = gFonts.find(key);
  if (it != gFonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(kFontFiles[int(f)], size);
  gFonts[key] = font;
  return font;
}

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

bool FontsReady() {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  for (int f = 0; f < 3; ++f)
    if (!GetFont(Font(f), 20)) {
      std::fprintf(stderr, "tovela-makedata: cannot open font %s\n", kFontFiles[f]);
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

void DrawText(Canvas& c, int x, int y, const std::string& text, int size, Color color, Font font, Color edge,
              int edgeWidth) {
  TTF_Font* f = GetFont(font, size);
  if (!f || text.empty()) return;
  SDL_Color white{255, 255, 255, 255};
  if (edge.a > 0) {
    TTF_SetFontOutline(f, edgeWidth);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white)) {
      Stamp(c, s, x - edgeWidth, y - edgeWidth, edge);
      SDL_FreeSurface(s);
    }
    TTF_SetFontOutline(f, 0);
  }
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white)) {
    Stamp(c, s, x, y, color);
    SDL_FreeSurface(s);
  }
}

void DrawTextCentred(Canvas& c, int cx, int cy, const std::string& text, int size, Color color, Font font,
                     Color edge, int edgeWidth) {
  TTF_Font* f = GetFont(font, size);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return;
  DrawText(c, cx - w / 2, cy - h / 2, text, size, color, font, edge, edgeWidth);
}

}  // namespace makedata
