// Music: a small composer that turns a seed, a key and a tempo into a bass
// line, chords, a melody and drums, rendered as an intro and a loop body.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "audio.h"

namespace makedata {

namespace {

// Deterministic generator for the composer's choices.
struct Lcg {
  uint32_t s;
  uint32_t Next() {
    s = s * 1664525U + 1013904223U;
    return s >> 8;
  }
  int Below(int n) { return int(Next() % uint32_t(n)); }
};

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Track {
  std::string name;
  long loopStart = 0;
  int bpm = 120, root = 60, seed = 1, bars = 8;
  bool minor = false;
  std::string mood;
};

struct Section {
  bool drums, bass, melody, chords;
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Renders `bars` bars into buf at offset; degrees picks the chord of each bar.
void RenderBars(std::vector<float>& buf, size_t offset, const Track& tr, int bars, Lcg& rng, const Section& sec,
                bool wrap, uint32_t voiceSeed) {
  const int* scale = tr.minor ? kMinor : kMajor;
  const double step = 60.0 / tr.bpm / 4;  // a sixteenth
  const int progMajor[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 4, 5, 3}};
  const int progMinor[4][4] = {{0, 5, 6, 4}, {0, 3, 6, 4}, {0, 6, 5, 4}, {5, 3, 0, 4}};
  int prog = rng.Below(4);
  Wave lead = tr.mood == "calm" ? Wave::kTriangle : (tr.mood == "dark" ? Wave::kSaw : Wave::kSquare);
  for (int b = 0; b < bars; ++b) {
    int degree = (tr.minor ? progMinor : progMajor)[prog][b % 4];
    auto note = [&](int deg, int octave) {
      int d = ((deg % 7) + 7) % 7;
      return tr.root + scale[d] + 12 * (octave + (deg < 0 ? -1 : deg / 7));
    };
    double bar = b * 16 * step;
    if (sec.chords)
      for (int k = 0; k < 3; ++k) {
        Tone t{Wave::kTriangle,
               Hz(note(degree + 2 * k, 0)),
               Hz(note(degree + 2 * k, 0)),
               bar,
               16 * step - 0.01,
               0.05,
               0.05,
               0.6};
        AddTone(buf, offset, t, wrap);
      }
    if (sec.bass) {
      const int pattern = rng.Below(3);
      for (int s = 0; s < 16; s += (pattern == 0 ? 4 : (pattern == 1 ? 8 : 2))) {
        int deg = (s == 12 && pattern == 0) ? degree + 4 : degree;
        Tone t{Wave::kSquare,
               Hz(note(deg, -2)),
               Hz(note(deg, -2)),
               bar + s * step,
               step * (pattern == 2 ? 2 : 3) - 0.005,
               0.16,
               0.004,
               1.5};
        AddTone(buf, offset, t, wrap);
      }
    }
    if (sec.melody) {
      int s = 0;
      int deg = degree + 2 * rng.Below(3);
      while (s < 16) {
        int len = 1 + rng.Below(4);
        if (s + len > 16) len = 16 - s;
        if (rng.Below(5) != 0) {
          Tone t{lead, Hz(note(deg, 1)), Hz(note(deg, 1)), bar + s * step, len * step - 0.01, 0.11, 0.006, 1.2};
          AddTone(buf, offset, t, wrap);
        }
        deg += rng.Below(5) - 2;
        deg = std::clamp(deg, degree - 3, degree + 7);
        s += len;
      }
    }
    if (sec.drums) {
      for (int s = 0; s < 16; ++s) {
        double at = bar + s * step;
        if (s % 8 == 0) AddTone(buf, offset, Tone{Wave::kSine, 150, 45, at, 0.14, 0.5, 0.002, 2}, wrap);
        if (s % 8 == 4)
          AddTone(buf, offset, Tone{Wave::kNoise, 6000, 3000, at, 0.10, 0.22, 0.002, 2}, wrap, voiceSeed + s);
        if (s % 2 == 0)
          AddTone(buf, offset, Tone{Wave::kNoise, 12000, 12000, at, 0.03, 0.06, 0.001, 2}, wrap, voiceSeed + 100 + s);
      }
    }
  }
}

std::vector<float> Compose(const Track& tr) {
  const double step = 60.0 / tr.bpm / 4;
  const size_t barLen = size_t(std::lround(16 * step * kSampleRate));
  Lcg rng{uint32_t(tr.seed) * 7919U};
  // The loop body: whole bars with everything playing, rendered wrapping.
  std::vector<float> body(barLen * tr.bars, 0.0f);
  RenderBars(body, 0, tr, tr.bars, rng, Section{true, true, true, true}, true, 7);
  // The intro: as many whole bars as fit before the loop start, a quiet lead-in
  // before them; the instruments come in one by one, and the last bar before the
  // loop start leaves out the drums so no drum tail runs into the body.
  std::vector<float> intro(size_t(std::max(0L, tr.loopStart)), 0.0f);
  if (!intro.empty()) {
    size_t bars = intro.size() / barLen;
    size_t lead = intro.size() - bars * barLen;
    std::vector<float> part(barLen, 0.0f);
    for (size_t b = 0; b < bars; ++b) {
      std::fill(part.begin(), part.end(), 0.0f);
      Lcg barRng{uint32_t(tr.seed) * 104729U + uint32_t(b / 4)};
      Section sec{b >= 2 && b + 1 < bars, true, b >= 4, b % 8 >= 2};
      RenderBars(part, 0, tr, 1, barRng, sec, false, uint32_t(b));
      std::copy(part.begin(), part.end(), intro.begin() + lead + b * barLen);
    }
  }
  std::vector<float> all;
  all.reserve(intro.size() + body.size());
  all.insert(all.end(), intro.begin(), intro.end());
  all.insert(all.end(), body.begin(), body.end());
  float peak = 0.0f;
  for (float v : all) peak = std::max(peak, std::fabs(v));
  if (peak > 0.9f)
    for (float& v : all) v *= 0.9f / peak;
  return all;
}

}  // namespace

void MakeMusic(Output& out) {
  std::string text;
  if (!out.Source("sound/music.txt", &text)) return;
  std::istringstream in(text);
  std::string line;
  int serial = 0x746f7600;  // fixed per track, so every run writes the same bytes
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Track tr;
    std::string scale;
    if (!(ls >> tr.name >> tr.loopStart >> tr.bpm >> tr.root >> scale >> tr.seed >> tr.bars >> tr.mood)) {
      out.Fail("music.txt: bad line: " + line);
      continue;
    }
    tr.minor = scale == "minor";
    std::string ogg;
    if (!EncodeOgg(Compose(tr), ++serial, &ogg)) {
      out.Fail("cannot encode " + tr.name);
      continue;
    }
    out.Bytes("Sound/" + tr.name + ".ogg", ogg);
  }
}

}  // namespace makedata
