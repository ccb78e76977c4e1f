/*
 * Turns presses on the home screen into screen changes, with the input lock deciding which presses
 * count. Press holds the steps shared by the play, parent and child buttons, and Open runs only if
 * it accepted the press. SelectGameMode does the same steps with a lock of its own, then records
 * the mode, starts the book and leaves the switch of screens to a delayed StartGame.
 */
#include "learning/main_screen.h"

#include "app/game_ui_controller.h"
#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "navigation/back_button_answer.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "storage/stored_preferences.h"

void MainScreen::bind(wb::ClassBinder<MainScreen>& c) {
  c.method("OnPlayButtonClick", &MainScreen::OnPlayButtonClick);
  c.method("OnParentSectionClick", &MainScreen::OnParentSectionClick);
  c.method("OnChildButtonClick", &MainScreen::OnChildButtonClick);
  c.method("SelectGameMode", &MainScreen::SelectGameMode);
  c.method("StartGame", &MainScreen::StartGame);
}

void MainScreen::on_create() {
  BackButtonAnswer::Install(*this, [this] { return OnBackButton(); });
}

void MainScreen::on_start() {
  StoredPreferences::Set(StoredPreferences::LastDisplayGamePlayBG, 0);
  // Presses are ignored for a moment after the screen first appears.
  InputController::DisableInputForDelay(k_press_lock);
  if (StackManager* stack = StackManager::Instance()) stack->PushScreen(&object());
}

bool MainScreen::Press(wb::Object* thisTransform) {
  // Tested before the lock is set, since the lock would make the test fail. A second tap within
  // the lock returns false, so the caller does not open the screen twice.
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

void MainScreen::SelectGameMode(wb::Object* modeName) {
  if (!InputController::canInput() || !modeName) return;
  InputController::DisableInputForDelay(k_mode_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(modeName);
  // The pressed object's own name is the mode: an object named "CommonWords" selects the template
  // "CommonWords_Mode", so renaming it in the scene breaks the loading.
  ModeName = modeName->name();
  if (GameUIController* ui = GameUIController::Instance()) {
    // Set before the book starts, because GamePlayUI::StartGameMode builds the template's path
    // from it.
    ui->gameModeName = ModeName;
    ui->ShowBookAnimation(true);
  }
  // The book is started first and the screens change after the delay, while it is over them.
  invoke("StartGame", k_start_game_delay, [this] { StartGame(); });
}

void MainScreen::StartGame() {
  StackManager* stack = StackManager::Instance();
  if (!stack) return;
  // Does nothing while the mode press still locks input; kept so the home screen's way into play
  // matches the picker's.
  stack->OnBackButtonPressed(false);
  stack->SpawnUIScreen("GamePlay", false, true);
}
