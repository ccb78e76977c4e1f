#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <type_traits>
#include <unordered_map>

namespace wb {

// Pairs every object and component of a copied subtree with its copy, so that references that
// pointed inside the original can be pointed at the same place inside the copy.
class CloneMap {
public:
  void add(const Object& original, Object& copy) { m_objects[&original] = &copy; }
  void add(const Component& original, Component& copy) { m_components[&original] = &copy; }

  Object* find(const Object* original) const {
    auto it = m_objects.find(original);
    return it == m_objects.end() ? nullptr : it->second;
  }
  Component* find(const Component* original) const {
    auto it = m_components.find(original);
    return it == m_components.end() ? nullptr : it->second;
  }

  // Points ref at the copy of its target when the target lies inside the copied subtree.
  template <class T> void remap(Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      if (Object* copy = find(static_cast<const Object*>(target))) ref = Ref<T>(copy->anchor(), copy);
    } else {
      if (Component* copy = find(static_cast<const Component*>(target)))
        if (auto* typed = dynamic_cast<T*>(copy)) ref = Ref<T>(copy->anchor(), typed);
    }
  }

private:
  std::unordered_map<const Object*, Object*> m_objects;
  std::unordered_map<const Component*, Component*> m_components;
};

} // namespace wb
