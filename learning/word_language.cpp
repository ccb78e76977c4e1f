/*
 * Keeps the current child's language tag in the profile store and checks it against k_choices both
 * when reading and when storing, so callers only get a tag from that list.
 */
#include "learning/word_language.h"

#include "profiles/multi_user_controller.h"

#include "engine/core/log.h"

#include <algorithm>

bool WordLanguage::IsKnown(const std::string& tag) {
  return std::any_of(k_choices.begin(), k_choices.end(), [&](const Choice& choice) { return tag == choice.Tag; });
}

std::string WordLanguage::CurrentChildLanguage() {
  MultiUserController* store = MultiUserController::Instance();
  if (!store) return k_english;
  const std::string tag = store->GetCurrentChildValueString(k_value_name);
  return IsKnown(tag) ? tag : k_english;
}

bool WordLanguage::SetCurrentChildLanguage(const std::string& tag) {
  if (!IsKnown(tag)) {
    wb::log_warning("WordLanguage: '{}' is not a language of the cards", tag);
    return false;
  }
  MultiUserController* store = MultiUserController::Instance();
  return store && store->SetCurrentChildAddedValue(k_value_name, tag);
}

std::string WordLanguage::OnOneLine(const std::string& label) {
  std::string line;
  // Comparing single bytes is enough for UTF-8, where neither character occurs inside a longer
  // one. "ice-\ncream" gives "icecream", "ice\ncream" gives "ice cream".
  for (char c : label) {
    if (c != '\n') {
      line += c;
    } else if (!line.empty() && line.back() == '-') {
      line.pop_back();
    } else {
      line += ' ';
    }
  }
  return line;
}
