/*
 * Holds values shared between screens and passes screen changes on to the book transition.
 * setGameModeAndName stores the mode and calls ShowBookAnimation, which finds the call installed
 * for the book object through BookTransition and runs it.
 */
#include "app/game_ui_controller.h"

#include "app/book_transition.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

void GameUIController::bind(wb::ClassBinder<GameUIController>& c) {
  c.field("UICanvas", &GameUIController::UICanvas);
  c.field("mainCamera", &GameUIController::mainCamera);
  c.field("LoadingBookAnimation", &GameUIController::LoadingBookAnimation);
  c.method("ShowBookAnimation", &GameUIController::ShowBookAnimation);
  c.method("setGameModeAndName", &GameUIController::setGameModeAndName);
  c.method("ParticleDespawnerCalled", &GameUIController::ParticleDespawnerCalled);
}

void GameUIController::on_start() {
  wb::Application& application = wb::Platform::application();
  application.set_display_sleep(wb::DisplaySleep::KeepAwake);
  SelectCategogyId = 1;
  // Built here because the package identifier is asked of the platform at run time; the string
  // starts out empty.
  RateUsURL = "market://details?id=" + application.package_identifier();
}

void GameUIController::ShowBookAnimation(bool isStartGamePlay) {
  wb::Object* book = LoadingBookAnimation.get();
  if (!book) {
    wb::log_warning("GameUIController: no book object for the book transition");
    return;
  }
  // The first true runs the transition at once. The result is false when no living component has
  // installed one for this object.
  if (!BookTransition::CloseBook(*book, true, isStartGamePlay))
    wb::log_warning("GameUIController: the book object has no Book_Animation");
}

void GameUIController::setGameModeAndName(const std::string& modeName) {
  // Stored first, because the transition is called before the next line returns and may reach code
  // that reads the mode.
  gameModeName = modeName;
  ShowBookAnimation(true);
}

bool GameUIController::isInternetAvailable() const { return wb::is_reachable(wb::Platform::network().reachability()); }

void GameUIController::ParticleDespawnerCalled() {
  if (onParticleDespawner.has_subscribers()) onParticleDespawner.raise();
}
