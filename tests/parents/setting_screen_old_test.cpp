/*
 * Tests the settings page inside the parents' panel: its switches, option rows, popup buttons and
 * add-child control, and what it shows when the child changes. Cases put values into the current
 * child's settings or into StoredPreferences, open the page, then act through clicks or by setting
 * a toggle. Results are read from the page's objects, the stored values, the recorded sounds, the
 * input lock and the screen stack. Switch values are stored inverted, 0 for on and 1 for off.
 * Loops that open the page repeatedly close it with the back key at the end of each round.
 */
#include "parents/setting_screen_old.h"
#include "profiles/add_edit_user_pop_up.h"
#include "tests/parents/parents_fixture.h"

#include "storage/stored_preferences.h"

#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

using wb::test::ParentsTest;
using Strings = std::vector<std::string>;

namespace {
// Pairs a switch's object name among the page's controls with the child value it shows and stores.
struct SwitchCase {
  const char* toggle;
  const char* value;
};
const SwitchCase k_switches[] = {
    {"toggle_Music", "isMusicEnabled"},
    {"toggle_ReportGenerate", "isReportGenerate"},
    {"toggle_MoreApps", "isMoreApps"},
    {"toggle_EnableSkip", "isEnableSkip"},
    {"toggle_VerbalPraise", "isVerbalPraise"},
    // Last: once sound effects are off, the switches click silently.
    {"toggle_Sound", "isSoundEnabled"},
};
} // namespace

// Its lookups go through any(), so they also find controls that are inactive at the moment.
class SettingScreenOldTest : public ParentsTest {
protected:
  static constexpr const char* k_page = "Main/UICanvas/ParentsPanel/Panel/SelectionDetailsPanel/SettingScreen";
  // The page's controls lie in the part of it that scrolls.
  static constexpr const char* k_controls =
      "Main/UICanvas/ParentsPanel/Panel/SelectionDetailsPanel/SettingScreen/Viewport/SettingsPage";

  // Opens the panel on its settings page and runs past the page's first frame. The opening count
  // is set to one that holds no input, so that repeated openings lock only where a case says so.
  Setting_Screen_old* open_page() {
    // Opening adds one, which makes this the third opening, one that doesn't lock.
    StoredPreferences::Set(StoredPreferences::LaunchCount, 2);
    if (!open_panel("SettingScreen")) return nullptr;
    app.frames(2);
    wb::Object* page = any(k_page);
    return page ? page->get_component<Setting_Screen_old>() : nullptr;
  }
  wb::Toggle* toggle(const std::string& name) {
    wb::Object* box = any(std::string(k_controls) + "/" + name + "/Box");
    return box ? box->get_component<wb::Toggle>() : nullptr;
  }
  std::string path(const std::string& rest) const { return std::string(k_controls) + "/" + rest; }
  // Options count from 1. The state is read from two child pictures, of which just one may be
  // active; a missing picture is recorded as a failure, and a missing "Selected" reads as not
  // selected.
  bool selected(const std::string& row, int option) {
    const std::string button = path(row + "/Option-" + std::to_string(option));
    wb::Object* on = any(button + "/Selected");
    wb::Object* off = any(button + "/Deselected");
    EXPECT_TRUE(on && off && on->active_self() != off->active_self()) << button << ": exactly one shows";
    return on && on->active_self();
  }
  void add_child(const std::string& name, bool current) {
    MultiUserController::Instance()->OnAddNewUser(name, current);
  }
  void make_current(const std::string& name) { MultiUserController::Instance()->SetCurrentActiveChild(name, true); }
};

TEST_F(SettingScreenOldTest, EachSwitchShowsTheStoredValueAndAParentsFlipStoresIt) {
  for (const SwitchCase& c : k_switches) {
    SCOPED_TRACE(c.toggle);
    store_child_value(c.value, "0");
  }
  // The one switch that starts off, so that flips in both directions are covered.
  store_child_value("isEnableSkip", "1");
  ASSERT_NE(open_page(), nullptr);
  for (const SwitchCase& c : k_switches) {
    SCOPED_TRACE(c.toggle);
    wb::Toggle* t = toggle(c.toggle);
    ASSERT_NE(t, nullptr);
    const bool on = std::string(c.value) != "isEnableSkip";
    EXPECT_EQ(t->is_on(), on);
    EXPECT_EQ(text_of(path(std::string(c.toggle) + "/State")), on ? "On" : "Off");

    // Cleared for each switch, so that the single click counted below belongs to this flip.
    app.audio->clear_records();
    t->set_is_on(!on);
    // A switch that was on is now off and stores 1; the skip switch goes from off to on and stores
    // 0.
    EXPECT_EQ(child_value(c.value), on ? 1 : 0) << "stored at once";
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(text_of(path(std::string(c.toggle) + "/State")), on ? "Off" : "On");
  }
}

