#include "learning/book_animation.h"

#include "app/book_transition.h"
#include "app/game_ui_controller.h"
#include "learning/game_play_ui.h"
#include "navigation/input_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace {

// The play frame records itself when its screen is first shown, and the picker opens that screen
// by a delayed call in the same frame in which this sequence loads the mode (sequences run before
// delayed calls). Before that first showing the frame is found in the scene, hidden.
GamePlayUI* PlayFrame(const wb::World& scene) {
  if (GamePlayUI* play = GamePlayUI::Instance.get()) return play;
  return scene.find_object_of_type<GamePlayUI>(wb::Inactive::Include);
}

} // namespace

// CloseBook takes two flags, which a template cannot pass: it is called from code only.
void Book_Animation::bind(wb::ClassBinder<Book_Animation>&) {}

void Book_Animation::on_create() {
  BookTransition::Install(
      *this, [this](bool openAutimatically, bool isGamePlayOpen) { CloseBook(openAutimatically, isGamePlayOpen); });
}

bool Book_Animation::IsShown() const {
  const auto* layer = object().get_component<wb::Canvas>();
  return layer && layer->enabled();
}

void Book_Animation::SetShown(bool shown) {
  auto* layer = object().get_component<wb::Canvas>();
  if (!layer) {
    wb::log_warning("Book_Animation: the book's object has no drawing layer (Canvas)");
    return;
  }
  layer->set_enabled(shown);
}

void Book_Animation::CloseBook(bool openAutimatically, bool isGamePlayOpen) {
  isStartGamePlay = isGamePlayOpen;
  // A hide still pending from the previous transition must not switch this one's book off.
  stop_sequence("HideBook");
  SetShown(true);
  if (openAutimatically) {
    stop_sequence("OpenBook");
    start_sequence("OpenBook", OpenBook());
  }
}

wb::Sequence Book_Animation::OpenBook() {
  if (isStartGamePlay) {
    co_await wb::wait_seconds(k_load_mode_at);
    if (GamePlayUI* play = PlayFrame(world())) play->StartGameMode();
    co_await wb::wait_seconds(k_start_play_after_load);
  } else {
    co_await wb::wait_seconds(k_back_home_cover);
  }
  if (GameUIController* ui = GameUIController::Instance()) ui->ParticleDespawnerCalled();
  start_sequence("HideBook", HideBook());
  if (isStartGamePlay) {
    if (GamePlayUI* play = PlayFrame(world())) play->StartGamePlay();
  } else {
    InputController::DisableInputForDelay(k_back_home_lock);
  }
}

wb::Sequence Book_Animation::HideBook() {
  co_await wb::wait_seconds(k_hide_after);
  SetShown(false);
}
