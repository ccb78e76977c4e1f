/*
 * Drives the parents panel through its tab buttons and checks that one tab at a time shows as
 * open. The fixture subscribes to the static event onMoreAppData and counts how often it fires,
 * while the badge state sits in StoredPreferences and outlives a closed panel. A test opens the
 * panel on a requested tab, presses buttons by their scene paths, then reads the result from the
 * scene through open_tabs(). Counters and sound records are reset just before the step they
 * measure.
 */
#include "parents/setting_panel.h"
#include "tests/parents/parents_fixture.h"

#include "storage/stored_preferences.h"

#include <gtest/gtest.h>

using wb::test::ParentsTest;
using Strings = std::vector<std::string>;

namespace {
const Strings k_tabs{"SettingScreen", "WhyItsFree", "KidsGames", "ParentsGames"};
} // namespace

class SettingPanelTest : public ParentsTest {
protected:
  void SetUp() override {
    ParentsTest::SetUp();
    // The handler captures this, so the subscription must end before the fixture is destroyed;
    // TearDown() ends it first.
    m_heard = MultiUserController::onMoreAppData.subscribe([this] { ++more_app_events; });
  }
  void TearDown() override {
    MultiUserController::onMoreAppData.unsubscribe(m_heard);
    ParentsTest::TearDown();
  }

  // Without a child this is the button itself, with one a part of it: button("KidsGames", "badge")
  // ends in "btn-KidsGames/badge".
  std::string button(const std::string& tab, const char* child = nullptr) const {
    std::string path = std::string(k_panel) + "/Panel/TabSelectionPanel/btn-" + tab;
    return child ? path + "/" + child : path;
  }
  std::string page(const std::string& tab) const {
    return std::string(k_panel) + "/Panel/SelectionDetailsPanel/" + tab;
  }
  // A path that finds no object counts as inactive, and an active object under an inactive parent
  // does too.
  bool active(const std::string& path) {
    wb::Object* o = any(path);
    return o && o->active_in_hierarchy();
  }
  // The tabs that show as open, checking that every part of each tab agrees.
  Strings open_tabs() {
    Strings open;
    for (const std::string& tab : k_tabs) {
      const bool selected = active(button(tab, "Selectbtn"));
      EXPECT_NE(selected, active(button(tab, "Txt-Deselect"))) << tab;
      // A page is shown or hidden by its layer, not by its active flag, so the open tab has to be
      // read from the layer.
      EXPECT_EQ(selected, layer_on(page(tab))) << tab;
      EXPECT_TRUE(active(page(tab))) << tab << ": the page stays active either way";
      if (selected) open.push_back(tab);
    }
    return open;
  }
  // The half second lets the input lock of the press run out; a second tab press without it would
  // be dropped.
  void click_tab(const std::string& tab) {
    click(button(tab));
    app.seconds(0.5);
  }

  int more_app_events = 0;

private:
  wb::SubscriptionId m_heard = 0;
};

TEST_F(SettingPanelTest, OpeningOnARequestedTab) {
  struct Case {
    const char* request;
    const char* opened;
    int events; // a first opening of a badge tab announces it
  };
  // "MoreApps" is the request that leads to KidsGames. The tab names "KidsGames" and
  // "ParentsGames" are not accepted as requests and fall back to the settings tab, as the empty
  // request does. Each badge tab is opened once in this table, because a second opening would
  // announce nothing.
  for (Case c : {Case{"SettingScreen", "SettingScreen", 0}, Case{"MoreApps", "KidsGames", 1},
                 Case{"WhyItsFree", "WhyItsFree", 1}, Case{"KidsGames", "SettingScreen", 0},
                 Case{"ParentsGames", "SettingScreen", 0}, Case{"", "SettingScreen", 0}}) {
    SCOPED_TRACE(std::string("request '") + c.request + "'");
    more_app_events = 0;
    Setting_Panel* panel = open_panel(c.request);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentOpenTab, c.opened);
    EXPECT_EQ(open_tabs(), Strings{c.opened});
    EXPECT_EQ(more_app_events, c.events);
    // Closes the panel so that the next case starts with a new one.
    stack->OnBackButtonPressed(true);
    app.frames(1);
  }
}

TEST_F(SettingPanelTest, ASecondRequestLeavesOneTabOpen) {
  Setting_Panel* panel = open_panel("MoreApps");
  ASSERT_NE(panel, nullptr);
  panel->OpenSettingsScreen("WhyItsFree");
  EXPECT_EQ(open_tabs(), Strings{"WhyItsFree"});
  panel->OpenSettingsScreen("SettingScreen");
  EXPECT_EQ(open_tabs(), Strings{"SettingScreen"});
}

