// Images: loading, offscreen images as draw targets, every draw variant, the
// blend modes and brightness, and copying the draw target into an image.
// Plain copies go through SDL_RenderCopy; mirrored, rotated, reversed and free
// quads through SDL_RenderGeometry. On SDL's software renderer the kit draws
// most of them itself (pixel_spans.h): every quad that is a parallelogram is
// resampled by AffineDraw, and blended or tinted copies into the back buffer
// are made by DirectCopy, each walking only a picture's solid part. The
// inverted-colour mode is blended on renderers with custom blend modes (opaque
// draws); elsewhere, and for pictures drawn with their transparency, it draws
// a copy of the picture whose colours have been inverted on the CPU (the
// software renderer has no custom blend modes).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/picture_heap.h"
#include "platform/picture_size.h"
#include "platform/pixel_spans.h"
#include "platform/png_decode.h"
#include "platform/trig.h"

namespace kit {
namespace detail {

namespace {
Image g_images[kMaxImages];
std::string g_sources[kMaxImages];    // the file a loaded picture came from (resolved path); empty otherwise
std::vector<std::uint32_t> g_pixels;  // scratch for read-backs; grows at most to the largest image
// Decoded pictures on their way into a texture that cannot be written in
// place; one buffer for every load, as large as the largest picture.
std::vector<std::uint32_t> g_decoded;
// The solid run of each row of the picture being loaded (see SolidRun).
std::vector<std::uint32_t> g_solidRuns;
// dst - src on the colours, dst alpha kept: the last pass of a blended inversion.
SDL_BlendMode g_subtractMode = SDL_BLENDMODE_INVALID;
bool g_blendedInversion = false;  // the renderer supports g_subtractMode
// On SDL's software renderer pictures are streaming textures, whose pixels can
// be read in place, and turned or scaled draws are resampled by AffineDraw into
// a screen-sized scratch texture, then copied: SDL's own triangle path costs
// about three times as much a pixel and allocates a surface per triangle.
// One scratch texture per blend mode, brightness and strength baked into its
// pixels: SDL rebuilds (and allocates) a texture's blit set-up whenever its
// blend mode or modulation changes.
bool g_cpuAffine = false;
SDL_Texture* g_affineBlend = nullptr;
SDL_Texture* g_affineAdd = nullptr;

// Where a loaded picture (one with transparent pixels, on SDL's software
// renderer) has pixels that are not fully transparent: each row's first
// column and the column after its last, packed as first | end << 16 (0 for a
// row without any), and the box around them all. The draws the kit makes
// itself (AffineDraw, DirectCopy) walk only these parts: the rest would leave
// every pixel as it is.
struct SolidPart {
  std::vector<std::uint32_t> rows;  // empty: every pixel counts
  SDL_Rect box;
};
SolidPart g_solid[kMaxImages];
bool g_useSolidParts = true;

constexpr int kMaxImageSide = 8192;
// One picture row made ready for a scaled or modulated copy (see DirectCopy).
std::uint32_t g_copyRow[kMaxImageSide];

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// How many times the draw lands: an additive draw's layers, else once. Where
// SDL draws, it draws that many times; the kit's own loops sum once.
int AddLayers() {
  const DrawState& s = TheDrawState();
  return s.blendMode == kBlendAdd ? s.layers : 1;
}

int NewImageSlot() {
  for (int h = 1; h < kMaxImages; ++h) {
    if (g_images[h].texture == nullptr) return h;
  }
  return -1;
}

int StoreTexture(SDL_Texture* texture, bool target, bool opaque) {
  int w = 0;
  int h = 0;
  const int slot = NewImageSlot();
  if (slot < 0 || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0) {
    SDL_DestroyTexture(texture);
    return -1;
  }
  g_images[slot] = Image{texture, nullptr, w, h, target, opaque, false, false};
  return slot;
}

// Reads a whole target texture into g_pixels (0xAARRGGBB); restores the draw target.
bool ReadTargetTexture(SDL_Texture* texture, const SDL_Rect& rect) {
  Renderer& r = TheRenderer();
  const std::size_t count = static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h);
  if (g_pixels.size() < count) g_pixels.resize(count);
  bool ok = SDL_SetRenderTarget(r.renderer, texture) == 0 &&
            SDL_RenderReadPixels(r.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, g_pixels.data(), rect.w * 4) == 0;
  ok = SDL_SetRenderTarget(r.renderer, CurrentTargetTexture()) == 0 && ok;
  return ok;
}

// The colour-inverted copy of an image, brought up to date with its pixels.
// For an opaque draw every alpha is set to 255, so the copy can be blended
// rather than copied plainly: the same picture, and far cheaper on the
// software renderer's mirrored and rotated paths.
SDL_Texture* InvertedTexture(Image* img, bool opaque) {
  Renderer& r = TheRenderer();
  if (img->inverted == nullptr) {
    img->inverted =
        SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, img->width, img->height);
    if (img->inverted == nullptr) return nullptr;
    img->invertedValid = false;
  }
  if (img->invertedValid && img->invertedOpaque == opaque) return img->inverted;
  const SDL_Rect all{0, 0, img->width, img->height};
  if (img->target) {
    if (!ReadTargetTexture(img->texture, all)) return nullptr;
  } else {
    // A picture: copy it untouched into the inverted texture, then read that back.
    if (SDL_SetTextureBlendMode(img->texture, SDL_BLENDMODE_NONE) != 0 ||
        SDL_SetTextureColorMod(img->texture, 255, 255, 255) != 0 || SDL_SetTextureAlphaMod(img->texture, 255) != 0 ||
        SDL_SetRenderTarget(r.renderer, img->inverted) != 0 ||
        SDL_RenderCopy(r.renderer, img->texture, nullptr, nullptr) != 0 ||
        SDL_SetRenderTarget(r.renderer, CurrentTargetTexture()) != 0 || !ReadTargetTexture(img->inverted, all)) {
      SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
      return nullptr;
    }
  }
  const std::size_t count = static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height);
  const std::uint32_t alpha = opaque ? 0xFF000000u : 0u;
  for (std::size_t i = 0; i < count; ++i) g_pixels[i] = (g_pixels[i] ^ 0x00FFFFFFu) | alpha;
  img->invertedValid = false;
  if (SDL_UpdateTexture(img->inverted, nullptr, g_pixels.data(), img->width * 4) != 0) return nullptr;
  // A picture never changes, so its copy stays good; a target's is made anew each draw.
  img->invertedValid = !img->target;
  img->invertedOpaque = opaque;
  return img->inverted;
}

