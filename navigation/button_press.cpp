/*
 * Runs the shared press steps, taking the lock before the sound and animation; a caller should act
 * only on true.
 */
#include "navigation/button_press.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "navigation/input_controller.h"

namespace {
constexpr float k_press_lock = 0.5f;
} // namespace

bool PressButton(wb::Object* pressed) {
  if (!InputController::canInput()) return false;
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  // A null button still counts as a press.
  if (auto* animations = CommonAnimationController::Instance(); animations && pressed)
    animations->Object_Scale_Animation(pressed);
  return true;
}
