// The pixel arithmetic of the kit's own drawing on SDL's software renderer:
// modulating, weighting and combining pixels exactly as SDL's blitters would,
// and the row loops that resample, copy and blend pictures into a surface
// (four pixels at a time where the processor has SSE2). Used by image.cpp.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace detail {

// x / 255 rounded down, for x up to 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// The same for two values side by side, in bits 0-15 and 16-31.
constexpr std::uint32_t Div255Pair(std::uint32_t x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The brightness and strength a draw modulates its pixels by, and how many
// times an additive draw lands (its weighted colours are summed that many
// times, each sum saturating at 255, which is one sum of the colours times
// `layers`, saturated).
struct Modulation {
  std::uint32_t a, r, g, b;
  std::uint32_t layers = 1;
};

// Each channel of an ARGB8888 pixel times its factor / 255, as SDL's
// blitters modulate.
[[gnu::always_inline]] inline std::uint32_t Modulate(std::uint32_t c, const Modulation& m) {
  return Div255((c >> 24) * m.a) << 24 | Div255(((c >> 16) & 0xFF) * m.r) << 16 | Div255(((c >> 8) & 0xFF) * m.g) << 8 |
         Div255((c & 0xFF) * m.b);
}

// The colour of a pixel weighted by its alpha (what SDL's general blitter
// does before an additive or blended write).
[[gnu::always_inline]] inline std::uint32_t Premultiply(std::uint32_t c) {
  const std::uint32_t a = c >> 24;
  if (a == 0xFF) return c;
  return (c & 0xFF000000u) | Div255Pair((c & 0x00FF00FFu) * a) | Div255(((c >> 8) & 0xFFu) * a) << 8;
}

// How a source pixel lands on the destination, each with the arithmetic of
// the SDL blitter that would otherwise do it:
//  kBlendBy256: SDL's plain blend of ARGB8888 onto ARGB8888 (unscaled,
//    unmodulated copies): each part weighted by a / 256 and (255 - a) / 256,
//    the source's alpha taken as 255.
//  kBlendBy255: its general blitter (modulated or scaled copies): the
//    source weighted by a / 255, the destination by (255 - a) / 255.
//  kAdd: the source weighted by a / 255 and added, the destination keeping
//    its alpha.
//  kStore: written as it is (into the scratch texture, blended later).
enum PixelOp { kBlendBy256, kBlendBy255, kAdd, kStore };

// The write of a source pixel already weighted by its alpha if kOp wants it
// (see Premultiply).
template <PixelOp kOp>
[[gnu::always_inline]] inline std::uint32_t CombineReady(std::uint32_t s, std::uint32_t d) {
  if constexpr (kOp == kStore) {
    return s;
  } else if constexpr (kOp == kAdd) {
    // Red and blue side by side, green alone; each sum saturates at 255.
    std::uint32_t rb = (s & 0x00FF00FFu) + (d & 0x00FF00FFu);
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    const std::uint32_t g = std::min<std::uint32_t>(((s >> 8) & 0xFFu) + ((d >> 8) & 0xFFu), 0xFFu);
    return (d & 0xFF000000u) | rb | g << 8;
  } else {
    const std::uint32_t a = s >> 24;
    if (a == 0xFF) return s;
    const std::uint32_t na = 0xFF - a;
    if constexpr (kOp == kBlendBy256) {
      const std::uint32_t rb = (((s & 0xFF00FFu) * a >> 8) & 0xFF00FFu) + (((d & 0xFF00FFu) * na >> 8) & 0xFF00FFu);
      const std::uint32_t g = (((s & 0xFF00u) * a >> 8) & 0xFF00u) + (((d & 0xFF00u) * na >> 8) & 0xFF00u);
      return ((a * 0xFF >> 8) + ((d >> 24) * na >> 8)) << 24 | rb | g;
    } else {
      const std::uint32_t rb = (s & 0x00FF00FFu) + Div255Pair((d & 0xFF00FFu) * na);
      const std::uint32_t g = ((s >> 8) & 0xFFu) + Div255(((d >> 8) & 0xFFu) * na);
      return (a + Div255((d >> 24) * na)) << 24 | rb | g << 8;
    }
  }
}

constexpr bool WantsPremultiplied(PixelOp op) { return op == kBlendBy255 || op == kAdd; }

// The colours of an additive source times `layers`, each saturating at 255.
[[gnu::always_inline]] inline std::uint32_t Layered(std::uint32_t c, std::uint32_t layers) {
  if (layers == 1) return c;
  std::uint32_t out = c & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) out |= std::min(((c >> shift) & 0xFFu) * layers, 0xFFu) << shift;
  return out;
}

