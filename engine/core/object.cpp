/*
 * Keeps the scene tree's links, ownership and effective active state in step. A link is held
 * twice, as a unique_ptr in the parent's list and as a raw m_parent in the child, and the methods
 * here change both together. They compare the effective state before and after a change and give
 * the World life-cycle work only when it differs.
 */
#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>

namespace wb {

Object::Object(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

Object::~Object() {
  // Refs share these anchors, so they read as absent before the components are freed, which
  // happens after this body.
  m_anchor->set_destroyed();
  for (auto& c : m_components) c->m_anchor->set_destroyed();
}

bool Object::in_world() const { return m_in_world; }

bool Object::active_in_hierarchy() const {
  if (!m_in_world || is_destroyed()) return false;
  for (const Object* o = this; o; o = o->m_parent)
    if (!o->m_active_self) return false;
  return true;
}

void Object::set_active(bool active) {
  if (m_active_self == active || is_destroyed()) {
    m_active_self = active;
    return;
  }
  bool was = active_in_hierarchy();
  // The flag changes first, so the steps run below already see the new state. Under an inactive
  // parent was and now are both false and only the flag changes.
  m_active_self = active;
  bool now = active_in_hierarchy();
  if (was == now) return;
  if (now)
    m_world->activate_subtree(*this);
  else
    m_world->deactivate_subtree(*this);
}

bool Object::is_ancestor_of(const Object& other) const {
  for (const Object* o = other.m_parent; o; o = o->m_parent)
    if (o == this) return true;
  return false;
}

std::unique_ptr<Object> Object::detach_child(Object& child) {
  auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.get() == &child; });
  if (it == m_children.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  m_children.erase(it);
  owned->m_parent = nullptr;
  return owned;
}

void Object::set_parent(Object* new_parent) {
  if (!new_parent) new_parent = &m_world->root();
  // A move under itself or a descendant would cut the branch off the tree and make it own itself.
  if (new_parent == m_parent || new_parent == this || is_ancestor_of(*new_parent) || is_destroyed()) return;
  if (!m_parent) {
    log_warning("set_parent on '{}', which is not in the scene: use World::adopt", m_name);
    return;
  }
  bool was = active_in_hierarchy();
  std::unique_ptr<Object> self = m_parent->detach_child(*this);
  self->m_parent = new_parent;
  new_parent->m_children.push_back(std::move(self));
  bool now = active_in_hierarchy();
  if (was && !now) m_world->deactivate_subtree(*this);
  if (!was && now) m_world->activate_subtree(*this);
}

Object& Object::add_child(std::unique_ptr<Object> child) {
  if (m_in_world) return m_world->adopt(std::move(child), this);
  Object& ref = *child;
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return ref;
}

size_t Object::sibling_index() const {
  if (!m_parent) return 0;
  auto& sibs = m_parent->m_children;
  for (size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return i;
  return 0;
}

void Object::set_sibling_index(size_t index) {
  if (!m_parent) return;
  auto& sibs = m_parent->m_children;
  size_t from = sibling_index();
  // The index is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C A
  // D. The clamp keeps the insert within the list.
  index = std::min(index, sibs.size() - 1);
  if (from == index) return;
  std::unique_ptr<Object> self = std::move(sibs[from]);
  sibs.erase(sibs.begin() + static_cast<std::ptrdiff_t>(from));
  sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Object::set_as_last_sibling() {
  if (m_parent) set_sibling_index(m_parent->m_children.size() - 1);
}

// The first live match decides each level, without going back to a namesake: "a/b" looks for a,
// then for b under that a. An empty path gives nullptr, not this object.
Object* Object::find_child(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : at->m_children)
      if (!c->is_destroyed() && c->m_name == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const {
  if (!m_parent) return {};
  std::string up = m_parent->path();
  return up.empty() ? m_name : up + "/" + m_name;
}

bool Object::component_destroyed(const Component& c) { return c.is_destroyed(); }

Component& Object::add_component(std::unique_ptr<Component> component) {
  Component& ref = *component;
  attach_component(std::move(component));
  return ref;
}

void Object::attach_component(std::unique_ptr<Component> component) {
  Component& c = *component;
  // component_added reads the owner, so it is set first. On a detached object the steps wait for
  // adoption.
  c.m_object = this;
  m_components.push_back(std::move(component));
  if (m_in_world && !is_destroyed()) m_world->component_added(c);
}

} // namespace wb
