/*
 * Follows the home music through its fades, the music switch and the return to the home screen. A
 * change of the switch raises an event, and the controller's handler then plays or stops its
 * AudioSource by the manager's current state. Volume changes are tweens advanced by app.frames()
 * at 60 frames a second, so the expected volumes can be worked out for each frame. Coming home
 * with another clip starts a dip and a delayed change to the home music, and a second call
 * replaces the one still pending. Several tests clear the audio records after starting, so their
 * counts cover later calls alone.
 */
#include "tests/audio/audio_scene.h"

#include <gtest/gtest.h>

using wb::AudioRecordKind;
using wb::test::AppWorld;
using wb::test::AudioSceneTest;

namespace {

constexpr float k_tolerance = 1e-5f;

struct BackgroundMusicTest : AudioSceneTest {
  // The first frame applies the switch and starts the 0.3-second fade; this runs past it.
  void start_playing() {
    load();
    app.seconds(0.5);
    // Removes the play record of the first frame, so a test counts from zero with the music
    // already running at 0.7.
    app.audio->clear_records();
  }
  float volume() const { return music_source->volume(); }
};

} // namespace

TEST_F(BackgroundMusicTest, TheFirstFrameStartsTheMusicAndFadesItUpLinearly) {
  load();
  EXPECT_EQ(count(AudioRecordKind::Play), 0u) << "nothing plays before the first frame";
  // Up from the scene's 0 to 0.7 in 0.3 s, evenly over 18 frames.
  for (int frame = 1; frame <= 18; ++frame) {
    app.frames(1);
    // 0.3 s is 18 frames, so each adds 0.7 / 18: frame 9 gives 0.35 and frame 18 the full 0.7.
    EXPECT_NEAR(volume(), 0.7f * static_cast<float>(frame) / 18.0f, k_tolerance) << "frame " << frame;
  }
  // Well past the end of the fade, so a volume that overshot or kept moving would show.
  app.frames(30);
  EXPECT_NEAR(volume(), 0.7f, k_tolerance);
  auto plays = records(AudioRecordKind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].source, "BackgroundMusicController");
  EXPECT_EQ(plays[0].clip, "Sounds/MainMenuMusic");
  EXPECT_EQ(plays[0].playback, wb::AudioPlayback::Loop);
  // One frame after the start of the clock, which ties the play to the first-frame step and not to
  // the scene load.
  EXPECT_NEAR(plays[0].time, AppWorld::k_frame, 1e-9);
}

TEST_F(BackgroundMusicTest, AChildWithMusicOffStartsSilentAndSwitchingOnStartsIt) {
  (*store->document)["isMusicEnabled"] = "1";
  // The document was changed first because load() reads the switch; changed later, the music would
  // begin as on.
  load();
  app.seconds(1.0);
  EXPECT_FALSE(music_source->is_playing());
  EXPECT_EQ(count(AudioRecordKind::Play), 0u);

  manager->SetMusicStatus(true);
  EXPECT_TRUE(music_source->is_playing()) << "at once, within the call";
  EXPECT_EQ((*store->document)["isMusicEnabled"], "0");
  EXPECT_EQ(app.engine->preferences().get_int("isMusicEnabled", -1), 0);
  EXPECT_NEAR(volume(), 0.7f, k_tolerance) << "the first frame's fade ran although nothing played";
}

TEST_F(BackgroundMusicTest, TheMusicSwitchStopsAndRestartsTheMusic) {
  start_playing();
  manager->SetMusicStatus(false);
  EXPECT_FALSE(music_source->is_playing());
  EXPECT_EQ(count(AudioRecordKind::Stop), 1u);
  // Setting the state it already has tells the source to play again.
  manager->SetMusicStatus(true);
  // The repeated call is not filtered: the restart and this one make the two plays counted below.
  manager->SetMusicStatus(true);
  EXPECT_EQ(count(AudioRecordKind::Play), 2u);
  EXPECT_TRUE(music_source->is_playing());
}

TEST_F(BackgroundMusicTest, ChangingTheCurrentChildStartsOrStopsTheMusicAtOnce) {
  start_playing();
  // What the profile store does after selecting another child.
  store->document = {{"isMusicEnabled", "1"}, {"isSoundEnabled", "1"}};
  // Reading must come before announcing: this call updates the fields silently, and the next
  // raises the events whose handler reads those fields.
  manager->initAudioStatus();
  manager->initPlayAudioFirstTime();
  EXPECT_FALSE(music_source->is_playing());
  EXPECT_FALSE(manager->SoundStatus);

  store->document = {{"isMusicEnabled", "0"}, {"isSoundEnabled", "0"}};
  manager->initAudioStatus();
  manager->initPlayAudioFirstTime();
  EXPECT_TRUE(music_source->is_playing());
  EXPECT_EQ(store->saves, 0) << "a change of child stores nothing";
}

