#pragma once

#include "engine/core/class_binder.h"
#include "engine/core/class_info.h"
#include "engine/core/notice_binding.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace wb {

class Component;

// The class database: component classes by the names that templates use. Registration is
// explicit, from registration functions that each layer offers and the app calls at start-up
// (static initialisers in static libraries would be dropped by the linker):
//
//   void register_ui_classes(ClassRegistry& registry) {
//     registry.add<Image>("Image");
//     registry.add<Button>("Button");
//   }
//
// T must derive from Component; it is created by default construction, so a class that is not
// default-constructible can be looked up and bound but not created by a template. What a class
// declares is in class_binder.h (its static bind()); registered.h gives it clone and remap.
class ClassRegistry {
public:
  template <class T> void add(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only component classes are registered");
    ClassInfo& info = detail::class_info_storage<T>();
    if (info.m_name.empty()) info.m_name = std::string(name);
    add_info(name, typeid(T), info);
  }

  const ClassInfo* find(std::string_view name) const;
  // The class of a component by its dynamic type, or nullptr if that exact class is unregistered.
  const ClassInfo* find(const Component& component) const;
  std::vector<std::string> names() const;

  // A new component of the named class, or nullptr.
  std::unique_ptr<Component> create(std::string_view name) const;

  // Checks a binding of a notice (offering `notice_value`) to an operation with `argument`
  // (and `constant` for BindingArgument::Constant); returns an error text, empty if it is sound.
  static std::string check_binding(ValueKind notice_value, const MethodInfo& method, BindingArgument argument,
                                   const ClassValue& constant);

  // Adds a persistent binding from code, checked like a template's: control's notice calls the
  // named operation of target. Returns an error text, empty on success.
  std::string bind_notice(Component& control, std::string_view notice, Component& target, std::string_view method,
                          BindingArgument argument = BindingArgument::None, ClassValue constant = {}) const;

private:
  void add_info(std::string_view name, std::type_index type, const ClassInfo& info);

  std::map<std::string, const ClassInfo*, std::less<>> m_by_name;
  std::unordered_map<std::type_index, const ClassInfo*> m_by_type;
};

} // namespace wb
