#pragma once

#include "engine/core/class_value.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class CloneMap;
class Component;
class FieldContext;
class NoticeBase;

// A field value read from text, ready to be written into any number of components: parsing
// happens once, when a template is loaded, and applying happens on every instantiation.
struct CompiledField {
  // Writes the value; returns an error text, empty on success (references can fail here).
  std::function<std::string(Component&, const FieldContext&)> apply;
  // For references: the path they name, so a loader can check it before anything is built.
  std::string reference_path;
  // Set instead of apply when the text is not a valid value of the field's kind.
  std::string error;
};

struct FieldInfo {
  std::string name;
  std::string type_name; // for messages: "int", "Color", "reference to an object", ...
  std::function<CompiledField(std::string_view text)> compile;
  // Points a copied reference at its cloned counterpart; empty for plain values.
  std::function<void(Component&, const CloneMap&)> remap;
  // A text shown to the user: a template's value is looked up in the current language's
  // catalogue when the template is copied (unless the template's object says translate="false").
  bool translatable = false;
};

struct MethodInfo {
  std::string name;
  ValueKind parameter = ValueKind::None; // None: the operation takes no argument
  std::function<void(Component&, const ClassValue&)> call;
};

struct NoticeInfo {
  std::string name;
  ValueKind value = ValueKind::None; // what the notice hands to bindings that ask for its value
  std::function<NoticeBase&(Component&)> access;
};

// Everything the class database knows about one component class: how to create it, its fields,
// its operations and its notices by name. Built once per class from its static bind() (see
// class_binder.h) and never changed afterwards, so pointers into it stay valid.
class ClassInfo {
public:
  const std::string& name() const { return m_name; }
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  const NoticeInfo* notice(std::string_view name) const;
  const std::deque<FieldInfo>& fields() const { return m_fields; }
  const std::deque<MethodInfo>& methods() const { return m_methods; }
  const std::deque<NoticeInfo>& notices() const { return m_notices; }

  bool is_instance(const Component& c) const { return m_is_instance(c); }
  // True for this class and for every class whose bind() inherits this one's.
  bool derives_from(const ClassInfo& base) const;
  // A new default component, or nullptr if the class cannot be default-constructed.
  std::unique_ptr<Component> create() const;
  bool creatable() const { return static_cast<bool>(m_create); }
  // Points every reference field and every notice binding of a copied component at the copy.
  void remap(Component& copy, const CloneMap& map) const;

private:
  template <class T> friend class ClassBinder;
  friend class ClassRegistry;

  std::string m_name;
  std::deque<FieldInfo> m_fields;
  std::deque<MethodInfo> m_methods;
  std::deque<NoticeInfo> m_notices;
  std::vector<const ClassInfo*> m_bases;
  std::function<bool(const Component&)> m_is_instance;
  std::function<std::unique_ptr<Component>()> m_create;
};

} // namespace wb
