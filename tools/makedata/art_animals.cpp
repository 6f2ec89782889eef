// The rescued animals: their HUD icons, the companions of her actions and the
// portraits of the story's speakers.
#include "art.h"
#include "creature.h"

namespace makedata {

namespace {

// Each animal of the seven action slots, in kind order 1..7.
struct AnimalLook {
  Body body;
  Color color;
};
constexpr AnimalLook kAnimals[7] = {
    {Body::kBird, pal::kWhite},            // 1: dash sideways (stork)
    {Body::kBoar, Rgb(160, 110, 80)},      // 2: charge (boar)
    {Body::kHedgehog, Rgb(150, 100, 70)},  // 3: throw (hedgehog)
    {Body::kFrog, pal::kGreen},            // 4: high leap (frog)
    {Body::kGecko, Rgb(80, 190, 180)},     // 5: pull (gecko)
    {Body::kFox, pal::kOrange},            // 6: call (fox)
    {Body::kOwl, Rgb(170, 130, 90)},       // 7: dash any way (owl)
};

Canvas Portrait(int w, int h, Body body, Color col) {
  Canvas c(w, h);
  DrawCreature(c, body, w / 2.0f, h / 2.0f, w / 2.0f - 3, h / 2.0f - 3, col, 0, false);
  return c;
}

// A person in work clothes: 32 x 64, like the heroine's standing pose.
Canvas Person(Color hair, Color coat, bool longHair, bool glasses) {
  Canvas c(32, 64);
  c.Ellipse(16, 61, 10, 2.5f, Rgb(0, 0, 0, 60));
  c.OLine(13, 44, 13, 58, 5, Rgb(70, 70, 90));
  c.OLine(19, 44, 19, 58, 5, Rgb(70, 70, 90));
  c.OEllipse(13, 59, 4, 2.5f, pal::kBoot);
  c.OEllipse(19, 59, 4, 2.5f, pal::kBoot);
  if (longHair) c.OEllipse(16, 22, 11, 14, hair);
  c.ORoundRect(7, 25, 18, 23, 4, coat);
  c.OLine(9, 29, 6, 42, 4, pal::kSkin);
  c.OLine(23, 29, 26, 42, 4, pal::kSkin);
  c.OEllipse(16, 14, 10, 10, pal::kSkin);
  c.Ellipse(16, 8, 10.5f, 5.5f, hair);
  DrawFace(c, 16, 15, 11, 0.5f, false, true);
  if (glasses) {
    c.Ring(12.5f, 14, 3.2f, 1.2f, pal::kInk);
    c.Ring(19.5f, 14, 3.2f, 1.2f, pal::kInk);
  }
  return c;
}

}  // namespace

void MakeAnimals(Output& out) {
  char name[64];
  for (int k = 0; k < 7; ++k) {
    Canvas c(56, 56);
    c.OCircle(28, 28, 25, Mix(kAnimals[k].color, pal::kPanel, 0.75f), 2);
    DrawCreature(c, kAnimals[k].body, 28, 29, 19, 18, kAnimals[k].color, 0, false);
    std::snprintf(name, sizeof name, "Image/animal%02d.png", k + 1);
    out.Png(name, c);
  }
  // Equipment slot frame, empty slot and the "not here" cross.
  {
    Canvas frame(56, 56);
    frame.Ring(28, 28, 27, 4, pal::kInk);
    frame.Ring(28, 28, 25, 2, pal::kGold);
    out.Png("Image/equip1.png", frame);
    Canvas empty(56, 56);
    empty.Circle(28, 28, 25, Rgb(60, 60, 70, 150));
    out.Png("Image/equip2.png", empty);
    Canvas cross(56, 56);
    cross.OLine(12, 12, 44, 44, 7, pal::kRed, 2);
    cross.OLine(44, 12, 12, 44, 7, pal::kRed, 2);
    out.Png("Image/equip3.png", cross);
  }
  // Speakers: the hedgehog, the frog, the gecko, the stork, the owl, the boar
  // and the wolf of world 1, and two people.
  out.Png("Image/harry.png", Portrait(32, 32, Body::kHedgehog, Rgb(150, 100, 70)));
  out.Png("Image/nector.png", Portrait(64, 64, Body::kFrog, pal::kGreen));
  out.Png("Image/fueki.png", Portrait(64, 64, Body::kGecko, Rgb(80, 190, 180)));
  out.Png("Image/sality.png", Portrait(64, 64, Body::kBird, pal::kWhite));
  out.Png("Image/muses.png", Portrait(64, 64, Body::kOwl, Rgb(170, 130, 90)));
  out.Png("Image/rei.png", Portrait(64, 64, Body::kBoar, Rgb(160, 110, 80)));
  out.Png("Image/gang.png", Portrait(128, 128, Body::kWolf, Rgb(130, 130, 150)));
  out.Png("Image/researcher.png", Person(Rgb(60, 50, 50), pal::kWhite, false, true));
  out.Png("Image/mother.png", Person(pal::kHair, Rgb(200, 120, 160), true, false));
  {
    // The secretary behind it all: a tall shadowy figure with a mask.
    Canvas c(256, 256);
    c.Ellipse(128, 140, 110, 110, Rgb(60, 30, 80, 90));
    c.OPolygon({128, 40, 210, 240, 46, 240}, Rgb(50, 40, 70), 3);
    c.OCircle(128, 70, 38, Rgb(230, 230, 240), 3);
    c.Polygon({104, 62, 124, 70, 104, 76}, pal::kInk);
    c.Polygon({152, 62, 132, 70, 152, 76}, pal::kInk);
    c.Line(112, 92, 144, 92, 3, pal::kInk);
    c.OPolygon({90, 130, 40, 200, 70, 206, 110, 150}, Rgb(70, 55, 95), 3);
    c.OPolygon({166, 130, 216, 200, 186, 206, 146, 150}, Rgb(70, 55, 95), 3);
    c.Circle(128, 160, 10, pal::kGold);
    out.Png("Image/lastboss.png", c);
  }
}

}  // namespace makedata
