#include "navigation/popup_close_button.h"

#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

void PopupCloseButton::OnCloseButtonClick(wb::Object* /*thisTransform*/) {
  if (!InputController::canInput()) return;
  InputController::DisableInputForDelay(k_lock);
  // PENDING(AudioManager): AudioManager::Instance()->PlayButtonClickSound();
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
