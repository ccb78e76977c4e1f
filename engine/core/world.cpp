/*
 * Drives the scene tree and its components through their life: entering the world, being switched
 * on and off, running each frame and being torn down. Trees are built detached and enter through
 * adopt(), which marks the whole subtree before activating it. create_and_enable() registers
 * components for updates and queues their first-frame step, which run_starts() takes up in tick().
 * Destruction has two halves: destroy() marks its targets and queues them, and run_destruction()
 * later runs their last steps and frees them. Flags on each component keep the steps paired and in
 * order.
 */
#include "engine/core/world.h"

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/frame_step.h"
#include "engine/core/log.h"

#include <algorithm>

namespace wb {

World::World() : m_root(std::make_unique<Object>(*this, "")) {
  s_live.push_back(this);
  // The root does not pass through adopt(), so its flag is set by hand.
  m_root->m_in_world = true;
  m_components.reserve(256);
  m_pending_start.reserve(64);
}

World::~World() {
  // Runs while the members are still there, since the last steps of components use the sequences,
  // delayed calls and queues.
  clear();
  std::erase(s_live, this);
}

Object& World::create_object(std::string name, Object* parent) {
  return adopt(create_detached(std::move(name)), parent);
}

std::unique_ptr<Object> World::create_detached(std::string name) {
  return std::make_unique<Object>(*this, std::move(name));
}

Object& World::adopt(std::unique_ptr<Object> object, Object* parent) {
  // A destroyed parent is about to be freed along with its children, so the newcomer goes under
  // the root instead.
  if (!parent || parent->is_destroyed()) parent = m_root.get();
  Object& o = *object;
  object->m_parent = parent;
  parent->m_children.push_back(std::move(object));
  // Everything below enters the world together; life-cycle steps run only once all of it is in.
  auto enter = [](auto& self, Object& node) -> void {
    node.m_in_world = true;
    for (auto& c : node.m_children) self(self, *c);
  };
  enter(enter, o);
  // Under an inactive parent no step runs yet; the components get theirs when the hierarchy
  // becomes active.
  if (o.active_in_hierarchy()) activate_subtree(o);
  return o;
}

void World::register_component(Component& c) {
  // The slot is the component's index in m_components, which lets unregister_component() find it
  // without a search.
  c.m_update_slot = m_components.size();
  m_components.push_back(&c);
}

void World::unregister_component(Component& c) {
  if (c.m_update_slot < m_components.size() && m_components[c.m_update_slot] == &c) {
    // The entry is emptied rather than erased, so loops over the list and the slots of other
    // components stay valid until compact_components() closes the gaps.
    m_components[c.m_update_slot] = nullptr;
    m_components_dirty = true;
  }
  // This value fails the range check above, so a second call changes nothing.
  c.m_update_slot = SIZE_MAX;
}

// Runs on_create once in a component's life and on_enable once for each time it is switched on,
// then queues on_start if that is still to come.
void World::create_and_enable(Component& c) {
  if (c.is_destroyed()) return;
  if (!c.m_created) {
    // Set before the step runs, so that a nested call from within on_create cannot create the
    // component twice.
    c.m_created = true;
    register_component(c);
    run_frame_step({&c, "on_create"}, [&] { c.on_create(); });
  }
  // The creation step may have deactivated the object, disabled or destroyed the component.
  if (!c.is_active_and_enabled() || c.m_enable_notified) return;
  c.m_enable_notified = true;
  run_frame_step({&c, "on_enable"}, [&] { c.on_enable(); });
  // A component switched off and on again before its first frame is still in the queue; the flag
  // keeps it from being added twice.
  if (!c.m_started && !c.m_start_queued) {
    c.m_start_queued = true;
    m_pending_start.push_back(c.ref_as<Component>());
  }
}

void World::activate_subtree(Object& o) {
  // Indices, not iterators: steps may add components and children as they run.
  for (size_t i = 0; i < o.m_components.size(); ++i) {
    // Asked again before each step, because the one before may have deactivated this object or an
    // ancestor.
    if (!o.active_in_hierarchy()) return;
    create_and_enable(*o.m_components[i]);
  }
  for (size_t i = 0; i < o.m_children.size(); ++i) {
    if (!o.active_in_hierarchy()) return;
    Object& child = *o.m_children[i];
    if (child.m_active_self && !child.is_destroyed()) activate_subtree(child);
  }
}

void World::notify_disable(Component& c, bool object_deactivated) {
  if (object_deactivated) {
    // Leaving the active hierarchy ends the component's sequences; disabling it alone does not.
    m_sequences.stop_all(c);
  }
  // Keeps on_disable paired with on_enable: a component that was not told of being enabled is not
  // told of being disabled.
  if (!c.m_enable_notified) return;
  c.m_enable_notified = false;
  run_frame_step({&c, "on_disable"}, [&] { c.on_disable(); });
}

void World::deactivate_subtree(Object& o) {
  for (size_t i = 0; i < o.m_components.size(); ++i) notify_disable(*o.m_components[i], true);
  for (size_t i = 0; i < o.m_children.size(); ++i) {
    Object& child = *o.m_children[i];
    // A child switched off by its own flag was already out of the active hierarchy, and so was
    // everything below it.
    if (child.m_active_self) deactivate_subtree(child);
  }
}

void World::component_added(Component& c) {
  if (c.m_object->active_in_hierarchy()) create_and_enable(c);
}

void World::enable_component(Component& c) {
  if (c.m_object->active_in_hierarchy()) create_and_enable(c);
}

void World::disable_component(Component& c) { notify_disable(c, false); }

// --- destruction ---------------------------------------------------------------------------

void World::mark_destroyed(Object& o) {
  // From here on each Ref to the object reads as absent, although its memory stays until
  // run_destruction() or the owner of a detached tree frees it.
  o.m_anchor->set_destroyed();
  for (auto& c : o.m_components) {
    c->m_anchor->set_destroyed();
    m_sequences.stop_all(*c);
    m_delayed.cancel_all(*c);
  }
  for (auto& child : o.m_children) mark_destroyed(*child);
}

void World::destroy(Object& o) {
  // Turning away what is already destroyed keeps an object from being queued twice; the root lives
  // as long as the world.
  if (o.is_destroyed() || &o == m_root.get()) return;
  mark_destroyed(o);
  if (!o.m_in_world) return; // a detached tree is simply dropped by its owner
  // Pending roots are torn down in the order they were destroyed. A root destroyed later cannot lie
  // inside an earlier one (that one's subtree already reads as destroyed), so an earlier root
  // inside a later one is simply removed before it: no root is ever freed twice.
  m_pending_destroy.push_back(&o);
}

void World::destroy(Component& c) {
  if (c.is_destroyed()) return;
  c.m_anchor->set_destroyed();
  m_sequences.stop_all(c);
  m_delayed.cancel_all(c);
  // Only queued, so a component may destroy itself from one of its own steps without being freed
  // while that step runs.
  m_pending_destroy_components.push_back(&c);
}

// Runs only the closing steps that match earlier ones: on_disable after on_enable, on_destroy
// after on_create. A component that was never active gets neither.
void World::teardown_component(Component& c) {
  if (c.m_enable_notified) {
    c.m_enable_notified = false;
    run_frame_step({&c, "on_disable"}, [&] { c.on_disable(); });
  }
  if (c.m_created) {
    run_frame_step({&c, "on_destroy"}, [&] { c.on_destroy(); });
    unregister_component(c);
  }
  // Ends what the two closing steps may themselves have started or scheduled, before the component
  // is freed.
  m_sequences.stop_all(c);
  m_delayed.cancel_all(c);
}

void World::teardown(Object& o) {
  // An object's own components go before those of its children, and nothing is freed until the
  // whole subtree has had its steps.
  for (size_t i = 0; i < o.m_components.size(); ++i) teardown_component(*o.m_components[i]);
  for (size_t i = 0; i < o.m_children.size(); ++i) teardown(*o.m_children[i]);
}

void World::run_destruction() {
  // Destruction steps may destroy more; keep going until nothing is pending.
  while (!m_pending_destroy.empty() || !m_pending_destroy_components.empty()) {
    if (!m_pending_destroy_components.empty()) {
      Component* c = m_pending_destroy_components.front();
      // Taken off the queue before its steps run, since these may add further entries.
      m_pending_destroy_components.erase(m_pending_destroy_components.begin());
      teardown_component(*c);
      Object& owner = *c->m_object;
      // This frees the component, so c must not be used afterwards.
      std::erase_if(owner.m_components, [&](auto& p) { return p.get() == c; });
      continue;
    }
    Object* o = m_pending_destroy.front();
    m_pending_destroy.erase(m_pending_destroy.begin());
    // Components of this subtree pending on their own go with it.
    std::erase_if(m_pending_destroy_components,
                  [&](Component* c) { return c->m_object == o || o->is_ancestor_of(*c->m_object); });
    teardown(*o);
    if (o->m_parent) o->m_parent->detach_child(*o); // the returned owner frees the subtree
  }
  // Left until the queues are empty, so the list is closed up once and not for each component.
  compact_components();
}

void World::clear() {
  // destroy() marks and queues but leaves the child list as it is, so the indices hold.
  for (size_t i = 0; i < m_root->m_children.size(); ++i) destroy(*m_root->m_children[i]);
  run_destruction();
  m_pending_start.clear();
}

// --- cloning --------------------------------------------------------------------------------

std::unique_ptr<Object> World::clone_tree(const Object& original, CloneMap& map) {
  // Copies one object and its subtree, noting each original and its copy in the map. References in
  // the copies still point at the originals until clone_detached() remaps them.
  auto copy = create_detached(original.name());
  copy->m_active_self = original.m_active_self;
  copy->transform().set_local_position(original.transform().local_position());
  copy->transform().set_local_rotation(original.transform().local_rotation());
  copy->transform().set_local_scale(original.transform().local_scale());
  map.add(original, *copy);
  for (auto& c : original.m_components) {
    if (c->is_destroyed()) continue;
    std::unique_ptr<Component> cc = c->clone();
    if (!cc) {
      log_warning("clone of '{}': component {} cannot be copied and is left out", original.name(), c->class_name());
      continue;
    }
    map.add(*c, *cc);
    // Put in place directly, with no life-cycle step; those come when adopt() activates the tree.
    cc->m_object = copy.get();
    copy->m_components.push_back(std::move(cc));
  }
  for (auto& child : original.m_children) {
    if (child->is_destroyed()) continue;
    auto cc = clone_tree(*child, map);
    cc->m_parent = copy.get();
    copy->m_children.push_back(std::move(cc));
  }
  return copy;
}

std::unique_ptr<Object> World::clone_detached(const Object& original) {
  CloneMap map;
  auto copy = clone_tree(original, map);
  auto remap = [&](auto& self, Object& node) -> void {
    for (auto& c : node.m_components) c->remap_references(map);
    for (auto& child : node.m_children) self(self, *child);
  };
  // Waits for the whole tree to be copied, since a component may refer to an object or component
  // that is copied after it.
  remap(remap, *copy);
  return copy;
}

Object& World::instantiate(const Object& original, Object* parent) {
  auto copy = clone_detached(original);
  copy->set_name(original.name() + "(Clone)");
  return adopt(std::move(copy), parent);
}

// --- lookup ---------------------------------------------------------------------------------

Object* World::find(std::string_view name_or_path) const {
  // A name with a slash is a path from the root, and "/A/B" means the same as "A/B". A plain name
  // is searched depth first, leaving out inactive subtrees, and the first match wins.
  if (name_or_path.find('/') != std::string_view::npos) {
    std::string_view path = name_or_path;
    if (path.front() == '/') path.remove_prefix(1);
    Object* o = m_root->find_child(path);
    return o && o->active_in_hierarchy() ? o : nullptr;
  }
  auto search = [&](auto& self, const Object& node) -> Object* {
    for (auto& c : node.m_children) {
      if (c->is_destroyed() || !c->m_active_self) continue;
      if (c->m_name == name_or_path) return c.get();
      if (Object* hit = self(self, *c)) return hit;
    }
    return nullptr;
  };
  return search(search, *m_root);
}

// --- the frame ------------------------------------------------------------------------------

void World::set_frame_hook(FramePhase phase, std::function<void()> hook) {
  (phase == FramePhase::Input ? m_input_hook : m_draw_hook) = std::move(hook);
}

void World::run_starts() {
  // First-frame steps, including those of components that other first-frame steps create.
  for (size_t i = 0; i < m_pending_start.size(); ++i) {
    Component* c = m_pending_start[i].get();
    // The component was destroyed while it waited.
    if (!c) continue;
    // Cleared before the check below, so that a component found disabled here is queued again when
    // it is next enabled.
    c->m_start_queued = false;
    if (c->m_started || !c->is_active_and_enabled()) continue;
    c->m_started = true;
    run_frame_step({c, "on_start"}, [c] { c->on_start(); });
  }
  m_pending_start.clear();
}

void World::run_updates() {
  // While this is above zero compact_components() does nothing, so the indices of the running pass
  // stay right.
  ++m_updating;
  ScopeExit done([this] { --m_updating; });
  // Components created during this pass are appended and first updated next frame.
  for (size_t i = 0, n = m_components.size(); i < n; ++i) {
    Component* c = m_components[i];
    // A component whose on_start has not run yet gets no update, even when it is already in the
    // list.
    if (c && c->m_started && c->is_active_and_enabled()) run_frame_step({c, "on_update"}, [c] { c->on_update(); });
  }
}

void World::compact_components() {
  if (!m_components_dirty || m_updating) return;
  std::erase(m_components, nullptr);
  // Closing a gap moves later entries down: in [A, null, B], B goes from slot 2 to slot 1.
  for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_update_slot = i;
  m_components_dirty = false;
}

// The order matters: first-frame steps come before updates, so a component starts before it
// updates, and destruction comes before drawing, so what was destroyed during the frame's steps is
// gone from the tree by then. Sequences waiting for the end of the frame resume after drawing.
void World::tick(double real_seconds, double idle_seconds) {
  m_clock.advance(real_seconds, idle_seconds);
  if (m_input_hook) run_frame_step({m_root.get(), "input"}, m_input_hook);
  run_starts();
  run_updates();
  m_sequences.resume_due();
  m_delayed.run_due();
  m_tweens.update(m_clock.delta_time(), m_clock.unscaled_delta_time());
  run_destruction();
  if (m_draw_hook) run_frame_step({m_root.get(), "drawing"}, m_draw_hook);
  m_sequences.resume_end_of_frame();
}

bool World::any_component_needs_update() const {
  return std::any_of(m_components.begin(), m_components.end(), [](const Component* c) {
    return c && c->m_started && c->m_has_update_step && c->is_active_and_enabled() && c->needs_update();
  });
}

// Seconds until the next frame has work to do. Queued starts or destructions, running tweens and
// components that want updates give 0; otherwise the nearer of the two timers counts, so 0.5 for
// sequences and 0.2 for delayed calls gives 0.2.
double World::next_due_in() const {
  if (!m_pending_start.empty() || !m_pending_destroy.empty() || !m_pending_destroy_components.empty()) return 0.0;
  if (m_tweens.active_count() > 0 || any_component_needs_update()) return 0.0;
  return std::min(m_sequences.next_due_in(), m_delayed.next_due_in());
}

void World::set_paused(bool paused) {
  m_paused = paused;
  // Reaches each registered component, disabled ones too. Going by index allows a step to add
  // components, which are then told as well.
  for (size_t i = 0; i < m_components.size(); ++i)
    if (Component* c = m_components[i]) run_frame_step({c, "on_pause"}, [c, paused] { c->on_pause(paused); });
}

} // namespace wb