// The texture a draw of `img` uses under the current blend mode, with the
// blend mode and brightness applied; null when nothing should be drawn.
SDL_Texture* PrepareDraw(Image* img, int transparent, SDL_Color* vertexColour) {
  const DrawState& s = TheDrawState();
  SDL_Texture* tex = img->texture;
  if (tex == CurrentTargetTexture()) return nullptr;  // an image cannot be drawn into itself
  bool opaque = img->opaque;
  if (s.blendMode == kBlendInvert) {
    opaque = transparent == 0;
    tex = InvertedTexture(img, opaque);
    if (tex == nullptr) return nullptr;
  }
  if (!ApplyDrawState(tex, transparent, opaque)) return nullptr;
  const int alpha = (s.blendMode == kBlendAlpha || s.blendMode == kBlendAdd || s.blendMode == kBlendInvert)
                        ? std::clamp(s.blendValue, 0, 255)
                        : 255;
  *vertexColour = SDL_Color{s.red, s.green, s.blue, static_cast<std::uint8_t>(alpha)};
  return tex;
}

// True when no pixel of an ARGB8888 surface is even partly transparent.
bool IsOpaque(SDL_Surface* argb) {
  bool opaque = SDL_LockSurface(argb) == 0;
  for (int y = 0; opaque && y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

struct Point {
  float x, y;
};

bool InvertByBlending(int transparent) {
  return g_blendedInversion && transparent == 0 && TheDrawState().blendMode == kBlendInvert;
}

// An opaque inverted draw of strength a and brightness b in three passes:
// dst * (1 - a), plus a * b, minus a * b * picture, which leaves
// a * b * (1 - picture) + (1 - a) * dst without ever leaving 0..1.
void DrawInvertedByBlending(Image* img, const SDL_Vertex v[4], const int indices[6]) {
  SDL_Renderer* r = TheRenderer().renderer;
  const DrawState& s = TheDrawState();
  if (img->texture == CurrentTargetTexture()) return;
  const int a = std::clamp(s.blendValue, 0, 255);
  const SDL_Color strength{static_cast<Uint8>(s.red * a / 255), static_cast<Uint8>(s.green * a / 255),
                           static_cast<Uint8>(s.blue * a / 255), 255};
  SDL_Vertex flat[4];
  for (int i = 0; i < 4; ++i) flat[i] = SDL_Vertex{v[i].position, SDL_Color{0, 0, 0, static_cast<Uint8>(a)}, {0, 0}};
  if (SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND) != 0 ||
      SDL_RenderGeometry(r, nullptr, flat, 4, indices, 6) != 0) {
    return;
  }
  for (SDL_Vertex& f : flat) f.color = strength;
  SDL_Vertex textured[4];
  for (int i = 0; i < 4; ++i) textured[i] = SDL_Vertex{v[i].position, strength, v[i].tex_coord};
  if (SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD) == 0 &&
      SDL_RenderGeometry(r, nullptr, flat, 4, indices, 6) == 0 &&
      SDL_SetTextureBlendMode(img->texture, g_subtractMode) == 0 &&
      SDL_SetTextureColorMod(img->texture, 255, 255, 255) == 0 && SDL_SetTextureAlphaMod(img->texture, 255) == 0) {
    SDL_RenderGeometry(r, img->texture, textured, 4, indices, 6);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Draws the rectangle (sx, sy, sw, sh) of the picture into the parallelogram
// p[0] (its top-left), p[1] (top-right), p[2], p[3] (bottom-left): each covered
// pixel's centre is mapped back into the rectangle and the nearest pixel taken
// and modulated by the brightness and strength. Each row is walked only over
// the columns whose centre maps into the rectangle's solid part (the box
// around the picture's pixels that are not fully transparent, or, drawn
// straight, the solid run of the one picture row it shows), in 16.16 fixed
// point. Into the back buffer surface the pixels are blended in place; into
// an offscreen image they go through the scratch texture of the blend mode,
// which is then copied.
// False when this path cannot draw it (use the geometry path).
constexpr double kSampleAt = 0.5;
bool AffineDraw(Image* img, const Point p[4], int sx, int sy, int sw, int sh, bool mirror, int transparent) {
  if (!g_cpuAffine || img->target) return false;
  // Only a parallelogram is an affine image of the rectangle.
  if (std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) > 0.01f || std::fabs(p[0].y + p[2].y - p[1].y - p[3].y) > 0.01f) {
    return false;
  }
  const DrawState& s = TheDrawState();
  const bool opaque = s.blendMode == kBlendInvert ? transparent == 0 : img->opaque;
  // A plain copy of a picture with transparent pixels writes them as they are,
  // which a blended draw cannot.
  if (transparent == 0 && !opaque && s.blendMode != kBlendAlpha && s.blendMode != kBlendAdd) return false;
  Renderer& renderer = TheRenderer();
  const bool direct = renderer.drawTarget == kBackBuffer && renderer.screen != nullptr;
  int targetW = kScreenWidth;
  int targetH = kScreenHeight;
  if (renderer.drawTarget != kBackBuffer) {
    const Image* target = GetImage(renderer.drawTarget);
    if (target == nullptr) return true;
    targetW = target->width;
    targetH = target->height;
  }
  // Screen steps per picture pixel along the picture's x and y.
  const double exx = (p[1].x - p[0].x) / static_cast<double>(sw);
  const double exy = (p[1].y - p[0].y) / static_cast<double>(sw);
  const double eyx = (p[3].x - p[0].x) / static_cast<double>(sh);
  const double eyy = (p[3].y - p[0].y) / static_cast<double>(sh);
  const double det = exx * eyy - exy * eyx;
  if (std::fabs(det) < 1e-9) return true;
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[i].x);
    maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int x1 = std::min(targetW, static_cast<int>(std::ceil(maxX)));
  const int y1 = std::min(targetH, static_cast<int>(std::ceil(maxY)));
  const int bw = x1 - x0;
  const int bh = y1 - y0;
  if (bw <= 0 || bh <= 0) return true;
  if (!direct && (bw > kScreenWidth || bh > kScreenHeight)) return false;
  void* srcPixels = nullptr;
  int srcPitch = 0;
  if (SDL_LockTexture(img->texture, nullptr, &srcPixels, &srcPitch) != 0) return false;
  Uint8* dstPixels = nullptr;
  int dstPitch = 0;
  SDL_Texture* scratch = s.blendMode == kBlendAdd ? g_affineAdd : g_affineBlend;
  const SDL_Rect area{0, 0, bw, bh};
  if (direct) {
    // The renderer batches its commands: what was drawn before must be there first.
    SDL_RenderFlush(renderer.renderer);
    dstPitch = renderer.screen->pitch;
    dstPixels = static_cast<Uint8*>(renderer.screen->pixels) + static_cast<std::ptrdiff_t>(y0) * dstPitch + x0 * 4;
  } else {
    void* locked = nullptr;
    if (SDL_LockTexture(scratch, &area, &locked, &dstPitch) != 0) {
      SDL_UnlockTexture(img->texture);
      return false;
    }
    dstPixels = static_cast<Uint8*>(locked);
  }
  // Inverse map: picture (u, v) of a screen point relative to p[0].
  const double iux = eyy / det, iuy = -eyx / det;
  const double ivx = -exy / det, ivy = exx / det;
  const bool flipColours = s.blendMode == kBlendInvert;
  const Modulation mod{(s.blendMode == kBlendAlpha || s.blendMode == kBlendAdd || s.blendMode == kBlendInvert)
                           ? Clamp255(s.blendValue)
                           : 255u,
                       s.red, s.green, s.blue, static_cast<std::uint32_t>(AddLayers())};
  const bool modulate = (mod.a & mod.r & mod.g & mod.b) != 255;
  constexpr double kOne = 65536.0;
  const Resampling r{static_cast<const Uint8*>(srcPixels),
                     srcPitch,
                     mirror ? sx + sw - 1 : sx,
                     mirror ? -1 : 1,
                     sy,
                     std::llround(iux * kOne),
                     std::llround(ivx * kOne),
                     flipColours ? 0x00FFFFFFu : 0u,
                     (flipColours && opaque) ? 0xFF000000u : 0u,
                     mod};
  // A draw that makes every pixel solid (inverted, transparency off) walks the whole rectangle.
  const SolidPart& part = g_solid[img - g_images];
  const bool trim = r.solid == 0 && g_useSolidParts && !part.rows.empty();
  const SDL_Rect box = trim ? part.box : SDL_Rect{sx, sy, sw, sh};
  std::int64_t solidULo = 0;
  std::int64_t solidUHi = 0;
  ColumnRange(box.x, box.x + box.w, sx, sw, mirror, &solidULo, &solidUHi);
  const std::int64_t solidVLo = static_cast<std::int64_t>(std::max(box.y - sy, 0)) << 16;
  const std::int64_t solidVHi = static_cast<std::int64_t>(std::max(std::min(box.y + box.h - sy, sh), 0)) << 16;
  const ResampleFn span = !direct                    ? PickResample<kStore>(modulate)
                          : s.blendMode == kBlendAdd ? PickResample<kAdd>(modulate)
                                                     : PickResample<kBlendBy256>(modulate);
  for (int y = 0; y < bh; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(dstPixels + static_cast<std::ptrdiff_t>(y) * dstPitch);
    const double ry = y0 + y + kSampleAt - p[0].y;
    const double rx = x0 + kSampleAt - p[0].x;
    const double u = iux * rx + iuy * ry;
    const double v = ivx * rx + ivy * ry;
    double lo = 0.0;
    double hi = bw;
    NarrowSpan(u, iux, sw, &lo, &hi);
    NarrowSpan(v, ivx, sh, &lo, &hi);
    const int begin = hi > lo ? std::max(0, static_cast<int>(std::floor(lo)) - 1) : 0;
    const int end = hi > lo ? std::min(bw, static_cast<int>(std::ceil(hi)) + 1) : 0;
    const std::int64_t fu = std::llround((u + iux * begin) * kOne);
    const std::int64_t fv = std::llround((v + ivx * begin) * kOne);
    int from = 0;
    int to = end - begin;
    ClipRun(fv, r.dv, solidVLo, solidVHi, &from, &to);
    std::int64_t uLo = solidULo;
    std::int64_t uHi = solidUHi;
    if (trim && r.dv == 0 && from < to) {
      const int pictureRow = sy + static_cast<int>(fv >> 16);
      const std::uint32_t run = part.rows[static_cast<std::size_t>(pictureRow)];
      ColumnRange(static_cast<int>(run & 0xFFFFu), static_cast<int>(run >> 16), sx, sw, mirror, &uLo, &uHi);
    }
    ClipRun(fu, r.du, uLo, uHi, &from, &to);
    if (from >= to) from = to = 0;
    if (!direct) {
      // The scratch texture is copied whole: clear what the run leaves.
      std::fill(out, out + begin + from, 0u);
      std::fill(out + begin + to, out + bw, 0u);
    }
    if (from < to) span(r, out, begin + from, begin + to, fu + r.du * from, fv + r.dv * from);
  }
  SDL_UnlockTexture(img->texture);
  if (!direct) {
    SDL_UnlockTexture(scratch);
    const SDL_Rect dst{x0, y0, bw, bh};
    for (int i = 0; i < AddLayers(); ++i) SDL_RenderCopy(renderer.renderer, scratch, &area, &dst);
  }
  return true;
}