// A source pixel made ready to combine: modulated, weighted by its alpha if
// kOp wants it, and an additive one's colours times its layers.
template <PixelOp kOp, bool kModulate>
[[gnu::always_inline]] inline std::uint32_t Ready(std::uint32_t c, const Modulation& m) {
  if constexpr (kModulate) c = Modulate(c, m);
  if constexpr (WantsPremultiplied(kOp)) c = Premultiply(c);
  if constexpr (kOp == kAdd) c = Layered(c, m.layers);
  return c;
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255Lanes(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
// Each pixel's alpha in all four lanes of that pixel (two pixels, one channel a lane).
inline __m128i SpreadAlpha(__m128i pixels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF); }
// Four pixels side by side, built in registers (an array stored and loaded
// back as one vector would stall on the store).
inline __m128i FourPixels(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const auto word = [](std::uint32_t v) { return _mm_cvtsi32_si128(static_cast<int>(v)); };
  return _mm_unpacklo_epi64(_mm_unpacklo_epi32(word(a), word(b)), _mm_unpacklo_epi32(word(c), word(d)));
}
// The alpha lanes of two pixels held one channel a 16-bit lane.
inline __m128i AlphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
inline __m128i ModulationLanes(const Modulation& m) {
  const auto lane = [](std::uint32_t v) { return static_cast<short>(v); };
  return _mm_set_epi16(lane(m.a), lane(m.r), lane(m.g), lane(m.b), lane(m.a), lane(m.r), lane(m.g), lane(m.b));
}
// The colours of two pixels weighted by their alpha (as Premultiply).
inline __m128i PremultiplyLanes(__m128i p) {
  const __m128i weight =
      _mm_or_si128(_mm_andnot_si128(AlphaLanes(), SpreadAlpha(p)), _mm_and_si128(AlphaLanes(), _mm_set1_epi16(255)));
  return Div255Lanes(_mm_mullo_epi16(p, weight));
}
// Ready for two pixels, one channel a 16-bit lane.
template <PixelOp kOp, bool kModulate>
[[gnu::always_inline]] inline __m128i ReadyLanes(__m128i p, const Modulation& m) {
  if constexpr (kModulate) p = Div255Lanes(_mm_mullo_epi16(p, ModulationLanes(m)));
  if constexpr (WantsPremultiplied(kOp)) p = PremultiplyLanes(p);
  if constexpr (kOp == kAdd) {
    if (m.layers != 1) {
      // min(x, 255) is x less what it exceeds 255 by.
      const auto n = static_cast<short>(m.layers);
      const __m128i times = _mm_mullo_epi16(p, _mm_set_epi16(1, n, n, n, 1, n, n, n));
      p = _mm_sub_epi16(times, _mm_subs_epu16(times, _mm_set1_epi16(255)));
    }
  }
  return p;
}
#endif

// What every row of a resampled draw shares.
struct Resampling {
  const Uint8* src;
  int srcPitch;
  int columnBase, columnStep;  // picture column = base + step * u (step -1 when mirrored)
  int sy;
  std::int64_t du, dv;        // picture steps per screen pixel in 16.16
  std::uint32_t flip, solid;  // the inverted mode's colour flip and alpha
  Modulation mod;
};

// The picture pixel at (fu, fv), inside the rectangle, with the inverted
// mode's flip applied.
[[gnu::always_inline]] inline std::uint32_t Sample(const Resampling& r, std::int64_t fu, std::int64_t fv) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      r.src + static_cast<std::ptrdiff_t>(r.sy + static_cast<int>(fv >> 16)) * r.srcPitch);
  return (row[r.columnBase + r.columnStep * static_cast<int>(fu >> 16)] ^ r.flip) | r.solid;
}

#if defined(__SSE2__)
// Four sampled pixels combined with the four under them, with exactly the
// arithmetic of Ready and CombineReady, one channel a 16-bit lane:
//  kBlendBy256: s * a / 256 + d * (255 - a) / 256 in every lane, s's alpha
//    lane taken as 255; an alpha of 255 writes s and one of 0 leaves d.
//  kAdd: s weighted by its alpha / 255 (times the layers), added to d's
//    colours with saturation, d's alpha kept.
template <PixelOp kOp, bool kModulate>
[[gnu::always_inline]] inline __m128i CombineFour(__m128i s, __m128i d, const Modulation& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const auto ready = [&](__m128i p) { return ReadyLanes<kOp, kModulate>(p, m); };
  if constexpr (kOp == kAdd) {
    const __m128i weighted = _mm_packus_epi16(ready(_mm_unpacklo_epi8(s, zero)), ready(_mm_unpackhi_epi8(s, zero)));
    return _mm_adds_epu8(_mm_and_si128(weighted, _mm_set1_epi32(0x00FFFFFF)), d);
  } else {
    const auto mix = [&](__m128i s16, __m128i d16) {
      s16 = ready(s16);
      const __m128i a = SpreadAlpha(s16);
      const __m128i solid = _mm_or_si128(s16, _mm_and_si128(AlphaLanes(), full));
      const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(solid, a), 8),
                                          _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
      const __m128i isFull = _mm_cmpeq_epi16(a, full);
      const __m128i isClear = _mm_cmpeq_epi16(a, zero);
      const __m128i out = _mm_or_si128(_mm_and_si128(isFull, s16), _mm_andnot_si128(isFull, mixed));
      return _mm_or_si128(_mm_and_si128(isClear, d16), _mm_andnot_si128(isClear, out));
    };
    return _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
  }
}
#endif

