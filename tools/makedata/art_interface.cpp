// Interface pictures: menus, banners, digits, HUD, message window, results,
// settings, records view and the story cards, one function per screen. Their
// texts come from the language's text table (Output::Text).
#include <cmath>
#include <cstdio>

#include "art.h"
#include "creature.h"

namespace makedata {

namespace {

constexpr Color kPlate = Rgb(255, 248, 230);
constexpr Color kPlateEdge = Rgb(120, 84, 60);
constexpr Color kHighlight = Rgb(255, 214, 110);

// A rounded plate with an opaque ink outline, a solid band of the fill just
// inside it and a lighter window of the same fill in the middle: the settings
// screen draws plates over the row captions of its base picture, which must
// stay dark through the window, while the band makes the plate read as solid
// over any background.
Canvas SeeThroughPlate(int w, int h, Color fill, int bandAlpha, int windowAlpha) {
  constexpr int kBand = 5;
  Canvas outline(w, h), inside(w, h), window(w, h), plate(w, h);
  outline.RoundRect(0, 0, float(w), float(h), 14, pal::kInk);
  inside.RoundRect(2, 2, float(w - 4), float(h - 4), 12, fill);
  window.RoundRect(2 + kBand, 2 + kBand, float(w - 4 - 2 * kBand), float(h - 4 - 2 * kBand), 6, fill);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float c = inside.Get(x, y).a / 255.0f, win = window.Get(x, y).a / 255.0f;
      Color edge = outline.Get(x, y);
      Color mixed = Mix(edge, fill, c);
      float alpha = bandAlpha + (windowAlpha - bandAlpha) * win;
      mixed.a = uint8_t(std::lround(edge.a * (1 - c) + alpha * c));
      plate.Set(x, y, mixed);
    }
  }
  return plate;
}

Canvas Panel(int w, int h, Color fill = pal::kPanel, float radius = 14) {
  Canvas c(w, h);
  c.RoundRect(3, 5, w - 3, h - 5, radius, Rgb(0, 0, 0, 70));
  c.ORoundRect(0, 0, w - 3, h - 5, radius, kPlateEdge, 3);
  c.RoundRect(5, 5, w - 13, h - 15, radius - 4, fill);
  return c;
}

Canvas Label(int w, int h, const std::string& text, int size, Color col = pal::kInk) {
  Canvas c(w, h);
  DrawTextCentred(c, w / 2, h / 2, text, size, col);
  return c;
}

// A banner of 512 x 128 whose two 64-pixel halves slide in separately: the
// word is split across them so that it is whole when they meet.
Canvas Banner(const std::string& text, Color col, int size) {
  Canvas c(512, 128);
  c.RoundRect(16, 30, 480, 68, 20, Rgb(0, 0, 0, 90));
  // The letters stay inside the dark band, clear of its rounded ends.
  DrawTextInBox(c, Box{28, 24, 456, 80}, text, size, col, Font::kSansBold, pal::kInk, 5);
  c.Line(40, 104, 472, 104, 4, Rgb(col.r, col.g, col.b, 200));
  c.Line(40, 24, 472, 24, 4, Rgb(col.r, col.g, col.b, 200));
  return c;
}

Canvas Digit(int d) {
  Canvas c(24, 32);
  DrawTextCentred(c, 12, 16, std::to_string(d), 28, pal::kWhite, Font::kSansBold, pal::kInk, 2);
  return c;
}

Canvas Star(int size, Color col, bool hollow) {
  Canvas c(size, size);
  std::vector<float> p;
  float h = size / 2.0f;
  for (int k = 0; k < 10; ++k) {
    float a = k * 3.14159f / 5 - 3.14159f / 2, r = k % 2 ? h * 0.42f : h - 2;
    p.push_back(h + r * std::cos(a));
    p.push_back(h + 1 + r * std::sin(a));
  }
  c.OPolygon(p, hollow ? Rgb(230, 230, 230) : col, 1.5f);
  return c;
}

