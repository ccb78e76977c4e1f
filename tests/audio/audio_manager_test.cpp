/*
 * Checks the music and sound switches of AudioManager and the click sounds that depend on the
 * sound switch. The switches come from the current child's document through CurrentChildValues,
 * where 0 means on. Setting one changes the field, writes the document and a preference copy, and
 * raises the switch's event, whereas initAudioStatus() reads without raising anything. The
 * fixture's load() already calls initAudioStatus(), so a test that needs another starting state
 * changes the document before loading. Sounds are judged by the records of the audio backend.
 */
#include "tests/audio/audio_scene.h"

#include "engine/assets/preference_store.h"

#include <gtest/gtest.h>

using wb::AudioRecordKind;
using wb::test::AudioSceneTest;

namespace {

struct SwitchCase {
  const char* stored; // nullptr: no current child document
  bool on;
};

// "0" is on; every other number, and the 1 a missing document yields, is off; a text that is
// not a number reads as 0 and so as on.
const SwitchCase k_switch_cases[] = {
    {"0", true}, {"1", false}, {"2", false}, {"-1", false}, {"00", true}, {"abc", true}, {"", true}, {nullptr, false},
};

using AudioManagerTest = AudioSceneTest;

// One switch at a time, so that the music and sound paths are each seen with the other opposite.
struct Switch {
  const char* key;
  bool AudioManager::*status;
  // A plain function pointer, to which the captureless lambdas below convert, so one loop can
  // drive either setter.
  void (*set)(AudioManager&, bool);
  wb::Event<bool> AudioManager::*event;
};
const Switch k_music{"isMusicEnabled", &AudioManager::MusicStatus,
                     [](AudioManager& m, bool status) { m.SetMusicStatus(status); },
                     &AudioManager::OnMusicStatusChangedEvent};
const Switch k_sound{"isSoundEnabled", &AudioManager::SoundStatus,
                     [](AudioManager& m, bool status) { m.SetSoundStatus(status); },
                     &AudioManager::OnSoundStatusChangedEvent};

} // namespace

TEST_F(AudioManagerTest, SwitchesReadTheStoredValueInTheInvertedSense) {
  load();
  for (const SwitchCase& c : k_switch_cases) {
    for (const Switch* s : {&k_music, &k_sound}) {
      SCOPED_TRACE(std::string(s->key) + " = " + (c.stored ? c.stored : "(no document)"));
      if (c.stored) {
        // Rebuilt for each case, so no text from the previous case remains under either key.
        store->document = {{"isMusicEnabled", "0"}, {"isSoundEnabled", "0"}};
        // The other switch reads the opposite of this one, so a mix-up of the keys shows.
        (*store->document)[s == &k_music ? "isSoundEnabled" : "isMusicEnabled"] = c.on ? "1" : "0";
        (*store->document)[s->key] = c.stored;
      } else {
        store->document.reset();
      }
      // Reads the switches again from the changed document; without this call the fields would
      // keep the values of the previous case.
      manager->initAudioStatus();
      EXPECT_EQ(manager->*(s->status), c.on);
      EXPECT_EQ(s == &k_music ? manager->isMusicEnabled() : manager->isSoundEnabled(), c.on);
    }
  }
}

TEST_F(AudioManagerTest, WithoutAProfileStoreBothSwitchesReadOff) {
  // Undoes the install made in SetUp, so load() reads the switches with no store behind them.
  CurrentChildValues::Reset();
  load();
  EXPECT_FALSE(manager->MusicStatus);
  EXPECT_FALSE(manager->SoundStatus);
  // A store whose object is gone counts as none, also if it never withdrew.
  store->install();
  manager->initAudioStatus();
  // On first, since the document holds "0"; this makes the change to off after the destroy call
  // visible.
  EXPECT_TRUE(manager->MusicStatus);
  app.world().destroy(store->object());
  manager->initAudioStatus();
  EXPECT_FALSE(manager->MusicStatus);
  manager->SetMusicStatus(true); // stores nowhere, and must not reach the destroyed store
  EXPECT_TRUE(manager->MusicStatus);
}