// Columns [begin, end) of a row, the picture position starting at (fu, fv),
// every one of them inside the rectangle; four pixels at a time where the
// processor has SSE2.
template <PixelOp kOp, bool kModulate>
void ResampleSpan(const Resampling& r, std::uint32_t* out, int begin, int end, std::int64_t fu, std::int64_t fv) {
  int x = begin;
#if defined(__SSE2__)
  if constexpr (kOp != kStore) {
    const auto next = [&r, &fu, &fv] {
      const std::uint32_t c = Sample(r, fu, fv);
      fu += r.du;
      fv += r.dv;
      return c;
    };
    for (; x + 4 <= end; x += 4) {
      const std::uint32_t p0 = next(), p1 = next(), p2 = next(), p3 = next();
      // Four transparent pixels leave the row as it is.
      if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;
      const __m128i s = FourPixels(p0, p1, p2, p3);
      auto* at = reinterpret_cast<__m128i*>(out + x);
      _mm_storeu_si128(at, CombineFour<kOp, kModulate>(s, _mm_loadu_si128(at), r.mod));
    }
  }
#endif
  for (; x < end; ++x, fu += r.du, fv += r.dv) {
    const std::uint32_t c = Ready<kOp, kModulate>(Sample(r, fu, fv), r.mod);
    if constexpr (kOp == kStore) {
      out[x] = c;
    } else if ((c >> 24) != 0) {
      out[x] = CombineReady<kOp>(c, out[x]);
    }
  }
}
using ResampleFn = void (*)(const Resampling&, std::uint32_t*, int, int, std::int64_t, std::int64_t);
template <PixelOp kOp>
ResampleFn PickResample(bool modulate) {
  return modulate ? ResampleSpan<kOp, true> : ResampleSpan<kOp, false>;
}

// A row of a picture made ready for a copy (see Ready), four pixels at a
// time where the processor has SSE2.
template <PixelOp kOp, bool kModulate>
void PrepareRow(const std::uint32_t* in, int count, const Modulation& m, std::uint32_t* out) {
  int i = 0;
#if defined(__SSE2__)
  if constexpr (kModulate || WantsPremultiplied(kOp)) {
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_packus_epi16(ReadyLanes<kOp, kModulate>(_mm_unpacklo_epi8(c, zero), m),
                                        ReadyLanes<kOp, kModulate>(_mm_unpackhi_epi8(c, zero), m)));
    }
  }
#endif
  for (; i < count; ++i) out[i] = Ready<kOp, kModulate>(in[i], m);
}
using PrepareFn = void (*)(const std::uint32_t*, int, const Modulation&, std::uint32_t*);
template <PixelOp kOp>
PrepareFn PickPrepare(bool modulate) {
  return modulate ? PrepareRow<kOp, true> : PrepareRow<kOp, false>;
}

// `count` pixels of a row of a copy from a prepared row, nearest pixel at pos >> 16.
// Four pixels at a time where the processor has SSE2 (read straight from the
// row when the copy is not scaled): a weighted pixel blends by 255 as
// s + d * (255 - alpha of s) / 255 in every channel (an alpha of 0 leaves d,
// 255 gives s), adds as a saturating sum of the colours that keeps d's alpha,
// and blends by 256 as CombineFour does, each as CombineReady does.
template <PixelOp kOp>
void CopySpan(const std::uint32_t* in, std::uint32_t* out, int count, std::uint64_t pos, std::uint64_t inc) {
  int x = 0;
#if defined(__SSE2__)
  if constexpr (kOp != kStore) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    const bool straight = inc == 0x10000u;
    const auto next = [in, &pos, inc] {
      const std::uint32_t c = in[pos >> 16];
      pos += inc;
      return c;
    };
    for (; x + 4 <= count; x += 4) {
      __m128i s;
      if (straight) {
        s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (pos >> 16)));
        pos += 4 * inc;
      } else {
        const std::uint32_t p0 = next(), p1 = next(), p2 = next(), p3 = next();
        s = FourPixels(p0, p1, p2, p3);
      }
      // Four transparent pixels leave the row as it is.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(colours, s), zero)) == 0xFFFF) continue;
      auto* at = reinterpret_cast<__m128i*>(out + x);
      const __m128i d = _mm_loadu_si128(at);
      if constexpr (kOp == kAdd) {
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_and_si128(s, colours), d));
      } else if constexpr (kOp == kBlendBy256) {
        _mm_storeu_si128(at, CombineFour<kBlendBy256, false>(s, d, Modulation{255, 255, 255, 255}));
      } else {
        const auto mix = [&](__m128i s16, __m128i d16) {
          return _mm_add_epi16(s16, Div255Lanes(_mm_mullo_epi16(d16, _mm_sub_epi16(full, SpreadAlpha(s16)))));
        };
        _mm_storeu_si128(at, _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                              mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
      }
    }
  }
