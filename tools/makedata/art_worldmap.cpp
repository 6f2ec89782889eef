// World-map backgrounds: one island of each world seen from above, with the
// world's name (from the language's text table) in the lower-left corner and a clearing under every map point
// of the world's table (content/tables/worldNN.txt).
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "art.h"
#include "creature.h"

namespace makedata {

namespace {

struct MapLook {
  Color sea, land, detail;
};

const MapLook kLooks[8] = {
    {Rgb(110, 180, 230), Rgb(130, 200, 110), Rgb(90, 160, 80)},
    {Rgb(80, 170, 230), Rgb(240, 225, 170), Rgb(210, 190, 130)},
    {Rgb(30, 30, 80), Rgb(130, 120, 200), Rgb(230, 230, 255)},
    {Rgb(60, 110, 90), Rgb(60, 130, 70), Rgb(30, 90, 50)},
    {Rgb(120, 60, 50), Rgb(190, 110, 70), Rgb(250, 160, 70)},
    {Rgb(170, 200, 230), Rgb(235, 245, 255), Rgb(150, 170, 210)},
    {Rgb(60, 30, 90), Rgb(170, 120, 220), Rgb(230, 200, 255)},
    {Rgb(20, 10, 30), Rgb(80, 50, 90), Rgb(200, 60, 80)},
};

// The map points of a world table: the count line, then "x,y,..." per stage.
std::vector<std::pair<int, int>> MapPoints(Output& out, int world) {
  char name[64];
  std::snprintf(name, sizeof name, "tables/world%02d.txt", world);
  std::string text;
  std::vector<std::pair<int, int>> points;
  if (!out.Source(name, &text)) return points;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    int x, y;
    if (std::sscanf(line.c_str(), "%d,%d", &x, &y) == 2) points.push_back({x, y});
  }
  return points;
}

}  // namespace

void MakeWorldMaps(Output& out) {
  char name[64];
  for (int w = 1; w <= 8; ++w) {
    const MapLook& look = kLooks[w - 1];
    Canvas c(640, 480);
    c.VGradient(0, 0, 640, 480, look.sea, Shade(look.sea, 0.8f));
    for (int k = 0; k < 30; ++k) {
      float x = float((k * 97 + w * 31) % 640), y = float((k * 53 + w * 17) % 480);
      c.Line(x, y, x + 14, y, 2, Rgb(255, 255, 255, 60));
    }
    // The island: a wobbly blob over the middle of the map.
    c.FillShape(
        20, 60, 620, 440,
        [&](float x, float y) {
          float dx = (x - 320) / 290, dy = (y - 250) / 180;
          float wob = 0.08f * std::sin(std::atan2(dy, dx) * 5 + w);
          return dx * dx + dy * dy <= (1 + wob) * (1 + wob);
        },
        [&](float, float y) { return Mix(Shade(look.land, 1.1f), look.land, (y - 60) / 380); });
    for (int k = 0; k < 14; ++k) {
      float x = 90.0f + (k * 137 + w * 41) % 460, y = 120.0f + (k * 71 + w * 23) % 260;
      switch (w) {
        case 1:
        case 4: c.OCircle(x, y, 12, look.detail, 1.5f); break;
        case 2: c.OEllipse(x, y, 14, 6, look.detail, 1.5f); break;
        case 3:
        case 7:
          c.Polygon({x, y - 8, x + 3, y - 2, x + 9, y, x + 3, y + 2, x, y + 8, x - 3, y + 2, x - 9, y, x - 3, y - 2},
                    look.detail);
          break;
        case 5: c.OPolygon({x - 14, y + 8, x, y - 14, x + 14, y + 8}, look.detail, 1.5f); break;
        case 6:
          c.OPolygon({x - 8, y + 8, x - 8, y - 6, x, y - 14, x + 8, y - 6, x + 8, y + 8}, look.detail, 1.5f);
          break;
        default: c.OCircle(x, y, 6, look.detail, 1.5f); break;
      }
    }
    // A worn path through the points and a clearing under each; the keeper's
    // stage (the fourth) gets a little tower.
    std::vector<std::pair<int, int>> points = MapPoints(out, w);
    for (size_t i = 1; i < points.size(); ++i)
      c.Line(points[i - 1].first, points[i - 1].second + 4, points[i].first, points[i].second + 4, 14,
             Rgb(look.detail.r, look.detail.g, look.detail.b, 110));
    for (size_t i = 0; i < points.size(); ++i) {
      auto [x, y] = points[i];
      c.Ellipse(x, y + 6, 40, 20, Rgb(0, 0, 0, 50));
      c.Ellipse(x, y + 4, 36, 17, Mix(look.land, pal::kWhite, 0.35f));
      if (i == 3 || w == 8) {
        c.ORoundRect(x + 26, y - 40, 18, 40, 3, Shade(look.detail, 0.8f), 1.5f);
        c.OPolygon({float(x) + 22, float(y) - 40, float(x) + 35, float(y) - 56, float(x) + 48, float(y) - 40},
                   pal::kRed, 1.5f);
      }
    }
    c.ORoundRect(10, 430, 300, 40, 12, Rgb(255, 248, 230, 230), 2);
    // The world's name stays on its plate.
    DrawTextWithin(c, Box{14, 430, 292, 40}, 24, 439, out.Text("art.world." + std::to_string(w)), 20, pal::kInk);
    std::snprintf(name, sizeof name, "Image/stageselect_bg_%d.PNG", w);
    out.Png(name, c);
  }
}

}  // namespace makedata
