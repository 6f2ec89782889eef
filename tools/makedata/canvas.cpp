/*
 * Rasterizes shapes into a row-major RGBA pixel vector. Each shape is an inside test over a
 * bounding box handed to FillShape, which samples a 4x4 grid per pixel and passes the fraction
 * inside to Blend as coverage for source-over compositing. Outlined variants draw a larger shape
 * in ink first and the fill on top. Reads outside the canvas give transparent black and writes
 * there are dropped, so shapes may overhang the edges; SavePng hands the pixel memory to
 * SDL_image.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace makedata {

// Mixes every channel, alpha included, with t clamped to [0, 1]: black to white at 0.25 gives 64
// per channel.
Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color Shade(Color c, float f) {
  if (f <= 1.0f) return Mix(Rgb(0, 0, 0, c.a), c, f);
  return Mix(c, Rgb(255, 255, 255, c.a), f - 1.0f);
}

Canvas::Canvas(int w, int h, Color fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

Color Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return Rgb(0, 0, 0, 0);
  return px_[size_t(y) * w_ + x];
}

void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[size_t(y) * w_ + x] = c;
}

// Source-over compositing with the source alpha scaled by coverage, and colours divided back by
// the result alpha; opaque red half-covering opaque white gives green 128. The early return keeps
// oa above zero for the division.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Color& d = px_[size_t(y) * w_ + x];
  float sa = c.a / 255.0f * coverage;
  if (sa <= 0) return;
  float da = d.a / 255.0f;
  float oa = sa + da * (1 - sa);
  auto ch = [&](int s, int dd) { return uint8_t(std::lround((s * sa + dd * da * (1 - sa)) / oa)); };
  d = Color{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const Inside& inside,
                       const std::function<Color(float, float)>& colorAt) {
  // The box is rounded outward with a one-pixel margin and clipped, so an empty or off-canvas box
  // loops over nothing.
  int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
  int ix1 = std::min(w_ - 1, int(std::ceil(x1)) + 1), iy1 = std::min(h_ - 1, int(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      int n = 0;
      // Samples sit at quarter-pixel centres (0.125, 0.375, ...), so coverage is n / 16; the
      // colour is taken once at the pixel centre.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++n;
      if (n) Blend(x, y, colorAt(x + 0.5f, y + 0.5f), n / 16.0f);
    }
  }
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const Inside& inside, Color c) {
  FillShape(x0, y0, x1, y1, inside, [c](float, float) { return c; });
}

void Canvas::Rect(float x, float y, float w, float h, Color c) {
  FillShape(
      x, y, x + w, y + h, [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, c);
}

static Inside RoundRectShape(float x, float y, float w, float h, float r) {
  // Clamping the point into the rectangle shrunk by r and measuring to that point rounds only the
  // corners: inner points are at distance 0.
  return [=](float px, float py) {
    if (px < x || px >= x + w || py < y || py >= y + h) return false;
    float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
  };
}

void Canvas::RoundRect(float x, float y, float w, float h, float r, Color c) {
  FillShape(x, y, x + w, y + h, RoundRectShape(x, y, w, h, r), c);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0 || ry <= 0) return;
  FillShape(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
      },
      c);
}

void Canvas::Ring(float cx, float cy, float r, float t, Color c) {
  FillShape(
      cx - r, cy - r, cx + r, cy + r,
      [=](float px, float py) {
        // Keeps points whose distance from the centre lies between r - t and r.
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        return d <= r && d >= r - t;
      },
      c);
}

static float SegDist(float px, float py, float x0, float y0, float x1, float y1) {
  float dx = x1 - x0, dy = y1 - y0;
  float l2 = dx * dx + dy * dy;
  // Projects the point onto the segment, clamped to its ends, so lines get round caps; a
  // zero-length segment measures to its single point.
  float t = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0f, 1.0f) : 0.0f;
  float qx = x0 + t * dx - px, qy = y0 + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Color c) {
  float r = width / 2;
  FillShape(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [=](float px, float py) { return SegDist(px, py, x0, y0, x1, y1) <= r; }, c);
}

// Even-odd crossing test over a flat x, y list; edges with equal y fail the first test, so the
// division never sees a zero.
static bool InPolygon(const std::vector<float>& p, float x, float y) {
  bool in = false;
  size_t n = p.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// A trailing odd value is ignored; an empty list leaves an inverted box, which draws nothing.
static void Bounds(const std::vector<float>& p, float& x0, float& y0, float& x1, float& y1) {
  x0 = y0 = 1e9f;
  x1 = y1 = -1e9f;
  for (size_t i = 0; i + 1 < p.size(); i += 2) {
    x0 = std::min(x0, p[i]);
    x1 = std::max(x1, p[i]);
    y0 = std::min(y0, p[i + 1]);
    y1 = std::max(y1, p[i + 1]);
  }
}

void Canvas::Polygon(const std::vector<float>& xy, Color c) {
  float x0, y0, x1, y1;
  Bounds(xy, x0, y0, x1, y1);
  FillShape(
      x0, y0, x1, y1, [&xy](float x, float y) { return InPolygon(xy, x, y); }, c);
}

void Canvas::VGradient(float x, float y, float w, float h, Color top, Color bottom) {
  FillShape(
      x, y, x + w, y + h, [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; },
      [=](float, float py) { return Mix(top, bottom, (py - y) / std::max(1.0f, h)); });
}

void Canvas::ORoundRect(float x, float y, float w, float h, float r, Color c, float ow) {
  // The ink shape keeps the full box and the fill is inset by ow, so the outline lies inside the
  // given rectangle.
  RoundRect(x, y, w, h, r + ow, pal::kInk);
  RoundRect(x + ow, y + ow, w - 2 * ow, h - 2 * ow, r, c);
}

void Canvas::OEllipse(float cx, float cy, float rx, float ry, Color c, float ow) {
  // Unlike ORoundRect, the ink grows outward, so the drawn ellipse reaches ow past rx and ry.
  Ellipse(cx, cy, rx + ow, ry + ow, pal::kInk);
  Ellipse(cx, cy, rx, ry, c);
}

void Canvas::OLine(float x0, float y0, float x1, float y1, float width, Color c, float ow) {
  Line(x0, y0, x1, y1, width + 2 * ow, pal::kInk);
  Line(x0, y0, x1, y1, width, c);
}

void Canvas::OPolygon(const std::vector<float>& xy, Color c, float ow) {
  float x0, y0, x1, y1;
  Bounds(xy, x0, y0, x1, y1);
  // The outline is the polygon's edges stroked, then the fill on top.
  size_t n = xy.size() / 2;
  // Each edge, closing edge included, is stroked 2 * ow wide around its centre line; the fill then
  // hides the inner half, leaving ow of ink outside.
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    Line(xy[2 * j], xy[2 * j + 1], xy[2 * i], xy[2 * i + 1], 2 * ow, pal::kInk);
  Polygon(xy, c);
}

void Canvas::Draw(const Canvas& src, int dx, int dy, bool mirror) {
  // Blends each source pixel with its own alpha; mirror reads the source columns right to left.
  for (int y = 0; y < src.h(); ++y)
    for (int x = 0; x < src.w(); ++x) Blend(dx + x, dy + y, src.Get(mirror ? src.w() - 1 - x : x, y));
}

Canvas Canvas::Mirrored() const {
  Canvas m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) m.Set(x, y, Get(w_ - 1 - x, y));
  return m;
}

bool Canvas::SavePng(const std::string& path) const {
  // The surface wraps the canvas pixels without owning them; RGBA32 matches the r, g, b, a byte
  // order of Color and each row is w * 4 bytes.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(px_.data()), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace makedata
