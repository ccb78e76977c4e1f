#pragma once

#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace wb {

class Object;
class World;
class Sequence;
class CloneMap;

// Base of every behaviour attached to an object. The world calls the life-cycle steps:
//   on_create   once, when the object is first active in the world
//   on_enable   on every change to active-and-enabled
//   on_start    once, before the first on_update
//   on_update   every frame while active and enabled
//   on_disable  on every change away from active-and-enabled
//   on_destroy  once, for components that were created
//   on_pause    application pause (true) and resume (false)
class Component {
public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *m_object; }
  World& world() const;

  bool enabled() const { return m_enabled; }
  // Disabling only the component runs on_disable but does not stop its sequences.
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;
  bool is_destroyed() const { return !m_anchor->alive(); }

  // Timed sequences owned by this component, started and stopped by name.
  void start_sequence(std::string name, Sequence sequence);
  void stop_sequence(std::string_view name);
  void stop_all_sequences();
  bool is_sequence_running(std::string_view name) const;

  // Delayed calls by name, in scaled game time. They outlive deactivation but not destruction.
  void invoke(std::string name, float seconds, std::function<void()> call);
  void cancel_invoke(std::string_view name);
  void cancel_all_invokes();
  bool is_invoking(std::string_view name) const;

  template <class T> Ref<T> ref_as() {
    if (auto* t = dynamic_cast<T*>(this)) return Ref<T>(m_anchor, t);
    return {};
  }
  const std::shared_ptr<detail::Anchor>& anchor() const { return m_anchor; }

  // Copies this component for a cloned subtree. Components that cannot be copied return nullptr
  // and are left out of the clone (with a log line).
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // After a clone, lets the copy point its references at the cloned counterparts.
  virtual void remap_references(const CloneMap&) {}
  // The class name, for messages and the class registry.
  virtual std::string_view class_name() const { return "Component"; }

  // Whether the per-frame step has work on the coming frame. A window with nothing due sleeps
  // instead of running frames, so a class whose on_update changes things by itself, not only in
  // answer to input (which always brings a frame), answers true while it does; the default answer
  // keeps every frame coming. A class without a per-frame step is never asked: the world learns
  // that it has none from its first frame.
  virtual bool needs_update() const { return true; }
  // False once the world has seen that this class has no per-frame step of its own.
  bool has_update_step() const { return m_has_update_step; }

protected:
  // Copies carry no identity: no object, a fresh anchor, no life-cycle history.
  Component(const Component& other) : m_enabled(other.m_enabled) {}

  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  // The base step does nothing, and so marks the class as one without a per-frame step.
  virtual void on_update() { m_has_update_step = false; }
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_pause(bool /*paused*/) {}

private:
  friend class World;
  friend class Object;

  Object* m_object = nullptr;
  std::shared_ptr<detail::Anchor> m_anchor = std::make_shared<detail::Anchor>();
  bool m_enabled = true;
  bool m_created = false;
  bool m_enable_notified = false;
  bool m_started = false;
  bool m_start_queued = false;
  bool m_has_update_step = true;
  size_t m_update_slot = SIZE_MAX;
};

// Gives a copyable component class its clone() by copy construction.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

} // namespace wb