Canvas Arrow(bool right, bool lit) {
  Canvas c(32, 32);
  Color col = lit ? kHighlight : Rgb(230, 220, 200);
  if (right)
    c.OPolygon({6, 4, 28, 16, 6, 28}, col);
  else
    c.OPolygon({26, 4, 4, 16, 26, 28}, col);
  return c;
}

Canvas Scene(int w, int h, int kind) {
  // Story cards: the heroine with the animals in a small scene.
  Canvas c(w, h);
  const Color skies[6][2] = {{Rgb(120, 190, 240), Rgb(220, 245, 255)}, {Rgb(250, 180, 120), Rgb(255, 235, 200)},
                             {Rgb(30, 40, 90), Rgb(110, 100, 180)},    {Rgb(90, 180, 240), Rgb(210, 240, 250)},
                             {Rgb(160, 120, 200), Rgb(250, 210, 230)}, {Rgb(250, 200, 150), Rgb(255, 245, 225)}};
  c.VGradient(0, 0, w, h, skies[kind % 6][0], skies[kind % 6][1]);
  c.Ellipse(w / 2.0f, h + 40.0f, w * 0.9f, 140, pal::kGrass);
  Pose p;
  p.arm = 30 + kind * 20;
  DrawGirl(c, w / 2.0f - 40, h - 230.0f, 2.5f, p);
  const Body bodies[6] = {Body::kHedgehog, Body::kFrog, Body::kGecko, Body::kFox, Body::kOwl, Body::kBoar};
  const Color cols[6] = {Rgb(150, 100, 70), pal::kGreen,       Rgb(80, 190, 180),
                         pal::kOrange,      Rgb(170, 130, 90), Rgb(160, 110, 80)};
  for (int k = 0; k < 3; ++k) {
    int a = (kind + k * 2) % 6;
    DrawCreature(c, bodies[a], 50.0f + k * (w - 100) / 2.0f, h - 60.0f, 30, 26, cols[a], 0, false);
  }
  return c;
}

// Full-screen fills and the loading picture.
void MakeScreens(Output& out) {
  out.Png("Image/Black.png", Canvas(640, 480, Rgb(0, 0, 0)));
  out.Png("Image/white.png", Canvas(640, 480, Rgb(255, 255, 255)));
  out.Png("Image/dummy.png", Canvas(8, 8, Rgb(255, 255, 255, 0)));
  Canvas c(640, 480, Rgb(30, 24, 36));
  DrawTextCentred(c, 320, 440, out.Text("art.loading"), 22, pal::kWhite);
  DrawCreature(c, Body::kHedgehog, 560, 440, 18, 16, Rgb(150, 100, 70), 0, false);
  out.Png("Image/nowload.png", c);
}

// Title: the zoo gate at morning, the heroine, the logo; menu items sit on the right.
void MakeTitle(Output& out) {
  Canvas c(640, 480);
  c.VGradient(0, 0, 640, 480, Rgb(130, 200, 245), Rgb(240, 250, 255));
  c.Ellipse(320, 620, 520, 240, pal::kGrass);
  c.ORoundRect(20, 200, 30, 220, 4, Rgb(200, 150, 100));
  c.ORoundRect(250, 200, 30, 220, 4, Rgb(200, 150, 100));
  c.ORoundRect(0, 180, 300, 40, 10, Rgb(230, 90, 80));
  DrawTextCentred(c, 150, 200, out.Text("art.title.sign"), 22, pal::kWhite, Font::kGothic, pal::kInk, 2);
  Pose p;
  p.arm = 60;
  DrawGirl(c, 100, 240, 3.0f, p);
  DrawCreature(c, Body::kHedgehog, 70, 420, 26, 22, Rgb(150, 100, 70), 0, false);
  DrawCreature(c, Body::kFox, 250, 410, 34, 30, pal::kOrange, 0, false);
  DrawTextCentred(c, 440, 110, out.Text("art.title.name"), 72, pal::kHair, Font::kGothic, pal::kWhite, 5);
  DrawTextCentred(c, 440, 170, out.Text("art.title.subtitle"), 20, pal::kInk);
  out.Png("Image/title.png", c);
}

