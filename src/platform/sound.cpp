// Sound: effects decoded whole at load (WAV), music streamed from Ogg Vorbis
// through our own decoder, and one mixer for both, hooked into SDL_mixer's
// output. Each effect has three voices, so it can sound three times at once; a
// fourth play takes the voice started longest ago. Music seeks back to its
// loop start to the sample when it reaches its end. The mixer is plain code
// over the sound table: without an audio device it still runs (one frame's
// worth of samples per presented frame, or when a test calls
// MixAudioForTest), so playing state and loop positions behave the same.
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {
namespace detail {

namespace {

constexpr int kMaxSounds = 1024;  // handles 1 .. kMaxSounds - 1
constexpr int kVoices = 3;
constexpr int kChunkFrames = 1024;  // frames mixed per pass
constexpr int kFramesPerVideoFrame = kMixRate / 60;

struct Voice {
  bool playing;
  bool loop;
  std::int64_t pos;      // next frame to play
  std::uint32_t serial;  // order in which voices were started
};

struct Sound {
  bool used;
  bool stream;
  int volume;              // 0..255
  std::int64_t loopStart;  // in frames of the file's own rate
  // Effect: the whole sound as 44100 Hz stereo.
  std::vector<std::int16_t> pcm;
  std::int64_t frames;
  int sourceRate;
  Voice voices[kVoices];
  // Music: the open decoder and, for files not at 44100 Hz, a rate converter.
  OggVorbis_File vf;
  int channels;
  SDL_AudioStream* converter;
  bool playing;
  bool loop;
};

Sound g_sounds[kMaxSounds];
std::uint32_t g_serial = 0;
SDL_mutex* g_lock = nullptr;
bool g_device = false;
int g_fileSound = -1;  // the sound last played by PlaySoundFile

std::int32_t g_mix[kChunkFrames * 2];
std::int16_t g_decoded[kChunkFrames * 8];
std::int16_t g_discard[kFramesPerVideoFrame * 2];

struct Lock {
  Lock() {
    if (g_lock != nullptr) SDL_LockMutex(g_lock);
  }
  ~Lock() {
    if (g_lock != nullptr) SDL_UnlockMutex(g_lock);
  }
};

Sound* GetSound(int handle) {
  if (handle <= 0 || handle >= kMaxSounds || !g_sounds[handle].used) return nullptr;
  return &g_sounds[handle];
}

void AddScaled(std::int32_t* mix, std::int16_t left, std::int16_t right, int volume) {
  mix[0] += left * volume / 255;
  mix[1] += right * volume / 255;
}

void MixEffect(Sound& s, int frames) {
  for (Voice& v : s.voices) {
    if (!v.playing) continue;
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= s.frames) {
        if (!v.loop || s.frames == 0) {
          v.playing = false;
          break;
        }
        const std::int64_t start = s.loopStart * kMixRate / std::max(s.sourceRate, 1);
        v.pos = start < s.frames ? start : 0;
      }
      const std::int16_t* p = &s.pcm[static_cast<std::size_t>(v.pos) * 2];
      AddScaled(&g_mix[i * 2], p[0], p[1], s.volume);
      ++v.pos;
    }
  }
}

// Decodes up to `maxFrames` frames of the stream into g_decoded; at the end of
// a looping stream seeks to the loop start. Returns the frames decoded, 0 when
// the stream has ended (and stops it).
int DecodeStream(Sound& s, int maxFrames) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int bitstream = 0;
    const int bytes =
        static_cast<int>(std::min<std::size_t>(sizeof g_decoded, static_cast<std::size_t>(maxFrames) * s.channels * 2));
    const long n = ov_read(&s.vf, reinterpret_cast<char*>(g_decoded), bytes, 0, 2, 1, &bitstream);
    if (n > 0) return static_cast<int>(n / (2 * s.channels));
    if (n == OV_HOLE) continue;
    if (n < 0 || !s.loop) break;
    // End of the file: back to the loop start, to the sample.
    const ogg_int64_t total = ov_pcm_total(&s.vf, -1);
    const ogg_int64_t start = (s.loopStart > 0 && s.loopStart < total) ? s.loopStart : 0;
    if (ov_pcm_seek(&s.vf, start) != 0) break;
  }
  s.playing = false;
  return 0;
}

