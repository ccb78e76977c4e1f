/*
 * Forwards a component's sequences and delayed calls to the world's services, passing the
 * component as owner, so it keeps no timers itself. Each forwarding call first checks that an
 * object is attached, because the world is reached through it.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"

namespace wb {

// Handles share the anchor and can outlive the component, so this mark tells them the target is
// gone.
Component::~Component() { m_anchor->set_destroyed(); }

World& Component::world() const { return m_object->world(); }

bool Component::is_active_and_enabled() const {
  return m_enabled && !is_destroyed() && m_object && m_object->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (m_enabled == enabled) return;
  // Stored first, so code the world runs from here sees the new state; outside a world only the
  // flag changes.
  m_enabled = enabled;
  if (!m_object || !m_object->in_world()) return;
  if (enabled)
    world().enable_component(*this);
  else
    world().disable_component(*this);
}

void Component::start_sequence(std::string name, Sequence sequence) {
  // m_enabled is not asked, so a disabled component on an active object can still start sequences.
  if (is_destroyed() || !m_object || !m_object->active_in_hierarchy()) return;
  world().sequences().start(*this, std::move(name), std::move(sequence));
}

void Component::stop_sequence(std::string_view name) {
  if (m_object) world().sequences().stop(*this, name);
}

void Component::stop_all_sequences() {
  if (m_object) world().sequences().stop_all(*this);
}

bool Component::is_sequence_running(std::string_view name) const {
  return m_object && world().sequences().is_running(*this, name);
}

void Component::invoke(std::string name, float seconds, std::function<void()> call) {
  if (is_destroyed() || !m_object) return;
  world().delayed_calls().schedule(*this, std::move(name), seconds, std::move(call));
}

void Component::cancel_invoke(std::string_view name) {
  if (m_object) world().delayed_calls().cancel(*this, name);
}

void Component::cancel_all_invokes() {
  if (m_object) world().delayed_calls().cancel_all(*this);
}

bool Component::is_invoking(std::string_view name) const {
  return m_object && world().delayed_calls().is_pending(*this, name);
}

} // namespace wb
