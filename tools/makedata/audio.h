// Sound synthesis for the sample data set: effects as 16-bit mono WAV and
// music as Ogg Vorbis, all at one sample rate.
#pragma once
#include <string>
#include <vector>

#include "output.h"

namespace makedata {

constexpr int kSampleRate = 44100;

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// One synthesized tone: the pitch glides from f0 to f1 (Hz) over its length;
// the volume rises over `attack` seconds and falls away to 0 at its end.
struct Tone {
  Wave wave = Wave::kSine;
  double f0 = 440, f1 = 440;
  double start = 0, length = 0.1;  // seconds
  double volume = 0.5;
  double attack = 0.005;
  double curve = 1.0;  // decay shape: 1 linear, larger falls faster
};

// Adds the tone into the buffer (float samples at kSampleRate) at its start;
// wrap = true folds anything past the end back to the start (for loop bodies).
void AddTone(std::vector<float>& buf, size_t offset, const Tone& t, bool wrap = false, uint32_t seed = 1);

std::string EncodeWav(const std::vector<float>& samples);
// Ogg Vorbis, mono, with a fixed stream serial number so the bytes never change.
bool EncodeOgg(const std::vector<float>& samples, int serial, std::string* out);

void MakeEffects(Output& out);
void MakeMusic(Output& out);

}  // namespace makedata