// Menu plates and labels, 220 x 36, and the maker's logo.
void MakeMenus(Output& out) {
  char name[64];
  Canvas plate = SeeThroughPlate(220, 36, kPlate, 235, 32);
  out.Png("Image/menu1.png", plate);
  Canvas lit = SeeThroughPlate(220, 36, kHighlight, 245, 90);
  lit.Polygon({8, 10, 18, 18, 8, 26}, pal::kRed);
  out.Png("Image/menu2.png", lit);
  for (int i = 3; i <= 17; ++i) {
    std::snprintf(name, sizeof name, "Image/menu%d.png", i);
    // A light edge keeps the ink legible through the plates' window over
    // dark scenes too.
    Canvas c(220, 36);
    DrawTextCentred(c, 110, 18, out.Text("art.menu." + std::to_string(i)), 22, pal::kInk, Font::kGothic, kPlate, 3);
    out.Png(name, c);
  }
  Canvas logo(640, 480, Rgb(255, 255, 255));
  logo.OCircle(320, 200, 70, pal::kGold, 4);
  DrawCreature(logo, Body::kHedgehog, 320, 205, 48, 42, Rgb(150, 100, 70), 0, false);
  DrawTextCentred(logo, 320, 320, "KORVANE", 48, pal::kInk, Font::kSansBold);
  DrawTextCentred(logo, 320, 362, "little zoo games", 20, pal::kGrey, Font::kSans);
  out.Png("Image/korvane-logo.png", logo);
}

void MakeBanners(Output& out) {
  out.Png("Image/font_ready.png", Banner("READY", pal::kGold, 88));
  out.Png("Image/font_go.png", Banner("GO!", pal::kGreen, 96));
  out.Png("Image/font_miss.png", Banner("MISS", pal::kRed, 96));
  out.Png("Image/font_stageclear.png", Banner("STAGE CLEAR", pal::kGold, 62));
}

// Message window: the box at (5, 5), name plates over its top-left corner,
// the tail leaving its lower edge.
void MakeMessageWindow(Output& out) {
  char name[64];
  const Color boxes[5] = {Rgb(255, 252, 240), Rgb(240, 248, 255), Rgb(255, 240, 240), Rgb(240, 255, 240),
                          Rgb(245, 240, 255)};
  for (int i = 0; i < 5; ++i) {
    Canvas c(630, 216);
    c.ORoundRect(0, 22, 630, 194, 18, kPlateEdge, 3);
    c.RoundRect(7, 29, 616, 180, 13, boxes[i]);
    std::snprintf(name, sizeof name, "Image/messagebox_%d.png", i + 1);
    out.Png(name, c);
  }
  const Color plates[4] = {Rgb(250, 200, 120), Rgb(180, 160, 220), Rgb(200, 200, 200), Rgb(160, 210, 240)};
  for (int i = 0; i < 4; ++i) {
    Canvas c(240, 56);
    c.ORoundRect(55, 4, 170, 40, 12, plates[i], 3);
    std::snprintf(name, sizeof name, "Image/messagebox_name_%d.png", i + 1);
    out.Png(name, c);
  }
  Canvas tail(100, 100);
  tail.Polygon({8, 0, 92, 0, 54, 100, 46, 100}, kPlateEdge);
  tail.Polygon({14, 0, 86, 0, 51, 92, 49, 92}, boxes[0]);
  out.Png("Image/messagebox_balloon.png", tail);
  Canvas icon(24, 24);
  icon.OPolygon({4, 6, 20, 6, 12, 18}, pal::kGold, 1.5f);
  out.Png("Image/message_icon.PNG", icon);
}

