/*
 * Tests the settings popup that opens over the main screen, with its sliding switches for music
 * and sounds and its buttons for rating, sharing, closing and moving on to the parents' panel.
 * Cases usually store a child value, open the popup through the screen stack, let its opening pass
 * and then click. They check the knob and fill of a switch, the stored value, the audio state, the
 * input lock and the stack. Switch values are stored inverted, 0 for on and 1 for off.
 */
#include "parents/settings_screen.h"
#include "tests/parents/parents_fixture.h"

#include "audio/audio_manager.h"
#include "audio/background_music_controller.h"

#include <gtest/gtest.h>

using wb::test::ParentsTest;
using Strings = std::vector<std::string>;

using SettingsScreenTest = ParentsTest;

TEST_F(SettingsScreenTest, BothSwitchesFollowTheStoredValuesHalfASecondAfterOpening) {
  struct Case {
    const char* stored;
    float knob;
    float fill;
  };
  // On (0) puts the knob at 40 with the part filled, off (1) at -40 with it empty. Off looks just
  // like the template, so only the on case shows that the switch moves.
  for (Case c : {Case{"0", 40.0f, 1.0f}, Case{"1", -40.0f, 0.0f}}) {
    for (const char* onOffSwitch : {"MusicOnOff", "SoundOnOff"}) {
      SCOPED_TRACE(std::string(onOffSwitch) + " stored " + c.stored);
      const std::string value = std::string(onOffSwitch) == "MusicOnOff" ? "isMusicEnabled" : "isSoundEnabled";
      store_child_value(value, c.stored);
      ASSERT_NE(open_settings(), nullptr);
      app.frames(1);
      // Still short of the half-second delay, even with the frame before it; the 0.3 s further
      // down covers the rest of the delay and the move itself.
      app.seconds(0.45);
      EXPECT_EQ(knob_x(onOffSwitch), -40.0f) << "the template's position until the delay is over";
      EXPECT_EQ(fill(onOffSwitch), 0.0f);
      app.seconds(0.3);
      EXPECT_EQ(knob_x(onOffSwitch), c.knob);
      EXPECT_EQ(fill(onOffSwitch), c.fill);
      // Closes the popup, so that the next round goes through a full opening again.
      stack->OnBackButtonPressed(true);
      app.frames(1);
    }
  }
}

TEST_F(SettingsScreenTest, APressFlipsTheMusicStoresItInTheChildsDocumentAndStopsTheMusic) {
  store_child_value("isMusicEnabled", "0");
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  // Cleared only now, so that the count below holds nothing saved during the opening.
  trace.clear();
  click(std::string(k_popup) + "/Panel/MusicOnOff");
  EXPECT_EQ(child_value("isMusicEnabled"), 1);
  EXPECT_EQ(trace_count("doc.save Child 1.xml"), 1u) << "saved at once";
  EXPECT_FALSE(AudioManager::Instance()->isMusicEnabled());
  auto* music = BackgroundMusicController::Instance()->BackgroundSource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->is_playing());
  EXPECT_TRUE(InputController::canInput()) << "a switch takes no input lock";
  EXPECT_FALSE(app.world().tweens().is_tweening(*find(std::string(k_popup) + "/Panel/MusicOnOff")))
      << "and runs no press animation";
  app.seconds(0.3);
  EXPECT_EQ(knob_x("MusicOnOff"), -40.0f);
  EXPECT_EQ(fill("MusicOnOff"), 0.0f);

  click(std::string(k_popup) + "/Panel/MusicOnOff");
  EXPECT_EQ(child_value("isMusicEnabled"), 0);
  EXPECT_TRUE(music->is_playing()) << "the home music starts again";
}

TEST_F(SettingsScreenTest, TwoQuickPressesFlipTheSettingTwice) {
  store_child_value("isMusicEnabled", "0");
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  trace.clear();
  click(std::string(k_popup) + "/Panel/MusicOnOff");
  // With a single frame between them, both presses must still count, each with its own save.
  app.frames(1);
  click(std::string(k_popup) + "/Panel/MusicOnOff");
  EXPECT_EQ(child_value("isMusicEnabled"), 0);
  EXPECT_EQ(trace_count("doc.save Child 1.xml"), 2u);
  EXPECT_TRUE(AudioManager::Instance()->isMusicEnabled());
  app.seconds(0.3);
  EXPECT_EQ(knob_x("MusicOnOff"), 40.0f) << "back where it started";
  EXPECT_EQ(fill("MusicOnOff"), 1.0f);
}

TEST_F(SettingsScreenTest, APressWithinTheOpeningDelayIsNotUndoneByTheOpeningsMove) {
  store_child_value("isSoundEnabled", "0");
  ASSERT_NE(open_settings(), nullptr);
  // Inside the half-second opening delay, so the opening's own move is still to come. If that move
  // used the value from the time of opening, it would take the knob to 40.
  app.seconds(0.2);
  click(std::string(k_popup) + "/Panel/SoundOnOff");
  ASSERT_EQ(child_value("isSoundEnabled"), 1);
  app.seconds(1.0);
  EXPECT_EQ(knob_x("SoundOnOff"), -40.0f) << "the switch shows the stored value";
  EXPECT_EQ(fill("SoundOnOff"), 0.0f);
}

