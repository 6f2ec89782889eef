// The heroine: a zoo keeper with a red ponytail, a blue apron and a big brush.
#include <cmath>

#include "art.h"

namespace makedata {

namespace {
constexpr float kPi = 3.14159265f;
}

void DrawFace(Canvas& c, float cx, float cy, float size, float dx, bool angry, bool happy) {
  float e = size * 0.16f;
  float ex = size * 0.22f;
  for (int side = -1; side <= 1; side += 2) {
    float x = cx + side * ex + dx * size * 0.08f;
    c.Ellipse(x, cy - size * 0.05f, e, e * 1.25f, pal::kWhite);
    // Pupils move further than the whites, by dx·e·0.4, so the gaze follows dx.
    c.Ellipse(x + dx * e * 0.4f, cy - size * 0.02f, e * 0.55f, e * 0.75f, pal::kInk);
    // The brow runs from outer-high to inner-low on each side, giving a frown. Its width never
    // drops below 1.5 pixels, so small faces keep a visible line.
    if (angry)
      c.Line(x - side * e * 1.1f, cy - size * 0.28f, x + side * e * 1.1f, cy - size * 0.18f,
             std::max(1.5f, size * 0.06f), pal::kInk);
  }
  float my = cy + size * 0.22f;
  if (happy) {
    c.Ellipse(cx + dx * size * 0.08f, my, size * 0.12f, size * 0.08f, pal::kInk);
  } else {
    c.Line(cx - size * 0.1f + dx * size * 0.08f, my, cx + size * 0.1f + dx * size * 0.08f, my,
           std::max(1.5f, size * 0.05f), pal::kInk);
  }
}

// Draws back to front: back leg, back arm, front leg, ponytail, torso, head, face, then the brush
// and front arm last, so the front arm overlaps the body. Any new part has to go in this order to
// stack correctly.
void DrawGirl(Canvas& c, float ox, float oy, float s, const Pose& p) {
  auto X = [&](float x) { return ox + x * s; };
  auto Y = [&](float y) { return oy + y * s; };
  // The outline scales with s but never drops below 1 pixel. At s 0.5 it would be 0.6, so it is
  // clamped to 1.
  const float ow = std::max(1.0f, 1.2f * s);
  float lean = p.lean, bob = p.bob;
  // Legs: hip at (16, 44), feet at y 60.
  auto leg = [&](float swing, Color col) {
    float hx = 16, hy = 44 + bob * 0.5f;
    // A tucked foot is raised from y 60 to 54, and the knee pushes 5 forward instead of 1. With
    // swing 0 standing, the knee lands at (17, 52); with swing 4 tucked, the foot is at (20, 54)
    // and the knee at (23, 49).
    float fx = 16 + swing, fy = p.tuck ? 54 : 60;
    float kx = (hx + fx) / 2 + (p.tuck ? 5 : 1), ky = p.tuck ? 49 : 52;
    c.OLine(X(hx), Y(hy), X(kx), Y(ky), 5 * s, col, ow);
    c.OLine(X(kx), Y(ky), X(fx), Y(fy - 2), 5 * s, col, ow);
    c.OEllipse(X(fx + 2), Y(fy - 2), 4 * s, 2.6f * s, pal::kBoot, ow);
  };
  // legB is drawn first and darker, as the far leg; legA is drawn after the back arm as the near
  // leg.
  leg(p.legB, Shade(pal::kSkin, 0.85f));
  // Back arm (no brush).
  c.OLine(X(15 + lean * 0.5f), Y(30 + bob), X(10 + lean * 0.3f), Y(40 + bob), 4 * s, Shade(pal::kSkin, 0.85f), ow);
  leg(p.legA, pal::kSkin);
  // Ponytail behind the head.
  c.OEllipse(X(5 + lean - p.hair), Y(16 + bob), 5 * s, 7 * s, pal::kHair, ow);
  // Torso: shirt and apron.
  c.ORoundRect(X(9 + lean * 0.4f), Y(25 + bob), 14 * s, 21 * s, 4 * s, pal::kShirt, ow);
  c.RoundRect(X(11 + lean * 0.4f), Y(31 + bob), 10 * s, 14 * s, 2 * s, pal::kApron);
  c.Rect(X(12 + lean * 0.4f), Y(26 + bob), 1.6f * s, 6 * s, pal::kApron);
  c.Rect(X(18.5f + lean * 0.4f), Y(26 + bob), 1.6f * s, 6 * s, pal::kApron);
  c.Ellipse(X(16 + lean * 0.4f), Y(37 + bob), 2.5f * s, 1.5f * s, pal::kWhite);  // pocket
  // Head.
  float hx = 17 + lean, hy = 14 + bob;
  c.OEllipse(X(hx), Y(hy), 10 * s, 10 * s, pal::kSkin, ow);
  // Hair cap and fringe, a green bandana.
  c.Ellipse(X(hx - 1), Y(hy - 5), 10.5f * s, 6 * s, pal::kHair);
  c.Ellipse(X(hx - 6), Y(hy), 4 * s, 7 * s, pal::kHair);
  c.Line(X(hx - 9), Y(hy - 5), X(hx + 8), Y(hy - 8), 3 * s, pal::kGreen);
  // Eye, cheek, mouth (looking right).
  if (p.hurt) {
    c.Line(X(hx + 3), Y(hy), X(hx + 7), Y(hy + 2), 1.5f * s, pal::kInk);
    c.Line(X(hx + 3), Y(hy + 2), X(hx + 7), Y(hy), 1.5f * s, pal::kInk);
  } else {
    c.Ellipse(X(hx + 5), Y(hy + 1), 1.6f * s, 2.4f * s, pal::kInk);
    c.Circle(X(hx + 5.5f), Y(hy), 0.6f * s, pal::kWhite);
  }
  c.Ellipse(X(hx + 3), Y(hy + 5), 2 * s, 1.2f * s, Rgb(250, 150, 150, 200));
  c.Line(X(hx + 6), Y(hy + 6), X(hx + 8), Y(hy + 6), 1 * s, pal::kInk);
  // Front arm with the brush.
  float a = p.arm * kPi / 180;
  float sx = 17 + lean * 0.5f, sy = 29 + bob;
  float hx2 = sx + std::sin(a) * 11, hy2 = sy + std::cos(a) * 11;
  if (p.brush) {
    // The handle continues 13 more along the same direction as the forearm.
    float bx = hx2 + std::sin(a) * 13, by = hy2 + std::cos(a) * 13;
    c.OLine(X(hx2), Y(hy2), X(bx), Y(by), 2.5f * s, pal::kBrown, ow);
    // (px, py) is the unit perpendicular to the arm direction. The brush head is a quadrilateral
    // 10 wide at the handle and 12 wide 7 further out.
    float px = -std::cos(a), py = std::sin(a);
    c.OPolygon({X(bx + px * 5), Y(by + py * 5), X(bx - px * 5), Y(by - py * 5), X(bx - px * 6 + std::sin(a) * 7),
                Y(by - py * 6 + std::cos(a) * 7), X(bx + px * 6 + std::sin(a) * 7), Y(by + py * 6 + std::cos(a) * 7)},
               pal::kBrush, ow);
    // Bristles: a few strokes along the head, so it reads as a brush.
    for (int k = -1; k <= 1; ++k) {
      float ox2 = px * 3.2f * k, oy2 = py * 3.2f * k;
      c.Line(X(bx + ox2 + std::sin(a) * 2), Y(by + oy2 + std::cos(a) * 2), X(bx + ox2 * 1.1f + std::sin(a) * 6.5f),
             Y(by + oy2 * 1.1f + std::cos(a) * 6.5f), 0.8f * s, Shade(pal::kBrush, 0.6f));
    }
  }
  // Drawn after the brush so the hand covers the handle's end.
  c.OLine(X(sx), Y(sy), X(hx2), Y(hy2), 4 * s, pal::kSkin, ow);
  c.OCircle(X(hx2), Y(hy2), 2.3f * s, pal::kSkin, ow);
}

namespace {

// The shadow is drawn first, under her feet at (ox + 16, oy + 61), so her boots cover it.
Canvas Girl(int w, int h, float ox, float oy, const Pose& p) {
  Canvas c(w, h);
  c.Ellipse(ox + 16, oy + 61, 10, 2.5f, Rgb(0, 0, 0, 60));
  DrawGirl(c, ox, oy, 1.0f, p);
  return c;
}

// Dots step 2 degrees along an arc of radius 34 centred near (4, 44). Angle 0 is straight above
// that centre and angle 90 is straight right of it. As k goes from 0 to 1 the glow radius grows
// from 3 to 8 and its alpha from 30% to 100% of alpha. max(1, …) keeps from == to from dividing by
// zero.
Canvas BrushStroke(float from, float to, int alpha) {
  // A sweep of light drawn in front of her, top-left at (x + 18, y - 40).
  Canvas c(48, 80);
  for (float a = from; a <= to; a += 2.0f) {
    float r = a * kPi / 180;
    float k = (a - from) / std::max(1.0f, to - from);
    float x = 0 + std::sin(r) * 34, y = 44 - std::cos(r) * 34;
    c.Circle(x + 4, y, 3 + 5 * k, Rgb(255, 240, 170, int(alpha * (0.3f + 0.7f * k))));
    c.Circle(x + 4, y, 1.5f + 2.5f * k, Rgb(255, 255, 255, alpha));
  }
  return c;
}

}  // namespace

void MakeHeroine(Output& out) {
  const char* stand[] = {"player_stand1", "player_stand2", "player_stand3", "player_stand4"};
  for (int i = 0; i < 4; ++i) {
    Pose p;
    // Four idle frames: a 1-pixel bob on frames 2 and 3, the ponytail swaying −0.5, 0.5, 1.5, 0.5,
    // and the arm creeping 6, 8, 10, 12 degrees.
    p.bob = (i == 1 || i == 2) ? 1 : 0;
    p.hair = (i == 2) ? 1.5f : (i == 0 ? -0.5f : 0.5f);
    p.arm = 6 + i * 2;
    out.Png("Image/" + std::string(stand[i]) + ".png", Girl(32, 64, 0, 0, p));
  }
  const char* run[] = {"player_run1", "player_run2", "player_run3", "player_run4"};
  const float swing[] = {6, 0, -6, 0};
  for (int i = 0; i < 4; ++i) {
    Pose p;
    p.legA = swing[i];
    p.legB = -swing[i];
    p.lean = 2;
    // The arm swings against the near leg: swings 6, 0, −6, 0 give arm angles 18, 30, 42, 30.
    p.arm = 30 - swing[i] * 2;
    p.bob = (i % 2) ? -1 : 0;
    p.hair = 2;
    out.Png("Image/" + std::string(run[i]) + ".png", Girl(32, 64, 0, 0, p));
  }
  {
    Pose p;
    p.tuck = true;
    p.arm = 150;
    p.legA = 4;
    p.legB = -2;
    p.hair = -2;
    out.Png("Image/player_jump1.png", Girl(32, 64, 0, 0, p));
    p.arm = 100;
    p.tuck = false;
    p.legA = 3;
    p.legB = -4;
    p.hair = 3;
    out.Png("Image/player_jump2.png", Girl(32, 64, 0, 0, p));
  }
  {
    Pose p;
    p.hurt = true;
    p.lean = -4;
    p.arm = 160;
    p.legA = -5;
    p.legB = 3;
    out.Png("Image/player_knocback.png", Girl(32, 64, 0, 0, p));
  }
  // Brush swing: the body in the left 32 pixels, the brush reaching right.
  const char* attack[] = {"player_attack1", "player_attack2", "player_attack3", "player_attack4", "player_attack5"};
  // Starts raised behind her at 170 degrees and ends forward-down at 35. The 64-pixel width leaves
  // room for the brush to reach past her box.
  const float arms[] = {170, 110, 70, 50, 35};
  for (int i = 0; i < 5; ++i) {
    Pose p;
    p.arm = arms[i];
    p.lean = i == 0 ? -2 : 3;
    p.legA = 5;
    p.legB = -5;
    out.Png("Image/" + std::string(attack[i]) + ".png", Girl(64, 64, 0, 0, p));
  }
  // Each arc starts later and ends further round than the one before, and alpha falls 230, 195,
  // 160, 125, 90 as the stroke fades.
  const float strokes[][2] = {{0, 40}, {10, 80}, {30, 120}, {60, 150}, {100, 170}};
  const char* effect[] = {"brush_effect1", "brush_effect2", "brush_effect3", "brush_effect4", "brush_effect5"};
  for (int i = 0; i < 5; ++i)
    out.Png("Image/" + std::string(effect[i]) + ".png", BrushStroke(strokes[i][0], strokes[i][1], 230 - i * 35));
  const char* thr[] = {"player_throw1", "player_throw2", "player_throw3"};
  const float tarm[] = {180, 120, 80};
  for (int i = 0; i < 3; ++i) {
    Pose p;
    p.arm = tarm[i];
    p.brush = false;
    p.lean = i == 0 ? -2 : 2;
    p.legA = 4;
    p.legB = -4;
    out.Png("Image/" + std::string(thr[i]) + ".png", Girl(64, 64, 0, 0, p));
  }
  // Charge: she rushes forward, leaning low, with speed lines behind her.
  {
    Canvas c(64, 64);
    for (int k = 0; k < 4; ++k) c.Line(2, 20 + k * 9, 18 - k * 2, 20 + k * 9, 2, Rgb(255, 255, 255, 180));
    Pose p;
    p.lean = 8;
    p.arm = 95;
    p.legA = 8;
    p.legB = -8;
    p.hair = 5;
    // Placed 16 pixels in, so the speed lines, which end at x 18 or less, stay behind her.
    DrawGirl(c, 16, 0, 1.0f, p);
    out.Png("Image/player_dash.png", c);
  }
  // Dash: a big white stork carries her by the hands.
  {
    Canvas c(64, 96);
    Pose p;
    p.arm = 175;
    p.brush = false;
    p.tuck = true;
    p.hair = 3;
    // She hangs 32 pixels down the taller canvas. The stork is drawn after her, so its body covers
    // her raised hands.
    DrawGirl(c, 16, 32, 1.0f, p);
    c.OEllipse(34, 22, 16, 9, pal::kWhite);
    c.OPolygon({20, 18, 2, 6, 10, 22}, pal::kWhite);
    c.OPolygon({44, 18, 62, 4, 52, 24}, pal::kWhite);
    c.OCircle(50, 14, 6, pal::kWhite);
    c.OPolygon({55, 13, 64, 16, 55, 17}, pal::kOrange, 1);
    c.Circle(51, 12, 1.3f, pal::kInk);
    c.OLine(30, 30, 32, 36, 2, pal::kOrange, 1);
    out.Png("Image/player_action_bird.png", c);
  }
  // Calling the fox: her arm raised, the fox at her side.
  for (int i = 0; i < 3; ++i) {
    Canvas c(64, 64);
    Pose p;
    p.arm = 150 + i * 10;
    p.brush = false;
    p.legA = 3;
    p.legB = -3;
    DrawGirl(c, 0, 0, 1.0f, p);
    // The fox rises 2 pixels a frame and its tail lifts, while the sparkle count grows from 1 to
    // 3.
    float fx = 44, fy = 50 - i * 2;
    c.OEllipse(fx, fy, 10, 7, pal::kOrange);
    c.OPolygon({fx - 8, fy - 2, fx - 20, fy - 10 + i * 2, fx - 14, fy + 2}, pal::kOrange);
    c.OCircle(fx + 9, fy - 8, 6, pal::kOrange);
    c.OPolygon({fx + 5, fy - 12, fx + 6, fy - 20, fx + 10, fy - 13}, pal::kOrange, 1);
    c.OPolygon({fx + 10, fy - 13, fx + 14, fy - 20, fx + 14, fy - 11}, pal::kOrange, 1);
    c.Circle(fx + 11, fy - 9, 1.2f, pal::kInk);
    c.Circle(fx + 9, fy - 3, 3, pal::kWhite);
    for (int k = 0; k < i + 1; ++k) c.Circle(52 - k * 6, 10 + k * 5, 2.5f - k * 0.5f, Rgb(255, 255, 200, 220));
    out.Png(i == 0   ? "Image/player_action_fox1.png"
            : i == 1 ? "Image/player_action_fox2.png"
                     : "Image/player_action_fox3.png",
            c);
  }
  // The prologue's large picture.
  {
    Canvas c(96, 160);
    Pose p;
    p.arm = 20;
    c.Ellipse(48, 154, 26, 5, Rgb(0, 0, 0, 60));
    // At scale 2.5 her 32 × 64 box becomes 80 × 160; offset 8 centres it on x 48 in the 96-wide
    // canvas. Her feet land near y 150, just above the shadow at 154.
    DrawGirl(c, 8, 0, 2.5f, p);
    out.Png("Image/player_large.png", c);
  }
}

}  // namespace makedata
