#pragma once

#include "engine/core/class_binder.h"
#include "engine/core/component.h"

#include <memory>
#include <string_view>

namespace wb {

// Base for a component class that its bind() describes: clone() copies it by copy construction,
// remap_references() re-points every reference field and every notice binding that bind()
// declares, and class_name() is the name the class was registered under.
//
//   class Button : public Registered<Button, Selectable> { ... static void bind(ClassBinder<Button>&); };
//
// The class database gives Button everything Selectable's bind() declares, before Button's own.
// A class that is not copyable, or that holds references bind() does not declare, overrides
// clone() / remap_references() itself (calling class_info<T>().remap(*this, map) for the rest).
template <class Derived, class Base = Component> class Registered : public Base {
public:
  using Base::Base;
  // Lets the class database take over Base's fields, operations and notices.
  using RegisteredBase = Base;

  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  void remap_references(const CloneMap& map) override {
    // The base's own remap first; re-pointing a handle twice is harmless, since a copy is never
    // a key of the map.
    Base::remap_references(map);
    class_info<Derived>().remap(*this, map);
  }
  std::string_view class_name() const override {
    const std::string& name = class_info<Derived>().name();
    return name.empty() ? Base::class_name() : std::string_view(name);
  }
};

} // namespace wb
