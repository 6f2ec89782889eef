// Draws that nobody may look at are kept as a list instead of being
// rasterised: draws and clears of the back buffer and of offscreen images
// alike, in one list in the order they were made, each entry with its draw
// target. Replaying the list brings every image and the back buffer to the
// pixels of drawing at once; it is replayed whenever something reads or
// changes pixels outside the list (a screen copy, a read-back, deleting an
// image the list uses, the end of skipping) or the list fills.
//
// A clear of a target makes the listed draws into that target dead, unless a
// later listed entry still draws that target somewhere: those are dropped, so
// a frame drawn through an offscreen image (clear the back buffer, clear the
// image, draw into it, draw it onto the back buffer) keeps the list at one
// frame's length. The back buffer is never listed as a picture to draw from
// (screen copies replay the list first).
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
DrawListStats g_stats{};

bool Reads(const DeferredDraw& d, int image) {
  return d.op != DeferredOp::Clear && d.op != DeferredOp::Text && d.image == image;
}

// Drops the listed entries that draw into `target` after the last entry that
// draws `target` somewhere else: a clear of `target` is about to cover them.
// The text of the entries kept moves down with them.
void DropDrawsInto(int target) {
  int from = 0;
  for (int i = g_count - 1; i >= 0; --i) {
    if (Reads(g_list[i], target)) {
      from = i + 1;
      break;
    }
  }
  int kept = from;
  int textUsed = 0;  // the end of the text of the entries before `from`
  for (int i = from - 1; i >= 0; --i) {
    if (g_list[i].op == DeferredOp::Text) {
      textUsed = g_list[i].text + static_cast<int>(std::strlen(g_text + g_list[i].text)) + 1;
      break;
    }
  }
  for (int i = from; i < g_count; ++i) {
    DeferredDraw& d = g_list[i];
    if (d.target == target) continue;
    if (d.op == DeferredOp::Text) {
      const int length = static_cast<int>(std::strlen(g_text + d.text)) + 1;
      std::memmove(g_text + textUsed, g_text + d.text, static_cast<std::size_t>(length));
      d.text = textUsed;
      textUsed += length;
    }
    if (kept != i) g_list[kept] = d;
    ++kept;
  }
  g_count = kept;
  g_textUsed = textUsed;
}

}  // namespace

bool DeferringDraws() { return g_skipping && !g_replaying && TheRenderer().ready; }

bool BackBufferBehind() {
  for (int i = 0; i < g_count; ++i) {
    if (g_list[i].target == kBackBuffer) return true;
  }
  return false;
}

void FlushDeferredDraws() {
  if (g_count == 0 || g_replaying) return;
  Renderer& r = TheRenderer();
  const DrawState saved = TheDrawState();
  const int savedTarget = r.drawTarget;
  g_replaying = true;
  bool targetSet = false;
  for (int i = 0; i < g_count; ++i) {
    const DeferredDraw& d = g_list[i];
    // An image is never deleted while the list draws into it; stay safe anyway.
    if (d.target != kBackBuffer && GetImage(d.target) == nullptr) continue;
    if (!targetSet || d.target != r.drawTarget) {
      r.drawTarget = d.target;
      SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
      targetSet = true;
    }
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
    if (g_list[i].target == image || Reads(g_list[i], image)) {
      FlushDeferredDraws();
      return;
    }
  }
}

DeferredDraw* DeferDraw(DeferredOp op) {
  const int target = TheRenderer().drawTarget;
  if (op == DeferredOp::Clear) DropDrawsInto(target);
  if (g_count == kMaxDeferred) {
    ++g_stats.fullFlushes;
    FlushDeferredDraws();
  }
  DeferredDraw& d = g_list[g_count++];
  d = DeferredDraw{};
  d.op = op;
  d.state = TheDrawState();
  d.target = target;
  g_stats.longest = std::max(g_stats.longest, g_count);
  return &d;
}

bool DeferText(int slot, int x, int y, const char* text, Colour colour, Colour edgeColour) {
  const int length = static_cast<int>(std::min<std::size_t>(std::strlen(text) + 1, kTextArena + 1));
  if (length > kTextArena) return false;
  if (g_count == kMaxDeferred || g_textUsed + length > kTextArena) {
    ++g_stats.fullFlushes;
    FlushDeferredDraws();
  }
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
  g_stats = DrawListStats{};
}

}  // namespace detail

void SetDrawSkipping(bool skip) {
  if (!skip) detail::FlushDeferredDraws();
  detail::g_skipping = skip;
}

DrawListStats GetDrawListStats() {
  DrawListStats s = detail::g_stats;
  s.listed = detail::g_count;
  return s;
}

void ResetDrawListStats() { detail::g_stats = DrawListStats{}; }

}  // namespace kit
