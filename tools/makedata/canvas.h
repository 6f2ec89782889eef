// A small RGBA canvas with anti-aliased shape filling, used to draw every
// picture of the sample data set in code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace makedata {

struct Color {
  uint8_t r, g, b, a;
};

constexpr Color Rgb(int r, int g, int b, int a = 255) { return Color{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)}; }
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float f);  // f < 1 darkens, f > 1 lightens

// The one palette every picture draws from.
namespace pal {
constexpr Color kInk = Rgb(40, 28, 36);
constexpr Color kWhite = Rgb(250, 248, 240);
constexpr Color kSkin = Rgb(255, 214, 180);
constexpr Color kHair = Rgb(214, 96, 52);
constexpr Color kApron = Rgb(70, 130, 200);
constexpr Color kShirt = Rgb(250, 236, 200);
constexpr Color kBoot = Rgb(120, 72, 48);
constexpr Color kBrush = Rgb(232, 196, 90);
constexpr Color kGrass = Rgb(96, 184, 80);
constexpr Color kDirt = Rgb(150, 102, 64);
constexpr Color kStone = Rgb(150, 150, 164);
constexpr Color kSky = Rgb(150, 206, 240);
constexpr Color kGold = Rgb(250, 204, 60);
constexpr Color kRed = Rgb(224, 72, 64);
constexpr Color kPink = Rgb(244, 150, 180);
constexpr Color kPurple = Rgb(140, 90, 190);
constexpr Color kGreen = Rgb(80, 170, 90);
constexpr Color kBlue = Rgb(70, 120, 220);
constexpr Color kOrange = Rgb(244, 150, 50);
constexpr Color kBrown = Rgb(140, 90, 56);
constexpr Color kGrey = Rgb(120, 120, 130);
constexpr Color kIce = Rgb(180, 230, 250);
constexpr Color kPanel = Rgb(255, 246, 222);
}  // namespace pal

using Inside = std::function<bool(float, float)>;

class Canvas {
 public:
  Canvas(int w, int h, Color fill = Rgb(0, 0, 0, 0));
  int w() const { return w_; }
  int h() const { return h_; }
  Color Get(int x, int y) const;
  void Blend(int x, int y, Color c, float coverage = 1.0f);
  void Set(int x, int y, Color c);

  // Fills every pixel whose 4x4 sub-samples fall inside the shape, over the
  // given bounding box; colorAt picks the colour per pixel (for gradients).
  void FillShape(float x0, float y0, float x1, float y1, const Inside& inside,
                 const std::function<Color(float, float)>& colorAt);
  void FillShape(float x0, float y0, float x1, float y1, const Inside& inside, Color c);

  void Rect(float x, float y, float w, float h, Color c);
  void RoundRect(float x, float y, float w, float h, float r, Color c);
  void Ellipse(float cx, float cy, float rx, float ry, Color c);
  void Circle(float cx, float cy, float r, Color c) { Ellipse(cx, cy, r, r, c); }
  void Ring(float cx, float cy, float r, float thickness, Color c);
  void Line(float x0, float y0, float x1, float y1, float width, Color c);
  void Polygon(const std::vector<float>& xy, Color c);
  void VGradient(float x, float y, float w, float h, Color top, Color bottom);

  // The same shapes with an ink outline of the given width around them.
  void ORoundRect(float x, float y, float w, float h, float r, Color c, float ow = 2);
  void OEllipse(float cx, float cy, float rx, float ry, Color c, float ow = 2);
  void OCircle(float cx, float cy, float r, Color c, float ow = 2) { OEllipse(cx, cy, r, r, c, ow); }
  void OLine(float x0, float y0, float x1, float y1, float width, Color c, float ow = 2);
  void OPolygon(const std::vector<float>& xy, Color c, float ow = 2);

  void Draw(const Canvas& src, int dx, int dy, bool mirror = false);
  Canvas Mirrored() const;
  bool SavePng(const std::string& path) const;

 private:
  int w_, h_;
  std::vector<Color> px_;
};

}  // namespace makedata
