/*
 * DrawCreature paints one creature of the chosen body into a canvas, centred at (cx, cy) in a box
 * of half-size rx by ry, in colour col. Every part is placed as fractions of rx, ry or r, the
 * smaller of the two, so a creature scales with its box, and parts are drawn back to front since
 * later shapes cover earlier ones. The parity of phase flips wings and legs between two poses, and
 * angry goes on to DrawFace. Heads and faces mostly sit toward negative x.
 */
#include "creature.h"

#include <algorithm>
#include <cmath>

#include "art.h"

namespace makedata {

void DrawCreature(Canvas& c, Body body, float cx, float cy, float rx, float ry, Color col, int phase, bool angry) {
  // With rx 40 and ry 30, r is 30 and the outline 3; at r 6 the outline stays 1.
  const float r = std::min(rx, ry);
  const float ow = std::max(1.0f, r / 10);
  // dark is 70% of col toward black; light moves col 35% toward white.
  const Color dark = Shade(col, 0.7f), light = Shade(col, 1.35f);
  // Even phases give 0.5 and odd -0.5; bird, bat, ghost and bee offset their wings or hem by this.
  const float wing = (phase % 2) ? -0.5f : 0.5f;
  // Shorthand for bodies whose face needs no offset of its own.
  auto eyes = [&](float x, float y, float s) { DrawFace(c, x, y, s, -1, angry, !angry); };
  switch (body) {
    case Body::kBlob:
      // The body sits 0.15 ry low; the highlight goes on its upper left.
      c.OEllipse(cx, cy + ry * 0.15f, rx * 0.95f, ry * 0.8f, col, ow);
      c.Ellipse(cx - rx * 0.3f, cy - ry * 0.2f, rx * 0.25f, ry * 0.15f, light);
      eyes(cx - rx * 0.15f, cy + ry * 0.1f, r * 0.9f);
      break;
    case Body::kBird:
      // The far wing comes first so the body hides its root; its tip rises to cy - 0.8 ry on even
      // phases and drops to cy + 0.8 ry on odd ones.
      c.OPolygon({cx + rx * 0.1f, cy, cx + rx * 0.95f, cy - ry * wing * 1.6f, cx + rx * 0.5f, cy + ry * 0.1f}, dark,
                 ow);
      c.OEllipse(cx, cy + ry * 0.1f, rx * 0.7f, ry * 0.55f, col, ow);
      c.OCircle(cx - rx * 0.5f, cy - ry * 0.35f, r * 0.42f, col, ow);
      c.OPolygon({cx - rx * 0.85f, cy - ry * 0.4f, cx - rx, cy - ry * 0.22f, cx - rx * 0.8f, cy - ry * 0.2f},
                 pal::kOrange, ow * 0.7f);
      DrawFace(c, cx - rx * 0.55f, cy - ry * 0.38f, r * 0.5f, -1, angry, false);
      // The near wing is drawn last, over the body; its tip is at cy - 0.7 ry on even phases and
      // cy + 0.3 ry on odd ones.
      c.OPolygon({cx, cy, cx + rx * 0.3f, cy - ry * (0.2f + wing), cx + rx * 0.5f, cy + ry * 0.2f}, light, ow);
      break;
    case Body::kFrog:
      // Feet go first so the body covers their tops.
      c.OEllipse(cx - rx * 0.5f, cy + ry * 0.7f, rx * 0.35f, ry * 0.2f, dark, ow);
      c.OEllipse(cx + rx * 0.5f, cy + ry * 0.7f, rx * 0.35f, ry * 0.2f, dark, ow);
      c.OEllipse(cx, cy + ry * 0.2f, rx * 0.9f, ry * 0.6f, col, ow);
      c.OCircle(cx - rx * 0.4f, cy - ry * 0.45f, r * 0.3f, col, ow);
      c.OCircle(cx + rx * 0.4f, cy - ry * 0.45f, r * 0.3f, col, ow);
      // Both pupils sit 0.05 rx left of their eye centres, so the frog looks left.
      c.Circle(cx - rx * 0.45f, cy - ry * 0.45f, r * 0.14f, pal::kInk);
      c.Circle(cx + rx * 0.35f, cy - ry * 0.45f, r * 0.14f, pal::kInk);
      c.Ellipse(cx, cy + ry * 0.35f, rx * 0.5f, ry * 0.2f, light);
      c.Line(cx - rx * 0.4f, cy + ry * 0.05f, cx + rx * 0.3f, cy + ry * 0.05f, ow * 1.2f, pal::kInk);
      break;
    case Body::kHedgehog:
      // Nine spines at 0.1 pi to 0.9 pi, each a triangle from half radius out to full, on the
      // upper half since y uses minus sine; the body drawn next hides their bases.
      for (int k = 0; k < 9; ++k) {
        float a = 3.14159f * (0.1f + k * 0.1f);
        c.OPolygon(
            {cx + std::cos(a) * rx * 0.5f, cy - std::sin(a) * ry * 0.4f, cx + std::cos(a + 0.15f) * rx,
             cy - std::sin(a + 0.15f) * ry, cx + std::cos(a + 0.3f) * rx * 0.5f, cy - std::sin(a + 0.3f) * ry * 0.4f},
            dark, ow * 0.6f);
      }
      c.OEllipse(cx + rx * 0.1f, cy + ry * 0.1f, rx * 0.8f, ry * 0.65f, col, ow);
      // The pale snout points left, with the nose at its tip and the eye above.
      c.OEllipse(cx - rx * 0.55f, cy + ry * 0.25f, rx * 0.35f, ry * 0.3f, pal::kSkin, ow);
      c.Circle(cx - rx * 0.88f, cy + ry * 0.2f, r * 0.1f, pal::kInk);
      c.Circle(cx - rx * 0.55f, cy + ry * 0.1f, r * 0.08f, pal::kInk);
      break;
    case Body::kGecko:
      // Tail first, then body and head over its root; two feet go at plus and minus 0.4 rx.
      c.OLine(cx + rx * 0.4f, cy + ry * 0.3f, cx + rx * 0.95f, cy - ry * 0.3f, r * 0.22f, col, ow);
      c.OEllipse(cx + rx * 0.1f, cy + ry * 0.3f, rx * 0.6f, ry * 0.35f, col, ow);
      c.OEllipse(cx - rx * 0.55f, cy, rx * 0.4f, ry * 0.35f, col, ow);
      c.Ellipse(cx + rx * 0.1f, cy + ry * 0.25f, rx * 0.35f, ry * 0.12f, light);
      for (int k = -1; k <= 1; k += 2) c.OCircle(cx + k * rx * 0.4f, cy + ry * 0.65f, r * 0.12f, light, ow * 0.6f);
      DrawFace(c, cx - rx * 0.6f, cy - ry * 0.05f, r * 0.6f, -1, angry, !angry);
      break;
    case Body::kOwl:
      c.OEllipse(cx, cy + ry * 0.1f, rx * 0.8f, ry * 0.85f, col, ow);
      // Ear tufts are drawn after the body so they show above its top.
      c.OPolygon({cx - rx * 0.7f, cy - ry * 0.5f, cx - rx * 0.55f, cy - ry, cx - rx * 0.25f, cy - ry * 0.65f}, col, ow);
      c.OPolygon({cx + rx * 0.7f, cy - ry * 0.5f, cx + rx * 0.55f, cy - ry, cx + rx * 0.25f, cy - ry * 0.65f}, col, ow);
      c.Ellipse(cx, cy + ry * 0.35f, rx * 0.5f, ry * 0.45f, light);
      c.OCircle(cx - rx * 0.33f, cy - ry * 0.25f, r * 0.28f, pal::kWhite, ow);
      c.OCircle(cx + rx * 0.33f, cy - ry * 0.25f, r * 0.28f, pal::kWhite, ow);
      // Both pupils sit 0.05 rx left of their eye centres.
      c.Circle(cx - rx * 0.38f, cy - ry * 0.25f, r * 0.13f, pal::kInk);
      c.Circle(cx + rx * 0.28f, cy - ry * 0.25f, r * 0.13f, pal::kInk);
      c.OPolygon({cx - rx * 0.1f, cy - ry * 0.05f, cx + rx * 0.1f, cy - ry * 0.05f, cx, cy + ry * 0.15f}, pal::kOrange,
                 ow * 0.6f);
      break;
    case Body::kBoar:
    case Body::kMole:
    // Boar, mole and seal share one shape: body, head and snout, with legs for all but the seal.
    case Body::kSeal: {
      c.OEllipse(cx + rx * 0.15f, cy + ry * 0.1f, rx * 0.8f, ry * 0.65f, col, ow);
      for (int k = 0; k < 2; ++k)
        if (body != Body::kSeal)
          c.OLine(cx - rx * 0.2f + k * rx * 0.6f, cy + ry * 0.5f, cx - rx * 0.2f + k * rx * 0.6f + (phase % 2 ? 2 : -2),
                  cy + ry * 0.9f, r * 0.2f, dark, ow);
      c.OCircle(cx - rx * 0.55f, cy - ry * 0.05f, r * 0.5f, col, ow);
      // Only the mole gets a pink snout; the boar adds a tusk and an ear below.
      c.OEllipse(cx - rx * 0.9f, cy + ry * 0.1f, rx * 0.18f, ry * 0.15f, body == Body::kMole ? pal::kPink : light,
                 ow * 0.6f);
      if (body == Body::kBoar) {
        c.OPolygon({cx - rx * 0.8f, cy + ry * 0.25f, cx - rx * 0.95f, cy - ry * 0.05f, cx - rx * 0.7f, cy + ry * 0.2f},
                   pal::kWhite, ow * 0.5f);
        c.OPolygon({cx - rx * 0.3f, cy - ry * 0.45f, cx - rx * 0.2f, cy - ry * 0.8f, cx - rx * 0.05f, cy - ry * 0.4f},
                   dark, ow * 0.6f);
      }
      DrawFace(c, cx - rx * 0.6f, cy - ry * 0.15f, r * 0.55f, -1, angry, !angry);
      break;
    }
    case Body::kBat:
      // Wing tips sit at cy - 0.8 ry on even phases and cy + 0.2 ry on odd ones; ears use r alone
      // so they keep their shape in wide boxes.
      c.OPolygon(
          {cx, cy, cx - rx, cy - ry * (0.3f + wing), cx - rx * 0.7f, cy + ry * 0.2f, cx - rx * 0.4f, cy + ry * 0.05f},
          dark, ow);
      c.OPolygon(
          {cx, cy, cx + rx, cy - ry * (0.3f + wing), cx + rx * 0.7f, cy + ry * 0.2f, cx + rx * 0.4f, cy + ry * 0.05f},
          dark, ow);
      c.OCircle(cx, cy, r * 0.5f, col, ow);
      c.OPolygon({cx - r * 0.35f, cy - r * 0.3f, cx - r * 0.3f, cy - r * 0.75f, cx - r * 0.1f, cy - r * 0.4f}, col,
                 ow * 0.6f);
      c.OPolygon({cx + r * 0.35f, cy - r * 0.3f, cx + r * 0.3f, cy - r * 0.75f, cx + r * 0.1f, cy - r * 0.4f}, col,
                 ow * 0.6f);
      eyes(cx, cy, r * 0.5f);
      break;
    case Body::kFish:
      // The tail sits at the right, drawn first so the body covers its root.
      c.OPolygon({cx + rx * 0.5f, cy, cx + rx, cy - ry * 0.5f, cx + rx, cy + ry * 0.5f}, dark, ow);
      c.OEllipse(cx - rx * 0.1f, cy, rx * 0.7f, ry * 0.55f, col, ow);
      c.Ellipse(cx - rx * 0.1f, cy + ry * 0.25f, rx * 0.5f, ry * 0.2f, light);
      eyes(cx - rx * 0.4f, cy - ry * 0.1f, r * 0.6f);
      break;
    case Body::kCrab:
      // For k = -1 and +1 one side gets a leg, a claw and a thin line from the claw.
      for (int k = -1; k <= 1; k += 2) {
        c.OLine(cx + k * rx * 0.5f, cy + ry * 0.2f, cx + k * rx * 0.8f, cy + ry * 0.8f, r * 0.12f, dark, ow * 0.6f);
        c.OCircle(cx + k * rx * 0.8f, cy - ry * 0.3f, r * 0.28f, col, ow);
        c.Line(cx + k * rx * 0.8f, cy - ry * 0.3f, cx + k * rx * 1.0f, cy - ry * 0.55f, r * 0.08f, pal::kInk);
      }
      c.OEllipse(cx, cy + ry * 0.15f, rx * 0.6f, ry * 0.45f, col, ow);
      eyes(cx, cy + ry * 0.05f, r * 0.55f);
      break;
    case Body::kGhost:
      // The hem's inner points move in opposite directions with the wing value; skirt, head and
      // the rectangle between them share col moved 20% toward white.
      c.OPolygon({cx - rx * 0.8f, cy, cx - rx * 0.8f, cy + ry * 0.9f, cx - rx * 0.4f, cy + ry * (0.6f + wing * 0.3f),
                  cx, cy + ry * 0.9f, cx + rx * 0.4f, cy + ry * (0.6f - wing * 0.3f), cx + rx * 0.8f, cy + ry * 0.9f,
                  cx + rx * 0.8f, cy},
                 Mix(col, pal::kWhite, 0.2f), ow);
      c.OEllipse(cx, cy - ry * 0.1f, rx * 0.8f, ry * 0.8f, Mix(col, pal::kWhite, 0.2f), ow);
      // This un-outlined rectangle covers the outlines where head and skirt meet.
      c.Rect(cx - rx * 0.78f, cy - ry * 0.1f, rx * 1.56f, ry * 0.4f, Mix(col, pal::kWhite, 0.2f));
      eyes(cx, cy - ry * 0.1f, r * 0.8f);
      break;
    case Body::kEye:
      c.OCircle(cx, cy, r * 0.9f, pal::kWhite, ow);
      // The iris and pupil sit left of centre; the last line is a brow.
      c.OCircle(cx - r * 0.2f, cy, r * 0.5f, col, ow);
      c.Circle(cx - r * 0.25f, cy, r * 0.25f, pal::kInk);
      c.Circle(cx - r * 0.35f, cy - r * 0.15f, r * 0.1f, pal::kWhite);
      c.Line(cx - r * 0.8f, cy - r * 0.7f, cx + r * 0.5f, cy - r * 0.9f, ow * 2, pal::kInk);
      break;
    case Body::kBee:
      // A translucent wing first, 0.3 ry tall on even phases and 0.2 ry on odd ones; the bee is
      // gold whatever col is.
      c.OEllipse(cx + rx * 0.1f, cy - ry * 0.6f, rx * 0.35f, ry * (0.25f + wing * 0.1f), Rgb(230, 240, 255, 200),
                 ow * 0.6f);
      c.OEllipse(cx, cy + ry * 0.1f, rx * 0.75f, ry * 0.55f, pal::kGold, ow);
      for (int k = 0; k < 2; ++k)
        c.Rect(cx + rx * (0.0f + k * 0.3f), cy - ry * 0.4f, rx * 0.12f, ry * 0.95f, pal::kInk);
      c.OPolygon({cx + rx * 0.7f, cy + ry * 0.05f, cx + rx, cy + ry * 0.2f, cx + rx * 0.7f, cy + ry * 0.3f}, pal::kInk,
                 ow * 0.5f);
      eyes(cx - rx * 0.4f, cy, r * 0.55f);
      break;
    case Body::kSkull:
      // Bone colour is fixed; col only tints the eye glints.
      c.OCircle(cx, cy - ry * 0.1f, r * 0.8f, Rgb(240, 236, 220), ow);
      c.ORoundRect(cx - rx * 0.45f, cy + ry * 0.35f, rx * 0.9f, ry * 0.45f, r * 0.1f, Rgb(240, 236, 220), ow);
      c.Circle(cx - r * 0.32f, cy - r * 0.1f, r * 0.22f, pal::kInk);
      c.Circle(cx + r * 0.32f, cy - r * 0.1f, r * 0.22f, pal::kInk);
      c.Circle(cx - r * 0.32f, cy - r * 0.1f, r * 0.08f, col);
      c.Circle(cx + r * 0.32f, cy - r * 0.1f, r * 0.08f, col);
      for (int k = -1; k <= 1; ++k)
        c.Line(cx + k * rx * 0.2f, cy + ry * 0.4f, cx + k * rx * 0.2f, cy + ry * 0.75f, ow, pal::kInk);
      break;
    case Body::kSpiky:
      for (int k = 0; k < 8; ++k) {
        // Eight white spikes every 45 degrees, turned 0.2 rad per phase step, so they rotate with
        // phase, not parity.
        float a = k * 3.14159f / 4 + phase * 0.2f;
        c.OPolygon({cx + std::cos(a - 0.3f) * r * 0.6f, cy + std::sin(a - 0.3f) * r * 0.6f, cx + std::cos(a) * r,
                    cy + std::sin(a) * r, cx + std::cos(a + 0.3f) * r * 0.6f, cy + std::sin(a + 0.3f) * r * 0.6f},
                   pal::kWhite, ow * 0.6f);
      }
      // At 0.62 r the body just covers the spike bases at 0.6 r.
      c.OCircle(cx, cy, r * 0.62f, col, ow);
      eyes(cx, cy, r * 0.6f);
      break;
    case Body::kFox:
      // The tail at the right comes first; two ears and a white muzzle follow the head.
      c.OPolygon({cx + rx * 0.4f, cy + ry * 0.1f, cx + rx, cy - ry * 0.5f, cx + rx * 0.8f, cy + ry * 0.4f}, col, ow);
      c.OEllipse(cx + rx * 0.1f, cy + ry * 0.3f, rx * 0.55f, ry * 0.4f, col, ow);
      c.OCircle(cx - rx * 0.45f, cy - ry * 0.15f, r * 0.45f, col, ow);
      c.OPolygon({cx - rx * 0.75f, cy - ry * 0.4f, cx - rx * 0.7f, cy - ry * 0.95f, cx - rx * 0.45f, cy - ry * 0.55f},
                 col, ow * 0.7f);
      c.OPolygon({cx - rx * 0.35f, cy - ry * 0.55f, cx - rx * 0.15f, cy - ry * 0.95f, cx - rx * 0.05f, cy - ry * 0.4f},
                 col, ow * 0.7f);
      c.Ellipse(cx - rx * 0.6f, cy + ry * 0.05f, rx * 0.25f, ry * 0.15f, pal::kWhite);
      DrawFace(c, cx - rx * 0.5f, cy - ry * 0.2f, r * 0.45f, -1, angry, !angry);
      break;
    case Body::kWolf: {
      // A lean runner: long body low on four legs, bushy tail, long snout and
      // tall pointed ears; the phase swings the legs.
      const float swing = (phase % 2 ? 1.0f : -1.0f) * rx * 0.08f;
      c.OPolygon({cx + rx * 0.45f, cy + ry * 0.05f, cx + rx * 0.98f, cy - ry * 0.35f, cx + rx * 0.9f, cy - ry * 0.05f,
                  cx + rx * 0.6f, cy + ry * 0.3f},
                 col, ow);
      c.Ellipse(cx + rx * 0.9f, cy - ry * 0.28f, rx * 0.07f, ry * 0.07f, light);
      // Rear pair at -0.2 rx, front pair at +0.45 rx; in each pair the far leg is dark and the
      // near one col, swinging opposite ways by 0.08 rx.
      for (int k = 0; k < 2; ++k) {
        float hip = cx + (k ? rx * 0.45f : -rx * 0.2f), s = k ? swing : -swing;
        c.OLine(hip, cy + ry * 0.25f, hip + s, cy + ry * 0.88f, r * 0.13f, dark, ow);
        c.OLine(hip + rx * 0.12f, cy + ry * 0.25f, hip + rx * 0.12f - s, cy + ry * 0.88f, r * 0.13f, col, ow);
      }
      c.OEllipse(cx + rx * 0.12f, cy + ry * 0.12f, rx * 0.52f, ry * 0.3f, col, ow);
      c.Ellipse(cx + rx * 0.05f, cy + ry * 0.28f, rx * 0.35f, ry * 0.1f, light);
      c.OPolygon({cx - rx * 0.7f, cy - ry * 0.45f, cx - rx * 0.6f, cy - ry * 0.92f, cx - rx * 0.42f, cy - ry * 0.5f},
                 col, ow * 0.7f);
      c.OPolygon({cx - rx * 0.45f, cy - ry * 0.45f, cx - rx * 0.3f, cy - ry * 0.9f, cx - rx * 0.18f, cy - ry * 0.4f},
                 col, ow * 0.7f);
      c.OEllipse(cx - rx * 0.5f, cy - ry * 0.25f, rx * 0.3f, ry * 0.26f, col, ow);
      c.OPolygon({cx - rx * 0.6f, cy - ry * 0.35f, cx - rx * 0.98f, cy - ry * 0.12f, cx - rx * 0.96f, cy + ry * 0.02f,
                  cx - rx * 0.55f, cy - ry * 0.02f},
                 light, ow * 0.8f);
      c.Circle(cx - rx * 0.96f, cy - ry * 0.1f, r * 0.06f, pal::kInk);
      c.Circle(cx - rx * 0.42f, cy - ry * 0.33f, r * 0.09f, pal::kWhite);
      c.Circle(cx - rx * 0.45f, cy - ry * 0.33f, r * 0.055f, pal::kInk);
      // The wolf draws its own eye instead of DrawFace, so anger is shown by this brow alone.
      if (angry) c.Line(cx - rx * 0.55f, cy - ry * 0.47f, cx - rx * 0.32f, cy - ry * 0.41f, ow * 1.2f, pal::kInk);
      break;
    }
    case Body::kGorilla:
      c.OEllipse(cx, cy + ry * 0.15f, rx * 0.85f, ry * 0.75f, col, ow);
      // Arms hang at both sides; the pale muzzle sits low on the head.
      c.OEllipse(cx - rx * 0.75f, cy + ry * 0.45f, rx * 0.2f, ry * 0.4f, col, ow);
      c.OEllipse(cx + rx * 0.75f, cy + ry * 0.45f, rx * 0.2f, ry * 0.4f, col, ow);
      c.OCircle(cx, cy - ry * 0.45f, r * 0.42f, col, ow);
      c.OEllipse(cx, cy - ry * 0.35f, rx * 0.3f, ry * 0.25f, Rgb(200, 170, 150), ow * 0.6f);
      c.Ellipse(cx, cy + ry * 0.25f, rx * 0.45f, ry * 0.4f, light);
      DrawFace(c, cx, cy - ry * 0.45f, r * 0.4f, -1, angry, !angry);
      break;
    case Body::kPlant:
      // The stem runs from the bottom of the box to its centre; six petals at 60 degree steps
      // circle a gold head.
      c.OLine(cx, cy + ry, cx, cy, r * 0.15f, pal::kGreen, ow);
      c.OEllipse(cx + rx * 0.4f, cy + ry * 0.6f, rx * 0.35f, ry * 0.15f, pal::kGreen, ow * 0.6f);
      for (int k = 0; k < 6; ++k) {
        float a = k * 3.14159f / 3;
        c.OCircle(cx + std::cos(a) * r * 0.5f, cy - ry * 0.2f + std::sin(a) * r * 0.5f, r * 0.3f, col, ow * 0.6f);
      }
      c.OCircle(cx, cy - ry * 0.2f, r * 0.4f, pal::kGold, ow);
      eyes(cx, cy - ry * 0.2f, r * 0.4f);
      break;
    case Body::kKnight:
      // col colours only the body; helmet, visor, sword and shield use fixed colours.
      c.ORoundRect(cx - rx * 0.6f, cy - ry * 0.2f, rx * 1.2f, ry * 1.1f, r * 0.2f, col, ow);
      c.OCircle(cx, cy - ry * 0.5f, r * 0.45f, Shade(pal::kStone, 1.2f), ow);
      c.Rect(cx - rx * 0.4f, cy - ry * 0.55f, rx * 0.8f, ry * 0.1f, pal::kInk);
      c.Circle(cx - rx * 0.15f, cy - ry * 0.5f, r * 0.06f, pal::kGold);
      c.OLine(cx - rx * 0.75f, cy + ry * 0.2f, cx - rx * 0.95f, cy - ry * 0.7f, r * 0.1f, pal::kStone, ow * 0.6f);
      c.OEllipse(cx + rx * 0.55f, cy + ry * 0.3f, rx * 0.3f, ry * 0.4f, pal::kRed, ow);
      break;
    case Body::kCloud:
      // Three puffs, the middle one raised; the un-outlined ellipse after them hides the ink
      // between puffs.
      for (int k = -1; k <= 1; ++k)
        c.OCircle(cx + k * rx * 0.45f, cy + (k == 0 ? -ry * 0.2f : ry * 0.1f), r * 0.5f, col, ow);
      c.Ellipse(cx, cy + ry * 0.1f, rx * 0.8f, ry * 0.35f, col);
      eyes(cx, cy, r * 0.5f);
      break;
    case Body::kPenguin:
      c.OEllipse(cx, cy + ry * 0.05f, rx * 0.7f, ry * 0.9f, col, ow);
      // The white belly sits left of centre and the beak points left; the flipper is drawn last,
      // on the right.
      c.Ellipse(cx - rx * 0.1f, cy + ry * 0.2f, rx * 0.45f, ry * 0.6f, pal::kWhite);
      c.OPolygon({cx - rx * 0.5f, cy - ry * 0.3f, cx - rx * 0.95f, cy - ry * 0.2f, cx - rx * 0.55f, cy - ry * 0.15f},
                 pal::kOrange, ow * 0.6f);
      DrawFace(c, cx - rx * 0.2f, cy - ry * 0.35f, r * 0.5f, -1, angry, !angry);
      c.OEllipse(cx + rx * 0.6f, cy + ry * 0.1f, rx * 0.18f, ry * 0.4f, col, ow);
      break;
  }
}

}  // namespace makedata