// Draws the rectangle (sx, sy, sw, sh) of the picture with its corners at
// p[0] top-left, p[1] top-right, p[2] bottom-right, p[3] bottom-left.
void DrawGeometry(Image* img, const Point p[4], int sx, int sy, int sw, int sh, bool mirror, int transparent) {
  BeforeDrawing();
  if (AffineDraw(img, p, sx, sy, sw, sh, mirror, transparent)) return;
  SDL_Color colour{255, 255, 255, 255};
  SDL_Texture* tex = nullptr;
  if (!InvertByBlending(transparent)) {
    tex = PrepareDraw(img, transparent, &colour);
    if (tex == nullptr) return;
  }
  float u0 = static_cast<float>(sx) / static_cast<float>(img->width);
  float u1 = static_cast<float>(sx + sw) / static_cast<float>(img->width);
  const float v0 = static_cast<float>(sy) / static_cast<float>(img->height);
  const float v1 = static_cast<float>(sy + sh) / static_cast<float>(img->height);
  if (mirror) std::swap(u0, u1);
  const SDL_Vertex v[4] = {
      {{p[0].x, p[0].y}, colour, {u0, v0}},
      {{p[1].x, p[1].y}, colour, {u1, v0}},
      {{p[2].x, p[2].y}, colour, {u1, v1}},
      {{p[3].x, p[3].y}, colour, {u0, v1}},
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (tex == nullptr) {
    DrawInvertedByBlending(img, v, kIndices);
    return;
  }
  for (int i = 0; i < AddLayers(); ++i) SDL_RenderGeometry(TheRenderer().renderer, tex, v, 4, kIndices, 6);
}

// A blended copy of a picture into the back buffer surface that is scaled or
// modulated, done here with the arithmetic and sampling SDL's blitter would
// use: SDL's per-pixel path for those divides per channel, and across the
// screen's edges scales through a temporary surface it makes for each draw.
// False when SDL should draw it (plain copies, unblended ones, other targets).
bool DirectCopy(Image* img, float dx, float dy, float dw, float dh, int sx, int sy, int sw, int sh, int transparent) {
  const Renderer& renderer = TheRenderer();
  if (renderer.screen == nullptr || renderer.drawTarget != kBackBuffer || img->target) return false;
  const DrawState& s = TheDrawState();
  const bool add = s.blendMode == kBlendAdd;
  const bool strength = add || s.blendMode == kBlendAlpha;
  if (!strength && (s.blendMode != kBlendNone || transparent == 0 || img->opaque)) return false;
  const Modulation mod{strength ? Clamp255(s.blendValue) : 255u, s.red, s.green, s.blue,
                       static_cast<std::uint32_t>(AddLayers())};
  const bool modulate = (mod.a & mod.r & mod.g & mod.b) != 255;
  // The destination rectangle as the renderer takes it: truncated to whole pixels.
  const SDL_Rect d{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw), static_cast<int>(dh)};
  const bool scaled = d.w != sw || d.h != sh;
  if (!scaled && !modulate && add && mod.layers == 1) return false;  // a plain sum is SDL's
  if (d.w <= 0 || d.h <= 0) return true;
  const int x0 = std::max(d.x, 0);
  const int y0 = std::max(d.y, 0);
  const int x1 = std::min(d.x + d.w, kScreenWidth);
  const int y1 = std::min(d.y + d.h, kScreenHeight);
  if (x0 >= x1 || y0 >= y1) return true;
  const bool inside = x0 == d.x && y0 == d.y && x1 == d.x + d.w && y1 == d.y + d.h;
  // Unmodulated, a copy that is not scaled, or is scaled across the edges
  // (SDL scales it first), is blended by SDL's plain blend, which weighs by / 256.
  const bool dividing = modulate || (scaled && inside);
  void* srcPixels = nullptr;
  int srcPitch = 0;
  if (SDL_LockTexture(img->texture, nullptr, &srcPixels, &srcPitch) != 0) return false;
  SDL_RenderFlush(renderer.renderer);
  // Nearest pixel in 16.16 steps, starting half a step in.
  const std::uint64_t incX = (static_cast<std::uint64_t>(sw) << 16) / static_cast<std::uint64_t>(d.w);
  const std::uint64_t incY = (static_cast<std::uint64_t>(sh) << 16) / static_cast<std::uint64_t>(d.h);
  const auto* src = static_cast<const Uint8*>(srcPixels);
  auto* dst = static_cast<Uint8*>(renderer.screen->pixels);
  const int pitch = renderer.screen->pitch;
  const PixelOp op = add ? kAdd : dividing ? kBlendBy255 : kBlendBy256;
  const PrepareFn prepare = op == kAdd          ? PickPrepare<kAdd>(modulate)
                            : op == kBlendBy255 ? PickPrepare<kBlendBy255>(modulate)
                                                : PickPrepare<kBlendBy256>(modulate);
  const auto span = op == kAdd ? CopySpan<kAdd> : op == kBlendBy255 ? CopySpan<kBlendBy255> : CopySpan<kBlendBy256>;
  // Nothing to make ready: the picture's own rows are copied from.
  const bool plain = op == kBlendBy256 && !modulate;
  const std::uint64_t pos = incX / 2 + static_cast<std::uint64_t>(x0 - d.x) * incX;
  if (op == kBlendBy255 && !scaled && img->opaque && mod.r == 255 && mod.g == 255 && mod.b == 255) {
    for (int y = y0; y < y1; ++y) {
      BlendOpaqueRow(
          reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(sy + y - d.y) * srcPitch) + sx +
              (x0 - d.x),
          reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * pitch) + x0, x1 - x0, mod.a);
    }
    SDL_UnlockTexture(img->texture);
    return true;
  }
  // Each row copies only the columns that show its picture row's solid run
  // (the rest would leave every pixel as it is). A picture row drawn taller
  // than it is serves several screen rows: it is made ready once.
  const std::vector<std::uint32_t>& runs = g_solid[img - g_images].rows;
  const bool trim = g_useSolidParts && !runs.empty();
  int prepared = -1;
  int k0 = 0;
  int k1 = sw;
  for (int y = y0; y < y1; ++y) {
    const auto row = static_cast<int>((incY / 2 + static_cast<std::uint64_t>(y - d.y) * incY) >> 16);
    const auto* source =
        reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(sy + row) * srcPitch) + sx;
    if (row != prepared) {
      if (trim) {
        const int pictureRow = sy + row;
        const std::uint32_t run = runs[static_cast<std::size_t>(pictureRow)];
        k0 = std::max(static_cast<int>(run & 0xFFFFu) - sx, 0);
        k1 = std::max(std::min(static_cast<int>(run >> 16) - sx, sw), k0);
      }
      if (!plain) prepare(source + k0, k1 - k0, mod, g_copyRow + k0);
      prepared = row;
    }
    int from = 0;
    int to = x1 - x0;
    ClipRun(static_cast<std::int64_t>(pos), static_cast<std::int64_t>(incX), static_cast<std::int64_t>(k0) << 16,
            static_cast<std::int64_t>(k1) << 16, &from, &to);
    if (from >= to) continue;
    span(plain ? source : g_copyRow,
         reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * pitch) + x0 + from, to - from,
         pos + static_cast<std::uint64_t>(from) * incX, incX);
  }
  SDL_UnlockTexture(img->texture);
  return true;
}