TEST_F(SettingScreenOldTest, ASwitchFlippedWhileInputIsLockedGoesBackAndStoresNothing) {
  store_child_value("isVerbalPraise", "0");
  ASSERT_NE(open_page(), nullptr);
  // No time is run after this, so the lock still holds when the toggle is set.
  InputController::DisableInputForDelay(0.5f);
  app.audio->clear_records();
  // Setting the toggle directly bypasses the pointer, so it is the page itself that has to refuse
  // the change and put the switch back.
  toggle("toggle_VerbalPraise")->set_is_on(false);
  EXPECT_TRUE(toggle("toggle_VerbalPraise")->is_on());
  EXPECT_EQ(child_value("isVerbalPraise"), 0);
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(SettingScreenOldTest, ChangingTheChildWhileOpenShowsTheirValuesAndStoresNothing) {
  // The two children get different values: Mia has skip off (1) and option 3, the default child
  // skip on (0) and option 2. Each store goes to whichever child is current, so the order of these
  // calls matters, and the page opens on the default child.
  add_child("Mia", true);
  store_child_value("isEnableSkip", "1");
  store_child_value("ModeLearnTill", "3");
  make_current(MultiUserController::DefaultChildName);
  store_child_value("isEnableSkip", "0");
  store_child_value("ModeLearnTill", "2");
  ASSERT_NE(open_page(), nullptr);
  EXPECT_TRUE(toggle("toggle_EnableSkip")->is_on());
  EXPECT_TRUE(selected("LearnTill", 2));

  app.audio->clear_records();
  // The page has to move its switch and options to Mia's values by itself. If that counted as a
  // parent's flip, it would click and could write to the stored values.
  make_current("Mia");
  EXPECT_FALSE(toggle("toggle_EnableSkip")->is_on());
  EXPECT_TRUE(selected("LearnTill", 3));
  EXPECT_FALSE(selected("LearnTill", 2));
  EXPECT_FALSE(selected("LearnTill", 1));
  EXPECT_EQ(clicks(), 0u) << "the page's own switch changes are not a parent's";
  EXPECT_EQ(child_value("isEnableSkip"), 1);

  // Going back also shows that the default child's values were not overwritten while Mia's were on
  // display.
  make_current(MultiUserController::DefaultChildName);
  EXPECT_EQ(child_value("isEnableSkip"), 0);
  EXPECT_EQ(child_value("ModeLearnTill"), 2);
  EXPECT_TRUE(toggle("toggle_EnableSkip")->is_on());
  EXPECT_TRUE(selected("LearnTill", 2));
}

TEST_F(SettingScreenOldTest, AnOptionPressStoresItsNumberAndTheSelectedOneDoesNothing) {
  struct Row {
    const char* row;
    const char* value;
  };
  for (const Row r : {Row{"LevelOptions", "ModeLevelOptions"}, Row{"LearnTill", "ModeLearnTill"}}) {
    SCOPED_TRACE(r.row);
    ASSERT_NE(open_page(), nullptr);
    // Nothing was stored for this row beforehand, and it opens on its first option.
    EXPECT_TRUE(selected(r.row, 1));
    app.audio->clear_records();
    click(path(std::string(r.row) + "/Option-1"));
    EXPECT_EQ(clicks(), 0u) << "the selected option again: not even a click";
    EXPECT_TRUE(InputController::canInput());

    click(path(std::string(r.row) + "/Option-3"));
    EXPECT_EQ(child_value(r.value), 3);
    EXPECT_TRUE(selected(r.row, 3));
    EXPECT_FALSE(selected(r.row, 1));
    EXPECT_EQ(clicks(), 1u);
    // Unlike a press on the selected option, a real change takes the input lock, which is gone
    // again 0.5 s later.
    EXPECT_FALSE(InputController::canInput());
    app.seconds(0.5);
    EXPECT_TRUE(InputController::canInput());
    back_key();
    app.seconds(0.6);
  }
}

TEST_F(SettingScreenOldTest, OptionButtonsSayWhatTheyMean) {
  ASSERT_NE(open_page(), nullptr);
  const std::pair<const char*, Strings> rows[] = {
      {"LevelOptions", {"6 seconds a card", "9 seconds a card", "12 seconds a card"}},
      {"LearnTill", {"Until closed", "One round", "Three rounds"}}};
  // Labels count from 0 and options from 1, hence i + 1. The text comes from the "Deselected"
  // part, which any() finds even on the selected option, where that part is hidden.
  for (const auto& [row, labels] : rows)
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(text_of(path(std::string(row) + "/Option-" + std::to_string(i + 1) + "/Deselected")), labels[i]);
}

// The second, fifth and eighth openings, and every twelfth, hold input from 0.8 s to 1.7 s.
TEST_F(SettingScreenOldTest, LaunchCountLocksOnTheOpeningsItNames) {
  // The count stored before the opening goes up by one, and the new count decides: 1 becomes the
  // second opening and locks, 10 becomes the eleventh and doesn't, 11 and 23 become the twelfth
  // and twenty-fourth and do.
  struct Case {
    std::int32_t before;
    bool locks;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{4, true}, Case{7, true}, Case{10, false},
                       Case{11, true}, Case{23, true}}) {
    SCOPED_TRACE(c.before);
    StoredPreferences::Set(StoredPreferences::LaunchCount, c.before);
    // Opened with open_panel, because open_page would overwrite the count with 2.
    ASSERT_NE(open_panel("SettingScreen"), nullptr);
    EXPECT_EQ(StoredPreferences::Get(StoredPreferences::LaunchCount), c.before + 1);
    // The checks fall at 0.75, 0.85, 1.65 and 1.75 s, which is 0.05 s to either side of the lock's
    // start and of its end.
    app.seconds(0.75);
    EXPECT_TRUE(InputController::canInput());
    app.seconds(0.1);
    EXPECT_EQ(InputController::canInput(), !c.locks);
    app.seconds(0.8);
    EXPECT_EQ(InputController::canInput(), !c.locks);
    app.seconds(0.1);
    EXPECT_TRUE(InputController::canInput());
    back_key();
    app.seconds(0.6);
  }
}

