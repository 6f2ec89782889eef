// Stage pictures: tiles, blocks, backgrounds, the clear gate, checkpoint flags,
// bullets and effects.
#include <cmath>
#include <cstdio>
#include <sstream>

#include "art.h"
#include "creature.h"

namespace makedata {

namespace {

// Pi as a float, used to place star points, spark beads and spokes at even angle steps around a
// centre.
constexpr float kPi = 3.14159265f;

// A cheap repeatable hash for speckles, so every run draws the same tiles.
uint32_t Hash(uint32_t x) {
  // Alternating xor-shifts and multiplies spread each input bit over the whole word, so
  // neighbouring seeds such as k and k + 1 give unrelated values, and the same seed always gives
  // the same value.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

void Speckle(Canvas& c, float y0, Color col, int seed, int n) {
  for (int k = 0; k < n; ++k) {
    // Each speckle hashes its own seed, so a tile's speckles depend only on its map number and
    // count. The low bits pick x in 2..29 and the bits from 8 up pick a y offset below y0. For
    // example, y0 = 12 gives a modulus of 18 and y in 12..29. Callers must keep y0 below 30 or the
    // modulus reaches zero.
    uint32_t h = Hash(seed * 131 + k);
    c.Circle(2 + float(h % 28), y0 + float((h >> 8) % uint32_t(32 - y0 - 2)), 1.2f, col);
  }
}

// Draws one 32 x 32 map tile in the look named by style, with a as the main colour and b as the
// second. kind seeds the speckles so tiles of the same style still differ. A style not matched
// here returns the canvas with nothing drawn on it.
Canvas Tile(const std::string& style, Color a, Color b, int kind) {
  Canvas c(32, 32);
  if (style == "top" || style == "ice-top") {
    // The soil in b goes down first, and the grass band in a is drawn over it. Ellipses at x = 4,
    // 12, 20 and 28 with radius 4.5 overlap and give the band a scalloped lower edge.
    c.VGradient(0, 0, 32, 32, Shade(b, 1.05f), Shade(b, 0.85f));
    Speckle(c, 12, Shade(b, 0.7f), kind, 5);
    c.Rect(0, 0, 32, 10, a);
    for (int x = 0; x < 32; x += 8) c.Ellipse(x + 4.0f, 10, 4.5f, 3, a);
    c.Rect(0, 0, 32, 2, Shade(a, 1.25f));
    c.Rect(0, 12, 32, 1, Rgb(0, 0, 0, 40));
    if (style == "ice-top")
      for (int x = 3; x < 32; x += 10) c.Line(x, 3, x + 5, 3, 1.5f, pal::kWhite);
  } else if (style == "fill" || style == "ice") {
    c.VGradient(0, 0, 32, 32, a, Shade(a, 0.9f));
    Speckle(c, 2, Shade(a, 0.75f), kind, 6);
    if (style == "ice") c.Line(6, 24, 22, 6, 2, Rgb(255, 255, 255, 150));
  } else if (style == "brick" || style == "metal") {
    c.Rect(0, 0, 32, 32, b);
    if (style == "brick") {
      c.RoundRect(1, 1, 30, 14, 2, a);
      // The lower brick row is offset by half a brick. One brick runs from -15 and the other
      // starts at 17, so the joint falls at x = 16 while the upper brick spans the whole tile.
      c.RoundRect(-15, 17, 30, 14, 2, a);
      c.RoundRect(17, 17, 30, 14, 2, a);
      c.Rect(1, 1, 30, 2, Shade(a, 1.2f));
    } else {
      c.RoundRect(1, 1, 30, 30, 3, a);
      c.Line(4, 4, 28, 28, 3, Shade(a, 0.85f));
      c.Line(28, 4, 4, 28, 3, Shade(a, 0.85f));
      // k % 2 picks the column and k / 2 picks the row, which puts four rivets at (5,5), (27,5),
      // (5,27) and (27,27).
      for (int k = 0; k < 4; ++k) c.Circle(k % 2 ? 27 : 5, k / 2 ? 27 : 5, 2, Shade(b, 0.7f));
    }
  } else if (style == "ledge") {
    c.ORoundRect(0, 1, 32, 12, 3, a, 1.5f);
    c.Line(3, 4, 29, 4, 1.5f, Shade(a, 1.25f));
    c.Rect(8, 12, 3, 6, b);
    c.Rect(21, 12, 3, 6, b);
  } else if (style == "spikes" || style == "thorns") {
    c.Rect(0, 24, 32, 8, b);
    for (int k = 0; k < 4; ++k) {
      float x = k * 8.0f;
      // Each of the four triangles is 8 px wide and has its base at y = 25. Spikes reach up to y =
      // 3, and thorns stop lower, at y = 6.
      c.OPolygon({x + 0.5f, 25, x + 4, style == "thorns" ? 6.0f : 3.0f, x + 7.5f, 25}, a, 1);
      c.Line(x + 3, 22, x + 4, 8, 1, Shade(a, 1.3f));
    }
  } else if (style == "lava") {
    c.VGradient(0, 0, 32, 32, b, a);
    for (int k = 0; k < 3; ++k) c.Circle(5.0f + k * 11, 6.0f + (k % 2) * 12, 3, Rgb(255, 240, 160, 200));
    c.Line(0, 2, 32, 2, 3, Rgb(255, 250, 200));
  } else if (style == "crystal") {
    c.Rect(0, 0, 32, 32, b);
    c.Polygon({0, 32, 8, 4, 16, 32}, a);
    c.Polygon({12, 32, 22, 0, 32, 32}, Shade(a, 1.15f));
    c.Line(20, 6, 24, 20, 1.5f, Rgb(255, 255, 255, 160));
  } else if (style == "decor-flower") {
    c.OLine(16, 31, 16, 18, 2, pal::kGreen, 1);
    c.OEllipse(11, 26, 4, 2, pal::kGreen, 1);
    // A step of 1.2566 rad is a fifth of a turn, which sets five petals 72 degrees apart on a
    // radius of 5 around the flower centre (16,14).
    for (int k = 0; k < 5; ++k) c.OCircle(16 + 5 * std::cos(k * 1.2566f), 14 + 5 * std::sin(k * 1.2566f), 3.5f, a, 1);
    c.Circle(16, 14, 3, b);
  } else if (style == "decor-fence") {
    for (int x = 4; x < 32; x += 12) c.ORoundRect(x, 8, 6, 24, 2, a, 1);
    c.ORoundRect(0, 14, 32, 4, 1, b, 1);
    c.ORoundRect(0, 24, 32, 4, 1, b, 1);
  } else if (style == "decor-bush") {
    c.OCircle(9, 24, 8, a, 1.5f);
    c.OCircle(23, 24, 8, a, 1.5f);
    c.OCircle(16, 17, 10, a, 1.5f);
    c.Circle(13, 14, 3, Shade(a, 1.3f));
    c.Rect(2, 30, 28, 2, b);
  }
  return c;
}

// Type 1 is stone, type 2 is ice and type 3 is a gold crate. Type 4 is a wooden crate at 64 px.
// Any other type, 0 included, is a 32 px wooden crate.
Canvas Block(int type) {
  int size = type == 4 ? 64 : 32;
  Canvas c(size, size);
  float s = float(size);
  switch (type) {
    case 1:
      c.ORoundRect(0, 0, s, s, 3, pal::kStone);
      c.Line(6, 10, 14, 12, 2, Shade(pal::kStone, 0.8f));
      c.Line(18, 22, 26, 20, 2, Shade(pal::kStone, 0.8f));
      break;
    case 2:
      c.ORoundRect(0, 0, s, s, 4, pal::kIce);
      c.Line(6, 24, 24, 6, 3, Rgb(255, 255, 255, 200));
      break;
    default: {
      Color wood = type == 3 ? pal::kGold : Rgb(200, 140, 80);
      c.ORoundRect(0, 0, s, s, 2, wood);
      // The inset m scales with the block: 4 px at 32 and 8 px at 64. The diagonal braces are
      // drawn the same width as the inset.
      float m = s / 8;
      c.Rect(m, m, s - 2 * m, s - 2 * m, Shade(wood, 0.85f));
      c.Line(m, m, s - m, s - m, s / 8, wood);
      c.Line(s - m, m, m, s - m, s / 8, wood);
      if (type == 3) c.Circle(s / 2, s / 2, s / 6, pal::kWhite);
    }
  }
  return c;
}

// A backdrop of the given world, drawn at 960 x 600.
Canvas Backdrop(int world) {
  const int w = 960, h = 600;
  struct Sky {
    Color top, bottom, hill, far;
  };
  const Sky skies[10] = {
      {Rgb(120, 190, 240), Rgb(210, 240, 250), Rgb(110, 190, 100), Rgb(160, 210, 150)},  // 0 (unused)
      {Rgb(120, 190, 240), Rgb(210, 240, 250), Rgb(110, 190, 100), Rgb(160, 210, 150)},  // 1 zoo park
      {Rgb(90, 180, 240), Rgb(220, 245, 255), Rgb(60, 140, 200), Rgb(240, 225, 170)},    // 2 seaside
      {Rgb(30, 30, 80), Rgb(110, 90, 170), Rgb(90, 80, 150), Rgb(140, 130, 200)},        // 3 night sky
      {Rgb(40, 80, 60), Rgb(130, 180, 120), Rgb(40, 100, 60), Rgb(70, 130, 80)},         // 4 forest
      {Rgb(120, 40, 40), Rgb(250, 160, 80), Rgb(110, 50, 40), Rgb(170, 80, 60)},         // 5 volcano
      {Rgb(150, 180, 220), Rgb(235, 245, 255), Rgb(200, 215, 240), Rgb(160, 170, 200)},  // 6 ice castle
      {Rgb(60, 30, 90), Rgb(180, 120, 220), Rgb(120, 80, 180), Rgb(160, 120, 210)},      // 7 crystal cave
      {Rgb(20, 10, 30), Rgb(90, 40, 80), Rgb(50, 30, 60), Rgb(80, 50, 90)},              // 8 final
      {Rgb(250, 200, 150), Rgb(255, 240, 220), Rgb(140, 180, 110), Rgb(200, 210, 170)},  // 9 sunset
  };
  // world indexes the ten-entry table directly, so it must lie in 0..9. Callers pass 1..9.
  const Sky& s = skies[world];
  Canvas c(w, h);
  c.VGradient(0, 0, w, h, s.top, s.bottom);
  if (world == 3 || world == 8) {
    // Eighty stars come from one hash each. The bits pick x across the width, y in the top 380 px,
    // and a radius of 1 or 2 from bit 20.
    for (int k = 0; k < 80; ++k) {
      uint32_t r = Hash(world * 977 + k);
      c.Circle(float(r % w), float((r >> 10) % 380), 1 + (r >> 20) % 2, Rgb(255, 255, 230, 200));
    }
    c.Circle(760, 110, 50, Rgb(250, 245, 200));
    // A slightly smaller disc in the sky's top colour, shifted up and left over the moon, leaves a
    // crescent.
    c.Circle(745, 100, 44, s.top);
  } else {
    c.Circle(180, 110, 46, Rgb(255, 250, 210, 220));
    for (int k = 0; k < 5; ++k) {
      // Five cloud pairs sit 200 px apart from x = 100, at heights that alternate between 80 and
      // 140.
      float x = 100.0f + k * 200, y = 80.0f + (k % 2) * 60;
      c.Ellipse(x, y, 60, 18, Rgb(255, 255, 255, 180));
      c.Ellipse(x + 30, y - 10, 36, 16, Rgb(255, 255, 255, 180));
    }
  }
  // Far range and near hills, as sine bands.
  c.FillShape(
      0, 250, w, h, [&](float x, float y) { return y > 360 + 50 * std::sin(x / 90.0f + world); }, s.far);
  // The near hills are drawn after the far range so they cover it. Their edge swings between 410
  // and 490, against 310 to 410 for the far range. Each fill box starts above its band's highest
  // point. The phase terms shift both skylines per world.
  c.FillShape(
      0, 350, w, h, [&](float x, float y) { return y > 450 + 40 * std::sin(x / 60.0f + world * 2); }, s.hill);
  if (world == 1 || world == 9) {
    for (int x = 20; x < w; x += 120) {
      c.ORoundRect(x, 470, 8, 60, 2, Rgb(200, 160, 110));
      c.ORoundRect(x - 20, 480, 120, 8, 2, Rgb(200, 160, 110));
    }
  } else if (world == 2) {
    c.Rect(0, 420, w, 180, Rgb(80, 160, 220, 200));
    // x / 40 % 3 cycles the wave strokes through the rows y = 440, 470 and 500.
    for (int x = 0; x < w; x += 40)
      c.Line(x, 440 + (x / 40 % 3) * 30, x + 20, 440 + (x / 40 % 3) * 30, 3, Rgb(255, 255, 255, 150));
  } else if (world == 4) {
    for (int x = 30; x < w; x += 90) {
      c.Rect(x, 300, 16, 300, Rgb(70, 50, 40));
      c.Circle(x + 8, 300, 50, Rgb(40, 110, 60, 230));
    }
  } else if (world == 5) {
    c.Polygon({300, 600, 480, 220, 560, 220, 740, 600}, Rgb(90, 40, 40));
    c.Ellipse(520, 220, 40, 14, Rgb(255, 160, 60));
  } else if (world == 6) {
    for (int x = 100; x < w; x += 260) {
      c.Rect(x, 260, 80, 340, Rgb(210, 220, 240));
      // One tower stands every 260 px, at x = 100, 360, 620 and 880. Each gets a pointed roof 10
      // px wider than the wall on each side and a window below it.
      c.Polygon({float(x) - 10, 260, float(x) + 40, 180, float(x) + 90, 260}, Rgb(120, 140, 200));
      c.Rect(x + 30, 300, 20, 30, Rgb(120, 140, 200));
    }
  } else if (world == 7) {
    for (int x = 40; x < w; x += 110)
      c.Polygon({float(x), 600, float(x) + 30, 380.0f + (x % 3) * 40, float(x) + 60, 600}, Rgb(200, 160, 255, 160));
  }
  return c;
}

// Bullet table: radius by bullet number (0 = a picture with no hit circle).
struct BulletSpec {
  int n, radius;
};

// The canvas holds the hit circle plus a margin. Radius 4 and up gives 2r + 8, capped at 272 (r =
// 14 gives 36, r = 128 gives 264). Radius 1 to 3 gives 16, and radius 0 gives 32. The colour
// cycles through six hues by bullet number.
Canvas Bullet(int n, int radius) {
  int size = radius >= 4 ? std::min(272, radius * 2 + 8) : 16;
  if (radius == 0) size = 32;
  Canvas c(size, size);
  float h = size / 2.0f;
  const Color hues[6] = {pal::kRed, pal::kBlue, pal::kGreen, pal::kPurple, pal::kOrange, pal::kPink};
  Color col = hues[n % 6];
  // Bullet 38 returns its own 32 x 16 bar and never uses the square canvas.
  if (n == 38) {
    // The beam bar, stretched along the beam.
    Canvas bar(32, 16);
    bar.VGradient(0, 0, 32, 16, Rgb(255, 255, 255, 0), Rgb(255, 255, 255, 0));
    bar.Rect(0, 3, 32, 10, Mix(col, pal::kWhite, 0.5f));
    bar.Rect(0, 6, 32, 4, pal::kWhite);
    return bar;
  }
  if (radius == 0) {
    c.Circle(h, h, h - 2, Mix(col, pal::kWhite, 0.3f));
    c.Circle(h, h, h / 2, pal::kWhite);
    return c;
  }
  // A faint halo, then the body, then a pale core. Bullets of radius 10 and up also get a
  // highlight up and to the left of centre.
  c.Circle(h, h, h - 1, Rgb(col.r, col.g, col.b, 90));
  c.Circle(h, h, h * 0.78f, col);
  c.Circle(h, h, h * 0.5f, Mix(col, pal::kWhite, 0.7f));
  if (radius >= 10) c.Circle(h - h * 0.25f, h - h * 0.25f, h * 0.15f, pal::kWhite);
  return c;
}

Canvas Effect(int n) {
  switch (n) {
    case 2:
    case 5:
    case 11: {
      // Hit-point rings around tough enemies, 88 pixels across.
      Canvas c(88, 88);
      // Effects 2, 5 and 11 share the ring shape and differ only in colour. Eight beads sit 45
      // degrees apart, 40 px from the centre.
      Color col = n == 2 ? pal::kGold : n == 5 ? pal::kRed : pal::kPurple;
      c.Ring(44, 44, 43, 5, col);
      for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4;
        c.Circle(44 + 40 * std::cos(a), 44 + 40 * std::sin(a), 4, Mix(col, pal::kWhite, 0.5f));
      }
      return c;
    }
    case 10:
    case 12: {
      Canvas c(48, 48);
      std::vector<float> star;
      for (int k = 0; k < 10; ++k) {
        // Ten points alternate between radius 22 and radius 9. The first point is straight up, at
        // -pi/2, so the outline is a five-pointed star.
        float a = k * kPi / 5 - kPi / 2, r = k % 2 ? 9.0f : 22.0f;
        star.push_back(24 + r * std::cos(a));
        star.push_back(24 + r * std::sin(a));
      }
      c.Polygon(star, n == 10 ? Rgb(255, 240, 120) : Rgb(160, 220, 255));
      return c;
    }
    case 31: {
      Canvas c(128, 128);
      // The rings shrink by 18 px (radii 62, 44 and 26) and fade from alpha 200 by 50 per ring.
      for (int k = 0; k < 3; ++k) c.Ring(64, 64, 62 - k * 18, 6, Rgb(255, 255, 255, 200 - k * 50));
      for (int k = 0; k < 6; ++k) {
        float a = k * kPi / 3;
        // Each spoke starts 20 px out and ends 60 px out, turned 0.5 rad further, so the six
        // spokes look swept.
        c.Line(64 + 20 * std::cos(a), 64 + 20 * std::sin(a), 64 + 60 * std::cos(a + 0.5f), 64 + 60 * std::sin(a + 0.5f),
               4, Rgb(255, 240, 200, 180));
      }
      return c;
    }
    case 33: {
      Canvas c(64, 64);
      c.Ring(32, 32, 31, 6, Rgb(200, 255, 200, 220));
      return c;
    }
    case 35: {
      Canvas c(32, 64);
      c.Rect(8, 0, 16, 64, Rgb(160, 200, 255, 160));
      c.Rect(13, 0, 6, 64, pal::kWhite);
      return c;
    }
    default: {
      // Soft glows and sparks in a colour per effect number.
      int size = (n == 4) ? 64 : (n >= 30 ? 32 : 24);
      Canvas c(size, size);
      const Color cols[] = {pal::kWhite, pal::kGold, pal::kPink, Rgb(255, 120, 120), Rgb(255, 210, 120), pal::kIce};
      Color col = cols[n % 6];
      float h = size / 2.0f;
      // Eight discs of alpha 30 are stacked from the full radius inward, so more layers overlap
      // near the centre and the glow brightens toward it.
      for (int k = 8; k >= 1; --k) c.Circle(h, h, h * k / 8.0f, Rgb(col.r, col.g, col.b, 30));
      c.Circle(h, h, h * 0.3f, pal::kWhite);
      return c;
    }
  }
}

}  // namespace

void MakeStageArt(Output& out) {
  char name[64];
  std::string text;
  // Each tiles.txt line gives a map number, a style and two RGB triples. Blank lines, lines
  // starting with '#' and lines that don't parse are skipped. If the source is absent, no map
  // tiles are written.
  if (out.Source("art/tiles.txt", &text)) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream ls(line);
      int k, r, g, b, r2, g2, b2;
      std::string style;
      if (!(ls >> k >> style >> r >> g >> b >> r2 >> g2 >> b2)) continue;
      std::snprintf(name, sizeof name, "Image/map%02d.png", k);
      out.Png(name, Tile(style, Rgb(r, g, b), Rgb(r2, g2, b2), k));
    }
  }
  // Block types 0 to 4 map one-to-one onto Object00 to Object04.
  for (int t = 0; t <= 4; ++t) {
    std::snprintf(name, sizeof name, "Image/Object%02d.png", t);
    out.Png(name, Block(t));
  }
  for (int w = 1; w <= 9; ++w) {
    std::snprintf(name, sizeof name, "Image/BG%02d.png", w);
    out.Png(name, Backdrop(w));
  }
  // Story backdrops: the seashore, the sea at night, the study.
  {
    // The seashore reuses the world 2 backdrop at 960 x 600, while the other two story scenes are
    // drawn at 640 x 480.
    Canvas sea = Backdrop(2);
    out.Png("Image/bg_sea2-1.PNG", sea);
    Canvas night(640, 480);
    night.VGradient(0, 0, 640, 480, Rgb(20, 30, 70), Rgb(60, 90, 150));
    night.Rect(0, 300, 640, 180, Rgb(30, 60, 110));
    night.Circle(500, 90, 40, Rgb(250, 245, 210));
    for (int x = 0; x < 640; x += 50)
      night.Line(x, 330 + (x / 50 % 4) * 30, x + 24, 330 + (x / 50 % 4) * 30, 2, Rgb(200, 220, 255, 150));
    out.Png("Image/bg_sea4-1.PNG", night);
    Canvas study(640, 480);
    study.VGradient(0, 0, 640, 480, Rgb(120, 90, 70), Rgb(80, 60, 45));
    for (int s = 0; s < 3; ++s) {
      study.Rect(40, 80.0f + s * 110, 300, 10, Rgb(60, 40, 30));
      // Books are 50 px tall with their tops at 30 + s * 110, so each row ends on its shelf at 80
      // + s * 110. The colour mix (k * 37 % 11) / 10 lies in 0..1. For example, k = 1 gives 4 / 10
      // = 0.4.
      for (int k = 0; k < 12; ++k)
        study.ORoundRect(48.0f + k * 24, 30.0f + s * 110, 18, 50, 2, Mix(pal::kRed, pal::kBlue, (k * 37 % 11) / 10.0f),
                         1);
    }
    study.ORoundRect(400, 140, 200, 160, 6, Rgb(180, 210, 240));
    study.Rect(0, 400, 640, 80, Rgb(90, 60, 40));
    out.Png("Image/bg_shosai.PNG", study);
  }
  // Clear gate: an arch with a banner, 128 x 128, standing on the ground.
  {
    Canvas c(128, 128);
    c.ORoundRect(8, 20, 16, 108, 3, Rgb(230, 90, 80));
    c.ORoundRect(104, 20, 16, 108, 3, Rgb(230, 90, 80));
    c.ORoundRect(0, 8, 128, 26, 8, pal::kGold);
    // The word is centred at y = 21 on the gold lintel, which spans y = 8 to 34.
    DrawTextCentred(c, 64, 21, "GOAL", 18, pal::kInk, Font::kSansBold);
    for (int k = 0; k < 6; ++k) c.Circle(28.0f + k * 14, 44, 5, k % 2 ? pal::kPink : pal::kIce);
    out.Png("Image/cleargate.png", c);
  }
  // Checkpoint flags: lowered, then three frames of the flag going up the pole.
  for (int f = 0; f < 4; ++f) {
    Canvas c(128, 128);
    c.OLine(64, 24, 64, 126, 4, Rgb(200, 200, 210));
    c.OCircle(64, 22, 5, pal::kGold);
    c.ORoundRect(54, 120, 20, 8, 2, pal::kStone);
    // Frame 0 hangs grey at y = 96. Frames 1 to 3 rise 22 px each, to 74, 52 and 30, turn green
    // and gain a white dot. Files are numbered from flag_1.
    float y = 96 - f * 22.0f;
    c.OPolygon({66, y, 100, y + 9, 66, y + 18}, f == 0 ? pal::kGrey : pal::kGreen);
    if (f) c.Circle(78, y + 9, 3, pal::kWhite);
    std::snprintf(name, sizeof name, "Image/flag_%d.png", f + 1);
    out.Png(name, c);
  }
  // Bullet numbers are not contiguous, and only the listed numbers get a file. Radius 0 draws the
  // plain 32 px picture, and radius 1 gives a 16 px picture, except for 38, the bar.
  const BulletSpec bullets[] = {
      {0, 14},  {1, 30},  {2, 64},  {3, 40},   {4, 32},  {5, 64},  {6, 32},  {7, 10},  {8, 10},  {9, 10},  {10, 10},
      {11, 10}, {12, 32}, {13, 32}, {14, 16},  {15, 12}, {16, 16}, {17, 1},  {18, 1},  {19, 0},  {20, 0},  {21, 0},
      {22, 0},  {23, 16}, {24, 32}, {26, 128}, {27, 32}, {28, 32}, {29, 0},  {30, 16}, {31, 7},  {32, 7},  {33, 7},
      {34, 7},  {35, 7},  {36, 7},  {37, 7},   {38, 1},  {39, 4},  {40, 35}, {41, 32}, {42, 32}, {43, 32}, {44, 8},
      {46, 8},  {53, 10}, {55, 12}, {60, 2},   {61, 2},  {62, 2},  {63, 2},  {66, 2},  {70, 4},  {71, 0},  {72, 0},
      {73, 5},  {74, 10}, {75, 10}, {80, 8},   {81, 8},  {82, 8},  {83, 8},  {86, 2},
  };
  for (const BulletSpec& b : bullets) {
    std::snprintf(name, sizeof name, "Image/Bullet%d.png", b.n);
    out.Png(name, Bullet(b.n, b.radius));
  }
  // The listed effect numbers are the only ef files written. Names are zero-padded to two digits,
  // as in ef05.
  const int effects[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                         14, 15, 16, 17, 22, 30, 31, 32, 33, 34, 35, 36, 37, 38};
  for (int n : effects) {
    std::snprintf(name, sizeof name, "Image/ef%02d.png", n);
    out.Png(name, Effect(n));
  }
}

}  // namespace makedata
