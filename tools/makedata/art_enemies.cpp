// Enemy pictures from content/art/units.txt and the seven boss image sets.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "art.h"
#include "creature.h"

namespace makedata {

namespace {

const std::map<std::string, Body> kBodies = {
    {"blob", Body::kBlob},       {"bird", Body::kBird},   {"frog", Body::kFrog},       {"hedgehog", Body::kHedgehog},
    {"gecko", Body::kGecko},     {"owl", Body::kOwl},     {"boar", Body::kBoar},       {"bat", Body::kBat},
    {"fish", Body::kFish},       {"crab", Body::kCrab},   {"ghost", Body::kGhost},     {"eye", Body::kEye},
    {"bee", Body::kBee},         {"mole", Body::kMole},   {"skull", Body::kSkull},     {"spiky", Body::kSpiky},
    {"fox", Body::kFox},         {"plant", Body::kPlant}, {"knight", Body::kKnight},   {"cloud", Body::kCloud},
    {"penguin", Body::kPenguin}, {"seal", Body::kSeal},   {"gorilla", Body::kGorilla},
};

// The secret item: a chubby golden snake curled up with a sparkle.
Canvas SecretCreature(Color col) {
  Canvas c(32, 32);
  c.OEllipse(17, 21, 12, 8, col);
  c.OEllipse(10, 13, 7, 6, col);
  c.Ellipse(17, 24, 8, 3.5f, Shade(col, 1.3f));
  c.Circle(8, 12, 1.5f, pal::kInk);
  c.Line(5, 16, 8, 16, 1, pal::kInk);
  c.OPolygon({27, 22, 31, 17, 29, 24}, col, 1);
  c.Polygon({25, 3, 26.5f, 7, 30, 8, 26.5f, 9, 25, 13, 23.5f, 9, 20, 8, 23.5f, 7}, pal::kWhite);
  return c;
}

// The tide that climbs the tower: a wall of dark water with angry eyes.
Canvas Tide(int w, int h, Color col) {
  Canvas c(w, h);
  c.FillShape(
      0, 0, float(w), float(h), [&](float x, float y) { return y > 30 + 8 * std::sin(x / 24.0f); },
      [&](float, float y) { return Mix(Shade(col, 1.4f), col, y / h); });
  for (int x = 0; x < w; x += 48) c.Circle(x + 12, 34 + 8 * std::sin((x + 12) / 24.0f), 6, Rgb(200, 180, 255, 160));
  for (int k = 0; k < 4; ++k) DrawFace(c, 80.0f + k * 160, 80, 36, 0, true);
  return c;
}

// The pulling companion's sticky tongue tip and the fox's strike pose.
Canvas Tongue(Color col) {
  Canvas c(32, 32);
  c.OCircle(16, 16, 11, col);
  c.Circle(13, 13, 4, Shade(col, 1.3f));
  return c;
}

}  // namespace

void MakeEnemies(Output& out) {
  std::string text;
  if (!out.Source("art/units.txt", &text)) return;
  std::istringstream in(text);
  std::string line;
  char name[64];
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    int type, r, g, b, w, h;
    std::string body;
    if (!(ls >> type >> body >> r >> g >> b >> w >> h)) continue;
    Color col = Rgb(r, g, b);
    Canvas c(w, h);
    if (body == "secret") {
      c = SecretCreature(col);
    } else if (body == "tide") {
      c = Tide(w, h, col);
    } else if (body == "tongue") {
      c = Tongue(col);
    } else if (body == "foxstrike") {
      DrawCreature(c, Body::kFox, w / 2.0f, h / 2.0f, w / 2.0f - 3, h / 2.0f - 3, col, 1, true);
      c.Ring(w / 2.0f, h / 2.0f, w / 2.0f - 1, 3, Rgb(255, 255, 200, 200));
    } else {
      auto it = kBodies.find(body);
      if (it == kBodies.end()) {
        out.Fail("units.txt: unknown body " + body);
        continue;
      }
      bool companion = type <= 5;
      DrawCreature(c, it->second, w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 2, col, type % 2, !companion);
    }
    std::snprintf(name, sizeof name, "Image/Unit%02d.PNG", type);
    out.Png(name, c);
  }
}

namespace {

struct BossLook {
  Body body;
  Color color;
};
constexpr BossLook kBossLooks[7] = {
    {Body::kWolf, Rgb(130, 130, 150)}, {Body::kGecko, Rgb(90, 190, 110)}, {Body::kFish, Rgb(90, 120, 200)},
    {Body::kSkull, Rgb(255, 120, 60)}, {Body::kBird, Rgb(240, 100, 50)},  {Body::kBird, Rgb(60, 60, 80)},
    {Body::kKnight, Rgb(90, 60, 130)},
};

// The image count of each set, from the headers of tables/boss.txt (the
// lines after a header are its images, read without skipping).
bool BossSetCounts(Output& out, int counts[7]) {
  std::string text;
  if (!out.Source("tables/boss.txt", &text)) return false;
  std::istringstream in(text);
  std::string line;
  int set = 0, left = 0;
  while (std::getline(in, line) && set < 7) {
    if (left > 0) {
      --left;
      continue;
    }
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    int n, c;
    if (std::sscanf(line.c_str(), "%d,%d", &n, &c) != 2 || n != set + 1) {
      out.Fail("boss.txt: bad set header: " + line);
      return false;
    }
    counts[set++] = c;
    left = c;
  }
  if (set != 7) out.Fail("boss.txt: fewer than seven sets");
  return set == 7;
}

}  // namespace

// Each image of a set is a pose of the boss: the phase moves wings and legs
// and the boss leans a little further with each index.
void MakeBosses(Output& out) {
  char name[64];
  int counts[7];
  if (!BossSetCounts(out, counts)) return;
  for (int set = 1; set <= 7; ++set) {
    const BossLook& look = kBossLooks[set - 1];
    for (int i = 0; i < counts[set - 1]; ++i) {
      int size = (set == 4 && i == 6) ? 256 : (set == 3 ? 192 : 128);
      Canvas c(size, size);
      float half = size / 2.0f;
      if (set == 4 && i == 6) {
        // The fire spirit's backdrop: a ring of flames.
        for (int k = 0; k < 12; ++k) {
          float a = k * 3.14159f / 6;
          c.Circle(half + std::cos(a) * 100, half + std::sin(a) * 100, 22, Rgb(255, 150, 60, 150));
        }
        c.Ring(half, half, 120, 10, Rgb(255, 200, 80, 200));
      } else if (set == 4 && i == 13) {
        DrawCreature(c, Body::kSkull, half, half, 30, 30, look.color, i, true);
      } else if (set == 4 && i >= 2 && i <= 12) {
        // The fire spirit's limbs: bony hands and flames.
        c.OEllipse(half, half, 22 + (i % 3) * 6, 16 + (i % 2) * 6, Rgb(240, 236, 220), 3);
        c.Circle(half, half, 10, Rgb(255, 140, 60, 220));
      } else {
        float lean = (i % 5) * 3.0f;
        DrawCreature(c, look.body, half + lean, half, half - 8, half - 8, look.color, i,
                     !(set == 6 && i == 0));  // the sixth boss's first picture is also the father's portrait
      }
      std::snprintf(name, sizeof name, "Image/boss%d_%d.PNG", set, i);
      out.Png(name, c);
    }
  }
}

}  // namespace makedata
