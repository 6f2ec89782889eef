// Sound: effects with three voices, volumes and loop points, streamed music
// looping back to its loop start to the sample, and the headless mixer.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/host.h"
#include "platform/kit.h"

namespace {

// A RIFF WAV of 16-bit samples; `samples` interleaved for `channels`.
std::string Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
  // Each lambda writes its value low byte first, as the RIFF header wants; u32(16) gives the bytes
  // 16, 0, 0, 0.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two bytes per 16-bit sample, counting every channel's sample, so 1000 stereo frames give 4000
  // bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  // The 36 counts what follows the RIFF size field before the samples: "WAVE", the 24-byte fmt
  // chunk and the 8-byte data chunk header. Format 1 is integer PCM, with a byte rate of rate ×
  // channels × 2 and a block of channels × 2 bytes.
  std::string w = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
                  u32(rate * channels * 2) + u16(channels * 2) + u16(16) + "data" + u32(bytes);
  w.append(reinterpret_cast<const char*>(samples.data()), bytes);
  return w;
}

// Encodes `frames` frames of a rising tone as Ogg Vorbis.
void WriteOgg(const std::string& path, int channels, int rate, int frames) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A failed ASSERT inside this void helper returns from the helper only, and the calling test
  // goes on.
  ASSERT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ogg_page og;
  auto writePage = [&] {
    std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), f);
    std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), f);
  };
  ogg_packet header, comment, code;
  // The three Vorbis header packets must come before any audio, and the flush below writes them
  // out on pages of their own first.
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og) != 0) writePage();
  // One buffer takes all `frames` frames of every channel, so the whole tone is handed to the
  // encoder in a single call.
  float** buf = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i) {
    // t is in seconds, so the pitch rises from 200 Hz; the "+ c" phase makes the two channels of a
    // stereo file differ.
    const double t = static_cast<double>(i) / rate;
    for (int c = 0; c < channels; ++c)
      buf[c][i] = static_cast<float>(0.3 * std::sin(2 * M_PI * (200 + 400 * t) * t + c));
  }
  vorbis_analysis_wrote(&vd, frames);
  // Writing zero frames marks the end of the input, so the encoder gives out its last blocks and
  // closes the stream.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  // This is libvorbis's encode loop: block out, analyse, pass through bitrate management, then
  // move each packet onto Ogg pages.
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
      ogg_stream_packetin(&os, &op);
      while (ogg_stream_pageout(&os, &og) != 0) writePage();
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) writePage();
  std::fclose(f);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

// The whole file decoded straight through, as stereo frames.
std::vector<std::int16_t> DecodeStereo(const std::string& path) {
  OggVorbis_File vf;
  std::vector<std::int16_t> out;
  // If the open fails, the empty vector is returned and ov_clear is skipped.
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  const int channels = ov_info(&vf, -1)->channels;
  std::vector<std::int16_t> buf(4096);
  int bitstream = 0;
  long n;
  // The arguments ask for at most 8192 bytes (the 4096 shorts of buf), as little-endian, 2-byte,
  // signed samples; the loop ends at 0 (end of file) or at a negative error.
  while ((n = ov_read(&vf, reinterpret_cast<char*>(buf.data()), 8192, 0, 2, 1, &bitstream)) > 0) {
    // n counts bytes, so n / 2 is the number of samples read. Each frame keeps its first two
    // channels, and a mono sample is pushed twice.
    for (long i = 0; i < n / 2; i += channels) {
      out.push_back(buf[static_cast<std::size_t>(i)]);
      out.push_back(buf[static_cast<std::size_t>(i + (channels > 1 ? 1 : 0))]);
    }
  }
  ov_clear(&vf);
  return out;
}

class Sound : public HeadlessKit {
 protected:
  // Mixes `frames` frames in uneven pieces, as a device would ask for them.
  std::vector<std::int16_t> Mix(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    int done = 0;
    // Piece sizes run 1, 107, 849, 978, …, always at least 1, so the loop ends, and they rarely
    // line up with a sound's edges, which tests that the mixer keeps its place between calls.
    for (int piece = 1; done < frames; piece = piece * 7 % 1013 + 100) {
      // The last piece is cut down to the frames still wanted.
      const int n = std::min(piece, frames - done);
      kit::MixAudioForTest(out.data() + done * 2, n);
      done += n;
    }
    return out;
  }
  // A stereo effect whose every sample is `value`.
  int Constant(std::int16_t value, int frames, const char* name) {
    // Stereo at the mixer's own rate, so no conversion takes place and each mixed frame should
    // equal `value` exactly.
    const std::string path = scratch_.File(name, Wav(std::vector<std::int16_t>(frames * 2, value), 2, kit::kMixRate));
    return kit::LoadSound(path.c_str(), 3, -1);
  }
  ScratchDir scratch_;
};

