// Draws into the back buffer that nobody may look at are kept as a list
// instead of being rasterised. The list starts at the last clear of the back
// buffer, so replaying it rebuilds the back buffer exactly; it is replayed
// whenever something reads the back buffer (a screen copy, a read-back, the
// end of skipping) or the list fills. Draws into offscreen images always run:
// their pixels may be drawn from in any later frame.
#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {
namespace detail {

namespace {

constexpr int kMaxDeferred = 8192;
constexpr int kTextArena = 64 * 1024;

DeferredDraw g_list[kMaxDeferred];
int g_count = 0;
char g_text[kTextArena];
int g_textUsed = 0;
bool g_skipping = false;
bool g_replaying = false;

}  // namespace

bool DeferringDraws() {
  return g_skipping && !g_replaying && TheRenderer().ready && TheRenderer().drawTarget == kBackBuffer;
}

bool HasDeferredDraws() { return g_count > 0; }

void FlushDeferredDraws() {
  if (g_count == 0 || g_replaying) return;
  Renderer& r = TheRenderer();
  const DrawState saved = TheDrawState();
  const int savedTarget = r.drawTarget;
  g_replaying = true;
  r.drawTarget = kBackBuffer;
  SDL_SetRenderTarget(r.renderer, r.backBuffer);
  for (int i = 0; i < g_count; ++i) {
    const DeferredDraw& d = g_list[i];
    TheDrawState() = d.state;
    switch (d.op) {
      case DeferredOp::Clear: ClearScreen(); break;
      case DeferredOp::Image: DrawImageF(d.f[0], d.f[1], d.image, d.transparent); break;
      case DeferredOp::Mirrored: DrawImageMirroredF(d.f[0], d.f[1], d.image, d.transparent); break;
      case DeferredOp::Part:
        DrawImagePartF(d.f[0], d.f[1], d.i[0], d.i[1], d.i[2], d.i[3], d.image, d.transparent, d.mirror);
        break;
      case DeferredOp::Stretched: DrawImageStretchedF(d.f[0], d.f[1], d.f[2], d.f[3], d.image, d.transparent); break;
      case DeferredOp::Rotated:
        DrawImageRotatedF(d.f[0], d.f[1], d.scale, d.angle, d.image, d.transparent, d.mirror);
        break;
      case DeferredOp::Quad:
        DrawImageQuadF(d.f[0], d.f[1], d.f[2], d.f[3], d.f[4], d.f[5], d.f[6], d.f[7], d.image, d.transparent);
        break;
      case DeferredOp::Text: DrawTextFromList(d.i[0], d.i[1], d.i[2], g_text + d.text, d.colour, d.edgeColour); break;
    }
  }
  g_replaying = false;
  g_count = 0;
  g_textUsed = 0;
  TheDrawState() = saved;
  r.drawTarget = savedTarget;
  SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
}

void FlushDeferredDrawsOf(int image) {
  for (int i = 0; i < g_count; ++i) {
    if (g_list[i].op != DeferredOp::Clear && g_list[i].op != DeferredOp::Text && g_list[i].image == image) {
      FlushDeferredDraws();
      return;
    }
  }
}

DeferredDraw* DeferDraw(DeferredOp op) {
  if (op == DeferredOp::Clear) {
    // A clear covers everything drawn before it.
    g_count = 0;
    g_textUsed = 0;
  } else if (g_count == kMaxDeferred) {
    FlushDeferredDraws();
  }
  DeferredDraw& d = g_list[g_count++];
  d = DeferredDraw{};
  d.op = op;
  d.state = TheDrawState();
  return &d;
}

bool DeferText(int slot, int x, int y, const char* text, Colour colour, Colour edgeColour) {
  const int length = static_cast<int>(std::min<std::size_t>(std::strlen(text) + 1, kTextArena + 1));
  if (length > kTextArena) return false;
  if (g_count == kMaxDeferred || g_textUsed + length > kTextArena) FlushDeferredDraws();
  DeferredDraw* d = DeferDraw(DeferredOp::Text);
  std::memcpy(g_text + g_textUsed, text, static_cast<std::size_t>(length));
  d->i[0] = slot;
  d->i[1] = x;
  d->i[2] = y;
  d->text = g_textUsed;
  d->colour = colour;
  d->edgeColour = edgeColour;
  g_textUsed += length;
  return true;
}

void EndDeferredDraws() {
  g_skipping = false;
  g_count = 0;
  g_textUsed = 0;
}

}  // namespace detail

void SetDrawSkipping(bool skip) {
  if (!skip) detail::FlushDeferredDraws();
  detail::g_skipping = skip;
}

bool IsDrawSkipping() { return detail::g_skipping; }

}  // namespace kit
