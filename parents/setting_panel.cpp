/*
 * Switches between the tabs of the settings page and decides which of them carry a badge.
 * CurrentOpenTab holds the one open tab; every switch closes one tab and opens another through
 * OpenCloseTabSelectionDetails and must keep that field in step. Badge states live in
 * StoredPreferences, where CheckAndFireAnimation marks them as seen and onMoreAppData reads them
 * to hide badges. Events of MultiUserController bring in changes of the child or of the more-apps
 * data while the panel is enabled.
 */
#include "parents/setting_panel.h"

#include "audio/audio_manager.h"
#include "navigation/button_press.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace {
// Each name is used twice in the template: the tab's button is "btn-" plus the name, its content
// is the child with the bare name. They have to match exactly.
const std::string k_settings_tab = "SettingScreen";
const std::string k_why_free_tab = "WhyItsFree";
const std::string k_kids_tab = "KidsGames";
const std::string k_parents_tab = "ParentsGames";

void set_active(wb::Object* parent, const char* child, bool active) {
  if (wb::Object* o = parent ? parent->find_child(child) : nullptr) o->set_active(active);
}
} // namespace

void Setting_Panel::bind(wb::ClassBinder<Setting_Panel>& c) {
  c.field("TabSelectionPanel", &Setting_Panel::TabSelectionPanel);
  c.field("SelectionDetailsPanel", &Setting_Panel::SelectionDetailsPanel);
  c.field("CurrentOpenTab", &Setting_Panel::CurrentOpenTab);
  c.method("OpenSettingsScreen", &Setting_Panel::OpenSettingsScreen);
  c.method("onTabButtonClicked", &Setting_Panel::onTabButtonClicked);
  c.method("onCloseButtonPressed", &Setting_Panel::onCloseButtonPressed);
  c.method("onMoreAppData", &Setting_Panel::onMoreAppData);
}

void Setting_Panel::on_enable() {
  MultiUserController::onMoreAppData.subscribe(this, &Setting_Panel::onMoreAppData);
  MultiUserController::onCurrentChildChange.subscribe(this, &Setting_Panel::ShowKidsGamesTab);
}

// The events are static and do not belong to this panel, so each subscription made in on_enable
// has to be taken back here.
void Setting_Panel::on_disable() {
  MultiUserController::onMoreAppData.unsubscribe(this, &Setting_Panel::onMoreAppData);
  MultiUserController::onCurrentChildChange.unsubscribe(this, &Setting_Panel::ShowKidsGamesTab);
}

bool Setting_Panel::MoreAppsShown() {
  MultiUserController* store = MultiUserController::Instance();
  // The stored value is inverted: 0 means that more apps are shown. Without a store they are
  // hidden.
  return store && store->GetCurrentChildValueInt("isMoreApps") == 0;
}

void Setting_Panel::OpenSettingsScreen(const std::string& currentScreen) {
  // The tab open until now is closed first, so that a second request leaves one tab open.
  if (CurrentOpenTab != k_settings_tab) OpenCloseTabSelectionDetails(CurrentOpenTab, false);
  // The settings tab is the fallback for an unknown request, and for "MoreApps" when the current
  // child's option is off.
  CurrentOpenTab = k_settings_tab;
  if (currentScreen == k_why_free_tab) {
    CurrentOpenTab = k_why_free_tab;
  } else if (currentScreen == "MoreApps" && MoreAppsShown()) {
    CurrentOpenTab = k_kids_tab;
  }
  if (currentScreen != k_settings_tab) {
    CheckAndFireAnimation(CurrentOpenTab);
    // Has to come before the opening below: when a request fell back to the settings tab, the same
    // tab is closed and then opened, and the other order would leave it hidden.
    OpenCloseTabSelectionDetails(k_settings_tab, false);
  }
  OpenCloseTabSelectionDetails(CurrentOpenTab, true);
  onMoreAppData();
}