TEST_F(BackgroundMusicTest, TheHandlerFollowsTheSwitchNotItsArgument) {
  start_playing();
  // The argument says off while the switch is on, and the music has to keep playing.
  music->AudioManager_OnMusicStatusChangedEvent(false);
  EXPECT_TRUE(music_source->is_playing()) << "music is on, so it plays (again)";
  // Written straight to the field, so no event is raised and the handler called next is the sole
  // cause of the stop.
  manager->MusicStatus = false;
  music->AudioManager_OnMusicStatusChangedEvent(true);
  EXPECT_FALSE(music_source->is_playing());
}

TEST_F(BackgroundMusicTest, ItListensOnlyWhileActive) {
  start_playing();
  music->object().set_active(false); // an inactive source stops and cannot play
  music->object().set_active(true);
  app.frames(1);
  app.audio->clear_records();
  // A subscription left over from before the object was switched off would make this 2 and start
  // the music twice for each change.
  EXPECT_EQ(manager->OnMusicStatusChangedEvent.subscriber_count(), 1u) << "subscribed once after re-activation";
  music->set_enabled(false);
  manager->SetMusicStatus(true);
  EXPECT_EQ(count(AudioRecordKind::Play), 0u) << "a disabled controller is not told";
  music->set_enabled(true);
  manager->SetMusicStatus(true);
  // One play in total since the records were cleared: enabling adds none by itself, and the call
  // reaches the controller once.
  EXPECT_EQ(count(AudioRecordKind::Play), 1u);
}

TEST_F(BackgroundMusicTest, ComingHomeWhileTheHomeMusicPlaysChangesNothing) {
  start_playing();
  music->MainMenuBackgroundMusic();
  // Longer than the 0.9 s delay and the 1.3 s rise together, so a late restart would be caught.
  app.seconds(3.0);
  EXPECT_TRUE(app.audio->records().empty());
  EXPECT_NEAR(volume(), 0.7f, k_tolerance);
}

