/*
 * Starts loading the main scene when the component starts, waits in a sequence until the load
 * operation is done, then logs its error if it has one.
 */
#include "app/loading_screen.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace {
// Index into the engine's build list, counted from 0, where the loading scene comes first.
constexpr size_t k_main_scene = 1;
}

void LoadingScreen::on_start() { start_sequence("LoadMainScene", LoadMainScene()); }

wb::Sequence LoadingScreen::LoadMainScene() {
  wb::Engine* engine = wb::Engine::current();
  if (!engine) {
    wb::log_error("LoadingScreen: no engine to load the main scene with");
    co_return;
  }
  std::shared_ptr<const wb::SceneLoadOperation> operation = engine->scenes().load_scene_async(k_main_scene);
  // The condition is built outside the co_await expression: GCC 12 mishandles capturing lambdas
  // inside one.
  wb::WaitUntil loaded([operation] { return operation->is_done(); });
  // A load that has already finished skips the wait and goes straight to the error check.
  if (!operation->is_done()) co_await loaded;
  if (operation->error()) wb::log_error("LoadingScreen: {}", operation->error()->text());
}
