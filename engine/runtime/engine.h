#pragma once

#include "engine/assets/preference_store.h"
#include "engine/assets/resource_folder.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template_loader.h"
#include "engine/core/class_registry.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/reference_screen.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

// Where an engine finds its resources and keeps its files.
struct EngineOptions {
  std::filesystem::path resource_dir;
  // Scene templates by build index (0 the first scene shown).
  std::vector<std::string> build_list;
  // The private data directory for the preference store; empty: the platform's.
  std::filesystem::path data_dir;
  Vec2 screen_size = k_reference_screen;
  // Registers the app's own component classes next to the engine's.
  std::function<void(ClassRegistry&)> register_classes;
};

// The engine in one piece: the class registry with every engine class, the world, the resource
// folder and its templates, the scenes of the build list, input dispatch and the preference store.
// The host and the tests each make one; app code that has nothing at hand reaches it through
// current(). The preference store is saved on pause and when the engine ends.
class Engine {
public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  ClassRegistry& classes() { return m_classes; }
  World& world() { return *m_world; }
  ResourceFolder& resources() { return *m_resources; }
  TemplateLoader& templates() { return *m_templates; }
  SceneLoader& scenes() { return *m_scenes; }
  EventSystem& input() { return *m_input; }
  PreferenceStore& preferences() { return *m_preferences; }

  // One frame of the world; idle_seconds of it the host slept because nothing was due.
  void tick(double seconds, double idle_seconds = 0.0);
  // Real seconds until a frame has something to do (see World::next_due_in).
  double next_due_in() const { return m_world->next_due_in(); }
  // Application pause (true) and resume (false); pausing saves the preferences.
  void set_paused(bool paused);
  // Saves the preferences if they changed since the last call: a window calls it after each frame,
  // so that a change outlives a page that is reloaded or closed, or an app that is killed, with no
  // pause before it. A failed save is logged and tried again at the next change or pause.
  void save_changed_preferences();

private:
  void save_preferences();

  ClassRegistry m_classes;
  std::unique_ptr<World> m_world;
  std::unique_ptr<ResourceFolder> m_resources;
  std::unique_ptr<TemplateLoader> m_templates;
  std::unique_ptr<SceneLoader> m_scenes;
  std::unique_ptr<EventSystem> m_input;
  std::unique_ptr<PreferenceStore> m_preferences;
  std::uint64_t m_preferences_saved_at = 0; // the change count at the last save_changed_preferences
};

} // namespace wb
