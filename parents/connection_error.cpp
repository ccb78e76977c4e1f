#include "parents/connection_error.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

void ConnectionError::bind(wb::ClassBinder<ConnectionError>& c) {
  c.method("onCloseButtonPressed", &ConnectionError::onCloseButtonPressed);
  c.method("Close", &ConnectionError::Close);
}

void ConnectionError::onCloseButtonPressed(wb::Object* pressed) {
  if (!InputController::canInput()) return;
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance(); animations && pressed)
    animations->Object_Scale_Animation(pressed);
  invoke("Close", k_close_delay, [this] { Close(); });
}

void ConnectionError::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