// Left-channel levels of `mix` over [from, to) must all be `level`.
void ExpectLevel(const std::vector<std::int16_t>& mix, int from, int to, int level) {
  // Both channels are checked, and the first mismatch stops the test with the failing frame's
  // number.
  for (int i = from; i < to; ++i) {
    ASSERT_EQ(mix[static_cast<std::size_t>(i) * 2], level) << "frame " << i;
    ASSERT_EQ(mix[static_cast<std::size_t>(i) * 2 + 1], level) << "frame " << i;
  }
}

TEST_F(Sound, AnEffectSoundsThreeTimesAtOnceAndAFourthPlayTakesTheOldest) {
  const int se = Constant(1000, 1000, "se.wav");
  ASSERT_GE(se, 1);
  std::vector<std::int16_t> mix;
  for (int play = 0; play < 4; ++play) {
    kit::PlaySound(se, kit::kPlayOnce, 1);
    // The mix is 100 + 100 + 100 + 1100 = 1400 frames. Voices start at 0, 100 and 200, and the
    // fourth play at 300 takes over the voice started at 0. Voices then end at 1100, 1200 and
    // 1300, giving the steps 3000, 2000, 1000 and 0 below.
    const std::vector<std::int16_t> part = Mix(play < 3 ? 100 : 1100);
    mix.insert(mix.end(), part.begin(), part.end());
  }
  ExpectLevel(mix, 0, 100, 1000);
  ExpectLevel(mix, 100, 200, 2000);
  ExpectLevel(mix, 200, 1100, 3000);  // the first play was restarted at 300
  ExpectLevel(mix, 1100, 1200, 2000);
  ExpectLevel(mix, 1200, 1300, 1000);
  ExpectLevel(mix, 1300, 1400, 0);
  EXPECT_EQ(kit::IsSoundPlaying(se), 0);
}

TEST_F(Sound, VolumeStopAndPlayingState) {
  const int se = Constant(1000, 1000, "se.wav");
  kit::SetSoundVolume(128, se);
  kit::PlaySound(se, kit::kPlayOnce, 1);
  EXPECT_EQ(kit::IsSoundPlaying(se), 1);
  // Integer scaling: 1000 × 128 / 255 = 501.
  ExpectLevel(Mix(10), 0, 10, 1000 * 128 / 255);
  kit::SetSoundVolume(999, se);  // clamped to 255
  ExpectLevel(Mix(10), 0, 10, 1000);
  kit::StopSound(se);
  EXPECT_EQ(kit::IsSoundPlaying(se), 0);
  ExpectLevel(Mix(10), 0, 10, 0);
  // Invalid handles are accepted and do nothing.
  EXPECT_EQ(kit::LoadSound("Sound/missing.wav", 3, -1), -1);
  // Handles start at 1, so 0 is invalid like -1; 5000 is past any loaded handle.
  for (int bad : {-1, 0, 5000}) {
    kit::PlaySound(bad, kit::kPlayLoop, 1);
    kit::StopSound(bad);
    kit::SetSoundVolume(100, bad);
    kit::SetSoundLoopPoint(10, bad);
    EXPECT_EQ(kit::IsSoundPlaying(bad), 0);
    // -1 is what an invalid handle reports; a stopped sound reports it too, as the music test
    // shows.
    EXPECT_EQ(kit::GetSoundPosition(bad), -1);
  }
}

TEST_F(Sound, LoopedEffectRestartsAtItsLoopPoint) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 100; ++i) ramp.insert(ramp.end(), {static_cast<std::int16_t>(i), static_cast<std::int16_t>(i)});
  const int se = kit::LoadSound(scratch_.File("ramp.wav", Wav(ramp, 2, kit::kMixRate)).c_str(), 3, -1);
  kit::SetSoundLoopPoint(40, se);
  kit::PlaySound(se, kit::kPlayLoop, 1);
  const std::vector<std::int16_t> mix = Mix(250);
  for (int i = 0; i < 250; ++i) {
    // After 100 frames only frames 40 to 99 repeat, 60 frames per turn: i = 159 wants 99 and i =
    // 160 wants 40 again.
    const int want = i < 100 ? i : 40 + (i - 100) % 60;
    ASSERT_EQ(mix[static_cast<std::size_t>(i) * 2], want) << i;
  }
  EXPECT_EQ(kit::IsSoundPlaying(se), 1);
}