// Digits, the results plate with its "next" prompt and ranks.
void MakeResults(Output& out) {
  char name[64];
  for (int d = 0; d <= 9; ++d) {
    std::snprintf(name, sizeof name, "Image/number_%d.png", d);
    out.Png(name, Digit(d));
  }
  // The plate is drawn at (163, 135). The scene writes the time at
  // (353, 148), the misses at (383, 178), puts the rank at (363, 215) and the
  // secret icons from (315, 257): the captions sit to their left.
  Canvas c = Panel(314, 190);
  // Each caption ends before what the scene writes on its row.
  const int tops[4] = {10, 40, 88, 120};
  const int rooms[4] = {150, 180, 160, 112};
  const char* keys[4] = {"art.results.time", "art.results.misses", "art.results.rank", "art.results.secrets"};
  for (int k = 0; k < 4; ++k)
    DrawTextWithin(c, Box{36, 0, rooms[k], 190}, 36, tops[k], out.Text(keys[k]), 20, pal::kInk);
  for (int y : {36, 66, 114}) c.Line(30, float(y), 280, float(y), 1, Rgb(200, 180, 150));
  out.Png("Image/score_plate.png", c);
  Canvas next(314, 190);
  next.ORoundRect(196, 146, 104, 30, 10, kHighlight, 2);
  DrawTextCentredWithin(next, Box{198, 146, 80, 30}, 240, 161, out.Text("art.results.next"), 18, pal::kInk);
  next.Polygon({280, 153, 292, 161, 280, 169}, pal::kRed);
  out.Png("Image/score_next.png", next);
  // Ranks: 72 x 40 badges, so they end above the secret icons below them.
  const char* ranks[4] = {"S", "A", "B", "C"};
  const Color rankCols[4] = {pal::kGold, pal::kRed, pal::kBlue, pal::kGreen};
  const char* rankFiles[4] = {"Image/score_rank_s.png", "Image/score_rank_a.png", "Image/score_rank_b.png",
                              "Image/score_rank_c.png"};
  for (int r = 0; r < 4; ++r) {
    Canvas badge(72, 40);
    badge.ORoundRect(0, 0, 72, 40, 14, Mix(rankCols[r], pal::kWhite, 0.6f), 3);
    DrawTextCentred(badge, 36, 20, ranks[r], 32, rankCols[r], Font::kSansBold, pal::kInk, 2);
    out.Png(rankFiles[r], badge);
  }
}