void Setting_Panel::onTabButtonClicked(wb::Object* pressed) {
  if (!pressed) return;
  const std::string& name = pressed->name();
  const size_t dash = name.find('-');
  if (dash == std::string::npos) {
    wb::log_warning("Setting_Panel: tab button '{}' names no tab after a \"-\"", name);
    return;
  }
  // Takes the piece between the first and second dash: "btn-KidsGames" and "btn-KidsGames-2" both
  // give "KidsGames". With no second dash the count becomes huge and substr stops at the end of
  // the name.
  const std::string tab = name.substr(dash + 1, name.find('-', dash + 1) - dash - 1);
  // A press on the open tab must stop here, since opening and then closing the same tab below
  // would leave none open.
  if (!InputController::canInput() || tab == CurrentOpenTab) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  InputController::DisableInputForDelay(k_press_lock);
  CheckAndFireAnimation(tab);
  OpenCloseTabSelectionDetails(tab, true);
  OpenCloseTabSelectionDetails(CurrentOpenTab, false);
  CurrentOpenTab = tab;
}

void Setting_Panel::onCloseButtonPressed(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("Close", k_close_delay, [this] { Close(); });
}

void Setting_Panel::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

// Tells the store about a tab's first visit while its badge is due, then not again. The flags run
// opposite ways: for WhyItsFree 0 means due and 1 seen, for the two games tabs 1 means due and 0
// seen. The flag is written before the store is told, so whoever reads it from then on finds the
// new value.
void Setting_Panel::CheckAndFireAnimation(const std::string& TabName) {
  if (TabName == k_why_free_tab) {
    if (StoredPreferences::Get(StoredPreferences::BadgeForWhyItsFree) != 0) return;
    StoredPreferences::Set(StoredPreferences::BadgeForWhyItsFree, 1);
  } else if (TabName == k_kids_tab || TabName == k_parents_tab) {
    const StoredPreferences::IntKey key =
        TabName == k_kids_tab ? StoredPreferences::BadgeForMoreAppChild : StoredPreferences::BadgeForMoreAppParent;
    if (StoredPreferences::Get(key) != 1) return;
    StoredPreferences::Set(key, 0);
  } else {
    return;
  }
  if (MultiUserController* store = MultiUserController::Instance()) store->onMoreAppOptionClicked();
}

void Setting_Panel::OpenCloseTabSelectionDetails(const std::string& tabName, bool isOpen) {
  wb::Object* button = TabSelectionPanel ? TabSelectionPanel->find_child("btn-" + tabName) : nullptr;
  set_active(button, "Selectbtn", isOpen);
  set_active(button, "Txt-Deselect", !isOpen);
  wb::Object* content = SelectionDetailsPanel ? SelectionDetailsPanel->find_child(tabName) : nullptr;
  auto* layer = content ? content->get_component<wb::Canvas>() : nullptr;
  if (!button) wb::log_warning("Setting_Panel: no tab button for '{}'", tabName);
  if (!layer) {
    wb::log_warning("Setting_Panel: tab '{}' has no content with a drawing layer", tabName);
    return;
  }
  // The content is hidden by its canvas and not by its active flag, so its objects stay active
  // while another tab is open.
  layer->set_enabled(isOpen);
}

// Hides badges but never shows one; a badge that is due relies on being visible in the template.
void Setting_Panel::onMoreAppData() {
  if (StoredPreferences::Get(StoredPreferences::BadgeForWhyItsFree) == 1) HideBadge("btn-WhyItsFree");
  if (StoredPreferences::Get(StoredPreferences::BadgeForMoreAppChild) == 0) HideBadge("btn-KidsGames");
  if (StoredPreferences::Get(StoredPreferences::BadgeForMoreAppParent) == 0) HideBadge("btn-ParentsGames");
  ShowKidsGamesTab();
}

// The kids' games tab, with its badge, shows only while the current child's "Show more apps" is
// on; hidden while open, it gives way to the settings tab.
void Setting_Panel::ShowKidsGamesTab() {
  const bool shown = MoreAppsShown();
  if (wb::Object* button = TabSelectionPanel ? TabSelectionPanel->find_child("btn-" + k_kids_tab) : nullptr)
    button->set_active(shown);
  // Reached with the kids' tab hidden and still open, this swaps tabs directly, because
  // onTabButtonClicked would bring the click sound and the input lock of a real press.
  if (shown || CurrentOpenTab != k_kids_tab) return;
  OpenCloseTabSelectionDetails(k_kids_tab, false);
  CurrentOpenTab = k_settings_tab;
  OpenCloseTabSelectionDetails(k_settings_tab, true);
}

void Setting_Panel::HideBadge(const char* button) const {
  set_active(TabSelectionPanel ? TabSelectionPanel->find_child(button) : nullptr, "badge", false);
}