// True when a plain draw of this part of an opaque picture writes every pixel
// of the software renderer's back buffer: the renderer truncates the
// destination's position and size to whole pixels.
bool CoversTheScreen(const Image* img, float dx, float dy, float dw, float dh, int sx, int sy, int sw, int sh) {
  const Renderer& r = TheRenderer();
  const DrawState& s = TheDrawState();
  if (r.screen == nullptr || r.drawTarget != kBackBuffer || img->target || !img->opaque) return false;
  if (s.blendMode != kBlendNone || (s.red & s.green & s.blue) != 255) return false;
  if (sx < 0 || sy < 0 || sx + sw > img->width || sy + sh > img->height) return false;
  const int x = static_cast<int>(dx);
  const int y = static_cast<int>(dy);
  return dw > 0 && dh > 0 && x <= 0 && y <= 0 && x + static_cast<int>(dw) >= kScreenWidth &&
         y + static_cast<int>(dh) >= kScreenHeight;
}

// Draws the rectangle (sx, sy, sw, sh) of the picture over the destination
// rectangle; a negative width or height turns the picture over, and mirror
// flips it left to right.
void DrawRect(Image* img, float dx, float dy, float dw, float dh, int sx, int sy, int sw, int sh, bool mirror,
              int transparent) {
  if (sw <= 0 || sh <= 0) return;
  if (!mirror && CoversTheScreen(img, dx, dy, dw, dh, sx, sy, sw, sh)) DropPendingClear();
  BeforeDrawing();
  if (mirror || dw < 0 || dh < 0 || InvertByBlending(transparent)) {
    const Point p[4] = {{dx, dy}, {dx + dw, dy}, {dx + dw, dy + dh}, {dx, dy + dh}};
    DrawGeometry(img, p, sx, sy, sw, sh, mirror, transparent);
    return;
  }
  if (DirectCopy(img, dx, dy, dw, dh, sx, sy, sw, sh, transparent)) return;
  SDL_Color colour;
  SDL_Texture* tex = PrepareDraw(img, transparent, &colour);
  if (tex == nullptr) return;
  // A picture without transparent pixels drawn plainly is copied, not blended.
  if (img->opaque && TheDrawState().blendMode == kBlendNone && SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE) != 0) {
    return;
  }
  const SDL_Rect src{sx, sy, sw, sh};
  const SDL_FRect dst{dx, dy, dw, dh};
  for (int i = 0; i < AddLayers(); ++i) SDL_RenderCopyF(TheRenderer().renderer, tex, &src, &dst);
}