TEST_F(AudioManagerTest, ReadingTheSwitchesAnnouncesNothing) {
  load();
  int raised = 0;
  manager->OnMusicStatusChangedEvent.subscribe([&](bool) { ++raised; });
  manager->OnSoundStatusChangedEvent.subscribe([&](bool) { ++raised; });
  (*store->document)["isMusicEnabled"] = "1";
  // The stored value turns music from on to off, so a real change takes place and still no event
  // may be raised.
  manager->initAudioStatus();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(store->saves, 0);
}

TEST_F(AudioManagerTest, SettingASwitchStoresItBothWaysAndAnnouncesIt) {
  load();
  for (const Switch* s : {&k_music, &k_sound}) {
    const Switch* other = s == &k_music ? &k_sound : &k_music;
    // The lambdas refer to these vectors, which last for one pass of the loop, so both events are
    // cleared before the pass ends.
    std::vector<bool> announced, other_announced;
    (manager->*(s->event)).subscribe([&](bool v) { announced.push_back(v); });
    (manager->*(other->event)).subscribe([&](bool v) { other_announced.push_back(v); });
    // Off, off again (stored and announced although nothing changed), then on.
    for (bool status : {false, false, true}) {
      SCOPED_TRACE(std::string(s->key) + (status ? " on" : " off"));
      const int saves = store->saves;
      s->set(*manager, status);
      EXPECT_EQ(manager->*(s->status), status);
      // Written in the same inverted sense as it is read: switching off stores "1" in the document
      // and 1 in the preferences, switching on stores 0.
      EXPECT_EQ((*store->document)[s->key], status ? "0" : "1");
      EXPECT_EQ(store->saves, saves + 1) << "the child's document is saved at once";
      wb::PreferenceStore& prefs = app.engine->preferences();
      // The fallback of -1 matches neither expected value, so a key that was never written fails
      // the check.
      EXPECT_EQ(prefs.get_int(s->key, -1), status ? 0 : 1);
      EXPECT_FALSE(prefs.has_unsaved_changes()) << "the preference copy is saved at once";
    }
    // Three calls give three announcements; the repeated off is not filtered out.
    EXPECT_EQ(announced, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(other_announced.empty());
    EXPECT_EQ((*store->document)[other->key], "0") << "the other switch is left alone";
    (manager->*(s->event)).clear();
    (manager->*(other->event)).clear();
  }
  // The saved preference file holds the copies.
  wb::PreferenceStore reread(app.platform.directories.data_directory());
  // A second store opened on the same directory sees what reached the disk. Both switches were
  // last set on, hence 0 for each.
  EXPECT_EQ(reread.get_int("isMusicEnabled", -1), 0);
  EXPECT_EQ(reread.get_int("isSoundEnabled", -1), 0);
}

TEST_F(AudioManagerTest, TogglesSetTheSwitchTheyAreGiven) {
  load();
  // The argument is the state wanted, so the call sets the switch and does not depend on its
  // current value.
  manager->ToggleMusicStatus(false);
  manager->ToggleSoundStatus(false);
  EXPECT_EQ((*store->document)["isMusicEnabled"], "1");
  EXPECT_EQ((*store->document)["isSoundEnabled"], "1");
  manager->ToggleSoundStatus(true);
  EXPECT_TRUE(manager->SoundStatus);
  // Switching the sound back on has left music off, so the two toggles do not share a state.
  EXPECT_FALSE(manager->MusicStatus);
}

TEST_F(AudioManagerTest, AValueMissingFromTheDocumentStillFollowsTheCall) {
  // An empty document differs from none: a missing element reads as empty text, then 0, so both
  // switches start on, while a missing document reads 1 and gives off.
  store->document = std::map<std::string, std::string>{}; // a document without the elements
  load();
  // Starts as true, so it can turn false only through the event.
  bool announced = true;
  manager->OnSoundStatusChangedEvent.subscribe([&](bool v) { announced = v; });
  manager->SetSoundStatus(false);
  EXPECT_FALSE(manager->SoundStatus);
  EXPECT_FALSE(announced);
  // Writing changes existing elements and adds none, so the new state lives in the manager's field
  // and the preference copy.
  EXPECT_TRUE(store->document->empty());
  EXPECT_EQ(store->saves, 1) << "the document is still saved";
}

TEST_F(AudioManagerTest, ReannouncingRaisesMusicThenSoundAsTheyAre) {
  (*store->document)["isMusicEnabled"] = "1";
  load();
  std::vector<std::string> raised;
  // Sound subscribes before music, so the order seen below comes from the order of the two events
  // and not from the order of subscribing.
  manager->OnSoundStatusChangedEvent.subscribe([&](bool v) { raised.push_back(v ? "sound on" : "sound off"); });
  manager->OnMusicStatusChangedEvent.subscribe([&](bool v) { raised.push_back(v ? "music on" : "music off"); });
  manager->initPlayAudioFirstTime();
  EXPECT_EQ(raised, (std::vector<std::string>{"music off", "sound on"}));
  EXPECT_EQ(store->saves, 0) << "announcing stores nothing";
}

TEST_F(AudioManagerTest, ClicksAreOverlappingOneShotsOnlyWhileTheSoundSwitchIsOn) {
  load();
  app.frames(1);
  manager->PlayButtonClickSound();
  app.frames(1);
  manager->PlayButtonClickSound();
  manager->PlayGameplayClickSound();
  auto shots = records(AudioRecordKind::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].source, "AudioManager");
  EXPECT_EQ(shots[0].clip, "Sounds/Click");
  EXPECT_EQ(shots[2].clip, "Sounds/Pop");
  // The two clicks and the pop are still sounding together, although the first began a frame
  // earlier.
  EXPECT_EQ(manager->audioSource->one_shots_playing(), 3u) << "quick presses overlap";
  // A new click must not cut off an earlier one or the music, so no stop may be recorded.
  EXPECT_EQ(count(AudioRecordKind::Stop), 0u);

  manager->SetSoundStatus(false);
  manager->PlayButtonClickSound();
  manager->PlayGameplayClickSound();
  // Records accumulate, so an unchanged 3 means that neither call added a shot.
  EXPECT_EQ(count(AudioRecordKind::OneShot), 3u) << "silent while the switch is off";
  EXPECT_TRUE(music_source->is_playing()) << "the sound switch leaves the music alone";
}

