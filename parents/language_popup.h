#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

#include <string>

// The "Language" popup of the settings page: the word languages, each under its own name, with
// the current child's marked. The buttons lie in the popup's "Panel"; each is named "Language-" + the language's tag
// and has the children "Selected" and "Deselected", of which one is active. Choosing a language stores it in the
// child's document at once, marks it and closes the popup once the press has been seen; the next picker and the next
// cards are in that language.
class LanguagePopup : public wb::Registered<LanguagePopup> {
public:
  static constexpr float k_close_delay = 0.5f;
  static constexpr const char* k_button_prefix = "Language-";

  void onLanguagePressed(wb::Object* pressed);
  void onCloseButtonPressed(wb::Object* pressed);
  void Close();

  static void bind(wb::ClassBinder<LanguagePopup>& c);

protected:
  void on_create() override;

private:
  // Marks the button of language as selected and every other one as not.
  void ShowSelected(const std::string& language);
};