void DrawRotated(Image* img, float cx, float cy, double scale, double angle, bool mirror, int transparent) {
  const double hw = img->width * scale / 2.0;
  const double hh = img->height * scale / 2.0;
  if (angle == 0.0 && !mirror) {
    DrawRect(img, static_cast<float>(cx - hw), static_cast<float>(cy - hh), static_cast<float>(hw * 2),
             static_cast<float>(hh * 2), 0, 0, img->width, img->height, false, transparent);
    return;
  }
  // Positive angles turn clockwise on screen (y grows downwards).
  const double c = Cos(angle);
  const double s = Sin(angle);
  const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  Point p[4];
  for (int i = 0; i < 4; ++i) {
    p[i].x = static_cast<float>(cx + corners[i][0] * c - corners[i][1] * s);
    p[i].y = static_cast<float>(cy + corners[i][0] * s + corners[i][1] * c);
  }
  DrawGeometry(img, p, 0, 0, img->width, img->height, mirror, transparent);
}

// Keeps the solid runs of a picture just loaded (SolidRun of each row) and
// the box around them; an opaque picture keeps none (every pixel counts).
void KeepSolidPart(int handle, const std::uint32_t* runs) {
  const Image& img = g_images[handle];
  SolidPart& part = g_solid[handle];
  part.rows.clear();
  part.box = SDL_Rect{0, 0, 0, 0};
  if (!g_cpuAffine || img.opaque) return;
  part.rows.assign(runs, runs + img.height);
  int left = img.width, right = 0, top = img.height, bottom = 0;
  for (int y = 0; y < img.height; ++y) {
    const std::uint32_t run = part.rows[static_cast<std::size_t>(y)];
    if (run == 0) continue;
    left = std::min(left, static_cast<int>(run & 0xFFFFu));
    right = std::max(right, static_cast<int>(run >> 16));
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (right > left) part.box = SDL_Rect{left, top, right - left, bottom - top};
}

// A picture texture from an open PNG. On the software renderer the pixels
// are decoded straight into the streaming texture's own; elsewhere into
// g_decoded, then copied into a static texture.
SDL_Texture* PngTexture(const std::string& path, PngReader* png, bool* opaque) {
  SDL_Renderer* renderer = TheRenderer().renderer;
  const int w = png->Width();
  const int h = png->Height();
  if (g_cpuAffine) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex == nullptr || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
      if (tex != nullptr) SDL_DestroyTexture(tex);
      return nullptr;
    }
    if (g_solidRuns.size() < static_cast<std::size_t>(h)) g_solidRuns.resize(static_cast<std::size_t>(h));
    const bool decoded = png->Decode(pixels, pitch, opaque, g_solidRuns.data());
    if (decoded) OfferWindowIcon(path, pixels, w, h, pitch);
    SDL_UnlockTexture(tex);
    if (decoded) return tex;
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (g_decoded.size() < count) g_decoded.resize(count);
  if (!png->Decode(g_decoded.data(), w * 4, opaque)) return nullptr;
  OfferWindowIcon(path, g_decoded.data(), w, h, w * 4);
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (tex != nullptr && SDL_UpdateTexture(tex, nullptr, g_decoded.data(), w * 4) != 0) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  return tex;
}