TEST_F(Sound, EffectsAtOtherRatesAreConvertedAtLoad) {
  // 22050 Hz mono lasts twice as many output frames.
  const std::string path = scratch_.File("low.wav", Wav(std::vector<std::int16_t>(1000, 800), 1, 22050));
  const int se = kit::LoadSound(path.c_str(), 3, -1);
  ASSERT_GE(se, 1);
  kit::PlaySound(se, kit::kPlayOnce, 1);
  const std::vector<std::int16_t> mix = Mix(1900);
  EXPECT_EQ(kit::IsSoundPlaying(se), 1);
  EXPECT_NEAR(mix[1000 * 2], 800, 2);  // the rate converter's filter may round
  EXPECT_NEAR(mix[1000 * 2 + 1], 800, 2);
  Mix(200);
  EXPECT_EQ(kit::IsSoundPlaying(se), 0);
}

// A WAV whose data chunk is empty once handed a null buffer to the copy
// before conversion. In the mixer's own format it loads as a sound of no
// frames, which ends as soon as it is played; in another format nothing is
// left to convert and it counts as missing.
TEST_F(Sound, EffectWithNoSamplesLoadsHarmlessly) {
  const int same = kit::LoadSound(scratch_.File("empty.wav", Wav({}, 2, kit::kMixRate)).c_str(), 3, -1);
  ASSERT_GE(same, 1);
  kit::PlaySound(same, kit::kPlayOnce, 1);
  const std::vector<std::int16_t> mix = Mix(100);
  EXPECT_EQ(kit::IsSoundPlaying(same), 0);
  for (std::int16_t sample : mix) ASSERT_EQ(sample, 0);
  // The same empty data chunk at another rate and channel count fails to load and returns -1.
  EXPECT_EQ(kit::LoadSound(scratch_.File("empty_low.wav", Wav({}, 1, 22050)).c_str(), 3, -1), -1);
}

TEST_F(Sound, MusicLoopsBackToItsLoopStartSample) {
  const std::string path = (scratch_.path / "music.ogg").string();
  WriteOgg(path, 2, kit::kMixRate, 30000);
  const std::vector<std::int16_t> ref = DecodeStereo(path);
  const int total = static_cast<int>(ref.size() / 2);
  // The encoder's output, decoded, must hold exactly the 30000 frames written; the frame mapping
  // below relies on that.
  ASSERT_EQ(total, 30000);
  const int loopStart = 12345;
  const int bgm = kit::LoadSound(path.c_str(), 3, -1);
  ASSERT_GE(bgm, 1);
  kit::SetSoundLoopPoint(loopStart, bgm);
  kit::PlaySound(bgm, kit::kPlayLoop, 1);
  // The whole file, two loop turns and 500 frames more: 30000 + 2 × 17655 + 500 = 65810 frames,
  // ending 500 frames past the loop start.
  const int length = total + 2 * (total - loopStart) + 500;
  const std::vector<std::int16_t> mix = Mix(length);
  for (int i = 0; i < length; ++i) {
    int src = i;
    // Frames past the end map back into [loopStart, total): i = 30000 gives 12345, and i = 47655
    // gives 12345 again.
    if (src >= total) src = loopStart + (src - total) % (total - loopStart);
    // Exact equality means that, with no volume set, the mixer passes the decoded samples through
    // unchanged.
    ASSERT_EQ(mix[static_cast<std::size_t>(i) * 2], ref[static_cast<std::size_t>(src) * 2]) << "frame " << i;
    ASSERT_EQ(mix[static_cast<std::size_t>(i) * 2 + 1], ref[static_cast<std::size_t>(src) * 2 + 1]) << "frame " << i;
  }
  EXPECT_EQ(kit::GetSoundPosition(bgm), loopStart + 500);
  EXPECT_EQ(kit::IsSoundPlaying(bgm), 1);

  // Stopped and played again: from the start, or on from where it stopped.
  kit::StopSound(bgm);
  EXPECT_EQ(kit::GetSoundPosition(bgm), -1);
  // A last argument of 0 resumes where the sound stopped, and 1 starts again at frame 0, as the
  // two positions checked show.
  kit::PlaySound(bgm, kit::kPlayLoop, 0);
  EXPECT_EQ(kit::GetSoundPosition(bgm), loopStart + 500);
  kit::PlaySound(bgm, kit::kPlayLoop, 1);
  EXPECT_EQ(kit::GetSoundPosition(bgm), 0);
}