TEST_F(AudioManagerTest, TheRealClipsComeFromTheResourceFolder) {
  load();
  for (const wb::SoundClip* clip : {&manager->buttonClickSound, &manager->gamePlayClickSound, &music->MainMenuMusic}) {
    SCOPED_TRACE(clip->name());
    EXPECT_TRUE(clip->is_valid());
    // A floor well above an empty file, without tying the test to the exact size of a sound.
    EXPECT_GT(clip->bytes().size(), 1000u);
  }
  EXPECT_TRUE(music_source->has_clip(music->MainMenuMusic));
}

TEST_F(AudioManagerTest, ItKeepsItsOwnCreationStep) {
  // Its object keeps its scene name and takes its own source; a second copy is not removed.
  wb::Object& first = app.world().create_object("Sound Switches");
  // Added before the manager, so the source is present by the time the manager's creation step
  // runs.
  wb::AudioSource& source = first.add_component<wb::AudioSource>();
  AudioManager& a = first.add_component<AudioManager>();
  AudioManager& b = app.world().create_object("Another").add_component<AudioManager>();
  app.frames(1);
  EXPECT_EQ(first.name(), "Sound Switches");
  EXPECT_EQ(a.audioSource.get(), &source);
  EXPECT_FALSE(b.object().is_destroyed());
  // The second copy is alive too, so the result depends on the search order and not on there being
  // a single manager.
  EXPECT_EQ(AudioManager::Instance(), &a) << "recorded on first use: the first found";
  // Without a source of its own a click plays nothing and does not fail.
  b.PlayButtonClickSound();
  EXPECT_EQ(count(AudioRecordKind::OneShot), 0u);
}

TEST_F(AudioManagerTest, AMissingClickClipPlaysNothing) {
  load();
  // An empty clip replaces the one from the scene while the source and the sound switch stay
  // usable, so the clip alone decides the outcome.
  manager->buttonClickSound = {};
  manager->PlayButtonClickSound();
  EXPECT_EQ(count(AudioRecordKind::OneShot), 0u);
}
