/*
 * Checks when an AudioSource starts, changes and stops sounds by reading the records of a
 * recording backend. The fixture installs that backend in the global AudioService, ticks the world
 * in steps of a quarter second and turns the records into strings with times. A source has one
 * clip, which play restarts, and one-shots that can overlap it and each other. Sounds end after
 * their length unless looped, on stop, or when the source leaves the scene.
 */
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wb;

namespace {

constexpr double k_frame = 0.25; // exact sums: record times compare exactly

// The length is set by hand, so the tests decide at which frame the sound ends.
SoundClip make_clip(std::string name, float length) {
  SoundClip clip = *SoundClip::from_bytes(std::move(name), {1, 2, 3, 4});
  clip.set_length_seconds(length);
  return clip;
}

struct AudioSourceTest : ::testing::Test {
  World world;
  // Members are built in the order of declaration, so the backend is in place before the source
  // exists. The service owns it; this raw pointer is for use until another backend is set.
  RecordingAudioBackend* recorder = install();
  Object& holder = world.create_object("Music");
  AudioSource& source = holder.add_component<AudioSource>();
  SoundClip theme = make_clip("theme", 10.0f);
  SoundClip click = make_clip("click", 0.5f);

  static RecordingAudioBackend* install() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    auto* raw = backend.get();
    AudioService::set_backend(std::move(backend));
    return raw;
  }
  // The service is global, so the backend is removed to keep it from reaching the next test.
  void TearDown() override { AudioService::set_backend(nullptr); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
  // "kind source clip @time" for each record, the form the checks read best in.
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (auto& r : recorder->records())
      out.push_back(std::string(to_string(r.kind)) + " " + r.source + " " + r.clip + " @" + std::to_string(r.time));
    return out;
  }
};

std::string at(const char* what, double t) { return std::string(what) + " @" + std::to_string(t); }

TEST_F(AudioSourceTest, PlayOneShotsAndStopAreRecordedWithTheirTimes) {
  source.set_clip(theme);
  source.set_loop(true);
  frames(1);
  source.play();
  frames(1);
  source.play_one_shot(click);
  source.play_one_shot(click, 0.5f); // overlaps the first, the clip plays on
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(source.one_shots_playing(), 2u);
  // The one-shots began at 0.5 and last 0.5, so they end at 1.0, exactly on the second of these
  // frames. Ending this way leaves no Stop record, as the log below shows.
  frames(2);
  EXPECT_EQ(source.one_shots_playing(), 0u) << "one-shots end after their length";
  EXPECT_TRUE(source.is_playing()) << "a looping clip plays on";
  source.stop();
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(log(), (std::vector<std::string>{at("play Music theme", 0.25), at("oneshot Music click", 0.5),
                                             at("oneshot Music click", 0.5), at("stop Music theme", 1.0)}));
  EXPECT_EQ(recorder->records()[0].playback, AudioPlayback::Loop);
  EXPECT_FLOAT_EQ(recorder->records()[2].volume, 0.5f);
  EXPECT_EQ(recorder->records()[0].source_path, "Music");
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLeavesOneShotsPlaying) {
  source.set_clip(theme);
  source.play();
  source.play_one_shot(click);
  source.play();
  EXPECT_EQ(log(), (std::vector<std::string>{at("play Music theme", 0), at("oneshot Music click", 0),
                                             at("stop Music theme", 0), at("play Music theme", 0)}));
  EXPECT_EQ(source.one_shots_playing(), 1u);
  source.stop(); // everything, one-shots included
  // One stop came from the restart; the call above adds one for the clip and one for the one-shot,
  // three in all.
  EXPECT_EQ(recorder->records(AudioRecordKind::Stop).size(), 3u);
  EXPECT_EQ(recorder->playing_count(), 0u);
}

TEST_F(AudioSourceTest, AClipPlayedOnceEndsAfterItsLength) {
  source.set_clip(make_clip("word", 0.75f));
  source.play();
  // Two frames reach 0.5 of the 0.75 seconds; the third reaches the end exactly.
  frames(2);
  EXPECT_TRUE(source.is_playing());
  frames(1);
  EXPECT_FALSE(source.is_playing());
  source.stop();
  EXPECT_TRUE(recorder->records(AudioRecordKind::Stop).empty()) << "nothing was playing to stop";
}

