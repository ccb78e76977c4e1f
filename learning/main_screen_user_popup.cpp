/*
 * Fills the child drop-down and turns a choice in it into a change of the current child. Refresh
 * runs at start and on each change event while the component is enabled, and LoadUserName rebuilds
 * the list with the current child at index 0. OnDropDown_UserChange relies on that order: index 0
 * means nothing to switch. The ways of closing the list meet in CloseList, which uses the
 * backdrop's active state as the record of whether the list is open.
 */
#include "learning/main_screen_user_popup.h"

#include "audio/audio_manager.h"
#include "navigation/input_controller.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include "engine/ui/canvas.h"

#include <algorithm>

void MainScreenUserPopup::bind(wb::ClassBinder<MainScreenUserPopup>& c) {
  c.field("DropDownBtn", &MainScreenUserPopup::DropDownBtn);
  c.method("OnPointerClickClick", &MainScreenUserPopup::OnPointerClickClick);
  c.method("OnSelectClick", &MainScreenUserPopup::OnSelectClick);
  c.method("OnDropDown_UserChange", &MainScreenUserPopup::OnDropDown_UserChange);
  c.method("OnBlackBgClick", &MainScreenUserPopup::OnBlackBgClick);
  c.method("LoadUserName", &MainScreenUserPopup::LoadUserName);
}

void MainScreenUserPopup::on_enable() {
  wb::Object* backdrop = object().find_child("Img-BlackBG");
  Img_BlackBG = backdrop ? backdrop->ref() : wb::Ref<wb::Object>();
  MultiUserController::onCurrentChildChange.subscribe(this, &MainScreenUserPopup::Refresh);
}

void MainScreenUserPopup::on_disable() {
  MultiUserController::onCurrentChildChange.unsubscribe(this, &MainScreenUserPopup::Refresh);
}

void MainScreenUserPopup::on_start() { Refresh(); }

void MainScreenUserPopup::Refresh() {
  // Until the stored flag is 1 nothing is filled and the canvas is not enabled. Later change
  // events come back here, so the switcher can appear without a restart of the screen.
  if (StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd) != 1) return;
  if (auto* layer = object().get_component<wb::Canvas>()) layer->set_enabled(true);
  LoadUserName();
}

void MainScreenUserPopup::LoadUserName() {
  wb::Dropdown* dropdown = DropDownBtn.get();
  MultiUserController* store = MultiUserController::Instance();
  // Emptied before the store is checked, so that without a store no old names stay on offer.
  userName.clear();
  if (dropdown) dropdown->clear_options();
  if (!store) return;
  userName = store->LoadCreatedUserDataFromAddUser();
  const std::string& current = store->CurrentActiveChildName;
  // Moves the current child to the front; a name missing from the list is still inserted there.
  // With A, B, C stored and B current, the result is B, A, C.
  if (auto at = std::find(userName.begin(), userName.end(), current); at != userName.end()) userName.erase(at);
  userName.insert(userName.begin(), current);
  if (!dropdown) return;
  dropdown->add_options(userName);
  // Set without notifying, since a refill is no choice and must not reach OnDropDown_UserChange.
  dropdown->set_value_without_notify(0);
}

bool MainScreenUserPopup::BackdropShown() const {
  const wb::Object* backdrop = Img_BlackBG.get();
  return backdrop && backdrop->active_self();
}

void MainScreenUserPopup::OnPointerClickClick() {
  if (!InputController::canInput()) return;
  if (BackdropShown()) {
    CloseList();
    return;
  }
  wb::Object* backdrop = Img_BlackBG.get();
  if (!backdrop) return;
  backdrop->set_active(true);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  // The drop-down's own outside-tap catcher would close the list silently: with its layer off,
  // such taps reach the backdrop, which closes the list with the press pattern.
  if (wb::Object* blocker = object().find_child("Blocker"))
    if (auto* layer = blocker->get_component<wb::Canvas>()) layer->set_enabled(false);
}

void MainScreenUserPopup::OnSelectClick() { CloseList(); }

void MainScreenUserPopup::OnBlackBgClick() { CloseList(); }

void MainScreenUserPopup::CloseList() {
  // The lock taken below, together with the hidden backdrop, makes a second close request from the
  // same tap do nothing, so the click sounds once.
  if (!BackdropShown() || !InputController::canInput()) return;
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (wb::Object* backdrop = Img_BlackBG.get()) backdrop->set_active(false);
  if (wb::Dropdown* dropdown = DropDownBtn.get()) dropdown->hide();
}

void MainScreenUserPopup::OnDropDown_UserChange(std::int32_t userIndex) {
  wb::Dropdown* dropdown = DropDownBtn.get();
  if (!InputController::canInput()) {
    // The choice is dropped: the drop-down goes on naming the child who is current.
    if (dropdown) dropdown->set_value_without_notify(0);
    return;
  }
  if (userIndex > 0 && dropdown && static_cast<size_t>(userIndex) < dropdown->options().size()) {
    // A copy, because SetCurrentActiveChild leads to LoadUserName, which clears the options this
    // text comes from.
    const std::string chosen = dropdown->options()[static_cast<size_t>(userIndex)];
    dropdown->set_value_without_notify(0);
    StoredPreferences::Set(StoredPreferences::SelectChildName, chosen);
    StoredPreferences::Save();
    // A switcher that only records the choice would switch nothing: the chosen child becomes
    // current, and the store's change event refills the drop-down with that child first.
    if (MultiUserController* store = MultiUserController::Instance()) store->SetCurrentActiveChild(chosen, true);
  }
  CloseList();
}
