// The program's icons for desktop menus: the heroine's head and shoulders, as
// she is drawn in her stage pictures, on a rounded sky-blue badge, drawn
// afresh at every size so that small icons stay sharp.
#include <algorithm>
#include <string>

#include "art.h"

namespace makedata {

namespace {

// The part of the heroine's 32 x 64 picture box the icon shows: her head,
// ponytail and shoulders.
constexpr float kCropX = 0, kCropY = 2, kCropSize = 32;

Canvas Icon(int size) {
  const float n = static_cast<float>(size);
  const float margin = std::max(1.0f, n / 32);
  const float outline = std::max(1.0f, n / 48);
  const float radius = n / 5;
  Canvas c(size, size);
  c.ORoundRect(margin, margin, n - 2 * margin, n - 2 * margin, radius, pal::kSky, outline);
  // The heroine on a canvas of her own, cut to the badge's inside, so that
  // her shoulders end at its edge.
  const float inner = margin + outline;
  const float s = (n - 2 * inner) / kCropSize;
  Canvas girl(size, size);
  Pose pose;
  pose.arm = 10;
  DrawGirl(girl, inner - kCropX * s, inner - kCropY * s, s, pose);
  Canvas mask(size, size);
  mask.RoundRect(inner, inner, n - 2 * inner, n - 2 * inner, std::max(0.0f, radius - outline), pal::kWhite);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Color p = girl.Get(x, y);
      p.a = static_cast<uint8_t>(p.a * mask.Get(x, y).a / 255);
      girl.Set(x, y, p);
    }
  }
  c.Draw(girl, 0, 0);
  return c;
}

}  // namespace

void MakeIcons(Output& out) {
  for (int size : kIconSizes) {
    const std::string px = std::to_string(size);
    out.Png("hicolor/" + px + "x" + px + "/apps/tovela.png", Icon(size));
  }
}

}  // namespace makedata
