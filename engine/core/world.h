#pragma once

#include "engine/core/object.h"
#include "engine/time/clock.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/sequence_runner.h"
#include "engine/tween/tween_service.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class CloneMap;
class Component;

// Moments of one frame at which other layers hook in (the host's input and drawing).
enum class FramePhase { Input, Draw };

// The running engine: the scene tree, the clock and the frame loop that drives every component's
// life cycle, the sequences, the delayed calls and the tweens. One frame runs, in order:
//   input -> first-frame steps -> per-frame steps -> sequences -> delayed calls -> tweens
//   -> destruction of what was destroyed -> drawing -> end-of-frame sequences.
// Every step the frame runs for a component, and every hook, runs through run_frame_step: one that
// throws is logged with its object's path and its name, and the rest of the frame goes on.
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the app runs in: the most recently made one that still exists. App code that has
  // no object at hand (class-wide lookups) reaches the scene through it.
  static World* current() { return s_live.empty() ? nullptr : s_live.back(); }

  // The invisible root; the scene's top-level objects are its children.
  Object& root() { return *m_root; }
  const Object& root() const { return *m_root; }

  // A new empty object, active, as the last child of parent (nullptr: the scene root).
  Object& create_object(std::string name, Object* parent = nullptr);
  // An object that is not in the scene yet: build a tree and its components without any life-cycle
  // step, then hand it to adopt(). Loading templates works this way, so that every creation step
  // of a loaded tree runs after the whole tree exists.
  std::unique_ptr<Object> create_detached(std::string name);
  Object& adopt(std::unique_ptr<Object> object, Object* parent = nullptr);
  // A copy of original's subtree named original's name + "(Clone)", under parent.
  Object& instantiate(const Object& original, Object* parent = nullptr);
  std::unique_ptr<Object> clone_detached(const Object& original);

  // Deferred destruction: reads as absent at once, removed at the end of the frame.
  void destroy(Object& object);
  void destroy(Component& component);
  // Destroys every scene object now, running their deactivation and destruction steps (unloading
  // the scene, ending the app).
  void clear();

  // An active object by name anywhere in scene order, or by "/"-separated path from the root.
  Object* find(std::string_view name_or_path) const;
  template <class T> T* find_object_of_type(Inactive inactive = Inactive::Skip) const {
    return find_in<T>(*m_root, inactive);
  }
  template <class T> std::vector<T*> find_objects_of_type(Inactive inactive = Inactive::Skip) const {
    std::vector<T*> out;
    collect_in<T>(*m_root, inactive, out);
    return out;
  }

  // Runs one frame of real_seconds, idle_seconds of which the host slept because nothing was due
  // (see Clock::advance).
  void tick(double real_seconds, double idle_seconds = 0.0);
  // Real seconds until a frame has something to do: 0 while a tween runs or waits for its delay,
  // a component waits for its first frame or its destruction, or a component's per-frame step has
  // work (see Component::needs_update); else the time until the first sequence or delayed call is
  // due, infinity when nothing is. Input is not counted: the host runs a frame when it comes.
  double next_due_in() const;
  // Application pause (true) and resume (false), to every created component.
  void set_paused(bool paused);
  bool paused() const { return m_paused; }

  void set_frame_hook(FramePhase phase, std::function<void()> hook);

  Clock& clock() { return m_clock; }
  const Clock& clock() const { return m_clock; }
  SequenceRunner& sequences() { return m_sequences; }
  DelayedCalls& delayed_calls() { return m_delayed; }
  TweenService& tweens() { return m_tweens; }

  // Called by Object when a subtree enters or leaves the active hierarchy.
  void activate_subtree(Object& object);
  void deactivate_subtree(Object& object);
  // Called by Object when a component joins an object that is already in the scene.
  void component_added(Component& component);
  void enable_component(Component& component);
  void disable_component(Component& component);

private:
  template <class T> static T* find_in(const Object& o, Inactive inactive) {
    for (size_t i = 0; i < o.child_count(); ++i) {
      Object* c = o.child(i);
      if (c->is_destroyed() || (inactive == Inactive::Skip && !c->active_self())) continue;
      if (auto* t = c->get_component<T>()) return t;
      if (auto* t = find_in<T>(*c, inactive)) return t;
    }
    return nullptr;
  }
  template <class T> static void collect_in(const Object& o, Inactive inactive, std::vector<T*>& out) {
    for (size_t i = 0; i < o.child_count(); ++i) {
      Object* c = o.child(i);
      if (c->is_destroyed() || (inactive == Inactive::Skip && !c->active_self())) continue;
      for (T* t : c->get_components<T>()) out.push_back(t);
      collect_in<T>(*c, inactive, out);
    }
  }

  void create_and_enable(Component& c);
  void notify_disable(Component& c, bool object_deactivated);
  void mark_destroyed(Object& object);
  void teardown(Object& object);
  void teardown_component(Component& c);
  void register_component(Component& c);
  void unregister_component(Component& c);
  void run_starts();
  void run_updates();
  void run_destruction();
  bool any_component_needs_update() const;
  void compact_components();
  std::unique_ptr<Object> clone_tree(const Object& original, CloneMap& map);

  static inline std::vector<World*> s_live;

  Clock m_clock;
  SequenceRunner m_sequences{m_clock};
  DelayedCalls m_delayed{m_clock};
  TweenService m_tweens;
  std::unique_ptr<Object> m_root;
  std::vector<Component*> m_components;
  std::vector<Ref<Component>> m_pending_start;
  std::vector<Object*> m_pending_destroy;
  std::vector<Component*> m_pending_destroy_components;
  std::function<void()> m_input_hook;
  std::function<void()> m_draw_hook;
  bool m_paused = false;
  bool m_components_dirty = false;
  int m_updating = 0;
};

} // namespace wb
