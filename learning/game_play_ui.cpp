/*
 * Loads a play mode under the play screen, destroys it when the screen is disabled, and decides
 * whether a request to leave goes through. While the child lock is on, the close button and the
 * back key both try ShowSlideToClose first; the completed slide then comes back through the stack,
 * and OnBackButton lets it pass.
 */
#include "learning/game_play_ui.h"

#include "app/game_ui_controller.h"
#include "learning/game_play_close.h"
#include "navigation/back_button_answer.h"
#include "navigation/child_lock.h"
#include "navigation/stack_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

void GamePlayUI::bind(wb::ClassBinder<GamePlayUI>& c) {
  c.method("StartGameMode", &GamePlayUI::StartGameMode);
  c.method("StartGamePlay", &GamePlayUI::StartGamePlay);
  c.method("OnCloseButtonClicked", &GamePlayUI::OnCloseButtonClicked);
}

void GamePlayUI::on_create() {
  GamePlayUI* recorded = Instance.get();
  if (recorded && recorded != this) {
    // A second frame removes itself before it replaces Instance or installs a back handler.
    world().destroy(object());
    return;
  }
  Instance = ref_as<GamePlayUI>();
  BackButtonAnswer::Install(*this, [this] { return OnBackButton(); });
}

void GamePlayUI::on_disable() {
  // The mode's cards, sounds and tweens end with it.
  if (wb::Object* mode = currentGameMode.get()) world().destroy(*mode);
  currentGameMode = {};
}

void GamePlayUI::StartGameMode() {
  GameUIController* ui = GameUIController::Instance();
  StackManager* stack = StackManager::Instance();
  if (!ui || !stack) return;
  // gameModeName must be set beforehand; SelectCategories stores "CommonWords", which gives
  // "Prefabs/GameMode/CommonWords_Mode".
  const std::string path = "Prefabs/GameMode/" + ui->gameModeName + "_Mode";
  wb::Object* mode = stack->SpawnPrefabFromResources(path, true, &object(), false);
  if (!mode) wb::log_info("GamePlayUI: no play mode loaded from '{}'", path);
  currentGameMode = mode ? mode->ref() : wb::Ref<wb::Object>();
}

void GamePlayUI::StartGamePlay() {
  if (OnGameStartEvent.has_subscribers()) OnGameStartEvent.raise();
}

void GamePlayUI::OnCloseButtonClicked() {
  if (ChildLock::IsOn() && ShowSlideToClose()) return;
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

bool GamePlayUI::OnBackButton() {
  // Closing() is tested before the hint is shown; otherwise completing the slide would bring the
  // hint back instead of leaving.
  if (!ChildLock::IsOn() || GamePlayClose::Closing()) return true;
  // Without a slider to show there is no other way out: the back key leaves as it always does.
  return !ShowSlideToClose();
}

bool GamePlayUI::ShowSlideToClose() {
  GamePlayClose* control = object().get_component_in_children<GamePlayClose>();
  return control && control->ShowHint();
}