TEST_F(SettingsScreenTest, SwitchingSoundsOffStillClicksAndSwitchingThemOnIsSilent) {
  store_child_value("isSoundEnabled", "0");
  // Brings the audio manager in line with the value just stored, so that the case starts with
  // sounds on.
  AudioManager::Instance()->initAudioStatus();
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  app.audio->clear_records();
  click(std::string(k_popup) + "/Panel/SoundOnOff");
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(AudioManager::Instance()->isSoundEnabled());
  click(std::string(k_popup) + "/Panel/SoundOnOff");
  // The total stays at 1, so the press that turns sounds on adds no click: whether a press is
  // heard depends on the setting before it.
  EXPECT_EQ(clicks(), 1u);
  EXPECT_TRUE(AudioManager::Instance()->isSoundEnabled());
  EXPECT_EQ(child_value("isSoundEnabled"), 0);
}

TEST_F(SettingsScreenTest, SwitchesIgnorePressesWhileInputIsLocked) {
  store_child_value("isMusicEnabled", "0");
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  // The lock outlasts both clicks. The sound value is not stored by this case and reads 0 from the
  // start.
  InputController::DisableInputForDelay(1.0f);
  click(std::string(k_popup) + "/Panel/MusicOnOff");
  click(std::string(k_popup) + "/Panel/SoundOnOff");
  EXPECT_EQ(child_value("isMusicEnabled"), 0);
  EXPECT_EQ(child_value("isSoundEnabled"), 0);
}

TEST_F(SettingsScreenTest, TheRateButtonOpensTheStorePageAfterItsPressAnimation) {
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  app.audio->clear_records();
  const std::string button = std::string(k_popup) + "/Panel/btn_Rate";
  click(button);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_TRUE(app.world().tweens().is_tweening(*find(button)));
  // The store page opens between 0.35 and 0.45 s after the press, and so before the input lock
  // ends.
  app.seconds(0.35);
  EXPECT_TRUE(app.platform.link_opener.opened().empty());
  app.seconds(0.1);
  EXPECT_EQ(app.platform.link_opener.opened(), Strings{"market://details?id=app.wordbloom.test"});
  click(button); // still within the 0.5-second lock
  // Leaves time for a second link to open, had the repeated press been accepted.
  app.seconds(0.5);
  EXPECT_EQ(app.platform.link_opener.opened().size(), 1u);
}

TEST_F(SettingsScreenTest, AShareButtonHandsItsNameOnlyWhileTheInternetIsReachable) {
  Settings_Screen* popup = open_settings();
  ASSERT_NE(popup, nullptr);
  app.seconds(1.0);
  app.audio->clear_records();
  // Changed while the popup is already open, so the connection has to be checked at the press.
  app.platform.network.set_reachability(wb::NetworkReachability::Unreachable);
  click(std::string(k_popup) + "/Panel/Email");
  EXPECT_EQ(clicks(), 0u) << "no sound";
  EXPECT_TRUE(InputController::canInput()) << "no lock";
  EXPECT_EQ(popup->SocialShare, "");

  app.platform.network.set_reachability(wb::NetworkReachability::CarrierData);
  click(std::string(k_popup) + "/Panel/WhatsApp");
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(popup->SocialShare, "WhatsApp");
}

TEST_F(SettingsScreenTest, TheCloseButtonClosesThePopupHalfASecondAfterThePress) {
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  click(std::string(k_popup) + "/Panel/btn_Close");
  EXPECT_FALSE(InputController::canInput());
  // The checks at 0.45 and 0.55 s lie on either side of the half second.
  app.seconds(0.45);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));
  app.seconds(0.1);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_EQ(find(k_popup), nullptr);
}

TEST_F(SettingsScreenTest, MoreForParentsOpensThePanelOnItsSettingsTabAndBackReturnsToThePopup) {
  store_child_value("isMusicEnabled", "1");
  // Makes the audio manager take up the music setting stored just above.
  AudioManager::Instance()->initAudioStatus();
  ASSERT_NE(open_settings(), nullptr);
  app.seconds(1.0);
  click(std::string(k_popup) + "/Panel/btn_MoreSettings");
  app.seconds(0.35);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));
  app.seconds(0.1);
  ASSERT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen", "ParentsPanel"}));
  const std::string page = std::string(k_panel) + "/Panel/SelectionDetailsPanel/SettingScreen";
  EXPECT_TRUE(layer_on(page));
  // The panel reads the same child values as the popup: music stored as 1 shows "Off", while
  // sound, not stored here, shows "On".
  EXPECT_EQ(text_of(page + "/Viewport/SettingsPage/toggle_Music/State"), "Off");
  EXPECT_EQ(text_of(page + "/Viewport/SettingsPage/toggle_Sound/State"), "On");

  // Gives the panel time to come in before the back key, which must take off the panel alone and
  // leave the popup beneath it.
  app.seconds(0.5);
  back_key();
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));
}
