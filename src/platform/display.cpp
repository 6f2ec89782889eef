/*
 * Helpers that place the 640 x 480 picture inside an output and that read and write the display
 * settings text. ScaledPicture fits the picture into a size. ShownArea cuts the output down to the
 * part the window really shows, and ShownPicture fits into that part, then shifts the result into
 * output coordinates. ParseDisplaySettings and FormatDisplaySettings both go through
 * RendererChoiceName, so the renderer names that are read are the ones that are written. No state
 * is kept between calls.
 */
#include "platform/display.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace kit {

namespace {

constexpr int kPictureW = 640;
constexpr int kPictureH = 480;

// Only `text` is lowercased, so `word` must already be lowercase to match; a null text never
// matches.
bool ContainsNoCase(const char* text, const char* word) {
  if (text == nullptr) return false;
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A whole decimal number that fits in an int.
bool ParseNumber(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  // errno catches values beyond long, and the explicit bounds catch values beyond 32 bits where
  // long is wider; trailing characters such as "12px" fail.
  if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

PictureRect ScaledPicture(int outW, int outH, bool smooth) {
  if (outW <= 0 || outH <= 0) return {0, 0, 0, 0};
  int w, h;
  // The number of whole times the picture fits both ways. It is 0 below 640 x 480, which sends
  // sharp scaling to the 4:3 fit. For 1920 x 1080, min(3, 2) = 2 gives 1280 x 960 at (320, 60).
  const int factor = std::min(outW / kPictureW, outH / kPictureH);
  if (!smooth && factor >= 1) {
    w = kPictureW * factor;
    h = kPictureH * factor;
  } else if (static_cast<long long>(outW) * kPictureH <= static_cast<long long>(outH) * kPictureW) {
    w = outW;  // the width limits
    h = static_cast<int>(static_cast<long long>(outW) * kPictureH / kPictureW);
  } else {
    h = outH;
    w = static_cast<int>(static_cast<long long>(outH) * kPictureW / kPictureH);
  }
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

PictureRect ShownArea(int outW, int outH, int shownW, int shownH, bool bottomUp) {
  if (outW <= 0 || outH <= 0) return {0, 0, 0, 0};
  // An unknown (0) or larger shown size falls back to the output size, so the area never exceeds
  // the output.
  const int w = shownW > 0 ? std::min(outW, shownW) : outW;
  const int h = shownH > 0 ? std::min(outH, shownH) : outH;
  // When rows count from the bottom, the visible corner is the last h rows.
  return {0, bottomUp ? outH - h : 0, w, h};
}

PictureRect ShownPicture(int outW, int outH, int shownW, int shownH, bool bottomUp, bool smooth) {
  const PictureRect area = ShownArea(outW, outH, shownW, shownH, bottomUp);
  PictureRect p = ScaledPicture(area.w, area.h, smooth);
  p.x += area.x;
  p.y += area.y;
  return p;
}

WindowSize StartWindowSize(const DisplaySettings& settings, int boundsW, int boundsH) {
  if (settings.width >= kMinWindowWidth && settings.height >= kMinWindowHeight && settings.width <= boundsW &&
      settings.height <= boundsH) {
    return {settings.width, settings.height};
  }
  // The factor is at least 1 even on a desktop smaller than 640 x 480, so the window can then
  // exceed the bounds.
  const int factor = std::max(1, std::min(boundsW / kPictureW, boundsH / kPictureH));
  return {kPictureW * factor, kPictureH * factor};
}

bool IsSoftwareRasteriser(const char* sdlRenderer, const char* glRenderer) {
  if (sdlRenderer != nullptr && std::strcmp(sdlRenderer, "software") == 0) return true;
  for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
    if (ContainsNoCase(glRenderer, name)) return true;
  }
  return false;
}

bool ParseRendererChoice(const std::string& text, RendererChoice* choice) {
  for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software}) {
    if (text == RendererChoiceName(c)) {
      *choice = c;
      return true;
    }
  }
  return false;
}

const char* RendererChoiceName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::Gpu: return "gpu";
    case RendererChoice::Software: return "software";
    default: return "auto";
  }
}

DisplaySettings ParseDisplaySettings(const std::string& text) {
  DisplaySettings s;
  std::istringstream in(text);
  std::string line;
  // A later line for the same key overrides an earlier one; a value that fails to parse keeps the
  // earlier accepted value.
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    int n = 0;
    if (key == "width" && ParseNumber(value, &n)) {
      s.width = n;
    } else if (key == "height" && ParseNumber(value, &n)) {
      s.height = n;
    } else if (key == "scale" && (value == "sharp" || value == "smooth")) {
      s.smooth = value == "smooth";
    } else if (key == "renderer") {
      ParseRendererChoice(value, &s.renderer);
    }
  }
  return s;
}

std::string FormatDisplaySettings(const DisplaySettings& settings) {
  std::ostringstream out;
  out << "width=" << settings.width << "\nheight=" << settings.height
      << "\nscale=" << (settings.smooth ? "smooth" : "sharp") << "\nrenderer=" << RendererChoiceName(settings.renderer)
      << "\n";
  return out.str();
}

}  // namespace kit
