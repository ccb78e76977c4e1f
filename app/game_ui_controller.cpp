/*
 * Keeps the chosen play mode and the rating link, and starts the book transition between the home
 * screen and play. The link is empty until start-up fills it. Choosing a mode stores its name and
 * then goes through ShowBookAnimation, which runs whatever call a component installed in
 * BookTransition for the book object. A missing book or transition is only logged.
 */
#include "app/game_ui_controller.h"

#include "app/book_transition.h"
#include "app/store_page_address.h"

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
  // Built once here, so a store address setting changed later does not reach the stored link.
  RateUsURL = RatingLink(application.package_identifier(), wb::Platform::link_opener().opens_store_app_links());
}

std::string GameUIController::RatingLink(const std::string& packageIdentifier, bool storeAppLinks) {
  // Where no store app takes "market://" links, the store's web page for the same package rates.
  if (!storeAppLinks) return StorePageAddress::PageFor(packageIdentifier);
  return "market://details?id=" + packageIdentifier;
}

void GameUIController::ShowBookAnimation(bool isStartGamePlay) {
  wb::Object* book = LoadingBookAnimation.get();
  if (!book) {
    wb::log_warning("GameUIController: no book object for the book transition");
    return;
  }
  if (!BookTransition::CloseBook(*book, true, isStartGamePlay))
    wb::log_warning("GameUIController: the book object has no Book_Animation");
}

void GameUIController::setGameModeAndName(const std::string& modeName) {
  // Stored before the transition starts, because the installed call runs inside ShowBookAnimation;
  // the name stays set even if no book is found.
  gameModeName = modeName;
  ShowBookAnimation(true);
}

bool GameUIController::isInternetAvailable() const { return wb::is_reachable(wb::Platform::network().reachability()); }

void GameUIController::ParticleDespawnerCalled() {
  if (onParticleDespawner.has_subscribers()) onParticleDespawner.raise();
}
