/*
 * Closes the connection popup in two steps: an accepted press schedules Close after k_close_delay,
 * and Close applies the stack's back rule to whatever screen is then on top.
 */
#include "parents/connection_error.h"

#include "navigation/button_press.h"
#include "navigation/stack_manager.h"

void ConnectionError::bind(wb::ClassBinder<ConnectionError>& c) {
  c.method("onCloseButtonPressed", &ConnectionError::onCloseButtonPressed);
  c.method("Close", &ConnectionError::Close);
}

void ConnectionError::onCloseButtonPressed(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  invoke("Close", k_close_delay, [this] { Close(); });
}

void ConnectionError::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