// Settings base: captions for the six rows (plates over them are
// see-through), the choices of each row, and the markers.
void MakeSettings(Output& out) {
  Canvas c(640, 480);
  c.ORoundRect(10, 30, 620, 430, 18, Rgb(255, 248, 230, 235), 3);
  // Each caption ends before the row's first marker (x 240).
  for (int m = 0; m < 6; ++m)
    DrawTextWithin(c, Box{48, 0, 190, 480}, 48, 56 + 47 * m, out.Text("art.settings.row." + std::to_string(m + 1)), 20,
                   pal::kInk);
  for (int r = 0; r < 2; ++r)
    for (int v = 0; v <= 10; ++v) c.Circle(264 + 29.5f * v, 75.0f + 45 * r, v % 5 ? 3 : 5, kPlateEdge);
  const char* diff[3] = {"art.difficulty.easy", "art.difficulty.normal", "art.difficulty.hard"};
  for (int v = 0; v < 3; ++v) DrawText(c, 264 + 120 * v - (v == 2 ? 23 : 0), 160, out.Text(diff[v]), 18, pal::kInk);
  DrawText(c, 329, 207, out.Text("art.settings.events.off"), 18, pal::kInk);
  DrawText(c, 444, 207, out.Text("art.settings.events.on"), 18, pal::kInk);
  DrawText(c, 281, 254, out.Text("art.settings.mode.normal"), 18, pal::kInk);
  DrawText(c, 412, 254, out.Text("art.settings.mode.timeattack"), 18, pal::kInk);
  // Button captions stand 65 pixels apart.
  for (int m = 0; m < 4; ++m)
    DrawTextCentredWithin(c, Box{308 + 65 * m, 300, 64, 26}, 340 + 65 * m, 313,
                          out.Text("art.settings.button." + std::to_string(m + 1)), 14, pal::kInk);
  DrawText(c, 48, 350, out.Text("art.settings.keys.now"), 18, pal::kInk);
  DrawText(c, 48, 420, out.Text("art.settings.keys.new"), 18, pal::kInk);
  for (int m = 0; m < 4; ++m)
    for (int r = 0; r < 2; ++r) c.ORoundRect(322 + 65 * m, 342.0f + 70 * r, 36, 36, 6, pal::kWhite, 2);
  out.Png("Image/menu_confing_base.png", c);

  Canvas knob(20, 28);
  knob.OPolygon({10, 26, 2, 12, 2, 2, 18, 2, 18, 12}, pal::kRed);
  out.Png("Image/menu_config_cursor1.png", knob);
  // The key-column marker is drawn at (306 + 65c, 251), level with the Mode
  // row's texts (y 254..272): the picture is empty there, and its arrow
  // shows below them (y 277..297), pointing down at the button caption of
  // its column (centred on x 340 + 65c).
  Canvas col(48, 48);
  col.OPolygon({34, 46, 22, 28, 46, 28}, pal::kRed);
  out.Png("Image/menu_config_cursor2.png", col);
  Canvas changed(20, 20);
  changed.OCircle(10, 10, 7, pal::kOrange);
  out.Png("Image/menu_config_cursor3.png", changed);
  Canvas same(20, 20);
  same.OCircle(10, 10, 7, pal::kGreen);
  out.Png("Image/menu_config_cursor4.png", same);
}

// Difficulty question.
void MakeDifficultyQuestion(Output& out) {
  out.Png("Image/normal_panel.png", Panel(360, 150));
  // The choices stand 100 pixels apart and the scene puts its 20-pixel dot
  // just left of each: a label starts 3 pixels clear of the dot, and all
  // three share the size the longest one fits at.
  const char* choices[3] = {"art.difficulty.easy", "art.difficulty.normal", "art.difficulty.hard"};
  const char* choiceFiles[3] = {"Image/askdif_easy.png", "Image/askdif_normal.png", "Image/askdif_hard.png"};
  for (int i = 0; i < 3; ++i) {
    Canvas c(80, 28);
    const std::string text = out.Text(choices[i]);
    int w = 0, h = 0;
    MeasureText(text, 15, Font::kGothic, 0, &w, &h);
    DrawText(c, 3, (28 - h) / 2, text, 15, pal::kInk);
    out.Png(choiceFiles[i], c);
  }
  const char* notes[3] = {"art.difficulty.easy.note", "art.difficulty.normal.note", "art.difficulty.hard.note"};
  const char* files[3] = {"Image/askdif_easy_s.png", "Image/askdif_normal_s.png", "Image/askdif_hard_s.png"};
  for (int i = 0; i < 3; ++i) {
    Canvas c(280, 60);
    DrawText(c, 4, 18, out.Text(notes[i]), 16, pal::kInk);
    out.Png(files[i], c);
  }
  out.Png("Image/askdif_notion.png", Label(160, 24, out.Text("art.difficulty.later"), 14, pal::kGrey));
}