// A picture texture through SDL_image, for the kinds of file that are not PNG.
SDL_Texture* DecodedTexture(const std::string& path, bool* opaque) {
  const Renderer& r = TheRenderer();
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (decoded == nullptr) return nullptr;
  // One conversion to the format every draw target has (ARGB8888), so that no
  // draw reorders channels; the opacity check reads the converted pixels.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (surface == nullptr) return nullptr;
  *opaque = IsOpaque(surface);
  OfferWindowIcon(path, surface->pixels, surface->w, surface->h, surface->pitch);
  SDL_Texture* tex = nullptr;
  if (g_cpuAffine) {
    if (g_solidRuns.size() < static_cast<std::size_t>(surface->h))
      g_solidRuns.resize(static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
      g_solidRuns[static_cast<std::size_t>(y)] =
          SolidRun(reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch),
                   surface->w);
    }
    tex = SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (tex != nullptr && SDL_UpdateTexture(tex, nullptr, surface->pixels, surface->pitch) != 0) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  } else {
    tex = SDL_CreateTextureFromSurface(r.renderer, surface);
  }
  SDL_FreeSurface(surface);
  return tex;
}

}  // namespace

Image* GetImage(int handle) {
  if (handle <= 0 || handle >= kMaxImages || g_images[handle].texture == nullptr) return nullptr;
  return &g_images[handle];
}

SDL_Texture* CurrentTargetTexture() {
  const Renderer& r = TheRenderer();
  if (r.drawTarget != kBackBuffer) {
    if (Image* img = GetImage(r.drawTarget)) return img->texture;
  }
  return r.backBuffer;
}

bool ApplyDrawState(SDL_Texture* texture, int transparent, bool opaque) {
  const DrawState& s = TheDrawState();
  SDL_BlendMode mode = (transparent != 0 || opaque) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  int alpha = 255;
  switch (s.blendMode) {
    case kBlendAlpha:
      mode = SDL_BLENDMODE_BLEND;
      alpha = s.blendValue;
      break;
    case kBlendAdd:
      mode = SDL_BLENDMODE_ADD;
      alpha = s.blendValue;
      break;
    case kBlendInvert:
      alpha = s.blendValue;
      if (alpha < 255) mode = SDL_BLENDMODE_BLEND;
      break;
    default: break;
  }
  return SDL_SetTextureBlendMode(texture, mode) == 0 && SDL_SetTextureAlphaMod(texture, Clamp255(alpha)) == 0 &&
         SDL_SetTextureColorMod(texture, s.red, s.green, s.blue) == 0;
}

void UseSolidParts(bool use) { g_useSolidParts = use; }

bool InitImages() {
  // Custom blend modes are optional: the software renderer has none.
  // (Some renderers need one operation for colour and alpha: dstA - 0 keeps alpha.)
  g_subtractMode =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
  SDL_Texture* probe = TheRenderer().backBuffer;
  SDL_RendererInfo info{};
  g_cpuAffine = SDL_GetRendererInfo(TheRenderer().renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  for (SDL_Texture** scratch : {&g_affineBlend, &g_affineAdd}) {
    if (!g_cpuAffine) break;
    *scratch = SDL_CreateTexture(TheRenderer().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    g_cpuAffine =
        *scratch != nullptr &&
        SDL_SetTextureBlendMode(*scratch, scratch == &g_affineAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND) == 0;
  }
  // A back buffer that is a surface belongs to SDL's software renderer, which has none.
  if (probe == nullptr) {
    g_blendedInversion = false;
    return TheRenderer().screen != nullptr;
  }
  g_blendedInversion = SDL_SetTextureBlendMode(probe, g_subtractMode) == 0;
  return SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_NONE) == 0;
}

void EndImages() {
  for (Image& img : g_images) {
    if (img.texture != nullptr) SDL_DestroyTexture(img.texture);
    if (img.inverted != nullptr) SDL_DestroyTexture(img.inverted);
    img = Image{};
  }
  for (SDL_Texture** scratch : {&g_affineBlend, &g_affineAdd}) {
    if (*scratch != nullptr) SDL_DestroyTexture(*scratch);
    *scratch = nullptr;
  }
  g_cpuAffine = false;
  for (std::string& source : g_sources) std::string().swap(source);
  for (SolidPart& part : g_solid) std::vector<std::uint32_t>().swap(part.rows);
  std::vector<std::uint32_t>().swap(g_pixels);
  std::vector<std::uint32_t>().swap(g_decoded);
  std::vector<std::uint32_t>().swap(g_solidRuns);
}

}  // namespace detail