// The keys run in opposite directions: the one for WhyItsFree goes from 0 to 1 when seen, the two
// for the games tabs go from 1 to 0.
TEST_F(SettingPanelTest, EachBadgeKeyMovesOnceFromUnseenToSeen) {
  struct Case {
    const char* tab;
    StoredPreferences::IntKey key;
    std::int32_t unseen;
    std::int32_t seen;
  };
  for (Case c : {Case{"WhyItsFree", StoredPreferences::BadgeForWhyItsFree, 0, 1},
                 Case{"KidsGames", StoredPreferences::BadgeForMoreAppChild, 1, 0},
                 Case{"ParentsGames", StoredPreferences::BadgeForMoreAppParent, 1, 0}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_NE(open_panel("SettingScreen"), nullptr);
    EXPECT_EQ(StoredPreferences::Get(c.key), c.unseen) << "the default";
    EXPECT_TRUE(active(button(c.tab, "badge")));
    more_app_events = 0;

    click_tab(c.tab);
    EXPECT_EQ(StoredPreferences::Get(c.key), c.seen);
    EXPECT_FALSE(active(button(c.tab, "badge"))) << "hidden through the event";
    EXPECT_EQ(more_app_events, 1);
    EXPECT_EQ(open_tabs(), Strings{c.tab});

    // The tab has to be left first, since a press on the open tab does nothing and would prove
    // nothing about a second opening.
    click_tab("SettingScreen");
    click_tab(c.tab);
    EXPECT_EQ(StoredPreferences::Get(c.key), c.seen) << "never back";
    EXPECT_EQ(more_app_events, 1) << "a second opening announces nothing";
    stack->OnBackButtonPressed(true);
    app.frames(1);

    ASSERT_NE(open_panel("SettingScreen"), nullptr);
    EXPECT_FALSE(active(button(c.tab, "badge"))) << "a new panel hides it on opening";
    stack->OnBackButtonPressed(true);
    app.frames(1);
  }
}

// A key moves only when it holds exactly its unseen value. 5 is neither 0 nor 1, so opening the
// tab stores nothing, fires no event and leaves the badge showing.
TEST_F(SettingPanelTest, AKeyHoldingNeitherValueIsLeftAloneAndKeepsItsBadge) {
  StoredPreferences::Set(StoredPreferences::BadgeForWhyItsFree, 5);
  StoredPreferences::Set(StoredPreferences::BadgeForMoreAppChild, 5);
  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  click_tab("WhyItsFree");
  click_tab("KidsGames");
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::BadgeForWhyItsFree), 5);
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::BadgeForMoreAppChild), 5);
  EXPECT_EQ(more_app_events, 0);
  EXPECT_TRUE(active(button("WhyItsFree", "badge")));
  EXPECT_TRUE(active(button("KidsGames", "badge")));
}

TEST_F(SettingPanelTest, EveryListeningPanelHidesTheBadgeAtOnce) {
  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  // Looked up before the second panel opens, because both panels have the same name and the fixed
  // path could no longer tell them apart. The upper one is taken from the stack instead.
  wb::Object* below = any(k_panel);
  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  ASSERT_EQ(stack_names(), (Strings{"MainScreen", "ParentsPanel", "ParentsPanel"}));
  wb::Object* above = stack->PeekScreen();
  click(above->path() + "/Panel/TabSelectionPanel/btn-ParentsGames");
  EXPECT_FALSE(below->find_child("Panel/TabSelectionPanel/btn-ParentsGames/badge")->active_self());
  EXPECT_FALSE(above->find_child("Panel/TabSelectionPanel/btn-ParentsGames/badge")->active_self());
}

TEST_F(SettingPanelTest, TheOpenTabsButtonDoesNothing) {
  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  click_tab("KidsGames");
  // Drops the click of the press that opened the tab, so that clicks() counts the repeated press
  // alone.
  app.audio->clear_records();
  more_app_events = 0;
  click(button("KidsGames"));
  EXPECT_EQ(clicks(), 0u) << "not even a click sound";
  EXPECT_TRUE(InputController::canInput()) << "no lock";
  EXPECT_EQ(open_tabs(), Strings{"KidsGames"});
  EXPECT_EQ(more_app_events, 0);
}

TEST_F(SettingPanelTest, ATabPressClicksLocksAndIsDroppedWhileLocked) {
  Setting_Panel* panel = open_panel("SettingScreen");
  ASSERT_NE(panel, nullptr);
  app.audio->clear_records();
  click(button("WhyItsFree"));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_FALSE(app.world().tweens().is_tweening(*any(button("WhyItsFree")))) << "tab buttons have no press animation";
  // No time has run since the first press, so its lock still holds and this one must change
  // nothing.
  click(button("KidsGames"));
  EXPECT_EQ(panel->CurrentOpenTab, "WhyItsFree");
  EXPECT_EQ(open_tabs(), Strings{"WhyItsFree"});
}

TEST_F(SettingPanelTest, TheCloseButtonAndTheBackKeyCloseThePanelOnly) {
  ASSERT_NE(open_settings(), nullptr);
  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  app.seconds(0.5);
  click(std::string(k_panel) + "/Panel/btn_Close");
  // Together with the next step this brackets the delay of the close button: still open at 0.45 s,
  // gone at 0.55 s. The back key below needs no such wait.
  app.seconds(0.45);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen", "ParentsPanel"}));
  app.seconds(0.1);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));

  ASSERT_NE(open_panel("SettingScreen"), nullptr);
  back_key();
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));
  // The one subscriber left is the fixture's own from SetUp(); a higher count would mean that a
  // closed panel is still subscribed.
  EXPECT_EQ(MultiUserController::onMoreAppData.subscriber_count(), 1u) << "closed panels stop listening";
}
