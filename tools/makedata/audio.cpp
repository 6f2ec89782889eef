/*
 * Synthesizes tones into float sample buffers and encodes finished buffers as 16-bit WAV or Ogg
 * Vorbis. MakeEffects reads sound/effects.txt, groups tone lines by effect name in the order names
 * first appear, sizes one buffer per effect to the latest tone end, and mixes each tone in with
 * AddTone under its own noise seed. AddTone only adds into the buffer, so tones stack, and
 * EncodeWav clamps the sum to [-1, 1] before quantizing. EncodeOgg drives libvorbis: header
 * packets first, then chunks of samples, then an end-of-input signal.
 */
#include "audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace makedata {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// RIFF fields are little-endian, so the low byte goes first; a negative sample is written as its
// two's-complement pair.
void Put16(std::string& s, int v) {
  s += char(v & 0xff);
  s += char((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
}  // namespace

void AddTone(std::vector<float>& buf, size_t offset, const Tone& t, bool wrap, uint32_t seed) {
  // Without this return, the wrap branch below would take a remainder by a zero size.
  if (buf.empty()) return;
  // A 0.1 s tone starting at 0.5 s with offset 0 covers 4410 samples beginning at index 22050.
  size_t n = size_t(t.length * kSampleRate);
  size_t begin = offset + size_t(t.start * kSampleRate);
  double phase = 0;
  // Scrambles the seed into the generator's start, so seeds 1, 2, 3 give different noise.
  uint32_t noise = seed * 2654435761U + 12345;
  float held = 0;
  for (size_t i = 0; i < n; ++i) {
    double k = double(i) / n;
    double f = t.f0 + (t.f1 - t.f0) * k;
    // Phase counts cycles and stays in [0, 1); adding one step per sample keeps the wave
    // continuous while the pitch glides, e.g. from 200 Hz to 300 Hz half way through a 200-to-400
    // glide.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    double v;
    switch (t.wave) {
      case Wave::kSine: v = std::sin(kTwoPi * phase); break;
      case Wave::kSquare: v = phase < 0.5 ? 0.6 : -0.6; break;
      case Wave::kTriangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
      case Wave::kSaw: v = (2 * phase - 1) * 0.6; break;
      case Wave::kNoise:
      default:
        // Noise resampled at the tone's pitch: low pitches rumble, high ones hiss.
        if (phase < f / kSampleRate || i == 0) {
          // Reached on the first sample and whenever the phase has just wrapped, so one value is
          // held for a whole cycle: at 4410 Hz a new value comes every 10 samples. Sixteen bits of
          // the state map to [-1, 1).
          noise = noise * 1664525U + 1013904223U;
          held = float((noise >> 8) & 0xffff) / 32768.0f - 1.0f;
        }
        v = held;
        break;
    }
    double t0 = double(i) / kSampleRate;
    // A linear rise over the attack, then (1 - k)^curve over the whole tone; with attack 0.005 s,
    // length 0.1 s and curve 1, the level is 0.95 when the attack ends. An attack of 0 skips the
    // rise and its division.
    double env = t0 < t.attack ? t0 / t.attack : std::pow(1.0 - k, t.curve);
    size_t at = begin + i;
    // Past the end, a non-wrapping tone stops; a wrapping one lands at the start, so in a
    // 1000-sample buffer index 1005 becomes 5.
    if (at >= buf.size()) {
      if (!wrap) break;
      at %= buf.size();
    }
    buf[at] += float(v * env * t.volume);
  }
}

std::string EncodeWav(const std::vector<float>& samples) {
  std::string s = "RIFF";
  uint32_t data = uint32_t(samples.size() * 2);
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, kSampleRate);
  Put32(s, kSampleRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  // Clamping keeps loud mixes from wrapping around: 1.5 is written as 32767.
  for (float v : samples) Put16(s, int(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  return s;
}

bool EncodeOgg(const std::vector<float>& samples, int serial, std::string* out) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Quality -0.1 is the low end of the libvorbis range; on failure *out is left untouched.
  if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, -0.1f) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet header, comm, code;
  // The three header packets are flushed onto their own pages before any audio.
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  out->clear();
  auto page = [&](const ogg_page& p) {
    out->append(reinterpret_cast<const char*>(p.header), p.header_len);
    out->append(reinterpret_cast<const char*>(p.body), p.body_len);
  };
  while (ogg_stream_flush(&os, &og)) page(og);
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // At most 4096 samples go in per pass; once all are in, n is 0 and a zero-length write marks
    // the end of input, after which the final page carries the end-of-stream flag.
    size_t n = std::min(chunk, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) buf[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          page(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // If no end-of-stream page came out, the remaining pages are flushed so the loop still ends.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og)) page(og);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

// Effects come from content/sound/effects.txt: each line adds one tone to the
// named effect, so an effect is a small stack of glides, blips and noise bursts.
void MakeEffects(Output& out) {
  std::string text;
  // With no source file no effects are written.
  if (!out.Source("sound/effects.txt", &text)) return;
  std::map<std::string, std::vector<Tone>> effects;
  std::vector<std::string> order;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string name, wave;
    Tone t;
    // A line missing any of these seven fields is reported and skipped; later lines still load.
    if (!(ls >> name >> wave >> t.f0 >> t.f1 >> t.start >> t.length >> t.volume)) {
      out.Fail("effects.txt line " + std::to_string(lineNo) + ": expected name wave f0 f1 start length volume");
      continue;
    }
    // When the line ends after the volume, curve keeps the Tone default.
    ls >> t.curve;
    static const std::map<std::string, Wave> waves = {{"sine", Wave::kSine},
                                                      {"square", Wave::kSquare},
                                                      {"tri", Wave::kTriangle},
                                                      {"saw", Wave::kSaw},
                                                      {"noise", Wave::kNoise}};
    auto w = waves.find(wave);
    if (w == waves.end()) {
      out.Fail("effects.txt line " + std::to_string(lineNo) + ": unknown wave " + wave);
      continue;
    }
    t.wave = w->second;
    if (!effects.count(name)) order.push_back(name);
    effects[name].push_back(t);
  }
  for (const std::string& name : order) {
    const auto& tones = effects[name];
    double end = 0;
    for (const Tone& t : tones) end = std::max(end, t.start + t.length);
    // Buffer spans the latest tone end plus 64 spare samples: tones ending at 0.3 s give 13294.
    std::vector<float> buf(size_t(end * kSampleRate) + 64, 0.0f);
    // Each tone gets the next seed, so two noise tones in one effect differ, and every run makes
    // the same bytes.
    uint32_t seed = 1;
    for (const Tone& t : tones) AddTone(buf, 0, t, false, seed++);
    out.Bytes("Sound/se/" + name + ".wav", EncodeWav(buf));
  }
}

}  // namespace makedata
