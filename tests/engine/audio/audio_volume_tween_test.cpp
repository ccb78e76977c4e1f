/*
 * Fades an AudioSource's volume with tweens that advance as the world ticks, and reads the outcome
 * from the source and from the recording backend's Volume records. The fixture gives the music a
 * looping clip but leaves starting it to the tests, since a volume can be faded with or without a
 * sound playing.
 */
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_volume_tween.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

// An eighth has an exact binary form, so four frames add up to exactly 0.5.
constexpr double k_frame = 0.125;

struct VolumeTweenTest : ::testing::Test {
  RecordingAudioBackend* recorder = nullptr;
  World world;
  Object& holder = world.create_object("BackgroundMusic");
  AudioSource& music = holder.add_component<AudioSource>();

  void SetUp() override {
    auto backend = std::make_unique<RecordingAudioBackend>();
    recorder = backend.get();
    AudioService::set_backend(std::move(backend));
    SoundClip clip = *SoundClip::from_bytes("MainMenuMusic", {1});
    music.set_clip(clip);
    music.set_loop(true);
  }
  void TearDown() override { AudioService::set_backend(nullptr); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
};

TEST_F(VolumeTweenTest, AFadeChangesThePlayingSoundsVolume) {
  music.set_volume(0.0f);
  music.play();
  // From 0 to 0.5 in 0.5 seconds is four frames of 0.125 each. The set_volume call came before
  // play and left no Volume record, so exactly four are expected.
  tween_volume(music, 0.5f, 0.5f).ease(Ease::Linear);
  frames(2);
  EXPECT_FLOAT_EQ(music.volume(), 0.25f);
  frames(2);
  EXPECT_FLOAT_EQ(music.volume(), 0.5f);
  auto changes = recorder->records(AudioRecordKind::Volume);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes[0].volume, 0.125f);
  EXPECT_FLOAT_EQ(changes[3].volume, 0.5f);
  EXPECT_EQ(changes[3].source, "BackgroundMusic");
  EXPECT_DOUBLE_EQ(changes[3].time, 0.5);
}

TEST_F(VolumeTweenTest, TheEndValueIsClampedToZeroToOne) {
  music.set_volume(0.5f);
  // The end 1.6 is cut to 1.0 before the fade begins, so halfway from 0.5 is 0.75. Aiming at 1.6
  // would give 1.05 there, clamped to 1.0.
  tween_volume(music, 1.6f, 0.25f).ease(Ease::Linear);
  frames(1);
  EXPECT_FLOAT_EQ(music.volume(), 0.75f) << "the clamped end is approached, not the asked one";
  frames(2);
  EXPECT_FLOAT_EQ(music.volume(), 1.0f);
  tween_volume(music, -3.0f, 0.25f);
  frames(3);
  EXPECT_FLOAT_EQ(music.volume(), 0.0f);
}

TEST_F(VolumeTweenTest, ADestroyedSourceEndsItsFade) {
  music.play();
  tween_volume(music, 1.0f, 1.0f);
  frames(1);
  world.destroy(holder);
  frames(10); // the fade must not write into the destroyed source
  EXPECT_EQ(world.tweens().active_count(), 0u);
}

} // namespace
