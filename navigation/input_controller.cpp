#include "navigation/input_controller.h"

#include "engine/ui/event_system.h"

namespace {
constexpr const char* k_enable_sequence = "EnableInputAfterDelay";
}

void InputController::StopTimedEnable() {
  if (InputController* gate = instance.get()) gate->stop_sequence(k_enable_sequence);
}

void InputController::DisableInputForDelay(float delay) {
  StopTimedEnable();
  _canInput = false;
  InputController* gate = Instance();
  if (!gate) return;
  // Starting runs the first check at once: a delay of zero or less allows input before returning.
  gate->start_sequence(k_enable_sequence, gate->EnableInputAfterDelay(delay));
}

void InputController::DisableInput() {
  StopTimedEnable();
  _canInput = false;
}

void InputController::EnableInput() {
  StopTimedEnable();
  _canInput = true;
}

wb::Sequence InputController::EnableInputAfterDelay(float delay) {
  const double pauseTime = world().clock().realtime_since_startup() + static_cast<double>(delay);
  // The engine's own tolerance, so that a lock ends on the frame it falls on.
  while (!wb::Clock::reached(world().clock().realtime_since_startup(), pauseTime)) co_await wb::next_frame();
  _canInput = true;
}

void InputController::on_update() {
  wb::EventSystem* input = wb::EventSystem::of(world());
  if (!input || !input->back_pressed_this_frame() || !_canInput) return;
  if (OnBackButtonPressedEvent.has_subscribers()) OnBackButtonPressedEvent.raise(false);
}