// World map panel and the animal menu.
void MakeAnimalMenu(Output& out) {
  out.Png("Image/playinfo_panel.png", Panel(212, 68));
  Canvas c = Panel(422, 360);
  DrawText(c, 24, 22, out.Text("art.animals.title"), 22, kPlateEdge);
  // The captions end before the slots (x 130).
  DrawTextWithin(c, Box{24, 0, 104, 360}, 24, 110, out.Text("art.animals.buttons"), 18, pal::kInk);
  DrawTextWithin(c, Box{24, 0, 104, 360}, 24, 205, out.Text("art.animals.stock"), 18, pal::kInk);
  for (int k = 0; k < 4; ++k) c.ORoundRect(130 + 64 * k, 123, 60, 60, 10, Rgb(240, 230, 210), 2);
  for (int k = 0; k < 4; ++k) c.ORoundRect(130 + 64 * k, 215, 60, 60, 10, Rgb(240, 230, 210), 2);
  for (int k = 0; k < 2; ++k) c.ORoundRect(130 + 64 * k, 290, 60, 60, 10, Rgb(240, 230, 210), 2);
  const char* btn[4] = {"1", "2", "3", "4"};
  for (int k = 0; k < 4; ++k) DrawTextCentred(c, 160 + 64 * k, 98, btn[k], 14, pal::kGrey, Font::kSans);
  out.Png("Image/menu_animalchange.png", c);
  Canvas cur(56, 84);
  cur.Ring(28, 50, 30, 4, pal::kRed);
  cur.OPolygon({28, 18, 18, 2, 38, 2}, pal::kRed);
  out.Png("Image/menu_animalchange_cursor.png", cur);
}

// Records view: the panel with its captions, the row plate, arrows and stars.
void MakeRecordsView(Output& out) {
  Canvas c(640, 480);
  c.ORoundRect(40, 40, 560, 420, 18, Rgb(255, 248, 230, 240), 3);
  // Captions beside what the records view writes: the stage number at y 70,
  // secrets at y 122, best times at (215 + 125d, 224), ranks at
  // (250 + 125d, 261) and the challenge rows from y 360; each caption ends
  // before what it names.
  DrawTextWithin(c, Box{70, 0, 168, 480}, 70, 74, out.Text("art.records.stage"), 18, pal::kInk);
  DrawTextWithin(c, Box{70, 0, 158, 480}, 70, 128, out.Text("art.records.secrets"), 18, pal::kInk);
  const char* diff[3] = {"art.difficulty.easy", "art.difficulty.normal", "art.difficulty.hard"};
  for (int d = 0; d < 3; ++d) DrawText(c, 215 + 125 * d, 190, out.Text(diff[d]), 16, kPlateEdge);
  DrawTextWithin(c, Box{70, 0, 143, 480}, 70, 224, out.Text("art.records.besttime"), 18, pal::kInk);
  DrawTextWithin(c, Box{70, 0, 178, 480}, 70, 270, out.Text("art.records.rank"), 18, pal::kInk);
  DrawText(c, 70, 330, out.Text("art.records.challenges"), 18, pal::kInk);
  out.Png("Image/scoreview_panel.png", c);
  Canvas row(480, 30);
  row.ORoundRect(0, 0, 480, 30, 10, Rgb(255, 255, 255, 220), 2);
  out.Png("Image/scoreview_content.png", row);
  out.Png("Image/scoreview_left1.png", Arrow(false, false));
  out.Png("Image/scoreview_left2.png", Arrow(false, true));
  out.Png("Image/scoreview_right1.png", Arrow(true, false));
  out.Png("Image/scoreview_right2.png", Arrow(true, true));
  out.Png("Image/scoreview_star1.png", Star(28, pal::kGold, true));
  out.Png("Image/scoreview_star2.png", Star(28, pal::kGold, false));
  out.Png("Image/scoreview_star3.png", Star(28, pal::kRed, false));
}

