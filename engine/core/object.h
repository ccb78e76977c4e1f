#pragma once

#include "engine/core/inactive.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Component;
class World;

// A named node of the scene tree. Parents own their children and every object owns its
// components; everything else refers to objects through Ref<Object>, which reads as absent once
// the object is destroyed.
class Object {
public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *m_world; }
  const std::string& name() const { return m_name; }
  void set_name(std::string name) { m_name = std::move(name); }

  // Own flag and effective state (own flag of this object and every ancestor, inside the world).
  bool active_self() const { return m_active_self; }
  bool active_in_hierarchy() const;
  void set_active(bool active);
  bool is_destroyed() const { return !m_anchor->alive(); }
  bool in_world() const;

  Object* parent() const { return m_parent; }
  // Moves this object under new_parent (nullptr: the scene root) as its last child. The local
  // transform is kept, as a UI layout expects.
  void set_parent(Object* new_parent);
  // Takes ownership of child as the last child. Into a tree that is in the scene, the child
  // enters with its life-cycle steps; into a detached tree it waits until that tree is adopted.
  Object& add_child(std::unique_ptr<Object> child);
  size_t child_count() const { return m_children.size(); }
  Object* child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
  size_t sibling_index() const;
  void set_sibling_index(size_t index);
  void set_as_first_sibling() { set_sibling_index(0); }
  void set_as_last_sibling();
  bool is_ancestor_of(const Object& other) const;

  // Child by "/"-separated path of names relative to this object; inactive children are found
  // too, destroyed ones never.
  Object* find_child(std::string_view path) const;
  // Path of names from the scene root down to this object, for messages.
  std::string path() const;

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  template <class T, class... Args> T& add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach_component(std::move(owned));
    return ref;
  }
  Component& add_component(std::unique_ptr<Component> component);

  template <class T> T* get_component() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !component_destroyed(*c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !component_destroyed(*c)) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants in scene order; inactive ones only if asked.
  template <class T> T* get_component_in_children(Inactive inactive = Inactive::Skip) const {
    if (inactive == Inactive::Skip && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto& c : m_children) {
      if (c->is_destroyed()) continue;
      if (auto* t = c->get_component_in_children<T>(inactive)) return t;
    }
    return nullptr;
  }
  template <class T> T* get_component_in_parent() const {
    for (const Object* o = this; o; o = o->m_parent)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  size_t component_count() const { return m_components.size(); }
  Component* component(size_t index) const { return index < m_components.size() ? m_components[index].get() : nullptr; }

  Ref<Object> ref() { return Ref<Object>(m_anchor, this); }
  const std::shared_ptr<detail::Anchor>& anchor() const { return m_anchor; }

private:
  friend class World;
  void attach_component(std::unique_ptr<Component> component);
  static bool component_destroyed(const Component& c);
  std::unique_ptr<Object> detach_child(Object& child);

  World* m_world;
  std::string m_name;
  bool m_active_self = true;
  bool m_in_world = false;
  Object* m_parent = nullptr;
  // Before the children and components, so that it goes after them: their steps on the way out may
  // still read this object's transform.
  Transform m_transform{*this};
  std::vector<std::unique_ptr<Object>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  std::shared_ptr<detail::Anchor> m_anchor = std::make_shared<detail::Anchor>();
};

} // namespace wb