TEST_F(SettingScreenOldTest, TheLanguageButtonClicksLocksAndOpensTheLanguagePopup) {
  ASSERT_NE(open_page(), nullptr);
  const Strings screens = stack_names();
  app.audio->clear_records();
  click(path("btn_SelectLanguage"));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(InputController::canInput());
  // The checks fall 0.35, 0.45 and 0.55 s after the press: the popup comes up between the first
  // two, and the lock is gone by the third.
  app.seconds(0.35);
  EXPECT_EQ(stack_names(), screens) << "not before the delay";
  app.seconds(0.1);
  EXPECT_EQ(stack_names().back(), "Language");
  app.seconds(0.1);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(SettingScreenOldTest, TheWorksheetButtonOpensTheMakerAfterItsLongerDelay) {
  ASSERT_NE(open_page(), nullptr);
  app.audio->clear_records();
  click(path("btn_PrintWorksheet"));
  EXPECT_EQ(clicks(), 1u);
  // At 0.45 s the language popup would already be open; the worksheet maker comes only between
  // here and 0.55 s.
  app.seconds(0.45);
  EXPECT_EQ(stack_names().back(), "ParentsPanel");
  app.seconds(0.1);
  EXPECT_EQ(stack_names().back(), "Worksheets");
}

TEST_F(SettingScreenOldTest, ButtonsOpenTheirPopupsAndTheTranslationReportNeedsTheInternet) {
  struct Case {
    const char* button;
    bool online;
    const char* screen;
  };
  // The translation report appears twice: online it leads to its own popup, offline to the
  // connection error.
  for (const Case c :
       {Case{"btn_ReportCard", true, "ReportCard"}, Case{"btn_VisibleMode", true, "VisibleMode"},
        Case{"btn_ReportTranslationError", true, "ReportTranslationerror"},
        Case{"btn_ReportTranslationError", false, "ConnectionError"}, Case{"AddChild", true, "AddEditUser"}}) {
    SCOPED_TRACE(c.screen);
    // Set anew for each case, so that the offline case doesn't carry over into the one after it.
    app.platform.network.set_reachability(c.online ? wb::NetworkReachability::LocalNetwork
                                                   : wb::NetworkReachability::Unreachable);
    ASSERT_NE(open_page(), nullptr);
    click(path(c.button));
    app.seconds(0.35);
    EXPECT_EQ(stack_names().back(), "ParentsPanel") << "not before the delay";
    app.seconds(0.1);
    ASSERT_EQ(stack_names().back(), c.screen);
    // The popup gets time to come in before the back key closes it; the second back key then
    // closes the panel, so that the next case opens it again.
    app.seconds(0.6);
    back_key();
    app.seconds(0.6);
    EXPECT_EQ(stack_names().back(), "ParentsPanel");
    back_key();
    app.seconds(0.6);
  }
}

TEST_F(SettingScreenOldTest, TheAddChildControlNamesTheCurrentChildOnceAChildWasAdded) {
  struct Case {
    std::int32_t firstAdd;
    std::int32_t clickedOnce;
    bool named;
    bool addMarker;
  };
  // The first number decides between the "Img-New" picture and the child's name, the second
  // whether the "ADD" marker still shows. So {0, 0} gives picture and marker, {1, 0} name and
  // marker, {1, 1} the name alone.
  for (const Case c : {Case{0, 0, false, true}, Case{1, 0, true, true}, Case{1, 1, true, false}}) {
    // Labels a failure with both numbers as digits: {1, 0} gives 10.
    SCOPED_TRACE(c.firstAdd * 10 + c.clickedOnce);
    StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, c.firstAdd);
    StoredPreferences::Set(StoredPreferences::DoesAddBtnClickedOnce, c.clickedOnce);
    ASSERT_NE(open_page(), nullptr);
    EXPECT_EQ(any(path("AddChild/Img-New"))->active_self(), !c.named);
    EXPECT_EQ(any(path("AddChild/txt_UserName"))->active_self(), c.named);
    if (c.named) {
      EXPECT_EQ(text_of(path("AddChild/txt_UserName")), "( Child 1 )");
    }
    EXPECT_EQ(any(path("AddChild/Txt-ADD"))->active_self(), c.addMarker);
    back_key();
    app.seconds(0.6);
  }
}