// World map marks: routes, points, secret icons.
void MakeMapMarks(Output& out) {
  Canvas route(32, 8);
  route.Rect(0, 0, 32, 8, Rgb(120, 84, 60));
  route.Rect(0, 2, 32, 4, Rgb(250, 230, 170));
  out.Png("Image/stage_route.png", route);
  Canvas tate(8, 32);
  tate.Rect(0, 0, 8, 32, Rgb(120, 84, 60));
  tate.Rect(2, 0, 4, 32, Rgb(250, 230, 170));
  out.Png("Image/stage_route_tate.png", tate);
  Canvas point(128, 64);
  point.OEllipse(64, 36, 26, 14, Rgb(230, 90, 80), 3);
  point.Ellipse(64, 33, 18, 8, Rgb(255, 150, 130));
  out.Png("Image/stage_point.png", point);
  Canvas light(128, 64);
  light.Ring(64, 36, 32, 5, Rgb(255, 255, 160));
  out.Png("Image/stage_point_light.png", light);
  Canvas white(128, 64);
  white.OEllipse(64, 36, 26, 14, pal::kWhite, 3);
  white.OPolygon({52, 34, 60, 42, 78, 26, 74, 22, 60, 36, 56, 30}, pal::kGreen, 1);
  out.Png("Image/stage_point_white.png", white);
  Canvas bl(20, 20);
  bl.OCircle(10, 10, 7, Rgb(90, 90, 100));
  out.Png("Image/secret_bl.png", bl);
  Canvas gt(20, 20);
  gt.OCircle(10, 10, 7, pal::kGold);
  gt.Circle(8, 8, 2, pal::kWhite);
  out.Png("Image/secret_gt.png", gt);
  Canvas lbl(32, 32);
  lbl.OCircle(16, 16, 13, Rgb(200, 200, 210));
  DrawTextCentred(lbl, 16, 16, "?", 20, pal::kGrey, Font::kSansBold);
  out.Png("Image/secret_lbl.png", lbl);
}

// HUD: the command ring with its gauge levels, life and boss gauges, clock,
// and the grade mark.
void MakeHud(Output& out) {
  char name[64];
  auto ring = [](Canvas& c) {
    c.OCircle(64, 34, 28, Rgb(60, 50, 70, 200), 3);
    c.Ring(64, 34, 28, 6, Rgb(200, 190, 210));
  };
  Canvas base(128, 64);
  ring(base);
  out.Png("Image/chainring.png", base);
  for (int g = 1; g <= 10; ++g) {
    Canvas c(128, 64);
    for (int k = 0; k < g; ++k) {
      float a0 = -3.14159f / 2 + k * 2 * 3.14159f / 10, a1 = a0 + 2 * 3.14159f / 10 - 0.08f;
      std::vector<float> p;
      for (int s = 0; s <= 6; ++s) {
        float a = a0 + (a1 - a0) * s / 6;
        p.push_back(64 + 27 * std::cos(a));
        p.push_back(34 + 27 * std::sin(a));
      }
      for (int s = 6; s >= 0; --s) {
        float a = a0 + (a1 - a0) * s / 6;
        p.push_back(64 + 21 * std::cos(a));
        p.push_back(34 + 21 * std::sin(a));
      }
      c.Polygon(p, g == 10 ? pal::kGold : Mix(pal::kGreen, pal::kGold, k / 9.0f));
    }
    std::snprintf(name, sizeof name, "Image/commandgage1-%d.png", g);
    out.Png(name, c);
  }
  for (int s = 1; s <= 3; ++s) {
    Canvas c(128, 64);
    c.Ring(64, 34, 26 + s * 2, 4 + s * 2, Rgb(255, 255, 255, 220 - s * 50));
    std::snprintf(name, sizeof name, "Image/chainring_shine_%d.png", s);
    out.Png(name, c);
  }
  Canvas frame(188, 64);
  frame.ORoundRect(4, 4, 180, 24, 8, Rgb(60, 50, 70, 200), 2);
  frame.OCircle(10, 16, 10, pal::kRed, 2);
  out.Png("Image/lifegage_frame.png", frame);
  Canvas bar(188, 64);
  bar.FillShape(
      8, 8, 180, 24, [](float x, float y) { return x >= 8 && x < 180 && y >= 8 && y < 24; },
      [](float, float y) { return Mix(Rgb(255, 140, 140), pal::kRed, (y - 8) / 16); });
  out.Png("Image/lifegage_bar.png", bar);
  Canvas bframe(188, 64);
  bframe.ORoundRect(4, 4, 184, 30, 8, Rgb(60, 50, 70, 200), 2);
  DrawText(bframe, 12, 36, "BOSS", 16, pal::kWhite, Font::kSansBold, pal::kInk, 1);
  out.Png("Image/lifegage_boss_frame.png", bframe);
  Canvas life(188, 64);
  life.Rect(8, 8, 180, 14, pal::kOrange);
  out.Png("Image/lifegage_boss_life.png", life);
  Canvas rage(188, 64);
  rage.Rect(8, 23, 180, 8, pal::kPurple);
  out.Png("Image/lifegage_boss_rage.png", rage);
  Canvas cap(188, 64);
  cap.Rect(8, 21, 180, 2, pal::kWhite);
  out.Png("Image/lifegage_boss_tempercap.png", cap);
  Canvas od(188, 64);
  od.RoundRect(6, 6, 180, 26, 8, Rgb(255, 60, 60, 120));
  DrawText(od, 110, 36, "RAGE!", 16, pal::kRed, Font::kSansBold, pal::kWhite, 1);
  out.Png("Image/lifegage_overdrive.png", od);
  Canvas clock(128, 36);
  clock.ORoundRect(0, 0, 128, 36, 10, Rgb(255, 255, 255, 220), 2);
  out.Png("Image/time_panel.png", clock);
  Canvas easy(100, 20);
  easy.ORoundRect(0, 0, 100, 20, 8, Rgb(160, 220, 160), 1.5f);
  DrawTextCentred(easy, 50, 10, "EASY", 14, pal::kInk, Font::kSansBold);
  out.Png("Image/cross_wide.png", easy);
  Canvas grade(64, 64);
  grade.OCircle(32, 32, 28, pal::kGold, 3);
  DrawTextCentred(grade, 32, 32, "★", 30, pal::kWhite);
  out.Png("Image/grade.png", grade);
}