#endif
  for (; x < count; ++x, pos += inc) {
    const std::uint32_t c = in[pos >> 16];
    if ((c >> 24) != 0) out[x] = CombineReady<kOp>(c, out[x]);
  }
}

// A row of an opaque picture blended unscaled at strength a with no colour
// brightness (a fade to or from a full-screen picture): every channel becomes
// s * a / 255 + d * (255 - a) / 255, each part rounded down, which is what
// modulating, weighting and blending by 255 work out to for such a picture.
// Four pixels at a time where the processor has SSE2.
inline void BlendOpaqueRow(const std::uint32_t* in, std::uint32_t* out, int count, std::uint32_t a) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i weight = _mm_set1_epi16(static_cast<short>(a));
  const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - a));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i zero = _mm_setzero_si128();
  // x / 255 rounded down in each 16-bit lane, for x up to 255 * 255.
  const auto div255 = [one](__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
  };
  const auto mix = [&](__m128i s, __m128i d) {
    return _mm_add_epi16(div255(_mm_mullo_epi16(s, weight)), div255(_mm_mullo_epi16(d, rest)));
  };
  for (; x + 4 <= count; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
    const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < count; ++x) {
    std::uint32_t c = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t s = (in[x] >> shift) & 0xFFu;
      const std::uint32_t d = (out[x] >> shift) & 0xFFu;
      c |= (Div255(s * a) + Div255(d * (255 - a))) << shift;
    }
    out[x] = c;
  }
}

// Narrows [lo, hi) to the columns x where 0 <= at + step * x < limit, give or
// take a column (the caller tests each pixel of the span).
inline void NarrowSpan(double at, double step, double limit, double* lo, double* hi) {
  if (step == 0.0) {
    if (at < 0.0 || at >= limit) *hi = *lo;
    return;
  }
  double a = -at / step;
  double b = (limit - at) / step;
  if (step < 0.0) std::swap(a, b);
  *lo = std::max(*lo, a);
  *hi = std::min(*hi, b);
}

// Narrows the columns [*from, *to) of a run, counted from its start where the
// position is f0 and growing by step a column, to those where
// lo <= f0 + step * x < hi (all in 16.16).
inline void ClipRun(std::int64_t f0, std::int64_t step, std::int64_t lo, std::int64_t hi, int* from, int* to) {
  if (step == 0) {
    if (f0 < lo || f0 >= hi) *to = *from;
    return;
  }
  if (step < 0) {
    // lo <= f < hi is 1 - hi <= -f < 1 - lo.
    f0 = -f0;
    step = -step;
    const std::int64_t negatedLo = 1 - hi;
    hi = 1 - lo;
    lo = negatedLo;
  }
  const auto ceilDiv = [step](std::int64_t n) { return n >= 0 ? (n + step - 1) / step : -(-n / step); };
  *from = static_cast<int>(std::max<std::int64_t>(*from, ceilDiv(lo - f0)));
  *to = static_cast<int>(std::min<std::int64_t>(*to, ceilDiv(hi - f0)));
}

// The positions u (16.16, counted from the rectangle's left) of the rectangle's
// columns that show picture columns [first, end), mirrored or not.
inline void ColumnRange(int first, int end, int sx, int sw, bool mirror, std::int64_t* lo, std::int64_t* hi) {
  const int k0 = std::max(mirror ? sx + sw - end : first - sx, 0);
  const int k1 = std::min(mirror ? sx + sw - first : end - sx, sw);
  *lo = static_cast<std::int64_t>(k0) << 16;
  *hi = static_cast<std::int64_t>(std::max(k0, k1)) << 16;
}

}  // namespace detail
}  // namespace kit
