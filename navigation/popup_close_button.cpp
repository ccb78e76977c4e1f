/*
 * Turns a close press into a back step, passing true because the lock just taken would otherwise
 * make the stack ignore it.
 */
#include "navigation/popup_close_button.h"

#include "audio/audio_manager.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

void PopupCloseButton::OnCloseButtonClick(wb::Object* /*thisTransform*/) {
  if (!InputController::canInput()) return;
  InputController::DisableInputForDelay(k_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