using namespace detail;

// ---- Targets and making images ---------------------------------------------------
void SetDrawTarget(int image) {
  Renderer& r = TheRenderer();
  if (!r.ready) return;
  if (image != kBackBuffer) {
    const Image* img = GetImage(image);
    if (img == nullptr || !img->target) return;
  }
  // Listed draws keep their own target: changing it draws nothing.
  r.drawTarget = image;
  SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
}

int MakeOffscreen(int width, int height, int /*flags*/) {
  const Renderer& r = TheRenderer();
  if (!r.ready || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return -1;
  SDL_Texture* tex = SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (tex == nullptr) return -1;
  const int handle = StoreTexture(tex, true, false);
  if (handle < 0) return -1;
  // A new image starts black and opaque.
  if (SDL_SetRenderTarget(r.renderer, tex) == 0) {
    SDL_SetRenderDrawColor(r.renderer, 0, 0, 0, 255);
    SDL_RenderClear(r.renderer);
  }
  SDL_SetRenderTarget(r.renderer, CurrentTargetTexture());
  return handle;
}

int MakeImage(int width, int height, int flags) { return MakeOffscreen(width, height, flags); }

void DeleteImage(int image) {
  Image* img = GetImage(image);
  if (img == nullptr || TheRenderer().drawTarget == image) return;
  // Listed draws into or of the image are drawn while it is there; a later image may take its handle.
  FlushDeferredDrawsOf(image);
  SDL_DestroyTexture(img->texture);
  if (img->inverted != nullptr) SDL_DestroyTexture(img->inverted);
  *img = Image{};
  g_sources[image].clear();
  g_solid[image].rows.clear();
}

void CaptureScreen(int x1, int y1, int x2, int y2, int image, int /*flags*/) {
  Renderer& r = TheRenderer();
  Image* img = GetImage(image);
  if (!r.ready || img == nullptr || !img->target || image == r.drawTarget) return;
  // Listed draws of the image need its pixels from before the copy, listed
  // draws into it come before it; the copy reads the target as drawn.
  FlushDeferredDrawsOf(image);
  FlushDeferredDrawsOf(r.drawTarget);
  SDL_Texture* source = CurrentTargetTexture();
  const SDL_Rect src{x1, y1, x2 - x1, y2 - y1};
  if (src.w <= 0 || src.h <= 0) return;
  if (source == nullptr) {
    // The back buffer is the software renderer's surface: its pixels go
    // straight into the image, the part on the screen at its place.
    ResolvePendingClear();
    SDL_RenderFlush(r.renderer);
    const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
    SDL_Rect part;
    if (SDL_IntersectRect(&src, &screen, &part) == SDL_FALSE) return;
    const SDL_Rect at{part.x - src.x, part.y - src.y, std::min(part.w, img->width - (part.x - src.x)),
                      std::min(part.h, img->height - (part.y - src.y))};
    if (at.w <= 0 || at.h <= 0) return;
    const SDL_Surface* s = r.screen;
    SDL_UpdateTexture(
        img->texture, &at,
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(part.y) * s->pitch + part.x * 4, s->pitch);
    return;
  }
  const SDL_Rect dst{0, 0, src.w, src.h};
  if (SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE) == 0 && SDL_SetTextureColorMod(source, 255, 255, 255) == 0 &&
      SDL_SetTextureAlphaMod(source, 255) == 0 && SDL_SetRenderTarget(r.renderer, img->texture) == 0) {
    SDL_RenderCopy(r.renderer, source, &src, &dst);
  }
  SDL_SetRenderTarget(r.renderer, source);
}

bool ReadPixels(int image, int x, int y, int w, int h, std::uint32_t* out) {
  const Renderer& r = TheRenderer();
  if (!r.ready || out == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0) return false;
  SDL_Texture* tex = r.backBuffer;
  int tw = kScreenWidth;
  int th = kScreenHeight;
  if (image != kBackBuffer) {
    const Image* img = GetImage(image);
    if (img == nullptr || !img->target) return false;
    tex = img->texture;
    tw = img->width;
    th = img->height;
  }
  if (x + w > tw || y + h > th) return false;
  FlushDeferredDrawsOf(image);
  if (image == kBackBuffer && r.screen != nullptr) ResolvePendingClear();
  const SDL_Rect rect{x, y, w, h};
  if (!ReadTargetTexture(tex, rect)) return false;
  std::copy(g_pixels.begin(), g_pixels.begin() + static_cast<std::ptrdiff_t>(w) * h, out);
  return true;
}

int LoadImage(const char* path, int /*flags*/) {
  const Renderer& r = TheRenderer();
  if (!r.ready || path == nullptr) return -1;
  const std::string full = ResolveDataPath(path);
  if (full.empty()) return -1;
  // A picture never changes, so a file asked for again (under any spelling
  // that resolves to it) shares the handle of its first load.
  for (int h = 1; h < kMaxImages; ++h) {
    if (g_images[h].texture != nullptr && g_sources[h] == full) return h;
  }
  PreparePictureHeap();
  // A picture declaring a size beyond the bounds counts as missing: the PNG
  // reader refuses one as it reads the header, other kinds are checked here.
  bool opaque = false;
  SDL_Texture* tex = nullptr;
  PngReader png;
  switch (png.Open(full.c_str())) {
    case PngOpen::kReady: tex = PngTexture(full, &png, &opaque); break;
    case PngOpen::kNotPng:
      if (PictureSizeAllowed(full)) tex = DecodedTexture(full, &opaque);
      break;
    case PngOpen::kBad: break;
  }
  if (tex == nullptr) return -1;
  const int handle = StoreTexture(tex, false, opaque);
  if (handle > 0) {
    g_sources[handle] = full;
    KeepSolidPart(handle, g_solidRuns.data());
  }
  return handle;
}