void MixStream(Sound& s, int frames) {
  int done = 0;
  while (done < frames && s.playing) {
    int got;
    const std::int16_t* src = g_decoded;
    int srcChannels = s.channels;
    if (s.converter == nullptr) {
      got = DecodeStream(s, frames - done);
    } else {
      // The converter gives 44100 Hz stereo; feed it from the decoder as it runs dry.
      const int bytes = SDL_AudioStreamGet(s.converter, g_decoded, (frames - done) * 4);
      if (bytes < 0) {
        s.playing = false;
        break;
      }
      got = bytes / 4;
      srcChannels = 2;
      if (got == 0) {
        const int decoded = DecodeStream(s, kChunkFrames);
        if (decoded == 0 || SDL_AudioStreamPut(s.converter, g_decoded, decoded * s.channels * 2) != 0) {
          s.playing = false;
        }
        continue;
      }
    }
    for (int i = 0; i < got; ++i) {
      const std::int16_t* p = src + i * srcChannels;
      AddScaled(&g_mix[(done + i) * 2], p[0], p[srcChannels > 1 ? 1 : 0], s.volume);
    }
    done += got;
  }
}

void Mix(std::int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    std::memset(g_mix, 0, sizeof(std::int32_t) * n * 2);
    for (Sound& s : g_sounds) {
      if (!s.used) continue;
      if (s.stream) {
        if (s.playing) MixStream(s, n);
      } else {
        MixEffect(s, n);
      }
    }
    for (int i = 0; i < n * 2; ++i) out[i] = static_cast<std::int16_t>(std::clamp(g_mix[i], -32768, 32767));
    out += n * 2;
    frames -= n;
  }
}

void SDLCALL HookCallback(void*, Uint8* stream, int len) {
  Lock lock;
  Mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

void FreeSound(Sound& s) {
  if (s.stream) ov_clear(&s.vf);
  if (s.converter != nullptr) SDL_FreeAudioStream(s.converter);
  std::vector<std::int16_t>().swap(s.pcm);
  s.used = false;
  s.stream = false;
  s.converter = nullptr;
  s.playing = false;
  for (Voice& v : s.voices) v = Voice{};
}

int FreeSlot() {
  for (int h = 1; h < kMaxSounds; ++h) {
    if (!g_sounds[h].used) return h;
  }
  return -1;
}

bool HasOggExtension(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".ogg") == 0;
}

bool LoadEffect(Sound& s, const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* stream = OpenReadingStream(path.c_str(), kMaxSoundFileBytes);
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &wav, &buf, &len) == nullptr) return false;
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 2, kMixRate);
  bool ok = built >= 0;
  if (ok) {
    std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    if (len > 0) std::memcpy(work.data(), buf, len);  // a WAV with no samples leaves nothing to copy
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    ok = built == 0 || SDL_ConvertAudio(&cvt) == 0;
    if (ok) {
      const int outBytes = built == 0 ? static_cast<int>(len) : cvt.len_cvt;
      s.frames = outBytes / 4;
      s.pcm.assign(reinterpret_cast<const std::int16_t*>(work.data()),
                   reinterpret_cast<const std::int16_t*>(work.data()) + s.frames * 2);
      s.sourceRate = wav.freq;
    }
  }
  SDL_FreeWAV(buf);
  return ok;
}

// libvorbisfile reads the music through these; the datasource is a ReadingFile.
size_t ReadStreamFile(void* data, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  const long n = ReadFromFile(static_cast<ReadingFile*>(source), data, size * count);
  return n <= 0 ? 0 : static_cast<size_t>(n) / size;
}
int SeekStreamFile(void* source, ogg_int64_t offset, int whence) {
  return SeekInFile(static_cast<ReadingFile*>(source), offset, whence) < 0 ? -1 : 0;
}
int CloseStreamFile(void* source) {
  auto* file = static_cast<ReadingFile*>(source);
  CloseReadingFile(file);
  delete file;
  return 0;
}
long TellStreamFile(void* source) { return static_cast<long>(static_cast<ReadingFile*>(source)->pos); }
const ov_callbacks kStreamCallbacks = {ReadStreamFile, SeekStreamFile, CloseStreamFile, TellStreamFile};

// Opens the file and reads its headers only; decoding happens as it plays.
bool OpenStream(Sound& s, const std::string& path) {
  // Through the kit's own file reader: a regular file only, never waited on.
  auto* file = new ReadingFile;
  if (OpenForReading(path.c_str(), kMaxSoundFileBytes, Oversize::kRefuse, file) != FileStatus::kOk) {
    delete file;
    return false;
  }
  if (ov_open_callbacks(file, &s.vf, nullptr, 0, kStreamCallbacks) != 0) {
    CloseStreamFile(file);
    return false;
  }
  const vorbis_info* info = ov_info(&s.vf, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate <= 0) {
    ov_clear(&s.vf);
    return false;
  }
  s.channels = info->channels;
  s.sourceRate = static_cast<int>(info->rate);
  s.converter = nullptr;
  if (info->rate != kMixRate) {
    // Other rates go through a converter, which is fed mono or stereo only.
    if (s.channels <= 2) {
      s.converter =
          SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(s.channels), s.sourceRate, AUDIO_S16SYS, 2, kMixRate);
    }
    if (s.converter == nullptr) {
      ov_clear(&s.vf);
      return false;
    }
  }
  return true;
}

}  // namespace

