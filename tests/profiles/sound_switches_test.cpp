/*
 * Ties the audio manager's music and sound switches to the current child's document, where 0
 * stands for on. Changes are driven from both ends: a switch set on the manager must land in the
 * current child's file, and a selection, a restart or initAudioStatus must bring the stored value
 * back to the manager.
 */
#include "audio/audio_manager.h"
#include "tests/profiles/profile_fixture.h"

using wb::test::ProfileTest;

namespace {
std::string stored_switch(const std::string& child, const char* name) {
  // The document is kept in a local because the nodes taken from it point into it.
  XmlDocument document = ProfileTest::Stored(child + ".xml");
  return document.root().child("Prefference").child(name).attribute("Value").value();
}
} // namespace

TEST_F(ProfileTest, TheSoundSwitchesFollowTheCurrentChildInTheInvertedSense) {
  MultiUserController& store = Start();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->MusicStatus) << "the template's \"0\" means on";
  EXPECT_TRUE(audio->SoundStatus);

  store.OnAddNewUser("Mia", true);
  audio->SetMusicStatus(false);
  EXPECT_EQ(stored_switch("Mia", "isMusicEnabled"), "1") << "off is stored as 1 in the current child's document";
  EXPECT_EQ(stored_switch("Child 1", "isMusicEnabled"), "0");

  std::vector<bool> announced;
  // Subscribed only now, so that the list holds just the two selections below.
  auto id = audio->OnMusicStatusChangedEvent.subscribe([&](bool on) { announced.push_back(on); });
  store.SetCurrentActiveChild("Child 1", true);
  EXPECT_TRUE(audio->MusicStatus);
  store.SetCurrentActiveChild("Mia", true);
  EXPECT_FALSE(audio->MusicStatus);
  EXPECT_TRUE(audio->SoundStatus);
  // The handler refers to a local vector, so it has to go before the test ends.
  audio->OnMusicStatusChangedEvent.unsubscribe(id);
  EXPECT_EQ(announced, (std::vector<bool>{true, false})) << "each change of child announces the switch";

  // Any number but 0 is off; a text that is no number reads as 0, so on.
  struct Case {
    const char* stored;
    bool on;
  };
  for (Case c : {Case{"1", false}, Case{"2", false}, Case{"-1", false}, Case{"0", true}, Case{"x", true}}) {
    store.SetCurrentChildValue("isSoundEnabled", c.stored, true);
    // The manager reads the stored text again here, after the store alone was changed.
    audio->initAudioStatus();
    EXPECT_EQ(audio->SoundStatus, c.on) << c.stored;
  }
}

TEST_F(ProfileTest, ARestartReadsTheCurrentChildsSwitches) {
  MultiUserController* store = &Start();
  store->SetCurrentChildValue("isMusicEnabled", "1", true);
  store = &Restart(*store);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->MusicStatus);
  EXPECT_TRUE(audio->SoundStatus);
}
