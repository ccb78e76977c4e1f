/*
 * Builds the engine's parts in order of dependence, drives the world frame by frame and decides
 * when preferences reach the disk. Engines also enter a shared list while they live, and the
 * newest one left in it is what current() returns.
 */
#include "engine/runtime/engine.h"

#include "engine/audio/audio_classes.h"
#include "engine/core/log.h"
#include "engine/platform/particle_classes.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_classes.h"

#include <algorithm>

namespace wb {

namespace {
// A static inside a function is made on first use, so the list is ready even for an engine built
// during static initialization.
std::vector<Engine*>& live_engines() {
  static std::vector<Engine*> s_live;
  return s_live;
}
} // namespace

Engine::Engine(EngineOptions options) {
  register_ui_classes(m_classes);
  register_audio_classes(m_classes);
  register_particle_classes(m_classes);
  if (options.register_classes) options.register_classes(m_classes);

  m_world = std::make_unique<World>();
  m_resources = std::make_unique<ResourceFolder>(options.resource_dir);
  // The loaders and the event system take references to the objects made before them, so this
  // order matters.
  m_templates = std::make_unique<TemplateLoader>(*m_resources, m_classes);
  m_scenes = std::make_unique<SceneLoader>(*m_world, *m_templates, std::move(options.build_list));
  m_input = std::make_unique<EventSystem>(*m_world);
  m_input->set_screen_size(options.screen_size);
  m_input->install_input_hook();
  std::filesystem::path data_dir =
      options.data_dir.empty() ? Platform::directories().data_directory() : options.data_dir;
  m_preferences = std::make_unique<PreferenceStore>(data_dir);
  live_engines().push_back(this);
}

Engine::~Engine() {
  // The scene's destruction steps may still read and write preferences: end it first.
  m_world->clear();
  // Saved after the clear, so that what the destruction steps wrote is included.
  save_preferences();
  // Erased by value, not popped, so engines may end in any order.
  std::erase(live_engines(), this);
}

// Nobody waits on these saves: a failure is logged, and the changes wait for the next save.
void Engine::save_preferences() {
  if (Result<void> saved = m_preferences->save(); !saved) log_error("preferences: not saved: {}", saved.error().text());
}

Engine* Engine::current() { return live_engines().empty() ? nullptr : live_engines().back(); }

void Engine::tick(double seconds, double idle_seconds) { m_world->tick(seconds, idle_seconds); }

void Engine::save_changed_preferences() {
  if (m_preferences->change_count() == m_preferences_saved_at) return;
  // Noted before the save and whatever its outcome, so a failing disk is not tried again on every
  // frame.
  m_preferences_saved_at = m_preferences->change_count();
  save_preferences();
}

void Engine::set_paused(bool paused) {
  if (paused) save_preferences();
  m_world->set_paused(paused);
}

} // namespace wb
