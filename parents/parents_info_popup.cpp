/*
 * Closes an information popup through the screen stack after a short delay, and fills the report
 * card's label from the current child's stored entries. The card is written once, on start, so
 * entries recorded while it is open do not appear.
 */
#include "parents/parents_info_popup.h"

#include "navigation/button_press.h"
#include "navigation/stack_manager.h"
#include "profiles/multi_user_controller.h"

#include "engine/core/class_binder.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

void ParentsInfoPopup::bind(wb::ClassBinder<ParentsInfoPopup>& c) {
  c.method("onCloseButtonPressed", &ParentsInfoPopup::onCloseButtonPressed);
  c.method("Close", &ParentsInfoPopup::Close);
}

void ParentsInfoPopup::onCloseButtonPressed(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("Close", k_close_delay, [this] { Close(); });
}

void ParentsInfoPopup::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void ReportCard::bind(wb::ClassBinder<ReportCard>&) {}

void ReportCard::on_start() {
  std::vector<std::string> lines;
  if (MultiUserController* store = MultiUserController::Instance()) {
    // A missing attribute reads as an empty string in pugixml, so an incomplete entry still gives
    // a line.
    for (pugi::xml_node entry : store->getCurrentChildData("ReportData").children("Report")) {
      std::string line = std::string(entry.attribute("Date").value()) + "  " + entry.attribute("time").value() + "  " +
                         entry.attribute("Equation").value();
      lines.push_back(std::move(line));
    }
  }
  std::string text;
  size_t shown = 0;
  // Newest first means reverse document order; dates are not compared. With ten entries, the tenth
  // down to the third are shown.
  for (auto line = lines.rbegin(); line != lines.rend() && shown < k_shown_entries; ++line, ++shown)
    text += (text.empty() ? "" : "\n") + *line;
  // This also covers the case where no MultiUserController exists.
  if (text.empty()) text = "Nothing has been recorded for this child yet.";
  wb::Object* label = object().find_child("Panel/txtEntries");
  if (auto* entries = label ? label->get_component<wb::Text>() : nullptr) entries->set_text(text);
}
