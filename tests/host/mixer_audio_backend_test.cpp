/*
 * Drives the mixer backend with sounds encoded in the test itself. The bytes become a clip, load
 * turns the clip into a buffer id and a measured length, and play turns the buffer into a voice
 * id. Buffers and voices end separately: stop silences one voice, while unload takes a buffer away
 * together with what plays it. A load or play that works must give an id other than 0.
 */
#include "engine/assets/sound_clip.h"
#include "engine/testing/test_sounds.h"
#include "host/mixer_audio_backend.h"
#include "tests/host/dummy_mixer_test.h"

#include <gtest/gtest.h>

namespace wb::host {
namespace {

class MixerAudioBackendTest : public test::DummyMixerTest {
protected:
  AudioVoiceId play(AudioBufferId buffer, AudioPlayback playback = AudioPlayback::Once) {
    AudioPlayRequest r;
    r.buffer = buffer;
    r.playback = playback;
    r.source = "Voice";
    r.clip = "word";
    return mixer->play(r);
  }
};

TEST_F(MixerAudioBackendTest, DecodesClipsFromMemoryAndMeasuresThem) {
  auto sound = mixer->load(*SoundClip::from_bytes("word", wb::test::vorbis_bytes({.seconds = 0.5})));
  ASSERT_TRUE(sound);
  EXPECT_NE(sound->buffer, 0u);
  EXPECT_NEAR(sound->length_seconds, 0.5f, 0.01f);
  EXPECT_FALSE(mixer->load(*SoundClip::from_bytes("noise", {1, 2, 3, 4, 5, 6, 7, 8})));
  EXPECT_FALSE(mixer->load(SoundClip{}));
}

TEST_F(MixerAudioBackendTest, OneShotsOverlapOnChannelsOfTheirOwnAndStopAlone) {
  // Five seconds is far longer than these checks take, so a voice found silent was stopped and did
  // not run out.
  auto sound = mixer->load(*SoundClip::from_bytes("word", wb::test::vorbis_bytes({.seconds = 5.0})));
  ASSERT_TRUE(sound);
  // More sounds at once than the first channels hold: the mixer makes room.
  std::vector<AudioVoiceId> voices;
  for (int i = 0; i < MixerAudioBackend::k_initial_channels + 4; ++i) voices.push_back(play(sound->buffer));
  for (AudioVoiceId v : voices) {
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(mixer->is_playing(v));
  }
  mixer->stop(voices[3]);
  EXPECT_FALSE(mixer->is_playing(voices[3]));
  EXPECT_TRUE(mixer->is_playing(voices[4]));
  // A stopped voice's channel is reused, and the old id does not come back to life with it.
  AudioVoiceId next = play(sound->buffer);
  EXPECT_TRUE(mixer->is_playing(next));
  EXPECT_FALSE(mixer->is_playing(voices[3]));
  mixer->set_volume(voices[3], 0.5f); // harmless on an ended voice
  // An id that was never handed out here is answered like an ended one.
  EXPECT_FALSE(mixer->is_playing(12345));
}

TEST_F(MixerAudioBackendTest, UnloadingASoundStopsWhatPlaysIt) {
  auto sound = mixer->load(*SoundClip::from_bytes("music", wb::test::vorbis_bytes({.seconds = 1.0})));
  ASSERT_TRUE(sound);
  // Looped, the one-second sound cannot end by itself, so its silence below comes from the unload.
  AudioVoiceId music = play(sound->buffer, AudioPlayback::Loop);
  ASSERT_TRUE(mixer->is_playing(music));
  mixer->unload(sound->buffer);
  EXPECT_FALSE(mixer->is_playing(music));
  EXPECT_EQ(play(sound->buffer), 0u);
}

} // namespace
} // namespace wb::host