// Prologue backdrop (the zoo at night) and the staff rolls' story cards.
void MakeStoryPictures(Output& out) {
  Canvas c(640, 480);
  c.VGradient(0, 0, 640, 480, Rgb(20, 24, 60), Rgb(70, 70, 130));
  c.Circle(520, 90, 40, Rgb(250, 245, 200));
  c.Rect(0, 380, 640, 100, Rgb(40, 70, 50));
  for (int x = 0; x < 640; x += 40) c.ORoundRect(x, 300, 10, 80, 2, Rgb(110, 90, 80));
  c.Rect(0, 320, 640, 8, Rgb(110, 90, 80));
  c.ORoundRect(380, 220, 220, 160, 8, Rgb(150, 120, 100));
  c.Rect(400, 260, 60, 50, Rgb(250, 220, 120));
  out.Png("Image/bg_prolog.png", c);
  char name[64];
  for (int k = 1; k <= 6; ++k) {
    std::snprintf(name, sizeof name, "Image/ending%d.png", k);
    out.Png(name, Scene(320, 480, k - 1));
  }
}

}  // namespace

void MakeInterface(Output& out) {
  MakeScreens(out);
  MakeTitle(out);
  MakeMenus(out);
  MakeBanners(out);
  MakeMessageWindow(out);
  MakeResults(out);
  MakeSettings(out);
  MakeDifficultyQuestion(out);
  MakeAnimalMenu(out);
  MakeRecordsView(out);
  MakeMapMarks(out);
  MakeHud(out);
  MakeStoryPictures(out);
}

void MakeTextInterface(Output& out) {
  MakeScreens(out);
  MakeTitle(out);
  MakeMenus(out);
  MakeResults(out);
  MakeSettings(out);
  MakeDifficultyQuestion(out);
  MakeAnimalMenu(out);
  MakeRecordsView(out);
}

}  // namespace makedata
