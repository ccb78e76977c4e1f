#include "learning/main_screen.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "storage/stored_preferences.h"

void MainScreen::bind(wb::ClassBinder<MainScreen>& c) {
  c.method("OnPlayButtonClick", &MainScreen::OnPlayButtonClick);
  c.method("OnParentSectionClick", &MainScreen::OnParentSectionClick);
  c.method("OnChildButtonClick", &MainScreen::OnChildButtonClick);
}

void MainScreen::on_start() {
  StoredPreferences::Set(StoredPreferences::LastDisplayGamePlayBG, 0);
  InputController::DisableInputForDelay(k_press_lock);
  if (StackManager* stack = StackManager::Instance()) stack->PushScreen(&object());
}

bool MainScreen::Press(wb::Object* thisTransform) {
  if (!InputController::canInput()) return false;
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(thisTransform);
  return true;
}

void MainScreen::Open(const std::string& screenName) {
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screenName, false, true);
}

void MainScreen::OnPlayButtonClick(wb::Object* thisTransform) {
  if (Press(thisTransform)) Open("SelectCategories");
}

void MainScreen::OnParentSectionClick(wb::Object* thisTransform) {
  if (Press(thisTransform)) Open("Parents_Gate");
}

void MainScreen::OnChildButtonClick(wb::Object* thisTransform) {
  if (Press(thisTransform)) Open("Parents_Gate");
}