TEST_F(Sound, MusicPlayedOnceEndsAndSeveralPlayAtTheirOwnVolumes) {
  const std::string path = (scratch_.path / "music.ogg").string();
  WriteOgg(path, 2, kit::kMixRate, 20000);
  const std::vector<std::int16_t> ref = DecodeStereo(path);
  const int a = kit::LoadSound(path.c_str(), 3, -1);
  const int b = kit::LoadSound(path.c_str(), 3, -1);
  ASSERT_GE(a, 1);
  ASSERT_GE(b, 1);
  kit::SetSoundVolume(200, a);
  kit::SetSoundVolume(100, b);
  kit::PlaySound(a, kit::kPlayOnce, 1);
  kit::PlaySound(b, kit::kPlayOnce, 1);
  const std::vector<std::int16_t> mix = Mix(20100);
  for (int i = 0; i < 20000 * 2; ++i) {
    // The loop runs over interleaved samples, not frames. Both copies play in step, so their
    // volumes add: ref × (200 + 100) / 255, with 2 allowed for rounding.
    ASSERT_NEAR(mix[static_cast<std::size_t>(i)], ref[static_cast<std::size_t>(i)] * 300 / 255, 2) << i;
  }
  // The 100 frames after both copies end must be silent.
  for (int i = 20000 * 2; i < 20100 * 2; ++i) ASSERT_EQ(mix[static_cast<std::size_t>(i)], 0) << i;
  EXPECT_EQ(kit::IsSoundPlaying(a), 0);
  EXPECT_EQ(kit::IsSoundPlaying(b), 0);
}

TEST_F(Sound, MusicAtAnotherRateIsResampledAndStillLoops) {
  const std::string path = (scratch_.path / "mono.ogg").string();
  WriteOgg(path, 1, 22050, 11025);  // half a second
  const int bgm = kit::LoadSound(path.c_str(), 3, -1);
  ASSERT_GE(bgm, 1);
  kit::PlaySound(bgm, kit::kPlayLoop, 1);
  const std::vector<std::int16_t> mix = Mix(kit::kMixRate * 2);
  EXPECT_EQ(kit::IsSoundPlaying(bgm), 1);
  int loud = 0;
  // Only the second second is counted, over both channels; enough loud samples there show that the
  // half-second file looped after resampling.
  for (std::size_t i = mix.size() / 2; i < mix.size(); ++i) loud += std::abs(mix[i]) > 1000;
  EXPECT_GT(loud, kit::kMixRate / 4);  // still sounding in the second second
  // Played once from the start, the half-second sound ends within the one second mixed next.
  kit::PlaySound(bgm, kit::kPlayOnce, 1);
  Mix(kit::kMixRate);
  EXPECT_EQ(kit::IsSoundPlaying(bgm), 0);
}

TEST_F(Sound, PlaySoundFileReleasesTheSoundItPlayedBefore) {
  const std::string first = scratch_.File("first.wav", Wav(std::vector<std::int16_t>(2000, 700), 2, kit::kMixRate));
  const std::string second = scratch_.File("second.wav", Wav(std::vector<std::int16_t>(2000, 300), 2, kit::kMixRate));
  kit::PlaySoundFile(first.c_str(), kit::kPlayOnce);
  ExpectLevel(Mix(10), 0, 10, 700);
  kit::PlaySoundFile(second.c_str(), kit::kPlayOnce);
  ExpectLevel(Mix(10), 0, 10, 300);
  // A file that fails to load still releases the sound played before, so the mix goes silent.
  kit::PlaySoundFile("missing.wav", kit::kPlayOnce);
  ExpectLevel(Mix(10), 0, 10, 0);
}

TEST_F(Sound, HeadlessFlipsAdvanceTheMixerOneFrameEach) {
  const int se = Constant(1000, 1000, "se.wav");  // 1000 frames: more than one 60th of a second, less than two
  kit::PlaySound(se, kit::kPlayOnce, 1);
  // Each headless flip mixes kMixRate / 60 frames, so two flips pass the 1000-frame effect's end.
  kit::FlipScreen();
  EXPECT_EQ(kit::GetSoundPosition(se), kit::kMixRate / 60);
  kit::FlipScreen();
  EXPECT_EQ(kit::IsSoundPlaying(se), 0);
}

}  // namespace