TEST_F(SettingScreenOldTest, AShareButtonIsIgnoredOfflineAndOnlineHandsOnItsName) {
  Setting_Screen_old* page = open_page();
  ASSERT_NE(page, nullptr);
  // The connection drops after the page has opened, so the page has to look at it when the button
  // is pressed.
  app.platform.network.set_reachability(wb::NetworkReachability::Unreachable);
  app.audio->clear_records();
  click(path("Email"));
  EXPECT_EQ(clicks(), 0u);
  EXPECT_TRUE(InputController::canInput());
  EXPECT_EQ(page->SocialShare, "");

  // Mobile data counts as reachable just as a local network does.
  app.platform.network.set_reachability(wb::NetworkReachability::CarrierData);
  click(path("WhatsApp"));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(page->SocialShare, "WhatsApp");
}

// The star of the rate button turns to -5 degrees in 2 s and back in the next 2 s, without end.
TEST_F(SettingScreenOldTest, TheRateStarWobblesBackAndForth) {
  ASSERT_NE(open_page(), nullptr);
  wb::Object* star = any(path("btn_Rate/Rate-US-Button/Rate-Us-image"));
  ASSERT_NE(star, nullptr);
  // The angle is brought into the range around zero: a reading of 355 becomes -5, while 0 stays 0.
  const auto angle = [star] {
    const float z = star->transform().world_rotation().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  app.seconds(1.0);
  EXPECT_NEAR(angle(), -2.5f, 0.2f);
  app.seconds(1.0);
  EXPECT_NEAR(angle(), -5.0f, 0.2f);
  app.seconds(2.0);
  EXPECT_NEAR(angle(), 0.0f, 0.2f);
  // Six seconds in, the star is on its second swing, which shows that the motion repeats after its
  // first return.
  app.seconds(2.0);
  EXPECT_NEAR(angle(), -5.0f, 0.2f);
}

// Until the child list's add button was first pressed, the list gets the page's add-child control,
// so that it can hide the "ADD" marker; afterwards it is not handed on.
TEST_F(SettingScreenOldTest, TheChildListGetsTheAddControlUntilItsAddButtonWasPressed) {
  for (const std::int32_t clickedOnce : {0, 1}) {
    SCOPED_TRACE(clickedOnce);
    StoredPreferences::Set(StoredPreferences::DoesAddBtnClickedOnce, clickedOnce);
    ASSERT_NE(open_page(), nullptr);
    click(path("AddChild"));
    app.seconds(0.5);
    wb::Object* list = find("Main/UICanvas/AddEditUser");
    // The component may sit on the popup's root or on an object below it, so the children are
    // searched too.
    auto* popup = list ? list->get_component_in_children<AddEditUserPopUp>() : nullptr;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AddChildSettingScreen.get(), clickedOnce == 0 ? any(path("AddChild")) : nullptr);
    app.seconds(0.6);
    // The first back key closes the child list and the second the panel beneath it, so that the
    // next round opens the page with the other stored value.
    back_key();
    app.seconds(0.6);
    back_key();
    app.seconds(0.6);
  }
}
