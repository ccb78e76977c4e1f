/*
 * Lets the current child's word language be picked from a panel of buttons whose names carry the
 * language after a common prefix. onLanguagePressed cuts the language out of the name, stores it
 * through WordLanguage, moves the marks with ShowSelected and closes the popup after a delay.
 */
#include "parents/language_popup.h"

#include "learning/word_language.h"
#include "navigation/button_press.h"
#include "navigation/stack_manager.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"

void LanguagePopup::bind(wb::ClassBinder<LanguagePopup>& c) {
  c.method("onLanguagePressed", &LanguagePopup::onLanguagePressed);
  c.method("onCloseButtonPressed", &LanguagePopup::onCloseButtonPressed);
  c.method("Close", &LanguagePopup::Close);
}

void LanguagePopup::on_create() { ShowSelected(WordLanguage::CurrentChildLanguage()); }

void LanguagePopup::ShowSelected(const std::string& language) {
  const std::string selected_name = k_button_prefix + language;
  // Without a "Panel" child the loop does not run and no mark changes.
  wb::Object* panel = object().find_child("Panel");
  for (size_t i = 0; panel && i < panel->child_count(); ++i) {
    wb::Object* button = panel->child(i);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Other children of the panel are left alone.
    if (button->name().rfind(k_button_prefix, 0) != 0) continue;
    const bool selected = button->name() == selected_name;
    if (wb::Object* mark = button->find_child("Selected")) mark->set_active(selected);
    if (wb::Object* mark = button->find_child("Deselected")) mark->set_active(!selected);
  }
}

void LanguagePopup::onLanguagePressed(wb::Object* pressed) {
  if (!pressed || !PressButton(pressed)) return;
  const std::string& name = pressed->name();
  const std::string language =
      name.rfind(k_button_prefix, 0) == 0 ? name.substr(std::string(k_button_prefix).size()) : "";
  if (!WordLanguage::SetCurrentChildLanguage(language)) {
    // A button that names no language of the app is a fault of the template; a failed save keeps
    // the language the document has, which the popup then still shows.
    wb::log_warning("LanguagePopup: '{}' was not stored", name);
    ShowSelected(WordLanguage::CurrentChildLanguage());
    return;
  }
  // The marks move before the delay begins, so the new choice is seen before the popup closes.
  ShowSelected(language);
  invoke("Close", k_close_delay, [this] { Close(); });
}

void LanguagePopup::onCloseButtonPressed(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("Close", k_close_delay, [this] { Close(); });
}

void LanguagePopup::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
