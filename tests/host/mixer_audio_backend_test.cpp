#include "engine/assets/sound_clip.h"
#include "host/mixer_audio_backend.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace wb::host {
namespace {

// A mono 16-bit WAV file of silence, seconds long at 22050 Hz.
std::vector<std::uint8_t> wav_bytes(double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = samples * 2;
  std::vector<std::uint8_t> out;
  auto put = [&](const void* p, size_t n) {
    out.insert(out.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
  };
  auto u32 = [&](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  u32(36 + data);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  put("data", 4);
  u32(data);
  out.resize(out.size() + data, 0);
  return out;
}

// The mixer on SDL's dummy audio device: it mixes without any sound hardware.
class MixerAudioBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    backend = MixerAudioBackend::open();
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override {
    backend.reset();
    SDL_Quit();
  }

  AudioVoiceId play(AudioBufferId buffer, AudioPlayback playback = AudioPlayback::Once) {
    AudioPlayRequest r;
    r.buffer = buffer;
    r.playback = playback;
    r.source = "Voice";
    r.clip = "word";
    return backend->play(r);
  }

  std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerAudioBackendTest, DecodesClipsFromMemoryAndMeasuresThem) {
  auto sound = backend->load(*SoundClip::from_bytes("word", wav_bytes(0.5)));
  ASSERT_TRUE(sound);
  EXPECT_NE(sound->buffer, 0u);
  EXPECT_NEAR(sound->length_seconds, 0.5f, 0.01f);
  EXPECT_FALSE(backend->load(*SoundClip::from_bytes("noise", {1, 2, 3, 4, 5, 6, 7, 8})));
  EXPECT_FALSE(backend->load(SoundClip{}));
}

TEST_F(MixerAudioBackendTest, OneShotsOverlapOnChannelsOfTheirOwnAndStopAlone) {
  auto sound = backend->load(*SoundClip::from_bytes("word", wav_bytes(5.0)));
  ASSERT_TRUE(sound);
  // More sounds at once than the first channels hold: the mixer makes room.
  std::vector<AudioVoiceId> voices;
  for (int i = 0; i < MixerAudioBackend::k_initial_channels + 4; ++i)
    voices.push_back(play(sound->buffer));
  for (AudioVoiceId v : voices) {
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(backend->is_playing(v));
  }
  backend->stop(voices[3]);
  EXPECT_FALSE(backend->is_playing(voices[3]));
  EXPECT_TRUE(backend->is_playing(voices[4]));
  // A stopped voice's channel is reused, and the old id does not come back to life with it.
  AudioVoiceId next = play(sound->buffer);
  EXPECT_TRUE(backend->is_playing(next));
  EXPECT_FALSE(backend->is_playing(voices[3]));
  backend->set_volume(voices[3], 0.5f); // harmless on an ended voice
  EXPECT_FALSE(backend->is_playing(12345));
}

TEST_F(MixerAudioBackendTest, UnloadingASoundStopsWhatPlaysIt) {
  auto sound = backend->load(*SoundClip::from_bytes("music", wav_bytes(1.0)));
  ASSERT_TRUE(sound);
  AudioVoiceId music = play(sound->buffer, AudioPlayback::Loop);
  ASSERT_TRUE(backend->is_playing(music));
  backend->unload(sound->buffer);
  EXPECT_FALSE(backend->is_playing(music));
  EXPECT_EQ(play(sound->buffer), 0u);
}

} // namespace
} // namespace wb::host
