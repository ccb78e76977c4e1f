/*
 * Closes the popup in two steps: an accepted press schedules Close after k_close_delay, and Close
 * steps back through StackManager, or does nothing when there is none.
 */
#include "parents/parents_info_popup.h"

#include "navigation/button_press.h"
#include "navigation/stack_manager.h"

#include "engine/core/class_binder.h"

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