void GetImageSize(int image, int* width, int* height) {
  const Image* img = GetImage(image);
  if (width != nullptr) *width = img != nullptr ? img->width : 0;
  if (height != nullptr) *height = img != nullptr ? img->height : 0;
}

// ---- Draw state -----------------------------------------------------------------------
void SetBlendMode(int mode, int value) {
  DrawState& s = TheDrawState();
  s.blendMode = (mode == kBlendAlpha || mode == kBlendAdd || mode == kBlendInvert) ? mode : kBlendNone;
  s.blendValue = std::clamp(value, 0, 255);
}

void SetAddLayers(int layers) { TheDrawState().layers = std::clamp(layers, 1, kMaxAddLayers); }

void SetDrawBrightness(int red, int green, int blue) {
  DrawState& s = TheDrawState();
  s.red = Clamp255(red);
  s.green = Clamp255(green);
  s.blue = Clamp255(blue);
}

// ---- Draw variants ---------------------------------------------------------------------
namespace {
// While drawing is skipped a draw is listed with its arguments. A draw of an
// invalid handle draws nothing and is not listed: a later image could take
// the handle before the list is drawn.
DeferredDraw* ListDraw(DeferredOp op, int image, int transparent, int mirror, std::initializer_list<float> f) {
  if (GetImage(image) == nullptr) return nullptr;
  DeferredDraw* d = DeferDraw(op);
  d->image = image;
  d->transparent = transparent;
  d->mirror = mirror;
  std::copy(f.begin(), f.end(), d->f);
  return d;
}
}  // namespace

// Drawing into an offscreen image changes its pixels, so its inverted copy is
// rebuilt on the next inverted draw (target images never keep invertedValid).
void DrawImageF(float x, float y, int image, int transparent) {
  if (DeferringDraws()) {
    ListDraw(DeferredOp::Image, image, transparent, 0, {x, y});
    return;
  }
  if (Image* img = GetImage(image)) {
    DrawRect(img, x, y, static_cast<float>(img->width), static_cast<float>(img->height), 0, 0, img->width, img->height,
             false, transparent);
  }
}
void DrawImage(int x, int y, int image, int transparent) {
  DrawImageF(static_cast<float>(x), static_cast<float>(y), image, transparent);
}

void DrawImageMirroredF(float x, float y, int image, int transparent) {
  if (DeferringDraws()) {
    ListDraw(DeferredOp::Mirrored, image, transparent, 0, {x, y});
    return;
  }
  if (Image* img = GetImage(image)) {
    DrawRect(img, x, y, static_cast<float>(img->width), static_cast<float>(img->height), 0, 0, img->width, img->height,
             true, transparent);
  }
}
void DrawImageMirrored(int x, int y, int image, int transparent) {
  DrawImageMirroredF(static_cast<float>(x), static_cast<float>(y), image, transparent);
}

void DrawImagePartF(float dx, float dy, int sx, int sy, int w, int h, int image, int transparent, int mirror) {
  if (DeferringDraws()) {
    if (DeferredDraw* d = ListDraw(DeferredOp::Part, image, transparent, mirror, {dx, dy})) {
      d->i[0] = sx;
      d->i[1] = sy;
      d->i[2] = w;
      d->i[3] = h;
    }
    return;
  }
  Image* img = GetImage(image);
  if (img == nullptr) return;
  // Only the part that lies inside the picture is drawn, at its place.
  const int x0 = std::max(sx, 0);
  const int y0 = std::max(sy, 0);
  const int x1 = std::min(sx + w, img->width);
  const int y1 = std::min(sy + h, img->height);
  if (x1 <= x0 || y1 <= y0) return;
  const float ox = static_cast<float>(mirror ? (sx + w) - x1 : x0 - sx);
  DrawRect(img, dx + ox, dy + static_cast<float>(y0 - sy), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0), x0,
           y0, x1 - x0, y1 - y0, mirror != 0, transparent);
}
void DrawImagePart(int dx, int dy, int sx, int sy, int w, int h, int image, int transparent, int mirror) {
  DrawImagePartF(static_cast<float>(dx), static_cast<float>(dy), sx, sy, w, h, image, transparent, mirror);
}

void DrawImageStretchedF(float x1, float y1, float x2, float y2, int image, int transparent) {
  if (DeferringDraws()) {
    ListDraw(DeferredOp::Stretched, image, transparent, 0, {x1, y1, x2, y2});
    return;
  }
  if (Image* img = GetImage(image)) {
    DrawRect(img, x1, y1, x2 - x1, y2 - y1, 0, 0, img->width, img->height, false, transparent);
  }
}
void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  DrawImageStretchedF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                      image, transparent);
}

void DrawImageRotatedF(float cx, float cy, double scale, double angle, int image, int transparent, int mirror) {
  if (DeferringDraws()) {
    if (DeferredDraw* d = ListDraw(DeferredOp::Rotated, image, transparent, mirror, {cx, cy})) {
      d->scale = scale;
      d->angle = angle;
    }
    return;
  }
  if (Image* img = GetImage(image)) DrawRotated(img, cx, cy, scale, angle, mirror != 0, transparent);
}
void DrawImageRotated(int cx, int cy, double scale, double angle, int image, int transparent, int mirror) {
  DrawImageRotatedF(static_cast<float>(cx), static_cast<float>(cy), scale, angle, image, transparent, mirror);
}

void DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                    int transparent) {
  if (DeferringDraws()) {
    ListDraw(DeferredOp::Quad, image, transparent, 0, {x1, y1, x2, y2, x3, y3, x4, y4});
    return;
  }
  Image* img = GetImage(image);
  if (img == nullptr) return;
  const Point p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  DrawGeometry(img, p, 0, 0, img->width, img->height, false, transparent);
}
void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent) {
  DrawImageQuadF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                 static_cast<float>(x3), static_cast<float>(y3), static_cast<float>(x4), static_cast<float>(y4), image,
                 transparent);
}

}  // namespace kit