bool InitSound(bool withDevice) {
  if (g_lock == nullptr) g_lock = SDL_CreateMutex();
  if (!withDevice || g_device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(0);
  Mix_HookMusic(HookCallback, nullptr);
  g_device = true;
  return true;
}

void EndSound() {
  if (g_device) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_device = false;
  }
  for (Sound& s : g_sounds) {
    if (s.used) FreeSound(s);
  }
  g_fileSound = -1;
  if (g_lock != nullptr) SDL_DestroyMutex(g_lock);
  g_lock = nullptr;
}

void AdvanceSoundOneFrame() {
  if (g_device) return;
  MixAudioForTest(g_discard, kFramesPerVideoFrame);
}

}  // namespace detail

using namespace detail;

// `buffers` is always three; `flags` is unused.
int LoadSound(const char* path, int /*buffers*/, int /*flags*/) {
  if (path == nullptr) return -1;
  const std::string full = ResolveDataPath(path);
  if (full.empty()) return -1;
  const int handle = FreeSlot();
  if (handle < 0) return -1;
  // The slot is filled in place (an open decoder must not be moved) while it
  // is still unused, so the mixer does not look at it until it is complete.
  Sound& s = g_sounds[handle];
  s.stream = HasOggExtension(full);
  s.volume = 255;
  s.loopStart = 0;
  s.playing = false;
  s.loop = false;
  s.converter = nullptr;
  if (!(s.stream ? OpenStream(s, full) : LoadEffect(s, full))) {
    std::vector<std::int16_t>().swap(s.pcm);
    s.stream = false;
    return -1;
  }
  Lock lock;
  s.used = true;
  return handle;
}

// Effects always start from their beginning; music restarts only when
// fromStart is set, else it goes on from where it was stopped.
void PlaySound(int sound, int mode, int fromStart) {
  Lock lock;
  Sound* s = GetSound(sound);
  if (s == nullptr) return;
  const bool loop = mode == kPlayLoop;
  if (s->stream) {
    if (fromStart != 0) {
      if (ov_pcm_seek(&s->vf, 0) != 0) return;
      if (s->converter != nullptr) SDL_AudioStreamClear(s->converter);
    }
    s->loop = loop;
    s->playing = true;
    return;
  }
  Voice* chosen = nullptr;
  for (Voice& v : s->voices) {
    if (!v.playing) {
      chosen = &v;
      break;
    }
  }
  if (chosen == nullptr) {
    chosen = &s->voices[0];
    for (Voice& v : s->voices) {
      if (v.serial < chosen->serial) chosen = &v;
    }
  }
  *chosen = Voice{true, loop, 0, ++g_serial};
}

void StopSound(int sound) {
  Lock lock;
  Sound* s = GetSound(sound);
  if (s == nullptr) return;
  s->playing = false;
  for (Voice& v : s->voices) v.playing = false;
}

int IsSoundPlaying(int sound) {
  Lock lock;
  const Sound* s = GetSound(sound);
  if (s == nullptr) return 0;
  if (s->stream) return s->playing ? 1 : 0;
  for (const Voice& v : s->voices) {
    if (v.playing) return 1;
  }
  return 0;
}

void SetSoundVolume(int volume, int sound) {
  Lock lock;
  if (Sound* s = GetSound(sound)) s->volume = std::clamp(volume, 0, 255);
}

void SetSoundLoopPoint(std::int64_t sample, int sound) {
  Lock lock;
  if (Sound* s = GetSound(sound)) s->loopStart = std::max<std::int64_t>(sample, 0);
}

void PlaySoundFile(const char* path, int mode) {
  {
    Lock lock;
    if (Sound* old = GetSound(g_fileSound)) FreeSound(*old);
    g_fileSound = -1;
  }
  g_fileSound = LoadSound(path, 3, 0);
  PlaySound(g_fileSound, mode, 1);
}

void MixAudioForTest(std::int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  Lock lock;
  Mix(out, frames);
}

std::int64_t GetSoundPosition(int sound) {
  Lock lock;
  Sound* s = GetSound(sound);
  if (s == nullptr) return -1;
  if (s->stream) return s->playing ? static_cast<std::int64_t>(ov_pcm_tell(&s->vf)) : -1;
  const Voice* newest = nullptr;
  for (const Voice& v : s->voices) {
    if (v.playing && (newest == nullptr || v.serial > newest->serial)) newest = &v;
  }
  return newest != nullptr ? newest->pos : -1;
}

}  // namespace kit