TEST_F(BackgroundMusicTest, ComingHomeWithAnotherClipDipsAndBringsInTheHomeMusic) {
  // Changes the source's starting clip alone; the controller's MainMenuMusic attribute does not
  // contain the searched text and keeps the home music.
  load(R"(clip="Sounds/MainMenuMusic")", R"(clip="Sounds/Pop")");
  app.seconds(0.5);
  app.audio->clear_records();
  const double start = app.world().clock().time();
  music->MainMenuBackgroundMusic();
  // Down from 0.7 towards 0.3 over one second...
  app.frames(30);
  // Half of the drop of 0.4 is done after 30 of its 60 frames: 0.7 - 0.2 = 0.5.
  EXPECT_NEAR(volume(), 0.5f, k_tolerance) << "half-way at 0.5 s";
  app.frames(23);
  // 30 + 23 = 53 frames have passed, one short of 0.9 s, so the volume is about 0.347 and the drop
  // has not reached 0.3.
  const float dipped = 0.7f - 0.4f * 53.0f / 60.0f;
  EXPECT_NEAR(volume(), dipped, k_tolerance);
  EXPECT_EQ(count(AudioRecordKind::Play), 0u) << "the home music waits for 0.9 s";
  // ...until the home music comes in at 0.9 s, from the volume reached, up to 0.7 over 1.3 s. A
  // fade started within a frame counts that whole frame, as every tween does.
  app.frames(1);
  auto plays = records(AudioRecordKind::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Sounds/MainMenuMusic");
  EXPECT_NEAR(plays[0].time - start, 0.9, 1e-6);
  EXPECT_TRUE(music_source->has_clip(music->MainMenuMusic));
  // 1.3 s is 78 frames. The frame that brought in the music counts as the first of them, so the
  // loop checks frame 1 without advancing.
  for (int frame = 1; frame <= 78; ++frame) {
    if (frame > 1) app.frames(1);
    // Rises evenly from the dipped volume and not from 0.3: frame 39, half-way, gives about 0.523.
    const float expected = dipped + (0.7f - dipped) * static_cast<float>(frame) / 78.0f;
    ASSERT_NEAR(volume(), expected, k_tolerance) << "frame " << frame << " of the rise";
  }
  app.seconds(1.0);
  EXPECT_NEAR(volume(), 0.7f, k_tolerance) << "the dip, replaced, never pulls it down again";
  // Once home, coming home again changes nothing.
  app.audio->clear_records();
  music->MainMenuBackgroundMusic();
  app.seconds(3.0);
  EXPECT_TRUE(app.audio->records().empty());
}

TEST_F(BackgroundMusicTest, ComingHomeTwiceQuicklyBringsTheHomeMusicInOnce) {
  load(R"(clip="Sounds/MainMenuMusic")", R"(clip="Sounds/Pop")");
  app.seconds(0.5);
  app.audio->clear_records();
  music->MainMenuBackgroundMusic();
  app.frames(30);
  const double second_call = app.world().clock().time();
  music->MainMenuBackgroundMusic();
  app.seconds(3.0);
  auto plays = records(AudioRecordKind::Play);
  ASSERT_EQ(plays.size(), 1u);
  // The delay counts from the second call. The first call's change was due 0.4 s after it, and the
  // single play shows that it was dropped.
  EXPECT_NEAR(plays[0].time - second_call, 0.9, 1e-6);
  EXPECT_NEAR(volume(), 0.7f, k_tolerance);
}

TEST_F(BackgroundMusicTest, ComingHomeWithMusicOffChangesNothing) {
  load(R"(clip="Sounds/MainMenuMusic")", R"(clip="Sounds/Pop")");
  app.seconds(0.5);
  manager->SetMusicStatus(false);
  // Switching off has just recorded a stop, which would break the check for no records below.
  app.audio->clear_records();
  music->MainMenuBackgroundMusic();
  app.seconds(3.0);
  EXPECT_TRUE(app.audio->records().empty());
  // The clip is left as it was too, so coming home with music off does not even prepare the home
  // music.
  EXPECT_FALSE(music_source->has_clip(music->MainMenuMusic));
}

TEST_F(BackgroundMusicTest, PlayClipPlaysOnceBesideTheMusicAfterItsDelay) {
  start_playing();
  const double start = app.world().clock().time();
  music->PlayClip(manager->gamePlayClickSound, 0.5f);
  // 29 frames fall just short of the 0.5 s delay and the next one completes it, so the pair of
  // checks fixes the moment to a single frame.
  app.frames(29);
  EXPECT_EQ(count(AudioRecordKind::OneShot), 0u);
  app.frames(1);
  auto shots = records(AudioRecordKind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].source, "BackgroundMusicController");
  EXPECT_NEAR(shots[0].time - start, 0.5, 1e-6);
  EXPECT_TRUE(music_source->is_playing()) << "the music plays on";

  music->PlayClip(manager->gamePlayClickSound, 0.0f);
  EXPECT_EQ(count(AudioRecordKind::OneShot), 2u) << "no delay: at once";
  manager->SetSoundStatus(false);
  music->PlayClip(manager->gamePlayClickSound, 0.0f);
  EXPECT_EQ(count(AudioRecordKind::OneShot), 2u) << "nothing while the sound switch is off";
}

TEST_F(BackgroundMusicTest, ItRunsTheBaseCreationStep) {
  load();
  wb::Object& copy = app.world().create_object("Second Music");
  // The object is already in the live world, so the creation step runs within this call and the
  // copy is marked destroyed at once.
  copy.add_component<BackgroundMusicController>();
  EXPECT_TRUE(copy.is_destroyed()) << "a second copy removes its own object";
  EXPECT_EQ(BackgroundMusicController::Instance(), music);
}

TEST_F(BackgroundMusicTest, AControllerWithoutASourceDoesNothing) {
  // load() is not called here, so this is the sole controller in the world and its creation step
  // keeps it.
  BackgroundMusicController& bare = app.world().create_object("Bare").add_component<BackgroundMusicController>();
  EXPECT_EQ(bare.object().name(), "BackgroundMusicController");
  app.frames(2);
  bare.MainMenuBackgroundMusic();
  // Reached with neither a source nor a clip; like the call before it, it must return without
  // recording a sound.
  bare.PlayClip(wb::SoundClip(), 0.0f);
  // Outlasts the 0.9 s delay, so a change of music left pending by the earlier call would have run
  // by now.
  app.seconds(2.0);
  EXPECT_TRUE(app.audio->records().empty());
}