TEST_F(AudioSourceTest, EveryWayOfLeavingTheSceneStopsTheSound) {
  enum class Way { Deactivate, DeactivateParent, DisableComponent, Destroy };
  for (Way way : {Way::Deactivate, Way::DeactivateParent, Way::DisableComponent, Way::Destroy}) {
    SCOPED_TRACE(static_cast<int>(way));
    Object& parent = world.create_object("Screen");
    Object& o = world.create_object("Speaker", &parent);
    auto& s = o.add_component<AudioSource>();
    s.set_clip(theme);
    s.set_loop(true);
    s.play();
    s.play_one_shot(click);
    // Stops from earlier rounds are dropped, so the 2 expected below are the looping clip and the
    // one-shot of this round.
    recorder->clear_records();
    switch (way) {
    case Way::Deactivate: o.set_active(false); break;
    case Way::DeactivateParent: parent.set_active(false); break;
    case Way::DisableComponent: s.set_enabled(false); break;
    case Way::Destroy:
      // This way takes a frame as well. It is 0.25 long and the click 0.5, so the one-shot cannot
      // have ended by itself.
      world.destroy(o);
      frames(1);
      break;
    }
    EXPECT_EQ(recorder->records(AudioRecordKind::Stop).size(), 2u);
    EXPECT_EQ(recorder->playing_count(), 0u);
    world.destroy(parent);
    frames(1);
  }
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlay) {
  source.set_clip(theme);
  holder.set_active(false);
  source.play();
  source.play_one_shot(click);
  EXPECT_TRUE(recorder->records().empty());
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, VolumeClampsAndAppliesToWhatPlays) {
  source.set_volume(1.5f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.set_volume(-0.2f);
  EXPECT_EQ(source.volume(), 0.0f);

  source.set_volume(0.5f);
  source.set_clip(theme);
  source.set_loop(true);
  source.play();
  source.play_one_shot(theme, 0.5f);
  // The new volume is multiplied by the one-shot's own scale: 0.8 * 0.5 = 0.4. Muting records
  // zeros, and unmuting brings back 0.8 and 0.4, so the set volume survives the mute.
  source.set_volume(0.8f);
  source.set_mute(true);
  source.set_mute(false);
  std::vector<float> volumes;
  for (auto& r : recorder->records()) volumes.push_back(r.volume);
  // play 0.5, one-shot 0.25, then each change reaches both sounds, the one-shot at its scale.
  EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.25f, 0.8f, 0.4f, 0.0f, 0.0f, 0.8f, 0.4f}));
}

TEST_F(AudioSourceTest, MissingAndUndecodableClipsPlayNothing) {
  recorder->refuse_clip("broken");
  source.play(); // no clip
  source.play_one_shot(SoundClip{});
  source.play_one_shot(make_clip("broken", 1.0f));
  EXPECT_TRUE(recorder->records().empty());
}

TEST_F(AudioSourceTest, AClipIsDecodedOnceForAllItsCopies) {
  for (int i = 0; i < 5; ++i) {
    // A copy counts as the same clip to the backend: five copies are loaded once, yet leave five
    // records.
    SoundClip copy = click;
    source.play_one_shot(copy);
  }
  EXPECT_EQ(recorder->loaded_count(), 1u);
  EXPECT_EQ(recorder->records(AudioRecordKind::OneShot).size(), 5u);
}

TEST_F(AudioSourceTest, TheListenerHearsEachRecordAsItHappens) {
  std::vector<std::string> heard;
  recorder->set_listener([&](const AudioRecord& r) { heard.push_back(std::string(to_string(r.kind)) + " " + r.clip); });
  source.set_clip(theme);
  source.play();
  EXPECT_EQ(heard, (std::vector<std::string>{"play theme"}));
  source.stop();
  EXPECT_EQ(heard, (std::vector<std::string>{"play theme", "stop theme"}));
}

TEST_F(AudioSourceTest, ANewBackendForgetsTheOldOnesSounds) {
  source.set_clip(theme);
  source.set_loop(true);
  source.play();
  // The service now has another backend, so the checks from here on go through second and no
  // longer through recorder.
  RecordingAudioBackend* second = install();
  EXPECT_FALSE(source.is_playing());
  source.stop();
  EXPECT_TRUE(second->records().empty());
  source.play();
  EXPECT_EQ(second->records().size(), 1u);
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsAndPlaysNothing) {
  source.set_clip(theme);
  source.set_volume(0.3f);
  source.set_loop(true);
  source.play();
  Object& copy = world.instantiate(holder);
  auto* copied = copy.get_component<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->is_playing());
  EXPECT_TRUE(copied->has_clip(theme));
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_TRUE(copied->loop());
  copied->stop();
  EXPECT_TRUE(source.is_playing()) << "the copy stopped the original's sound";
}

} // namespace
